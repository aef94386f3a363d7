// StartUp.cpp: the entry sequence from video settings to the end of the main loop.
#include "game/StartUp.h"

#include "app/DeviceSettings.h"
#include "app/PlatformBridge.h"
#include "app/Platform.h"
#include "game/GameApp.h"

#include <irrlicht.h>

#include <memory>
#include <new>

using namespace irr;

IrrlichtDevice* createDeviceWithFallbacks(const DeviceCreator& create, const ConfigReader& readConfig)
{
    DeviceSettings settings;
    const StoredConfig config = readConfig ? readConfig() : StoredConfig();
    if (config.attributes)
    {
        applyConfig(settings, config.attributes);
        config.attributes->drop();
    }

    // A file that is not well-formed XML is a stored configuration that failed.
    IrrlichtDevice* device = (config.found && !config.attributes) ? nullptr : create(settings);
    if (!device && config.found)
        showMessage("Warning!", "%s", "Couldn't initialize using stored configuration.\nTrying default detection...");

    const bool fallbacks[] = {false, false, true, true};
    for (bool lowSpec : fallbacks)
    {
        if (device)
            break;
        settings.setDefaults(lowSpec);
        device = create(settings);
    }
    return device;
}

int runGame(const DeviceCreator& create, const ConfigReader& readConfig)
{
    IrrlichtDevice* device = createDeviceWithFallbacks(create, readConfig);
    if (!device)
    {
        showMessage("Error!", "%s", "Couldn't initialize game using default settings.");
        return 1;
    }

    device->setWindowCaption(L"Loading...");
    video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    driver->endScene();

    int status = 0;
    std::unique_ptr<GameApp> game(new (std::nothrow) GameApp(device));
    if (game)
    {
        PlatformBridge bridge;
        if (game->initGame(device, &bridge))
        {
            device->setEventReceiver(game.get());
            game->setState(1);
            game->run();
            device->setEventReceiver(nullptr);
        }
        else
        {
            showMessage("Error!", "%s", "Couldn't initialize game app...");
            status = 1;   // a start that failed must not look like success
        }
        // The game's engine objects go before the device that made them.
        game.reset();
    }
    else
    {
        status = 1;
    }
    device->drop();
    return status;
}

int runGame()
{
    return runGame(createDeviceFromSettings, readConfigAttributes);
}
