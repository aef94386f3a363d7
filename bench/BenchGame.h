// BenchGame.h: the game as shipped, started for a benchmark: a scratch folder that links the
// generated data, an engine device, the application with its services, the game screen
// entered (figure with its meshes, the scenario chosen on a fresh install).
#pragma once
#include "game/GameApp.h"
#include "gameplay/GameScene.h"

#include <irrlicht.h>

#include <cstdint>
#include <memory>
#include <string>

class BenchGame
{
public:
    // The device the game makes from its default settings, with another driver and
    // vertical sync off: under Xvfb an OpenGL device with vsync on dies on its first frame.
    // The game screen opens on the scenario of that row of the scenario table, as a start
    // after choosing it does; a negative row keeps a fresh install's choice.
    explicit BenchGame(irr::video::E_DRIVER_TYPE driverType, int32_t scenarioRow = -1);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    bool ready() const { return scene != nullptr; }

    // One tick of the game screen, 16 ms of game time after the last.
    bool tick();
    void frame() { scene->draw(device); }

    // From wherever the scene is: a run reset, then ticks until Aim.
    void toAim();
    // The push at the loader's pick, as Space in Aim gives it, then the tick that enters Play.
    void launch(float strength);
    bool inRun() const { return scene->getState() == GameState::Play; }

    irr::IrrlichtDevice* device = nullptr;
    std::unique_ptr<GameApp> game;
    GameScene* scene = nullptr;
    uint32_t timeMs = 0;

private:
    std::string dir;
    std::string previous;
};
