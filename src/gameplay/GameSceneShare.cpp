// GameSceneShare.cpp: the share screen's grid of four buttons and the toast, the one-line
// message that the HUD shows over the launch button for three seconds.
#include "gameplay/GameScene.h"

#include "app/GameApp.h"
#include "app/NumericHelpers.h"
#include "gameplay/HudText.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"

#include <cstring>

namespace
{
constexpr int32_t shareIdBase = 0x5000;
constexpr uint32_t toastColour = 0xFFFFFAF0;
}

void GameScene::drawShareMenu(bool drawOn)
{
    const uint32_t appTime = owner ? owner->getTime() : 0;
    mainGui->begin(appTime, 0, drawOn);
    mainGui->setIdCounter(shareIdBase);
    mainGui->end();
}

void GameScene::showToast(const char* text)
{
    std::strncpy(toastCopy, text ? text : "", sizeof(toastCopy) - 1);
    toastCopy[sizeof(toastCopy) - 1] = '\0';
    toastText = toastCopy;
    toastFade.set(1.0f);
    toastFade.setTarget(0.0f);
}

void GameScene::drawToast(float launchTop)
{
    IFont* font = owner ? owner->getFont(3) : nullptr;
    if (!font || !toastText || !*toastText || !(toastFade.getValue() > 0.0f) || screenshotRequested)
        return;
    // Fully there for the first 2250 ms, fading out over the last 750.
    const int32_t alpha = truncatedByte(linearStep(toastFade.getValue(), 0.0f, 0.25f) * 255.0f);
    const float W = float(owner->getScreenWidth());
    font->drawWrapped(W / 2.0f, launchTop - 30.0f, toastText, DF_CENTER_X | DF_BOTTOM, 0.7f, W - 20.0f,
                      withAlpha(toastColour, alpha), -1);
}
