// GameScenePlayRenderer.cpp: the frames of the run states (scene, pointer, score, combo,
// feed, countdown, title card) and of the splash.
#include "gameplay/GameScene.h"

#include "app/NumericHelpers.h"
#include "app/OnlineScores.h"
#include "app/OptionsStore.h"
#include "gameplay/GameServices.h"
#include "gameplay/HudText.h"
#include "gameplay/PointerPose.h"
#include "gameplay/ScenarioTable.h"
#include "screens/DisplayedNumbers.h"
#include "screens/ImageList.h"
#include "ui/DrawFlags.h"
#include "ui/IDrawer2D.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <irrlicht.h>

#include <cstdio>

using namespace irr;

namespace
{
constexpr ImageId multipliersImage = 66;
constexpr ImageId snapshotFrameImage = 70;
constexpr uint32_t titleColour = 0xFFFFFAF0;
constexpr uint32_t labelColour = 0xFFEFEAE0;
// At 60 steps to a digit, 180 steps give the digits 3, 2 and 1. The run rules cut a settled run to
// the same length, so the countdown starts as soon as the figure lies still.
constexpr int32_t countdownSteps = 180;

// Text is skipped when the font is null, so callers can pass what getFont() returned without
// testing it.
void drawText(IFont* font, float x, float y, const char* text, uint32_t align, float scale, const ColorRGBA& colour)
{
    if (font)
        font->draw(x, y, text, align, scale, colour, -1);
}

// The colour is written into the mesh itself, so other nodes that share the mesh change with it. A
// null manipulator, node or mesh leaves everything as it was.
void setMeshColours(scene::IMeshManipulator* manipulator, scene::IMeshSceneNode* node, video::SColor colour)
{
    if (!manipulator || !node || !node->getMesh())
        return;
    manipulator->setVertexColors(node->getMesh(), colour);
    // The manipulator does not mark the mesh changed; a buffer kept on the card would
    // otherwise go on showing the old colours.
    node->getMesh()->setDirty(scene::EBT_VERTEX);
}

// The Intro card: the scenario's title and local record, rising from the bottom edge
// as the card fades in (c 0..1).
void drawTitleCard(GameServices* owner, float c, float W, float H)
{
    IFont* scoreFont = owner->getFont(0);
    IFont* labelFont = owner->getFont(3);
    if (!scoreFont || !labelFont)
        return;
    // The text shrinks while the card rises: titles go from scale 2 to 1 and the record lines from
    // 1.5 to 0.5. Alpha uses c squared, so at c = 0.5 the card is only a quarter opaque.
    const float ts = 2.0f - c;
    const float hs = 1.5f - c;
    const float pad = 4.0f;
    const int32_t a = truncatedByte(c * c * 255.0f);
    const ScenarioEntry& row = ScenarioTable[getScenarioIndex()];

    const float cardHeight = labelFont->getScaledLineHeight(ts) + labelFont->getScaledLineHeight(hs) +
                             scoreFont->getScaledLineHeight(hs) + 90.0f;
    // At c = 0 the top of the card sits on the bottom edge, so all of it is out of sight; at c = 1
    // it has risen by its full height. The height is worked out anew from the current scales.
    float y = H - c * cardHeight;
    drawText(labelFont, W / 2.0f, y, row.title, DF_CENTER_X, ts, withAlpha(titleColour, a));
    y += labelFont->getScaledLineHeight(ts) + 2.0f * pad;

    // Without a record neither label nor number is drawn, yet y still moves on, so the lines below
    // keep their place.
    const int32_t record = int32_t(owner->getOptions()->highScore(row.scenePath));
    if (record > 0)
        drawText(labelFont, W / 2.0f, y, "High Score:", DF_CENTER_X, hs, withAlpha(labelColour, a));
    y += labelFont->getScaledLineHeight(hs) + pad;
    if (record > 0)
        drawNumber(scoreFont, W / 2.0f, y, record, DF_CENTER_X, hs, withAlpha(0xFFFFFFFF, a));

    if (!onlineScoresAvailable())
        return;
    const int32_t online = owner->getOptions()->setting(row.onlineScoreKey, 0);
    if (online <= 0)
        return;
    y += scoreFont->getScaledLineHeight(hs) + pad;
    drawText(labelFont, W / 2.0f, y, "Worldwide High Score:", DF_CENTER_X, hs, withAlpha(labelColour, a));
    y += labelFont->getScaledLineHeight(hs) + pad;
    drawNumber(scoreFont, W / 2.0f, y, online, DF_CENTER_X, hs, withAlpha(0xFFFFFFFF, a));
}
}

// Poses the pointer, draws both 3D scenes and then lays the 2D layer over them. The pointer has to
// be posed before drawAll(), or it would show last frame's pick and strength.
void GameScene::drawPlayState(IrrlichtDevice* device)
{
    if (!owner || !device)
        return;
    IDrawer2D* drawer = owner->getDrawer2D();
    scene::ISceneManager* level = device->getSceneManager();
    const float W = float(owner->getScreenWidth());
    const float H = float(owner->getScreenHeight());

    // The matrix is written through a reference, and launch() reads its translation back as the
    // point where the force is applied. Changing this pose therefore also changes the physics of
    // the push.
    if (pointerRoot)
        pointerRoot->getRelativeTransformationMatrix() = pointerTransform(pickPoint, pushDirection);
    const float s = pushStrength;
    const core::vector3df arrowScale = pointerArrowScale(s);
    if (pointerArrow)
        pointerArrow->setScale(arrowScale);
    if (pointerOutline)
        pointerOutline->setScale(arrowScale);
    if (pointerGlow)
        pointerGlow->setScale(arrowScale * 0.5f);
    if (pointerCursor)
        pointerCursor->setScale(arrowScale * 0.5f);
    // The colours follow the push strength and are rewritten each frame. Without the figure's
    // scene manager the manipulator is null and both calls do nothing.
    scene::IMeshManipulator* manipulator = figureSceneManager ? figureSceneManager->getMeshManipulator() : nullptr;
    setMeshColours(manipulator, pointerGlow, pointerGlowColour(s));
    setMeshColours(manipulator, pointerCursor, pointerCursorColour(s));

    if (level)
        level->drawAll();
    if (figureSceneManager)
        figureSceneManager->drawAll();

    // This return stands before begin2D(), so begin and end stay paired; without a drawer the
    // frame is the 3D scenes alone.
    if (!drawer)
        return;
    drawer->begin2D();
    // The fade goes down first, so the menus and the score are painted over it and not dimmed by
    // it.
    drawFadeOverlay();
    if (!screenshotRequested)
        drawMenus(true);

    IFont* scoreFont = owner->getFont(0);
    IFont* bodyFont = owner->getFont(2);
    IFont* labelFont = owner->getFont(3);
    ImageList* images = owner->getImageList();
    const ColorRGBA white;

    if (screenshotRequested)
    {
        if (ISprite* frame = images->get(snapshotFrameImage))
            frame->draw(0.0f, 0.0f);
        if (state == GameState::Results || state == GameState::Replay)
        {
            // A picture carries the settled finalScore, not the eased shownScore. It holds in
            // Replay too, because a replay reset does not clear it. The number is drawn twice: a
            // dark copy 2 px left and down, then the light one on top.
            const int32_t value = displayedScore(finalScore);
            drawNumber(labelFont, 302.0f, 16.0f, value, DF_RIGHT, 0.6666667f, ColorRGBA::fromARGB(0x80333333));
            drawNumber(labelFont, 304.0f, 14.0f, value, DF_RIGHT, 0.6666667f, ColorRGBA::fromARGB(0xFFE8E8E8));
        }
    }
    else
    {
        // While the pause menu is shown, the HUD moves out by as much as the menu has come in.
        // Items on the right add slide and those on the left subtract it: with W = 320 and
        // hudShown = 0.75 the shift is 40 px.
        const float hudShown = isPauseMenuShown() ? 1.0f - pauseMenuSlide.getValue() : hudFade.getValue();
        const float slide = (1.0f - hudShown) * W / 2.0f;
        const float l0 = scoreFont ? float(scoreFont->getLineHeight()) : 0.0f;

        ColorRGBA scoreColour;
        // The running score gives way to the breakdown panel, losing alpha as the panel fades in.
        if (breakdownFade.getValue() > 0.0f)
            scoreColour.a = truncatedByte(255.0f - 255.0f * breakdownFade.getValue());
        drawNumber(scoreFont, W - 8.0f + slide, 2.0f, displayedScore(shownScore), DF_RIGHT, 1.0f, scoreColour);
        float y = 2.0f + l0;

        if (state == GameState::Replay)
        {
            // One pulse lasts 1000 ms of the scene clock. As it goes between 0 and 1, the grey
            // goes between 48 and 208.
            const float pulse = smoothPulse(float(sceneClockMs % 1000), 0.0f, 500.0f, 500.0f, 1000.0f);
            const uint8_t g = truncatedByte(pulse * 160.0f + 48.0f);
            drawText(bodyFont, 6.0f - slide, 415.0f, "R", DF_BOTTOM, 1.0f, ColorRGBA::fromBytes(g, g, g, 128));
        }

        if (combo > 0)
        {
            ISprite* badges = images->get(multipliersImage);
            // Cells are square, half the sheet's height on a side. A missing sheet gives d = 0,
            // which also keeps the divisions below from running and lets the bonus text move to
            // the badge's place.
            const int32_t d = badges ? int32_t(badges->getHeight()) / 2 : 0;
            const int32_t columns = d > 0 ? int32_t(badges->getWidth()) / d : 0;
            if (columns > 0)
            {
                // Two rows of cells; a chain longer than the sheet keeps its last badge.
                const int32_t cell = clampValue<int32_t>(combo - 1, 0, 2 * columns - 1);
                // The source rectangle stays one pixel inside the cell, so filtering does not pull
                // in a neighbour. On a 256 by 128 sheet d is 64 with 4 columns; combo 5 is cell 4,
                // which is column 0 of row 1, starting at (1, 65).
                const Rectf source(float((cell % columns) * d + 1), float((cell / columns) * d + 1), float(d - 2),
                                   float(d - 2));
                badges->drawColored(BM_ALPHA, DF_RIGHT | DF_CENTER_Y, W - 8.0f + slide, y + 0.5f * l0, white,
                                    &source);
            }
            if (scoreFont)
            {
                // Sixteen bytes hold the plus sign, any 32-bit number and the terminator.
                char text[16];
                std::snprintf(text, sizeof(text), "+%d", pendingBonus);
                scoreFont->draw(W - 8.0f - float(d) + slide, y + 0.5f * l0, text, DF_RIGHT | DF_CENTER_Y, 0.75f,
                                white, -1);
            }
        }
        // The combo line is reserved even when there is no combo, so the feed does not jump when a
        // chain starts or ends.
        y += l0;
        eventFeed.draw(W + slide, y);

        const int32_t n = stepsLeft;
        if (n > 0 && n <= countdownSteps && !isPauseMenuShown() && shareFade.getValue() == 0.0f)
        {
            const float x = W / 2.0f;
            const float yc = H / 3.0f;
            // Each digit starts large and opaque, then shrinks and fades over its 60 steps. At n =
            // 150 the digit is (150 + 59) / 60 = 3, with frac 0.5, scale 1 and half alpha. The
            // point beneath changes size but not alpha.
            const float frac = float(n % 60) * (1.0f / 60.0f);
            const float k = 0.5f + frac;
            drawText(scoreFont, x, yc, ".", DF_BOTTOM, k, white);
            ColorRGBA digit;
            digit.a = truncatedByte(frac * 255.0f);
            drawNumber(scoreFont, x, yc, (n + 59) / 60, DF_CENTER_X | DF_CENTER_Y, k, digit);
        }

        const float flash = resultsFlash.getValue();
        if (state == GameState::Results && flash > 0.0f)
        {
            // A ghost of the final score grows out of the score's own corner as flash falls: scale
            // 1 and alpha 128 at flash 1, scale 1.75 and alpha 32 at 0.25.
            ColorRGBA ghost;
            ghost.a = truncatedByte(128.0f * flash);
            drawNumber(scoreFont, W - 8.0f + slide, 2.0f, displayedScore(finalScore), DF_RIGHT, 2.0f - flash, ghost);
        }

        if (showDebugOverlay)
            drawDebugOverlay(device);

        // The previous state is tested as well, so the card can finish fading out after Intro has
        // been left.
        if (state == GameState::Intro || previousState == GameState::Intro)
            drawTitleCard(owner, introCardFade.getValue(), W, H);
    }

    // The hints stand back for the pause menu, and in Results for the breakdown panel.
    if (!isPauseMenuShown() && owner->getOptions()->setting("NoHelp", 0) == 0)
    {
        if (state == GameState::Aim)
            tutorialOverlay.draw(0, sceneClockMs);
        else if (state == GameState::Results && breakdownFade.getValue() < 0.1f)
            tutorialOverlay.draw(1, sceneClockMs);
    }

    drawer->end2D();
}

// Draws the splash picture alone, growing and fading with splashFade. The 2D pass is opened and
// closed even when the picture can't be drawn.
void GameScene::drawSplashState(IrrlichtDevice* device)
{
    (void)device;
    IDrawer2D* drawer = owner ? owner->getDrawer2D() : nullptr;
    if (!drawer)
        return;
    drawer->begin2D();
    ISprite* splash = owner->getImageList()->get(SplashImageId);
    if (splash && splash->width > 0 && driver)
    {
        const float W = float(owner->getScreenWidth());
        const float H = float(owner->getScreenHeight());
        // The width test above guards this division. The ratio uses the driver's width, while the
        // centre below uses the owner's screen size.
        const double k = double(driver->getScreenSize().Width) / double(splash->width);
        const float fade = splashFade.getValue();
        // For k = 1.5 the scale grows from 1.8 at fade 0 to 3.0 at fade 1.
        splash->setUniformScale(float((double(fade) + 1.5) * (k - 0.3)));
        const float a = smoothPulse(fade, 0.0f, 0.05f, 0.75f, 1.0f);
        splash->drawColored(BM_ALPHA, DF_COLOR | DF_ALPHA | DF_CENTER_X | DF_CENTER_Y | DF_TRANSFORM | DF_SCALE,
                            W / 2.0f, H / 2.0f, ColorRGBA::fromFloats(1.0f, 1.0f, 1.0f, a));
    }
    drawer->end2D();
}
