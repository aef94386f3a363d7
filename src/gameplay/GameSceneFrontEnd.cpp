// GameSceneFrontEnd.cpp: the front end's pass: the logo, the main menu, the back button,
// the face page, the scenario list and the options page (the about page has a file of its
// own). Pages slide instead of switching: each is drawn while its state is current or
// while it slides out, at positions that are formulas of the game screen's tweens.
#include "gameplay/GameScene.h"

#include "app/NumericHelpers.h"
#include "app/OnlineScores.h"
#include "app/OptionsStore.h"
#include "app/SoundManager.h"
#include "app/WebLinks.h"
#include "gameplay/GameServices.h"
#include "gameplay/ScenarioTable.h"
#include "screens/ImageList.h"
#include "screens/PreviewAtlas.h"
#include "ui/ButtonStyle.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <cmath>
#include <cstdio>

namespace
{
// Start of the ids for controls called with -1. The run's HUD counts from another base on the same
// context, which keeps the two sets apart.
constexpr int32_t frontEndIdBase = 0x4D00;
// Fixed, because the button is called twice in a pass and both calls must mean the same control.
constexpr int32_t backButtonId = 0xBACC;

constexpr ImageId logoImage = 0;
constexpr ImageId menuButtonImage = 4;
constexpr ImageId scenarioRowImage = 33;
constexpr ImageId onlineScoreMark = 38;
constexpr ImageId previewAtlasImage = 63;
constexpr ImageId upArrowImage = 67;
constexpr ImageId downArrowImage = 68;

constexpr uint32_t logoFlags = DF_CENTER_X | DF_CENTER_Y | DF_TRANSFORM | DF_ROTATE | DF_SCALE;   // 0x714
constexpr float logoTiltRadians = -21.0f * 3.1415927f / 180.0f;
constexpr uint32_t confirmColour = 0xFFFFC000u;
constexpr uint32_t onlineScoreColour = 0xFFA06030u;

// These four give 0 for a missing image or style, so the layout formulas below need no null
// checks.
float widthOf(const ISprite* sprite) { return sprite ? sprite->getWidth() : 0.0f; }
float heightOf(const ISprite* sprite) { return sprite ? sprite->getHeight() : 0.0f; }
float widthOf(const ButtonStyle* style) { return style ? style->getWidth() : 0.0f; }
float heightOf(const ButtonStyle* style) { return style ? style->getHeight() : 0.0f; }
}

// Runs input and drawing in one pass; with drawOn false the controls are still tested but nothing
// is painted, so positions must come out the same either way. A click mostly sets tween targets
// and requests a state, and the following passes play the movement. Four tweens place everything:
// frontEndFade brings the front end in, subPageSlide leads from the main menu to a sub page,
// scenarioPageSlide from the face page to the list, and loadingFade moves the list out.
void GameScene::drawFrontEnd(bool drawOn)
{
    if (!owner)
        return;
    const uint32_t appTime = owner->getTime();
    ImageList* images = owner->getImageList();

    // The help option's height places the options page; it is measured once, on a context
    // of its own so that a press arriving in this very pass is not taken from the menus.
    if (helpOptionHeight == 0.0f)
    {
        GuiContext measuring;
        measuring.begin(appTime, 0, false);
        drawHelpOption(&measuring, 0.0f, 0.0f, false);
        measuring.end();
    }

    const GameState previous = previousState;
    // Worked out once, so that the background here and the page near the end of the pass agree.
    const bool aboutShown = state == GameState::About || (previous == GameState::About && subPageSlide.getValue() > 0.0f);
    if (drawOn && aboutShown)
        drawAboutBackground();

    GuiContext& gui = *mainGui;
    gui.begin(appTime, 0, drawOn);
    gui.setIdCounter(frontEndIdBase);

    const float W = float(owner->getScreenWidth());
    const float H = float(owner->getScreenHeight());
    // Resting places, cut to whole pixels. With H 480 and main menu rows 60 and 40 high, M is 380,
    // the top of the two rows. O is the top of the options column, which leaves room below for the
    // help option and one button of step L. G is the logo's centre, 5 pixels below the top edge,
    // and K centres a menu button.
    const float L = std::trunc(heightOf(images->get(menuButtonImage))) + 3.0f;
    const float M = std::trunc(H - heightOf(buttonStyle(StyleMainVorpex)) - heightOf(buttonStyle(StyleMainMaker)));
    const float O = std::trunc(H - helpOptionHeight - L - 2.0f);
    const float G = std::trunc(heightOf(images->get(logoImage)) / 2.0f) + 5.0f;
    const float K = std::trunc(W * 0.5f - widthOf(images->get(menuButtonImage)) / 2.0f);
    SoundManager* sound = owner->getSoundManager();

    // Logo: it moves in with the front end; on a sub page it tilts, shrinks and leaves to
    // the left, except on the about page, where it settles into the bottom-left corner.
    if (ISprite* logo = images->get(logoImage); logo && drawOn)
    {
        const float s = subPageSlide.getValue();
        const float f = frontEndFade.getValue();
        const float w = widthOf(logo);
        const float h = heightOf(logo);
        float x = w / 2.0f + 5.0f;
        // For a logo 100 high G is 55: at f = 0 the centre is at -50, just above the screen, and
        // at f = 1 it is at 55.
        float y = -h / 2.0f + f * (h / 2.0f + G);
        if (s > 0.0f)
        {
            if (state == GameState::About || previous == GameState::About)
            {
                x -= 53.0f * s;
                // With the front end fully in, y ends at G + (H - G) = H, so the logo's centre
                // rests on the bottom edge.
                y += smoothStep(s, 0.0f, 1.0f) * (H - G);
            }
            else
            {
                x -= W * s;
            }
        }
        // Rotation and scale stay on the sprite between draws, so both are set on each draw; at s
        // = 0 this puts the logo upright and at full size again.
        logo->setRotation(logoTiltRadians * s);
        logo->setUniformScale(1.0f - 0.3f * s);
        logo->drawBlended(BM_ALPHA, logoFlags, x, y);
    }

    // Main menu.
    if ((state == GameState::MainMenu || previous == GameState::MainMenu) && frontEndFade.getValue() > 0.0f &&
        subPageSlide.getValue() < 1.0f)
    {
        const float s = subPageSlide.getValue();
        const float f = frontEndFade.getValue();
        const float x0 = -s * W;
        // At rest this is M. Either f falling to 0 or s rising to 1 takes it to H, below the
        // screen. With H 480, M 380, f 1 and s 0.5 it is 430, while x0 has moved half a screen to
        // the left.
        const float y = H - f * (H - M) + s * (H - M);
        const float x1 = std::trunc((W - widthOf(buttonStyle(StyleQuickStart)) - widthOf(buttonStyle(StyleMainVorpex))) *
                                    0.5f) + x0;
        if (gui.button(x1, y, -1, buttonStyle(StyleQuickStart)))
        {
            // Plays the scenario that is loaded, at once.
            sound->playUi(UiSoundForward);
            resetRequested = true;
            // The menu is drawn while this fade is above 0, so it sinks out of view during the
            // change to the intro instead of vanishing.
            frontEndFade.setTarget(0.0f);
            introCardFade.setTarget(1.0f);
            requestState(GameState::Intro);
        }
        if (gui.button(x1 + widthOf(buttonStyle(StyleQuickStart)), y, -1, buttonStyle(StyleMainVorpex), 0, 0, "VORPEX"))
        {
            sound->playUi(UiSoundForward);
            resetRequested = true;
            subPageSlide.setTarget(1.0f);
            requestState(GameState::FaceSelect);
        }
        // The second row starts where the first ends; M reserved the height of both, so at rest it
        // finishes at the bottom edge.
        const float y2 = y + heightOf(buttonStyle(StyleMainVorpex));
        float x = x0 + 2.0f;
        if (gui.button(x, y2, -1, buttonStyle(StyleMainOptions), 0, 0, "OPTIONS"))
        {
            sound->playUi(UiSoundForward);
            subPageSlide.setTarget(1.0f);
            requestState(GameState::Options);
        }
        x += widthOf(buttonStyle(StyleMainOptions)) + 1.0f;
        if (gui.button(x, y2, -1, buttonStyle(StyleMainAbout), 0, 0, "ABOUT"))
        {
            sound->playUi(UiSoundForward);
            subPageSlide.setTarget(1.0f);
            requestState(GameState::About);
        }
        x += widthOf(buttonStyle(StyleMainAbout)) + 1.0f;
        if (gui.button(x, y2, -1, buttonStyle(StyleMainMaker), 0, 0, "ZEMBRIO"))
        {
            sound->playUi(UiSoundForward);
            webLinkRequested = true;   // the tick opens the maker's forum page
        }
    }

    // Back button, first call: tested before the pages under it, drawn by the second call.
    // On the main menu it lies outside the screen and is not called at all.
    const bool backShown = subPageSlide.getValue() > 0.0f;
    const ButtonStyle* back = buttonStyle(StyleBack);
    auto backPosition = [&](float& bx, float& by) {
        // The share of the button that lies outside the top-left corner: 0 is in place, 1 is gone.
        // During loading subPageSlide is still at 1, so loadingFade has to carry the button out.
        const float k = state == GameState::LoadingScenario ? loadingFade.getValue() : 1.0f - subPageSlide.getValue();
        bx = -widthOf(back) * k;
        by = -heightOf(back) * k;
    };
    if (backShown)
    {
        float bx, by;
        backPosition(bx, by);
        // A press goes to the first control tested under it, so this undrawn call keeps it from
        // the pages below. Drawing then returns to drawOn, not to true, or a pass for input alone
        // would start to paint.
        gui.setDrawEnabled(false);
        const bool clicked = gui.button(bx, by, backButtonId, back);
        gui.setDrawEnabled(drawOn);
        if (clicked)
        {
            sound->playUi(UiSoundBack);
            // These pages lead straight back to the main menu, and changed options are written on
            // the way out.
            if (state == GameState::FaceSelect || state == GameState::Options || state == GameState::About)
            {
                subPageSlide.setTarget(0.0f);
                requestState(GameState::MainMenu);
                saveOptionsIfDirty();
            }
            else if (state == GameState::ScenarioSelect)
            {
                // One step back only: subPageSlide stays at 1, so the face page returns and not
                // the main menu.
                scenarioPageSlide.setTarget(0.0f);
                requestState(GameState::FaceSelect);
            }
        }
    }

    // Face page: its button rises from the bottom-right corner and leaves down and left
    // when the list comes in.
    if (state == GameState::FaceSelect ||
        (previous == GameState::FaceSelect && subPageSlide.getValue() > 0.0f && scenarioPageSlide.getValue() < 1.0f))
    {
        const float s = subPageSlide.getValue();
        const float p = scenarioPageSlide.getValue();
        // Starts a screen to the right at s = 0, rests at 0 and ends a screen to the left at p =
        // 1. With s 1, p 0.5 and a button 40 high, the button is half a screen left and its top is
        // at H - 20, half sunk.
        const float px = (1.0f - s) * W - p * W;
        const ButtonStyle* accept = buttonStyle(StyleFaceAccept);
        if (gui.button(px + W - widthOf(buttonStyle(StyleFaceSelect)), H - heightOf(accept) * s + heightOf(accept) * p, -1,
                       accept, 0, 0, "I LIKE THIS FACE"))
        {
            sound->playUi(UiSoundForward);
            scenarioPageSlide.setTarget(1.0f);
            requestState(GameState::ScenarioSelect);
        }
    }

    // Scenario list.
    if (state == GameState::ScenarioSelect ||
        (previous == GameState::ScenarioSelect && scenarioPageSlide.getValue() > 0.0f))
    {
        const float p = scenarioPageSlide.getValue();
        const float f = frontEndFade.getValue();
        const float l = loadingFade.getValue();
        const ButtonStyle* rowStyle = buttonStyle(StyleScenarioRow);
        ISprite* atlas = images->get(previewAtlasImage);
        const float rowHeight = heightOf(images->get(scenarioRowImage));
        // The list enters from the right as p rises and leaves to the left as l rises; with p 1
        // and l 0 it is centred.
        const float x = (W - widthOf(images->get(scenarioRowImage))) / 2.0f + (1.0f - p) * W - l * W;
        // With p and f at 1 the first row is at the top of the screen, less the scroll. With H
        // 480, p 0.5 and no scroll it is at 240. When a scenario is chosen f falls, so the list
        // sinks while it moves left.
        float y = H - p * H * f - std::trunc(listScrollShown);
        int32_t chosen = -1;
        IFont* scoreFont = owner->getFont(2);
        OptionsStore* options = owner->getOptions();
        for (int32_t row = 0; row < scenarioCount; ++row)
        {
            const ScenarioEntry& entry = ScenarioTable[row];
            if (atlas)
            {
                // All rows share one atlas sprite, so the cell must be chosen before each button
                // call; otherwise a row would show the picture set for another.
                const Rectf cell = previewAtlasCell(atlas->width, row);
                atlas->setSourceRect(&cell);
            }
            if (gui.button(x, y, -1, rowStyle, 0, 0, entry.title, atlas))
                chosen = row;   // a later row's click replaces an earlier one
            if (drawOn && scoreFont)
            {
                // Sixteen characters hold any 32-bit number: at most eleven with the sign, and the
                // terminator.
                char text[16];
                std::snprintf(text, sizeof(text), "%d", int32_t(options->highScore(entry.scenePath)));
                scoreFont->draw(x + widthOf(rowStyle) - 10.0f, y + 12.0f, text, DF_RIGHT, 1.0f, ColorRGBA(), -1);
            }
            if (drawOn && scoreFont && onlineScoresAvailable())
            {
                const float ox = x + widthOf(rowStyle) - 10.0f + 4.0f;
                const float oy = y + heightOf(rowStyle) - 5.0f;
                ISprite* mark = images->get(onlineScoreMark);
                if (mark)
                    mark->drawBlended(BM_ALPHA, DF_RIGHT | DF_BOTTOM, ox, oy);
                // With no stored value the default 0 applies, and the row shows dots until a
                // positive score is there.
                const int32_t online = options->setting(entry.onlineScoreKey, 0);
                char text[16];
                if (online > 0)
                    std::snprintf(text, sizeof(text), "%d", online);
                else
                    std::snprintf(text, sizeof(text), "...");
                // The number ends 2 pixels left of the mark, or of the mark's place when its image
                // is missing.
                scoreFont->draw(ox - (widthOf(mark) + 2.0f), oy, text, DF_RIGHT | DF_BOTTOM, 1.0f,
                                ColorRGBA::fromARGB(onlineScoreColour), -1);
            }
            y += rowHeight;
        }
        // A row chosen while the list slides out does nothing.
        if (chosen >= 0 && state == GameState::ScenarioSelect)
        {
            sound->playUi(UiSoundForward);
            frontEndFade.setTarget(0.0f);
            // This one tween takes the list, its arrows and the back button off the screen.
            loadingFade.setTarget(1.0f);
            selectScenario(chosen);
            // Read back after selectScenario, so the index remembered is the one now in force. The
            // assignment changes the store only; optionsDirty marks it for a later save.
            options->setting("LastScen", 0) = getScenarioIndex();
            optionsDirty = true;
            loadingCounter = 0;
            requestState(GameState::LoadingScenario);
        }
        if (drawOn)
        {
            if (ISprite* up = images->get(upArrowImage); up && listScroll > 0.0f)
                up->drawBlended(BM_ALPHA, DF_CENTER_X, W / 2.0f, -heightOf(up) * l);
            // The scroll can be below 0, and fmax treats that as the top. If the whole list fits,
            // so that the maximum is 0, a scroll of -20 counts as 0 and no arrow appears.
            if (ISprite* down = images->get(downArrowImage); down && std::fmax(listScroll, 0.0f) < getMaxListScroll())
                down->drawBlended(BM_ALPHA, DF_CENTER_X | DF_BOTTOM, W / 2.0f, H + heightOf(down) * l);
        }
    }

    // Options page.
    if (state == GameState::Options || (previous == GameState::Options && subPageSlide.getValue() > 0.0f))
    {
        const float s = subPageSlide.getValue();
        const ButtonStyle* menuButton = buttonStyle(StyleMenuButton);
        const float x = K + (1.0f - s) * W;
        // The column rests at O and rises by 1.45 button steps when the question is up, which
        // makes room for its text.
        float y = H - s * (H - O) - resetConfirmFade.getValue() * L * 1.45f;
        // The site button goes above the column: y is moved up for it and then put back, so the
        // rows below do not shift. It drops out with the reset button while the question shows.
        y -= heightOf(menuButton) + 5.0f;
        if (gui.button(x, y + resetConfirmFade.getValue() * H, -1, menuButton, 0, 0, webLinks::gameSiteLabel))
            openWebPage(webLinks::gameSiteHost, "/");
        y += heightOf(menuButton) + 5.0f;
        y += drawHelpOption(&gui, x, y, drawOn);
        // The first press only asks; the button leaves downwards while the question shows.
        if (gui.button(x, y + resetConfirmFade.getValue() * H, -1, menuButton, 0, 0, "Reset local high scores"))
        {
            sound->playUi(UiSoundClick);
            resetConfirmFade.setTarget(1.0f);
        }
        const float r = resetConfirmFade.getValue();
        if (r > 0.0f)
        {
            // The question comes up from half a screen lower: with H 480 and r 0.5 it is still 120
            // pixels below its place.
            y += (1.0f - r) * H * 0.5f;
            IFont* font = owner->getFont(3);
            const ColorRGBA colour = ColorRGBA::fromARGB(confirmColour);
            if (font)
            {
                if (drawOn)
                    font->draw(W / 2.0f, y, "Are you sure?", DF_CENTER_X, 1.0f, colour, -1);
                // The line heights are added even when nothing is drawn, so that the confirm
                // button is tested exactly where it is painted.
                y += font->getScaledLineHeight(1.0f);
                if (drawOn)
                    font->draw(W / 2.0f, y, "Press again to reset local high scores", DF_CENTER_X, 0.6f, colour, -1);
                y += font->getScaledLineHeight(0.6f) + 3.0f;
            }
            if (gui.button(x, y, -1, menuButton, 0, 0, "Reset local high scores"))
            {
                sound->playUi(UiSoundPush);
                OptionsStore* options = owner->getOptions();
                // Clears the local scores only; the stored online scores have keys of their own
                // and stay.
                for (const ScenarioEntry& entry : ScenarioTable)
                    options->highScore(entry.scenePath) = 0;
                optionsDirty = true;
                saveOptionsIfDirty();   // a reset is written at once
                resetConfirmFade.setTarget(0.0f);
            }
        }
    }

    // Called in undrawn passes too, so that the page's controls still get their input.
    if (aboutShown)
        drawAboutPage(drawOn);

    // Back button, second call: the same button above every page; its click was taken.
    if (backShown)
    {
        // Worked out again from the current tweens, while backShown keeps its value from the
        // start, so both calls happen or neither does.
        float bx, by;
        backPosition(bx, by);
        gui.button(bx, by, backButtonId, back);
    }
    gui.end();
}
