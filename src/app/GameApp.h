// GameApp.h: the game's application object: its services, its state table and app().
#pragma once
#include "app/Application.h"
#include "app/MersenneTwister.h"
#include "app/OptionsStore.h"
#include "app/SoundManager.h"
#include "app/TouchTracker.h"
#include "app/TypedArray.h"
#include "physics/PhysicsManager.h"
#include "screens/ImageList.h"

// Ties the game's services to one application object that the rest of the program reaches through
// app(). The constructor stores the device and seeds the generator; initGame then brings the
// services up in order and stops at the first failure, so getDrawer2D and getFont can return null
// until it succeeds. shutdown takes down states, fonts, sound, drawer and physics in that order,
// and the destructor calls it too.
class IDrawer2D;
class IFont;
class PlatformBridge;

class GameApp : public Application
{
public:
    explicit GameApp(irr::IrrlichtDevice* device);
    ~GameApp() override;

    AppState* getState(int id) override;
    const char* getTitle() const override { return "Kelvarro"; }
    bool runOneFrame(bool forceDraw) override;

    // Loads the options before the sound so that the stored volumes can be applied: a stored 3
    // becomes 3 / 9, about 0.33.
    virtual bool initGame(irr::IrrlichtDevice* device, PlatformBridge* bridge);
    virtual void shutdown();

    // Runs the state's init before storing it; if either fails, the state is deleted and ok is
    // cleared, which initGame returns.
    void registerState(int id, AppState* newState);

    irr::IrrlichtDevice* getGameDevice() const { return gameDevice; }
    PlatformBridge* getPlatformBridge() const { return platformBridge; }
    OptionsStore* getOptions() { return &options; }
    MersenneTwister* getRandom() { return &random; }
    SoundManager* getSoundManager() { return &sound; }
    TouchTracker* getTouchTracker() { return &touches; }
    IDrawer2D* getDrawer2D() const { return drawer; }
    IFont* getFont(int index) const { return index >= 0 && index < fontCount ? fonts[index] : nullptr; }
    ImageList* getImageList() { return &images; }
    PhysicsManager* getPhysics() { return &physics; }

    static constexpr int fontCount = 4;

private:
    void destroyStates();
    void destroyFonts();
    bool loadFonts();

    // Indexed by state id and owning its entries: destroyStates calls release on each before
    // deleting it.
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

// The one application object; every part of the game reaches the services through it.
GameApp* app();
irr::IrrlichtDevice* appDevice();
PlatformBridge* appPlatformBridge();
SoundManager* appSoundManager();
TouchTracker* appTouchTracker();
