// GameApp.h: the game's application object: its services, its state table and app().
#pragma once
#include "app/Application.h"
#include "app/TypedArray.h"

class PlatformBridge;

class GameApp : public Application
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

private:
    void destroyStates();

    TypedArray<AppState*> states;
    bool ok = true;
    irr::IrrlichtDevice* gameDevice;
    PlatformBridge* platformBridge = nullptr;
};

// The one application object; every part of the game reaches the services through it.
GameApp* app();
irr::IrrlichtDevice* appDevice();
PlatformBridge* appPlatformBridge();
