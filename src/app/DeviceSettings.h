// DeviceSettings.h: the video settings, their defaults and the optional "config.xml".
#pragma once
#include <dimension2d.h>
#include <cstdint>

namespace irr
{
class IrrlichtDevice;
namespace io { class IAttributes; }
}

// Driver names by engine driver type; the list ends with a null entry, as the
// engine's enumeration lookup expects.
extern const char* const driverNames[8];

constexpr uint32_t driverTypeOgles1 = 6;

struct DeviceSettings
{
    DeviceSettings() { setDefaults(false); }
    void setDefaults(bool lowSpec);

    uint32_t driverType;
    irr::core::dimension2d<int32_t> size;
    uint32_t bits;
    bool fullscreen;
    bool stencil;
    bool vsync;
};

// True when the settings can be handed to the engine without harm: a window size or
// colour depth X cannot serve ends the process instead of failing device creation. A
// window (every driver but the null driver) must also fit on `screen` when that is known
// (not 0 x 0): a larger one costs memory for pixels nobody can see (16384 x 16384 took
// 2.34 GB), so a stored size beyond the screen is a stored setting that failed.
bool isCreatable(const DeviceSettings& settings, irr::core::dimension2d<irr::u32> screen);

// The size of the X display's default screen, where a window opens; 0 x 0 when no display
// can be opened.
irr::core::dimension2d<irr::u32> desktopSize();

// What "config.xml" gave: nothing (no file), a list of its keys (the caller drops it), or
// a file that is not well-formed XML, which counts as a stored configuration that failed.
struct StoredConfig
{
    bool found = false;
    irr::io::IAttributes* attributes = nullptr;   // null unless found and well-formed
};

// Reads "config.xml" from the working directory through a temporary null device. The
// engine's reader sees the file only once it is known to be well-formed.
StoredConfig readConfigAttributes();

// Copies the keys present in the list into the settings; a null list does nothing.
void applyConfig(DeviceSettings& settings, irr::io::IAttributes* attributes);

// A new engine device for the settings, or null. Driver type 6 ("OGLES1") is served by
// the engine's OpenGL driver: this engine build has no OpenGL ES driver. While the device
// is made, X errors are caught instead of ending the process (Xlib's own handler exits):
// a device the X server answered with an error (a display without swap control refuses
// vertical sync) is dropped, one line on standard error says why, and the result is null,
// so the caller's fallbacks go on.
irr::IrrlichtDevice* createDeviceFromSettings(const DeviceSettings& settings);
