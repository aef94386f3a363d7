// GameSceneSharedControls.cpp: the two pieces the front end and the HUD share: the help
// option (the game's one settings checkbox) and opening and closing the pause menu.
#include "gameplay/GameScene.h"

#include "app/OptionsStore.h"
#include "app/SoundManager.h"
#include "gameplay/GameServices.h"
#include "screens/ImageList.h"
#include "ui/ButtonStyle.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr ImageId menuButtonImage = 4;     // the option is as wide as a menu button
constexpr ImageId checkboxImage = 8;
constexpr ImageId checkMarkImage = 9;
constexpr float labelScale = 0.7f;
constexpr uint32_t labelColour = 0xFFFFC000u;
constexpr const char* helpLabel = "Disable help messages";

float spriteWidth(const ISprite* sprite) { return sprite ? sprite->getWidth() : 0.0f; }
float spriteHeight(const ISprite* sprite) { return sprite ? sprite->getHeight() : 0.0f; }
}

float GameScene::drawHelpOption(GuiContext* gui, float x, float y, bool drawOn)
{
    if (!owner || !gui)
        return helpOptionHeight;
    ImageList* images = owner->getImageList();
    ISprite* checkbox = images->get(checkboxImage);
    const float minimumHeight = std::trunc(spriteHeight(checkbox)) + 6.0f;
    const float textX = x + spriteWidth(checkbox) + 6.0f;
    // Checkbox, gap and label together are as wide as a menu button.
    const float wrapWidth = x + spriteWidth(images->get(menuButtonImage)) - textX;

    int32_t& noHelp = owner->getOptions()->setting("NoHelp", 0);
    bool checked = noHelp != 0;
    if (gui->checkbox(x, y, &checked, -1, buttonStyle(StyleCheckbox), 0.0f, 0.0f, nullptr,
                      images->get(checkMarkImage)))
    {
        owner->getSoundManager()->playUi(UiSoundClick);
        noHelp = checked ? 1 : 0;
        optionsDirty = true;   // written at the caller's save point
    }

    int32_t lines = 0;
    float textHeight = 0.0f;
    if (IFont* font = owner->getFont(3))
    {
        if (drawOn)
        {
            lines = font->drawWrapped(textX, y + spriteHeight(checkbox) / 2.0f, helpLabel, DF_CENTER_Y, labelScale,
                                      wrapWidth, ColorRGBA::fromARGB(labelColour), -1);
        }
        else
        {
            float width = 0.0f, height = 0.0f;
            lines = font->measureWrapped(width, height, helpLabel, labelScale, wrapWidth, -1);
        }
        textHeight = float(lines) * font->getScaledLineHeight(labelScale);
    }
    helpOptionHeight = std::max(minimumHeight, textHeight);
    return helpOptionHeight;
}

void GameScene::togglePauseMenu()
{
    const bool inGame = state == GameState::Aim || state == GameState::Play || state == GameState::Results ||
                        state == GameState::Replay;
    if (!inGame)
    {
        pauseMenuOpen = false;
        return;
    }
    mainGui->reset();
    pauseGui->reset();
    if (pauseMenuOpen)
    {
        pauseMenuOpen = false;
        pauseMenuSlide.setTarget(0.0f);
        // A run frozen by opening the menu stays frozen: resuming is the caller's choice.
        saveOptionsIfDirty();
        return;
    }
    // A change still waiting for its write (one whose write failed) keeps its flag, so
    // closing the menu writes it too instead of dropping it.
    pauseMenuOpen = true;
    pauseMenuSlide.setTarget(1.0f);
    if (isRunState(state))
        pauseSimulation();
}
