// GameApp.cpp: start-up of the game's services in their fixed order, and the state table.
#include "app/GameApp.h"

#include "app/AppState.h"
#include "app/FixedSeeds.h"

#include <irrlicht.h>

using namespace irr;

GameApp* app()
{
    return static_cast<GameApp*>(Application::instance());
}

IrrlichtDevice* appDevice()
{
    return app() ? app()->getGameDevice() : nullptr;
}

PlatformBridge* appPlatformBridge()
{
    return app() ? app()->getPlatformBridge() : nullptr;
}

SoundManager* appSoundManager()
{
    return app() ? app()->getSoundManager() : nullptr;
}

TouchTracker* appTouchTracker()
{
    return app() ? app()->getTouchTracker() : nullptr;
}

GameApp::GameApp(IrrlichtDevice* device)
    : states(8, true, 100), random(programSeed), gameDevice(device)
{
}

GameApp::~GameApp()
{
    shutdown();
    states.freeStorage();
    if (Application::instance() == this)
        setInstance(nullptr);
}

AppState* GameApp::getState(int id)
{
    if (id < 0 || id >= states.count())
        return nullptr;
    return states.get(id);
}

bool GameApp::runOneFrame(bool forceDraw)
{
    touches.update();
    return Application::runOneFrame(forceDraw);
}

bool GameApp::initGame(IrrlichtDevice* device, PlatformBridge* bridge)
{
    platformBridge = bridge;
    if (!Application::init(device))
        return false;
    options.load();   // a missing or damaged file leaves the defaults
    // Without the archive the images are looked up as loose files.
    device->getFileSystem()->addFileArchive("data/images.zip", false, false, io::EFAT_ZIP);
    // The remaining services join here as they are built.
    return false;
}

void GameApp::registerState(int id, AppState* newState)
{
    if (!ok)
        return;
    if (newState && newState->init() && states.set(id, newState))
        return;
    ok = false;
    delete newState;
}

void GameApp::destroyStates()
{
    for (int32_t i = 0; i < states.count(); ++i)
    {
        if (AppState* entry = states.get(i))
        {
            entry->release();
            delete entry;
        }
    }
    states.clear();
}

void GameApp::shutdown()
{
    state = nullptr;   // the states are about to go
    destroyStates();
    sound.shutdown();
}
