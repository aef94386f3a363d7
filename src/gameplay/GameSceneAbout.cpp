// GameSceneAbout.cpp: the about page: the scenario's sky drifting behind it, the credits
// rising from the bottom, and the two links to the game's pages on social services.
#include "gameplay/GameScene.h"

#include "app/WebLinks.h"
#include "gameplay/GameServices.h"
#include "scene/EnvironmentSettings.h"
#include "screens/ImageList.h"
#include "ui/ButtonStyle.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"
#include "ui/Sprite.h"

#include <irrlicht.h>

#include <cmath>

using namespace irr;

namespace
{
constexpr ImageId communityIconImage = 39;
constexpr ImageId newsIconImage = 40;
constexpr float creditScale = 0.7f;
constexpr float creditMargin = 8.0f;        // each side of the wrapped credits
constexpr float skyTexelsPerMs = 0.01f;     // the sky drifts 10 texels a second
constexpr uint32_t skySpriteFlags = DF_COLOR | DF_BILINEAR | DF_WRAP;   // 0x110001
}

void GameScene::drawAboutBackground()
{
    video::ITexture* sky = environment ? environment->getSkyTexture() : nullptr;
    if (!sky || !owner)
        return;
    // The null driver's textures report no size: no sky then, rather than a division by 0.
    const core::dimension2du size = sky->getOriginalSize();
    if (size.Width == 0 || size.Height == 0)
        return;
    const float W = float(owner->getScreenWidth());
    const float H = float(owner->getScreenHeight());
    const float s = subPageSlide.getValue();

    Sprite picture(owner->getDrawer2D(), size.Width, size.Height, skySpriteFlags, sky, UvRect());
    const float k = H / float(size.Height);
    picture.setUniformScale(k);
    // The wrap mode repeats the picture, so the region may run past its right edge.
    const Rectf region(std::fmod(float(sceneClockMs) * skyTexelsPerMs, float(size.Width)), 0.0f, W / k,
                       float(size.Height));
    uint32_t flags = DF_TRANSFORM | DF_SCALE;
    if (s < 1.0f)
        flags |= DF_ALPHA;
    picture.drawColored(BM_ALPHA, flags, 0.0f, 0.0f, ColorRGBA::fromFloats(1.0f, 1.0f, 1.0f, s), &region);
}

void GameScene::drawAboutPage(bool drawOn)
{
    const float W = float(owner->getScreenWidth());
    const float H = float(owner->getScreenHeight());
    const float s = subPageSlide.getValue();
    IFont* font = owner->getFont(3);
    const char* text = aboutTextIndex >= 0 && aboutTextIndex < int32_t(sizeof(aboutTexts) / sizeof(aboutTexts[0]))
                           ? aboutTexts[aboutTextIndex]
                           : nullptr;

    if (drawOn && font && text)
    {
        // Wrapped once, on the first visit; later visits reuse the lines.
        if (aboutLines.count() == 0)
            wrapCreditLines(font, text, creditScale, W - 2.0f * creditMargin, aboutLines);

        drawCreditLines(*font, aboutLines, creditScale, sceneClockMs - aboutStartTime, W * 0.5f, H - 3.0f, s);
    }

    // The links rise from the bottom edge with the page; neither plays a sound.
    ImageList* images = owner->getImageList();
    ISprite* community = images->get(communityIconImage);
    const float linkHeight = (community ? community->getHeight() : 0.0f) * 1.7f;
    const float y = H - s * linkHeight;
    const ButtonStyle* link = buttonStyle(StyleTextLink);
    if (mainGui->button(W * 2.0f / 9.0f, y, -1, link, W / 3.0f, linkHeight, "Mr. Vorpex's", community))
        openWebPage(webLinks::socialNetworkHost, webLinks::socialPagePath);
    if (mainGui->button(W * 6.0f / 10.0f, y, -1, link, W / 3.0f, linkHeight, "Follow us on", images->get(newsIconImage)))
        openWebPage(webLinks::shortMessageHost, webLinks::shortMessagePath);
}
