// HudButtons.cpp: the HUD's buttons, each the middle of its picture where the layout puts it.
#include "HudButtons.h"

#include "gameplay/GameScene.h"
#include "gameplay/GameServices.h"
#include "screens/ImageList.h"
#include "ui/ISprite.h"

namespace
{
// How far above the share button the breakdown button stands, scaled with the row's slide.
constexpr float breakdownRise = 56.0f;

ScreenPoint centre(const GameScene& scene, ImageId image, float x, float y)
{
    const ISprite* sprite = scene.owner->getImageList()->get(image);
    return ScreenPoint{int32_t(x + sprite->getWidth() / 2), int32_t(y + sprite->getHeight() / 2)};
}
}

ScreenPoint HudButtons::launch() const
{
    const GameScene::HudLayout l = scene.hudLayout();
    return centre(scene, 44, l.lx, l.ly);
}

ScreenPoint HudButtons::freeze() const
{
    return centre(scene, 46, 0.0f, scene.hudLayout().ry);
}

ScreenPoint HudButtons::replay() const
{
    return centre(scene, 48, 0.0f, scene.hudLayout().ry);
}

ScreenPoint HudButtons::share() const
{
    const GameScene::HudLayout l = scene.hudLayout();
    return centre(scene, 42, l.shareX, l.ry);
}

ScreenPoint HudButtons::breakdown() const
{
    const GameScene::HudLayout l = scene.hudLayout();
    return centre(scene, 54, l.breakdownX, l.ry - breakdownRise * l.g);
}

ScreenPoint HudButtons::menu() const
{
    return centre(scene, 13, 0.0f, 0.0f);
}

ScreenPoint HudButtons::pauseRow(int row) const
{
    const GameScene::HudLayout l = scene.hudLayout();
    return centre(scene, 4, l.xm, l.y0 + scene.helpOptionHeight + float(row) * l.step);
}
