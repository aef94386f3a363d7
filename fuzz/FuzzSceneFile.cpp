// FuzzSceneFile.cpp: a scenario's scene file loaded by the game screen, the way the game
// loads a scenario: through the engine's scene loader and the cuboid factory on the null
// driver, then markers, cuboids, ground, lighting, spawn and cameras. The game's own data
// (figure, fonts, images, lighting files) is the generated data.
#include "FuzzSupport.h"

#include "game/GameApp.h"
#include "app/PlatformBridge.h"
#include "gameplay/GameScene.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "scene/CuboidVertexBudget.h"

#include <irrlicht.h>

#include <memory>

namespace
{
irr::IrrlichtDevice* device = nullptr;
PlatformBridge bridge;
std::unique_ptr<GameApp> game;
GameScene* gameScene = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device = fuzzsupport::startWithNullDevice();
    game = std::make_unique<GameApp>(device);
    if (!game->initGame(device, &bridge))
        fuzzsupport::fail("the game does not start on the generated data");
    gameScene = static_cast<GameScene*>(game->getState(1));
    game->setState(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::writeInput("fuzzscene.irr", data, size);
    gameScene->loadScenario("fuzzscene");
    // Whatever the file asks for, the cuboids stay within the scene's vertex budget (plus
    // the single-quad boxes every cuboid may have).
    const CuboidVertexBudget& budget = gameScene->cuboidFactory->getVertexBudget();
    if (budget.used() > budget.getLimit())
        fuzzsupport::fail("the cuboids left over the load hold more vertices than the budget");
    // A frame and a tick of the loaded level, as the game would run them next.
    gameScene->update(1000 / 60);
    gameScene->draw(device);
    return 0;
}
