// StartUp.h: the program's start: settings, device with fallbacks, the game, its loop.
#pragma once
#include <functional>

namespace irr
{
class IrrlichtDevice;
namespace io { class IAttributes; }
}
struct DeviceSettings;
struct StoredConfig;

using DeviceCreator = std::function<irr::IrrlichtDevice*(const DeviceSettings&)>;
using ConfigReader = std::function<StoredConfig()>;

// Creates the device: the stored configuration when there is one (a warning when it
// fails, or at once when it is not well-formed), then the defaults twice and the low-spec
// defaults twice. Null when all fail.
irr::IrrlichtDevice* createDeviceWithFallbacks(const DeviceCreator& create, const ConfigReader& readConfig);

// Runs the whole program and returns the process's exit status.
int runGame(const DeviceCreator& create, const ConfigReader& readConfig);
int runGame();
