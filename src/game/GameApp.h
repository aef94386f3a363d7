// GameApp.h: the game's application object: its services, its state table and app().
#pragma once
#include "app/Application.h"
#include "app/MersenneTwister.h"
#include "app/OptionsStore.h"
#include "app/SoundManager.h"
#include "app/TouchTracker.h"
#include "app/TypedArray.h"
#include "gameplay/GameServices.h"
#include "physics/PhysicsManager.h"
#include "screens/ImageList.h"

class IDrawer2D;
class IFont;
class PlatformBridge;

// The game screen reaches the services through GameServices, so nothing below this class
// needs to know it.
class GameApp : public Application, public GameServices
{
public:
    explicit GameApp(irr::IrrlichtDevice* device);
    ~GameApp() override;

    AppState* getState(int id) override;
    const char* getTitle() const override { return "Kelvarro"; }
    bool runOneFrame(bool forceDraw) override;

    virtual bool initGame(irr::IrrlichtDevice* device, PlatformBridge* bridge);
    virtual void shutdown();

    void registerState(int id, AppState* newState);

    irr::IrrlichtDevice* getGameDevice() const { return gameDevice; }
    PlatformBridge* getPlatformBridge() const { return platformBridge; }

    // GameServices: the engine's part comes from Application.
    irr::IrrlichtDevice* getDevice() const override { return Application::getDevice(); }
    irr::video::IVideoDriver* getDriver() const override { return Application::getDriver(); }
    irr::scene::ISceneManager* getSceneManager() const override { return Application::getSceneManager(); }
    int32_t getScreenWidth() const override { return Application::getScreenWidth(); }
    int32_t getScreenHeight() const override { return Application::getScreenHeight(); }
    uint32_t getTime() const override { return Application::getTime(); }
    void setRunning(bool value) override { Application::setRunning(value); }
    OptionsStore* getOptions() override { return &options; }
    MersenneTwister* getRandom() override { return &random; }
    SoundManager* getSoundManager() override { return &sound; }
    TouchTracker* getTouchTracker() override { return &touches; }
    IDrawer2D* getDrawer2D() const override { return drawer; }
    IFont* getFont(int index) const override { return index >= 0 && index < fontCount ? fonts[index] : nullptr; }
    ImageList* getImageList() override { return &images; }
    PhysicsManager* getPhysics() override { return &physics; }

    static constexpr int fontCount = 4;

private:
    void destroyStates();
    void destroyFonts();
    bool loadFonts();

    TypedArray<AppState*> states;
    bool ok = true;
    MersenneTwister random;
    OptionsStore options;
    ImageList images;
    PhysicsManager physics;
    irr::IrrlichtDevice* gameDevice;
    PlatformBridge* platformBridge = nullptr;
    SoundManager sound;
    IDrawer2D* drawer = nullptr;      // a Drawer2D, owned
    IFont* fonts[fontCount] = {};     // BitmapFonts, owned
    TouchTracker touches;
};

// The one application object and its free accessors. The subsystems below take what they
// need handed to them (the game screen its GameServices) and do not call these.
GameApp* app();
irr::IrrlichtDevice* appDevice();
PlatformBridge* appPlatformBridge();
SoundManager* appSoundManager();
TouchTracker* appTouchTracker();
