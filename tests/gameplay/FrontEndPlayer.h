// FrontEndPlayer.h: plays the game screen as the main loop and a player do: ticks of
// 17 ms each followed by a frame, and presses, moves and releases through the screen's
// own mouse handlers.
#pragma once
#include "FrontEndLayout.h"

#include "gameplay/GameState.h"

#include <IEventReceiver.h>

#include <cstdint>

class GameScene;
namespace irr { class IrrlichtDevice; }

// A mouse event as the engine hands it to the screen.
irr::SEvent::SMouseInput mouseEvent(int32_t x, int32_t y, irr::EMOUSE_INPUT_EVENT kind = irr::EMIE_MOUSE_MOVED,
                                    float wheel = 0.0f);

class FrontEndPlayer
{
public:
    FrontEndPlayer(GameScene& scene, irr::IrrlichtDevice* device) : scene(scene), device(device) {}

    void run(int ticks);
    // Long enough for every slide and fade of the front end (500 ms) to end.
    void settle() { run(40); }
    // Runs ticks until the state is s, at most maxTicks; whether it got there.
    bool reaches(GameState s, int maxTicks);

    void press(ScreenPoint p);
    void moveTo(ScreenPoint p);
    void release(ScreenPoint p);
    // Press, a frame, release, a frame (the click completes in the pass after the
    // release), then the tick that applies what it asked for.
    void click(ScreenPoint p);

    uint32_t clockMs = 1000;

private:
    GameScene& scene;
    irr::IrrlichtDevice* device;
};
