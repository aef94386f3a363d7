// GameSceneHud.cpp: the in-game HUD pass. Its controls (menu, launch, second row, pause
// menu) are drawn by the HUD pages; what is here is the end-of-run message and the
// scenario's high score, which a run shows whatever controls the HUD has.
#include "gameplay/GameScene.h"

#include "app/OnlineScores.h"
#include "app/OptionsStore.h"
#include "gameplay/GameServices.h"
#include "gameplay/HudText.h"
#include "gameplay/ScenarioTable.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"

namespace
{
constexpr int32_t hudIdBase = 0x4700;
}

void GameScene::drawGameHud(bool drawOn)
{
    const uint32_t appTime = owner ? owner->getTime() : 0;
    mainGui->begin(appTime, 0, drawOn);
    mainGui->setIdCounter(hudIdBase);

    if (isPauseMenuShown())
    {
        pauseGui->begin(sceneClockMs, 0, drawOn);
        pauseGui->end();
    }

    const float m = messageFade.getValue();
    if (m > 0.0f && drawOn && !screenshotRequested && owner)
        drawResultMessage(m);

    mainGui->end();
}

void GameScene::drawResultMessage(float m)
{
    IFont* labels = owner->getFont(3);
    IFont* digits = owner->getFont(0);
    if (!labels || !digits)
        return;
    float s = hudFade.getValue();
    if (isPauseMenuShown())
        s = state == GameState::MainMenu ? 0.0f : 1.0f - pauseMenuSlide.getValue();
    const int32_t a = int32_t(m * s * 255.0f);
    const ColorRGBA light = withAlpha(0xFFFFFAF0u, a);
    const ColorRGBA cream = withAlpha(0xFFEFEAE0u, a);
    const float w = float(owner->getScreenWidth());

    if (messageText && *messageText)
    {
        const float width = labels->measure(messageText, 0.5f, -1);
        labels->draw(w - (10.0f + width) * s, digits->getScaledLineHeight(1.0f) + 2.0f, messageText, 0, 0.5f,
                     light, -1);
    }

    const ScenarioEntry& row = ScenarioTable[getScenarioIndex()];
    const float l3 = labels->getScaledLineHeight(0.5f);
    labels->draw(w / 2, 200.0f, "High Score:", DF_CENTER_X, 0.5f, light, -1);
    drawNumber(digits, w / 2, 200.0f + l3 + 3.0f, int32_t(owner->getOptions()->highScore(row.scenePath)), DF_CENTER_X,
               0.5f, cream);

    const int32_t online = owner->getOptions()->setting(row.onlineScoreKey, 0);
    if (onlineScoresAvailable() && online > 0)
    {
        labels->draw(w / 2, 250.0f, "Worldwide High Score:", DF_CENTER_X, 0.5f, light, -1);
        drawNumber(digits, w / 2, 250.0f + l3 + 3.0f, online, DF_CENTER_X, 0.5f, cream);
    }
}
