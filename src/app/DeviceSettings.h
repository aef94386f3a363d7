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
// colour depth X cannot serve ends the process instead of failing device creation.
bool isCreatable(const DeviceSettings& settings);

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
// the engine's OpenGL driver: this engine build has no OpenGL ES driver.
irr::IrrlichtDevice* createDeviceFromSettings(const DeviceSettings& settings);
