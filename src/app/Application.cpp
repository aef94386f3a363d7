// Application.cpp: the fixed-step main loop, the state switch and input routing.
#include "app/Application.h"

#include "app/AppState.h"
#include "app/CasualRandom.h"
#include "app/Platform.h"
#include "app/Version.h"

#include <irrlicht.h>

#include <ctime>
#include <string>

using namespace irr;

namespace
{
// Turns a millisecond clock into fixed simulation steps for the current state, draws when a step
// asks for it, and passes input to that state. elapsedMs is real time since clockStartMs, and
// simTimeMs is how far the simulation has got on the same scale; update() steps until the second
// passes the first. setState() restarts both, so each state counts its time from zero. init() must
// succeed before run(), which uses the device unchecked.
Application* globalInstance = nullptr;
}

Application::Application() : timeSource(tickCountMs)
{
}

Application::~Application() = default;

Application* Application::instance()
{
    return globalInstance;
}

void Application::setInstance(Application* application)
{
    globalInstance = application;
}

void Application::setTimeSource(TimeSource source)
{
    // An empty source would throw when called, so the default takes its place. clockStartMs still
    // holds a reading of the earlier source until resetClock() runs.
    timeSource = source ? std::move(source) : TimeSource(tickCountMs);
}

// Stops at the first missing engine part and returns false, with the instance already registered
// by then. The clock starts last, once the engine objects are known.
bool Application::init(IrrlichtDevice* newDevice)
{
    setInstance(this);
    device = newDevice;
    if (!device)
        return false;
    driver = device->getVideoDriver();
    if (!driver)
        return false;
    sceneManager = device->getSceneManager();
    if (!sceneManager)
        return false;
    resetClock();
    seedCasualRandom(uint32_t(std::time(nullptr)));
    setDoublePrecisionFpu();
    return true;
}

void Application::resetClock()
{
    simTimeMs = 0.0;
    clockStartMs = timeSource();
    elapsedMs = 0;
}

int32_t Application::getScreenWidth() const
{
    return driver ? int32_t(driver->getScreenSize().Width) : 0;
}

int32_t Application::getScreenHeight() const
{
    return driver ? int32_t(driver->getScreenSize().Height) : 0;
}

void Application::run()
{
    if (gui::ICursorControl* cursor = device->getCursorControl())
        cursor->setPosition(getScreenWidth() / 2, getScreenHeight() / 2);
    // Makes the first pass set the caption; after that it is refreshed every 60 passes, whether or
    // not they drew.
    captionCountdown = 1;

    while (device->run() && running)
        pumpOnePass();
}

void Application::pumpOnePass()
{
    setDoublePrecisionFpu();
    const uint32_t startReading = timeSource();
    redraw = false;
    // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    elapsedMs = startReading - clockStartMs;
    // update() stands first so that it runs every time, and redraw is read after it, which keeps a
    // request made during the steps.
    redraw = update() || redraw;
    if (redraw)
    {
        if (state)
            state->draw(device);
        onFrameDrawn();
    }
    if (timeSource() == startReading)
        device->sleep(2);   // the clock did not move: do not spin
    else
        device->yield();

    if (--captionCountdown <= 0)
    {
        refreshCaption();
        captionCountdown = 60;
    }
}

// One pass without pumping device events or touching the caption. forceDraw draws regardless, but
// the result still tells only whether a frame was wanted.
bool Application::runOneFrame(bool forceDraw)
{
    redraw = false;
    elapsedMs = timeSource() - clockStartMs;
    redraw = update() || redraw;
    if (redraw || forceDraw)
    {
        if (state)
            state->draw(device);
        onFrameDrawn();
    }
    device->sleep(1);
    return redraw;
}

// At 60 updates per second and 40 ms elapsed, a fresh clock takes three steps, to about 50 ms, and
// then waits for real time to catch up. At 100 ms elapsed it also stops after three, and the
// missing 50 ms are skipped.
bool Application::update()
{
    const double realMs = double(elapsedMs);
    if (simTimeMs > realMs)
        return false;
    if (!state)
    {
        simTimeMs = realMs;
        return false;
    }
    bool wantsFrame = false;
    int steps = 0;
    while (simTimeMs <= realMs && steps < maxStepsPerPass)
    {
        simTimeMs += 1000.0 / state->updatesPerSecond;
        // The call comes before the ||, since the other order would skip the remaining steps once
        // a frame was wanted.
        wantsFrame = state->update(int(simTimeMs)) || wantsFrame;
        ++steps;
        // A step may itself have switched to an id that has no state.
        if (!state)
            break;
    }
    if (steps == maxStepsPerPass && simTimeMs < realMs)
        simTimeMs = realMs;   // too far behind: drop the backlog rather than spiral
    return wantsFrame;
}

// The old state leaves before the new one is looked up. enter() still receives the time on the old
// clock; resetting afterwards keeps a slow enter() from becoming a backlog of steps. An unknown id
// leaves no state, yet stateId records it.
void Application::setState(int id)
{
    if (state)
        state->leave();
    state = getState(id);
    stateId = id;
    if (state)
        state->enter(elapsedMs);
    resetClock();
    redraw = false;
}

// The result tells Irrlicht whether the event was used up. Events of other kinds, such as double
// clicks, return false and so stay available to the engine.
bool Application::OnEvent(const SEvent& event)
{
    if (!state)
        return false;
    switch (event.EventType)
    {
    case EET_MOUSE_INPUT_EVENT:
        switch (event.MouseInput.Event)
        {
        case EMIE_LMOUSE_PRESSED_DOWN:
        case EMIE_RMOUSE_PRESSED_DOWN:
        case EMIE_MMOUSE_PRESSED_DOWN:
            return state->mouseDown(event.MouseInput);
        case EMIE_LMOUSE_LEFT_UP:
        case EMIE_RMOUSE_LEFT_UP:
        case EMIE_MMOUSE_LEFT_UP:
            return state->mouseUp(event.MouseInput);
        case EMIE_MOUSE_MOVED:
            return state->mouseMove(event.MouseInput);
        case EMIE_MOUSE_WHEEL:
            return state->mouseWheel(event.MouseInput);
        default:
            return false;
        }
    case EET_KEY_INPUT_EVENT:
        return event.KeyInput.PressedDown ? state->keyDown(event.KeyInput) : state->keyUp(event.KeyInput);
    default:
        return false;
    }
}

void Application::refreshCaption()
{
    if (!device || !driver)
        return;
    std::string caption = std::string(getTitle()) + " " + gameVersion + " FPS: " +
                          std::to_string(driver->getFPS()) + " Prim: " +
                          std::to_string(driver->getPrimitiveCountDrawn()) + " [";
    // The driver's name is a wide string, so the narrow text is widened before the name is
    // appended.
    core::stringw wide(caption.c_str());
    wide += driver->getName();
    wide += L"] ";
    device->setWindowCaption(wide.c_str());
}
