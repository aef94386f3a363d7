// GameSceneShare.cpp: the share screen's grid of four buttons and the toast, the one-line
// message that the HUD shows over the launch button for three seconds.
#include "gameplay/GameScene.h"

#include "app/NumericHelpers.h"
#include "app/ShareServices.h"
#include "app/SoundManager.h"
#include "gameplay/GameServices.h"
#include "gameplay/HudText.h"
#include "gameplay/ToastTexts.h"
#include "ui/ButtonStyle.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr int32_t shareIdBase = 0x5000;
constexpr float liveThreshold = 0.8f;   // clicks during the first part of the slide-in do nothing
constexpr uint32_t toastColour = 0xFFFFFAF0;
}

void GameScene::drawShareMenu(bool drawOn)
{
    if (!owner)
        return;
    mainGui->begin(owner->getTime(), 0, drawOn);
    mainGui->setIdCounter(shareIdBase);

    const float W = float(owner->getScreenWidth());
    const float H = float(owner->getScreenHeight());
    const float s = shareFade.getValue();
    const ButtonStyle* cell = buttonStyle(StyleShareSave);
    const float w = cell ? std::trunc(cell->getWidth()) : 0.0f;
    const float h = cell ? std::trunc(cell->getHeight()) : 0.0f;
    // The grid rises from below until its lower row touches the bottom edge.
    const float top = H - 2.0f * h * s;
    const bool live = s >= liveThreshold;
    SoundManager* sound = owner->getSoundManager();

    bool acted = false;
    if (mainGui->button(W / 2.0f - w, top, -1, buttonStyle(StyleSharePost), 0.0f, 0.0f, "TO FACEBOOK") && live)
    {
        // Nothing on this computer posts a picture; the toast says so instead of
        // pretending it was sent.
        sound->playUi(UiSoundClick);
        showToast(toastTexts::postingUnavailable);
        acted = true;
    }
    if (mainGui->button(W / 2.0f, top, -1, buttonStyle(StyleShareSave), 0.0f, 0.0f, "SAVE TO PHOTOS") && live)
    {
        // The next frame is the snapshot; it names the file in a toast once written.
        sound->playUi(UiSoundBack);
        snapshotPending = true;
        acted = true;
    }
    if (isMailAvailable() &&
        mainGui->button(W / 2.0f - w, top + h, -1, buttonStyle(StyleShareMail), 0.0f, 0.0f, "SEND EMAIL") && live)
    {
        sound->playUi(UiSoundClick);
        acted = true;
    }
    if (mainGui->button(W / 2.0f, top + h, -1, buttonStyle(StyleShareCancel), 0.0f, 0.0f, "CANCEL") && live)
    {
        sound->playUi(UiSoundBack);
        acted = true;
    }
    // Closing brings the HUD back but leaves the run frozen.
    if (acted)
    {
        shareFade.setTarget(0.0f);
        hudFade.setTarget(1.0f);
        secondaryButtonsSlide.setTarget(1.0f);
    }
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
