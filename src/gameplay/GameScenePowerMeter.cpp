// GameScenePowerMeter.cpp: the game screen's power meter over the launch button and the
// face disc of the breakdown panel, drawn straight through the video driver.
#include "gameplay/GameScene.h"

#include "gameplay/GameServices.h"
#include "screens/FaceDisc.h"
#include "screens/ImageList.h"
#include "screens/PowerMeter.h"
#include "ui/IDrawer2D.h"
#include "ui/ISprite.h"

#include <irrlicht.h>

namespace
{
constexpr ImageId powerBarImage = 69;
}

// Lays out the strip that drawPowerMeter() later sends to the driver, so it has to run first.
// Without the bar image the strip is built from an empty picture and the draw call then skips it.
void GameScene::buildPowerMeter(float offset)
{
    ISprite* bar = owner ? owner->getImageList()->get(powerBarImage) : nullptr;
    PowerMeterPicture picture;
    if (bar)
    {
        picture.uv = bar->getUvRect();
        picture.width = bar->getWidth();
        picture.height = bar->getHeight();
    }
    // In Aim the meter follows the strength being chosen; in other states it shows the one
    // launch() recorded.
    const float strength = state == GameState::Aim ? pushStrength : lastPushStrength;
    buildPowerMeterStrip(strength, offset, float(owner ? owner->getScreenWidth() : 0), picture);
}

void GameScene::drawPowerMeter()
{
    ISprite* bar = owner ? owner->getImageList()->get(powerBarImage) : nullptr;
    IDrawer2D* drawer = owner ? owner->getDrawer2D() : nullptr;
    if (!bar || !drawer)
        return;
    drawPowerMeterStrip(driver, drawer->getMaterial(), bar->getTexture());
}

// The disc is rebuilt for this position and alpha right before it is drawn, so no earlier build
// call is needed.
void GameScene::drawDiagramFace(float x, float y, float alpha)
{
    IDrawer2D* drawer = owner ? owner->getDrawer2D() : nullptr;
    if (!drawer)
        return;
    buildFaceDisc(x, y, alpha);
    drawFaceDisc(driver, drawer->getMaterial(), faceTexture);
}
