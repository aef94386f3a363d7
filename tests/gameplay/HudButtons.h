// HudButtons.h: where a player finds the HUD's buttons in the game screen's layout as its
// tweens stand now, from the game's own pictures: the middle of each button.
#pragma once
#include "FrontEndLayout.h"

class GameScene;

class HudButtons
{
public:
    // Needs an entered game screen with the game's pictures.
    explicit HudButtons(const GameScene& scene) : scene(scene) {}

    ScreenPoint launch() const;
    // The second row: freeze (in Play) and replay (in Results) on the left, share and the
    // breakdown button above it on the right.
    ScreenPoint freeze() const;
    ScreenPoint replay() const;
    ScreenPoint share() const;
    ScreenPoint breakdown() const;
    // The corner button that opens the pause menu.
    ScreenPoint menu() const;
    // Row 0 "Select Scenario", 1 "Resume", 2 "Exit to Main Menu" of the pause menu; the
    // help option's height is the one its last draw kept.
    ScreenPoint pauseRow(int row) const;

private:
    const GameScene& scene;
};
