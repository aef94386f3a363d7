// AppState.h: the screen interface that the application drives with fixed steps and input.
#pragma once
#include <IEventReceiver.h>   // SEvent::SMouseInput and SKeyInput are nested: no forward declaration
#include <cstdint>

namespace irr { class IrrlichtDevice; }

class AppState
{
public:
    using MouseInput = irr::SEvent::SMouseInput;
    using KeyInput = irr::SEvent::SKeyInput;

    AppState() = default;
    virtual ~AppState() = default;

    virtual bool init() { return true; }
    virtual void release() {}
    virtual bool update(int timeMs) = 0;                 // one fixed step; true asks for a frame
    virtual void draw(irr::IrrlichtDevice* device) = 0;  // one whole frame, scene begin to end
    virtual void enter(uint32_t timeMs) { (void)timeMs; }
    virtual void leave() {}

    // Input handlers; each returns whether it used the event.
    virtual bool keyDown(const KeyInput& key) { (void)key; return false; }
    virtual bool keyUp(const KeyInput& key) { (void)key; return false; }
    virtual bool mouseDown(const MouseInput& mouse) { (void)mouse; return false; }
    virtual bool mouseUp(const MouseInput& mouse) { (void)mouse; return false; }
    virtual bool mouseMove(const MouseInput& mouse) { (void)mouse; return false; }
    virtual bool mouseWheel(const MouseInput& mouse) { (void)mouse; return false; }

    int32_t updatesPerSecond = 60;
};
