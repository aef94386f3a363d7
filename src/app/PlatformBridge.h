// PlatformBridge.h: the handle on the touch-screen platform's own object; empty here.
#pragma once

class PlatformBridge
{
public:
    PlatformBridge() = default;
    ~PlatformBridge() { delete platformObject; }

    PlatformBridge(const PlatformBridge&) = delete;
    PlatformBridge& operator=(const PlatformBridge&) = delete;

    // Lets the platform object do its periodic work; there is none on the desktop.
    void update() {}

private:
    struct PlatformObject { virtual ~PlatformObject() = default; };   // nothing on the desktop
    PlatformObject* platformObject = nullptr;
};
