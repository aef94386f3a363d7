// GameplayWorld.h: the game screen on an engine device with the game's services, for the
// gameplay tests: a scratch folder whose data/ holds the generated data (linked file by
// file, so a test may add fixture files beside them), the application started the way the
// game starts it, and its game screen entered (figure, pointer, the last chosen scenario).
#pragma once
#include "app/PlatformBridge.h"
#include "gameplay/GameScene.h"
#include "support/TestSupport.h"

#include <irrlicht.h>

#include <memory>
#include <string>

class GameApp;
class PhysicsManager;
class RagdollModel;
class ModelBody;

struct GameplayWorldOptions
{
    irr::video::E_DRIVER_TYPE driverType = irr::video::EDT_NULL;

    // A world in an OpenGL window, for the tests that look at frames.
    static GameplayWorldOptions openGl()
    {
        GameplayWorldOptions options;
        options.driverType = irr::video::EDT_OPENGL;
        return options;
    }
};

class GameplayWorld
{
public:
    explicit GameplayWorld(const GameplayWorldOptions& options = GameplayWorldOptions());
    ~GameplayWorld();
    GameplayWorld(const GameplayWorld&) = delete;
    GameplayWorld& operator=(const GameplayWorld&) = delete;

    // False when the device or the services could not be made; the test then stops.
    bool ready() const { return isReady; }

    GameScene& scene() { return *gameScene; }   // the application's state 1
    GameApp& app() { return *application; }
    PhysicsManager& physics();
    RagdollModel& model();
    ModelBody& part(const char* name);
    irr::IrrlichtDevice* device() const { return engine; }
    irr::scene::ISceneManager* level() const;
    const testsupport::ScratchDir& scratch() const { return folder; }

    // A file under the scratch folder, e.g. "data/fixture.irr".
    void writeFile(const std::string& relativePath, const std::string& bytes) const;
    // A small PNG of one colour, written through the engine.
    bool writeTexture(const std::string& relativePath, irr::video::SColor colour) const;

private:
    testsupport::ScratchDir folder;
    irr::IrrlichtDevice* engine = nullptr;
    PlatformBridge bridge;
    std::unique_ptr<GameApp> application;
    GameScene* gameScene = nullptr;   // owned by the application
    bool isReady = false;
};

// A scene file in the engine's format, built node by node.
class SceneText
{
public:
    // Every base attribute is written: without Scale a node loads with scale 0, without
    // Visible it is hidden.
    SceneText& empty(const std::string& name, int id, irr::core::vector3df position = {0, 0, 0});
    SceneText& open(const std::string& type, const std::string& name, int id, irr::core::vector3df position = {0, 0, 0},
                    irr::core::vector3df rotation = {0, 0, 0}, irr::core::vector3df scale = {1, 1, 1},
                    const std::string& extraAttributes = std::string());
    SceneText& close();
    SceneText& cuboid(const std::string& name, int id, irr::core::vector3df position, irr::core::vector3df size,
                      irr::core::vector3df rotation = {0, 0, 0}, irr::core::vector3df scale = {1, 1, 1},
                      bool dynamic = false, bool leaveOpen = false);
    std::string text() const;

private:
    std::string body;
};

std::string vectorText(const irr::core::vector3df& v);
