// GameSceneRunPending.cpp: TEMPORARY, this branch only. Placeholders for the game screen's
// scenario loading, aim and launch, run rules, fade overlay and play renderer, which come
// from the other gameplay branch; they only keep this branch linking and do no game work.
// Remove this file when merging that work.
#include "gameplay/GameScene.h"

#include "app/GameApp.h"
#include "gameplay/ScenarioTable.h"

void GameScene::loadScenario(const char* path)
{
    currentScenarioDir = path;
}

irr::video::ITexture* GameScene::setGroundTexture(const char*)
{
    return nullptr;
}

void GameScene::loadLighting(const char*) {}

ModelBody* GameScene::pickAtScreen(int32_t, int32_t)
{
    return nullptr;
}

ModelBody* GameScene::placePointer(const irr::core::line3df&)
{
    return nullptr;
}

void GameScene::launch(float, GameState) {}

void GameScene::onImpact(float, BodyPart, const irr::core::vector3df&, const irr::core::vector3df&) {}
void GameScene::onImpact(float, ModelBody*, const irr::core::vector3df&, const irr::core::vector3df&) {}
void GameScene::onSomersault(int) {}
void GameScene::onImpactSound(float, int, float) {}

void GameScene::resetRun()
{
    resetRequested = false;
}

void GameScene::updateScore() {}
void GameScene::updatePlayStates() {}

void GameScene::saveOptionsIfDirty()
{
    if (optionsDirty && owner)
    {
        owner->getOptions()->save();
        optionsDirty = false;
    }
}

void GameScene::drawFadeOverlay() {}
void GameScene::drawPlayState(irr::IrrlichtDevice*) {}
void GameScene::drawSplashState(irr::IrrlichtDevice*) {}
