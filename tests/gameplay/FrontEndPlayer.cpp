// FrontEndPlayer.cpp: ticks, frames and mouse events for the front-end tests.
#include "FrontEndPlayer.h"

#include "gameplay/GameScene.h"

// Sends mouse events straight to the scene's handlers without moving the clock; time passes here
// only through run, which click and reaches call.
irr::SEvent::SMouseInput mouseEvent(int32_t x, int32_t y, irr::EMOUSE_INPUT_EVENT kind, float wheel)
{
    irr::SEvent::SMouseInput mouse{};
    mouse.X = x;
    mouse.Y = y;
    mouse.Wheel = wheel;
    mouse.Event = kind;
    return mouse;
}

void FrontEndPlayer::run(int ticks)
{
    for (int i = 0; i < ticks; ++i)
    {
        // Advances before the update and carries over between calls: from 1000, the first tick
        // passes 1017, the next 1034.
        clockMs += 17;
        scene.update(int(clockMs));
        scene.draw(device);
    }
}

bool FrontEndPlayer::reaches(GameState s, int maxTicks)
{
    // The state is tested before each tick, so a scene already in s spends no time, even with
    // maxTicks 0.
    for (int i = 0; i < maxTicks && scene.getState() != s; ++i)
        run(1);
    return scene.getState() == s;
}

void FrontEndPlayer::press(ScreenPoint p)
{
    scene.mouseMove(mouseEvent(p.x, p.y));
    scene.mouseDown(mouseEvent(p.x, p.y, irr::EMIE_LMOUSE_PRESSED_DOWN));
}

void FrontEndPlayer::moveTo(ScreenPoint p)
{
    scene.mouseMove(mouseEvent(p.x, p.y));
}

void FrontEndPlayer::release(ScreenPoint p)
{
    scene.mouseUp(mouseEvent(p.x, p.y, irr::EMIE_LMOUSE_LEFT_UP));
}

void FrontEndPlayer::click(ScreenPoint p)
{
    press(p);
    run(1);
    release(p);
    run(2);
}
