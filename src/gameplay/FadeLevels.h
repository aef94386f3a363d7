// FadeLevels.h: the grey levels of the fade overlay's main layer for the game screen's
// current state, pause menu and share screen.
#pragma once
#include <cstdint>

class GameScene;

// Grey 0..255 at the upper and the lower edge. 128 leaves the scene as it is (the layer is
// multiplied in twice), 156 brightens it by about a fifth, 0 makes it black.
struct FadeLevels
{
    int32_t top;
    int32_t bottom;
};

FadeLevels fadeOverlayLevels(const GameScene& scene);
