// GameApp.cpp: start-up of the game's services in their fixed order, and the state table.
#include "game/GameApp.h"

#include "app/AppState.h"
#include "app/FixedSeeds.h"
#include "app/ZipArchiveCheck.h"
#include "gameplay/GameScene.h"
#include "ui/BitmapFont.h"
#include "ui/Drawer2D.h"

#include <irrlicht.h>

#include <new>

using namespace irr;

namespace
{
struct FontFile
{
    const char* path;
    int32_t spacing;
};

// The fonts by index: 0 the score and countdown, 1 small outlined labels, 2 body text,
// 3 large condensed labels.
const FontFile fontFiles[GameApp::fontCount] = {
    {"data/score_blocheavy40.fnt", 1},
    {"data/font_bloc14o.fnt", 0},
    {"data/font_bloc15.fnt", 0},
    {"data/font_blocextcond30.fnt", 1},
};
}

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
    // Its result is not looked at: without the archive the image step below fails. A
    // damaged archive is refused with a line that names it.
    addCheckedZipArchive(device->getFileSystem(), "data/images.zip");
    // A missing or damaged model file ends the program inside the reader, with its message.
    if (!physics.init("data/tesk-camo.bin"))
        return false;
    physics.setMeshManipulator(sceneManager->getMeshManipulator());
    drawer = new (std::nothrow) Drawer2D(device);
    if (!drawer)
        return false;
    if (!images.loadAll(drawer))
        return false;
    if (!loadFonts())
        return false;
    if (!sound.init())
        return false;
    sound.setEffectsVolume(float(options.getEffectsVolume() / 9.0));
    sound.setMusicVolume(float(options.getMusicVolume() / 9.0));
    // Entry 0 stays empty; the game screen is state 1.
    if (!states.set(0, nullptr))
        return false;
    registerState(1, new (std::nothrow) GameScene(this));
    return ok;
}

bool GameApp::loadFonts()
{
    for (int i = 0; i < fontCount; ++i)
    {
        BitmapFont* font = new (std::nothrow) BitmapFont(drawer, fontFiles[i].path);
        if (!font || !font->load())
        {
            delete font;
            return false;
        }
        font->setSpacing(fontFiles[i].spacing);
        fonts[i] = font;
    }
    return true;
}

void GameApp::destroyFonts()
{
    for (IFont*& font : fonts)
    {
        delete font;
        font = nullptr;
    }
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
    destroyFonts();
    sound.shutdown();
    delete drawer;
    drawer = nullptr;
    physics.shutdown();   // its ODE objects go while the engine still stands
}
