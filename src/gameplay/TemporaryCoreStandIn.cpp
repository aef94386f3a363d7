// TemporaryCoreStandIn.cpp: TEMPORARY, branch gprun only, deleted once the game screen's
// core (GameScene.cpp and the state, tick, camera, input and menu files) is on main.
// Just enough of the core for the run helper's code and tests to link: the state handlers
// do nothing here; the few calls the run code makes keep their real meaning.
#include "gameplay/GameScene.h"

#include "ui/GuiContext.h"
#include "scene/EnvironmentSettings.h"

#include <ICameraSceneNode.h>

#include <cstdlib>

bool screenshotRequested = false;

GameScene::GameScene() = default;

GameScene::~GameScene()
{
    delete environment;
    std::free(groundTextureName);
}

bool GameScene::init() { return true; }
bool GameScene::update(int) { return true; }
void GameScene::draw(irr::IrrlichtDevice*) {}
void GameScene::enter(uint32_t) {}
void GameScene::leave() {}
bool GameScene::keyDown(const KeyInput&) { return false; }
bool GameScene::keyUp(const KeyInput&) { return false; }
bool GameScene::mouseDown(const MouseInput&) { return true; }
bool GameScene::mouseUp(const MouseInput&) { return true; }
bool GameScene::mouseMove(const MouseInput&) { return true; }
bool GameScene::mouseWheel(const MouseInput&) { return false; }
void GameScene::onStateChange(GameState) {}
void GameScene::drawMenus(bool) {}
void GameScene::drawDebugOverlay(irr::IrrlichtDevice*) {}

bool GameScene::isPauseMenuShown() const
{
    return pauseMenuOpen || pauseMenuSlide.getValue() > 0.0f;
}

void GameScene::setTargetFov(float fov)
{
    targetFov = fov < 0.43633232f ? 0.43633232f : (fov > 1.9198622f ? 1.9198622f : fov);
}

void GameScene::setCamera(const irr::core::vector3df& position, const irr::core::vector3df& target, float heightOffset)
{
    if (!camera)
        return;
    camera->setPosition(position + irr::core::vector3df(0, heightOffset, 0));
    camera->setTarget(target);
}
