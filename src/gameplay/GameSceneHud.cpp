// GameSceneHud.cpp: the control layer of a run: the menu button, the launch button that
// turns into "RESET", the second row (freeze, replay, share, breakdown), the pause menu,
// the toast, the end-of-run message with the high score, the power meter, the breakdown
// panel and two hidden hot spots. One pass over both GUI contexts, in a fixed order: a
// press goes to the first control under it, so the order decides which control wins.
#include "gameplay/GameScene.h"

#include "app/OnlineScores.h"
#include "app/OptionsStore.h"
#include "app/SoundManager.h"
#include "gameplay/GameServices.h"
#include "gameplay/HudText.h"
#include "gameplay/ScenarioTable.h"
#include "screens/ImageList.h"
#include "ui/ButtonStyle.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <irrlicht.h>

#include <cmath>

namespace
{
constexpr int32_t hudIdBase = 0x4700;
constexpr int32_t menuButtonId = 0xBACB;
constexpr int32_t breakdownCloserId = 0xBACE;
// Fixed, and apart from the automatic ids: the launch button must keep its identity while
// it is held after the press that launched, so that its release cannot click "RESET".
constexpr int32_t launchId = hudIdBase | 0xF0001;
constexpr int32_t resetId = hudIdBase | 0xF0002;
// The bottom buttons act only once the HUD has slid in this far.
constexpr float liveThreshold = 0.8f;
constexpr uint32_t freezeBlinkBit = 0x200;   // the frozen toggle blinks every 512 ms of tick time

constexpr ImageId backButtonImage = 13;
constexpr ImageId menuButtonImage = 4;
constexpr ImageId shareButtonImage = 42;
constexpr ImageId launchButtonImage = 44;
constexpr ImageId freezeButtonImage = 46;
constexpr ImageId breakdownButtonImage = 54;

constexpr float lightingSpotX = 152.0f;
constexpr float debugSpotX = 310.0f;
constexpr float breakdownRise = 56.0f;   // the breakdown button sits above the share button

bool isLive(float f)
{
    return f >= liveThreshold;
}
}

GameScene::HudLayout GameScene::hudLayout() const
{
    ImageList* images = owner->getImageList();
    auto width = [images](ImageId id) { return images->get(id) ? images->get(id)->getWidth() : 0.0f; };
    auto height = [images](ImageId id) { return images->get(id) ? images->get(id)->getHeight() : 0.0f; };

    HudLayout l;
    l.W = float(owner->getScreenWidth());
    l.H = float(owner->getScreenHeight());
    const bool pauseShown = isPauseMenuShown();
    const float pauseSlide = pauseMenuSlide.getValue();
    if (pauseShown)
        l.f = isFrontEndState(state) ? 0.0f : 1.0f - pauseSlide;
    else
        l.f = hudFade.getValue();
    l.o = -height(backButtonImage) * (1.0f - hudFade.getValue());
    l.lx = l.W / 2.0f - width(launchButtonImage) / 2.0f;
    l.ly = l.H - height(launchButtonImage) * l.f + 1.0f;
    l.launchHeight = height(launchButtonImage);
    if (pauseShown)
        l.g = hudButtonsState == state ? 1.0f - pauseSlide : 0.0f;
    else
        l.g = secondaryButtonsSlide.getValue();
    l.ry = l.H - height(freezeButtonImage) * l.g + 1.0f;
    l.shareX = l.W - width(shareButtonImage);
    const float breakdownWidth = width(breakdownButtonImage);
    l.breakdownX = l.W - breakdownWidth + breakdownWidth * (1.0f - breakdownButtonSlide.getValue());
    l.xm = std::trunc(l.W / 2.0f - width(menuButtonImage) / 2.0f);
    l.step = height(menuButtonImage) + 6.0f;
    l.y0 = 40.0f - (1.0f - pauseSlide) * (40.0f + helpOptionHeight + 3.0f * l.step);
    return l;
}

void GameScene::drawGameHud(bool drawOn)
{
    if (!owner)
        return;
    mainGui->begin(owner->getTime(), 0, drawOn);
    mainGui->setIdCounter(hudIdBase);
    const HudLayout l = hudLayout();
    const bool live = isLive(l.f);
    SoundManager* sound = owner->getSoundManager();

    // Hit-tested before everything, drawn after everything: it works above the breakdown
    // panel's closer and shows above the panel.
    mainGui->setDrawEnabled(false);
    if (!pauseMenuOpen && mainGui->button(l.o, l.o, menuButtonId, buttonStyle(StyleBack)))
    {
        if (breakdownFade.getValue() > 0.0f)
        {
            breakdownFade.setTarget(0.0f);
            sound->playUi(UiSoundBack);
        }
        else
        {
            sound->playUi(UiSoundForward);
            togglePauseMenu();
        }
    }
    mainGui->setDrawEnabled(drawOn);

    // While the panel is up it swallows every press meant for a main-context control
    // called after it.
    if (breakdownFade.getValue() > 0.0f &&
        mainGui->button(0.0f, 0.0f, breakdownCloserId, buttonStyle(StyleTextLink), l.W, l.H))
    {
        breakdownFade.setTarget(0.0f);
        sound->playUi(UiSoundBack);
    }

    if (isPauseMenuShown())
        drawPauseMenu(drawOn, l);

    // The launch acts on the press, then stays under the finger until the release.
    if (state != GameState::Aim && mainGui->getActiveId() != launchId)
    {
        if (mainGui->button(l.lx, l.ly, resetId, buttonStyle(StyleHudReset), 0.0f, 0.0f, "RESET") && live)
        {
            sound->playUi(UiSoundClick);
            resumeSimulation();
            resetRequested = true;
        }
    }
    else if (mainGui->button(l.lx, l.ly, launchId, buttonStyle(StyleHudLaunch), 0.0f, 0.0f, "VORPEX") && live)
    {
        launch(pushStrength, GameState::Play);
    }

    // The second row acts only for the state it belongs to, not while it slides out.
    const bool rowLive = live && hudButtonsState == state;
    bool frozenToggled = false;
    if (hudButtonsState == GameState::Play || state == GameState::Replay)
    {
        const bool blink = simulationPaused && (lastTickMs & freezeBlinkBit) != 0;
        if (mainGui->button(0.0f, l.ry, -1, buttonStyle(blink ? StyleHudResume : StyleHudFreeze)) && rowLive)
        {
            frozenToggled = true;
            sound->playUi(UiSoundClick);
            if (simulationPaused)
                resumeSimulation();
            else
                pauseSimulation();
        }
    }
    if (!frozenToggled && hudButtonsState == GameState::Results &&
        mainGui->button(0.0f, l.ry, -1, buttonStyle(StyleHudReplay)) && rowLive)
    {
        sound->playUi(UiSoundClick);
        resetRequested = true;
        replayRequested = true;
        resumeSimulation();
    }
    if ((hudButtonsState == GameState::Play || hudButtonsState == GameState::Replay ||
         hudButtonsState == GameState::Results) &&
        mainGui->button(l.shareX, l.ry, -1, buttonStyle(StyleHudShare)) && rowLive)
    {
        sound->playUi(UiSoundCamera);
        hudFade.setTarget(0.0f);
        shareFade.setTarget(1.0f);
        secondaryButtonsSlide.setTarget(0.0f);
        shareFlash.set(1.0f);
        shareFlash.setTarget(0.0f);
        pauseSimulation();
    }
    if (hudButtonsState == GameState::Results &&
        mainGui->button(l.breakdownX, l.ry - breakdownRise * l.g, -1, buttonStyle(StyleHudBreakdown)) && rowLive)
    {
        sound->playUi(UiSoundForward);
        breakdownFade.setTarget(1.0f);
    }

    if (drawOn)
    {
        drawToast(l.ly);
        const float m = messageFade.getValue();
        if (m > 0.0f && !screenshotRequested)
            drawResultMessage(m);
        // The meter rides on the launch button as it slides.
        buildPowerMeter(l.ly - (l.H - l.launchHeight));
        if (!screenshotRequested)
            drawPowerMeter();
        if (breakdownFade.getValue() > 0.0f)
            drawBreakdownPanel();
    }

    mainGui->button(l.o, l.o, menuButtonId, buttonStyle(StyleBack));

    if (mainGui->button(debugSpotX, 0.0f, -1, nullptr, 10.0f, 10.0f))
    {
        sound->playUi(UiSoundClick);
        showDebugOverlay = !showDebugOverlay;
    }
    mainGui->end();
}

void GameScene::drawPauseMenu(bool drawOn, const HudLayout& l)
{
    SoundManager* sound = owner->getSoundManager();
    pauseGui->begin(sceneClockMs, 0, drawOn);

    // Back and "Select Scenario" both leave the run for the scenario list.
    bool toScenarios = false;
    if (pauseMenuOpen && pauseGui->button(l.o, l.o, -1, buttonStyle(StyleBack)))
        toScenarios = true;

    // The hidden lighting switch, at any moment of the menu's slide.
    if (pauseGui->button(lightingSpotX, 0.0f, -1, nullptr, 16.0f, 15.0f))
    {
        sound->playUi(UiSoundClick);
        loadLighting("data/lighting_easteregg.xml");
        if (faceNode && faceNode->getMaterialCount() > 0)
            faceNode->getMaterial(0).EmissiveColor = irr::video::SColor(0xFFFFFFFF);
    }

    const float y1 = l.y0 + drawHelpOption(pauseGui.get(), l.xm, l.y0, drawOn);
    ButtonStyle* menuButton = buttonStyle(StyleMenuButton);
    if (pauseGui->button(l.xm, y1, -1, menuButton, 0.0f, 0.0f, "Select Scenario"))
        toScenarios = true;
    const bool resume = pauseGui->button(l.xm, y1 + l.step, -1, menuButton, 0.0f, 0.0f, "Resume");
    const bool exitToMenu = pauseGui->button(l.xm, y1 + 2.0f * l.step, -1, menuButton, 0.0f, 0.0f, "Exit to Main Menu");
    pauseGui->end();

    if (toScenarios)
    {
        sound->playUi(UiSoundBack);
        togglePauseMenu();
        frontEndFade.setTarget(1.0f);
        subPageSlide.set(0.0f);
        subPageSlide.setTarget(1.0f);
        scenarioPageSlide.set(1.0f);
        scenarioPageSlide.setTarget(1.0f);
        loadingFade.set(1.0f);
        loadingFade.setTarget(0.0f);
        hudFade.setTarget(0.0f);
        resumeSimulation();
        resetRequested = true;
        requestState(GameState::ScenarioSelect);
    }
    if (resume)
    {
        // Only the menu closes: a frozen run stays frozen until the freeze toggle.
        sound->playUi(UiSoundBack);
        togglePauseMenu();
    }
    if (exitToMenu)
    {
        sound->playUi(UiSoundBack);
        togglePauseMenu();
        frontEndFade.setTarget(1.0f);
        hudFade.setTarget(0.0f);
        subPageSlide.setTarget(0.0f);
        scenarioPageSlide.setTarget(0.0f);
        secondaryButtonsSlide.setTarget(0.0f);
        resumeSimulation();
        resetRequested = true;
        requestState(GameState::MainMenu);
    }
}

void GameScene::drawResultMessage(float m)
{
    IFont* labels = owner->getFont(3);
    IFont* digits = owner->getFont(0);
    if (!labels || !digits)
        return;
    // Like the HUD's own factor, but the pause menu zeroes it only over the main menu.
    float s = hudFade.getValue();
    // Under the pause menu the text gives way as the menu slides in: m 1 and a slide of 0.25 give
    // s 0.75 and alpha 191. In MainMenu it vanishes at once.
    if (isPauseMenuShown())
        s = state == GameState::MainMenu ? 0.0f : 1.0f - pauseMenuSlide.getValue();
    const int32_t a = int32_t(m * s * 255.0f);
    const ColorRGBA light = withAlpha(0xFFFFFAF0u, a);
    const ColorRGBA cream = withAlpha(0xFFEFEAE0u, a);
    const float w = float(owner->getScreenWidth());

    if (messageText && *messageText)
    {
        // It slides out to the right with the HUD.
        const float width = labels->measure(messageText, 0.5f, -1);
        labels->draw(w - (10.0f + width) * s, digits->getScaledLineHeight(1.0f) + 2.0f, messageText, 0, 0.5f,
                     light, -1);
    }

    const ScenarioEntry& row = ScenarioTable[getScenarioIndex()];
    const float l3 = labels->getScaledLineHeight(0.5f);
    labels->draw(w / 2, 200.0f, "High Score:", DF_CENTER_X, 0.5f, light, -1);
    drawNumber(digits, w / 2, 200.0f + l3 + 3.0f, int32_t(owner->getOptions()->highScore(row.scenePath)), DF_CENTER_X,
               0.5f, cream);

    // A scenario with no stored online score reads as 0, which hides both the label and the
    // number.
    const int32_t online = owner->getOptions()->setting(row.onlineScoreKey, 0);
    if (onlineScoresAvailable() && online > 0)
    {
        labels->draw(w / 2, 250.0f, "Worldwide High Score:", DF_CENTER_X, 0.5f, light, -1);
        drawNumber(digits, w / 2, 250.0f + l3 + 3.0f, online, DF_CENTER_X, 0.5f, cream);
    }
}
