// ScenarioListKit.h: the game screen's scenario list page, settled in, on the
// application's services, with pictures of chosen sizes standing in for the game's.
#pragma once
#include "gameplay/GameScene.h"
#include "gameplay/GameSceneFixture.h"
#include "screens/ImageList.h"
#include "ui/UiFakes.h"

#include <string>

// The game screen on the application's services with every interface picture 100 x 40,
// except the scenario row (image 33) and the preview atlas (image 63).
struct ScenarioListKit
{
    ScenarioListKit(uint32_t rowHeight, uint32_t atlasWidth)
    {
        for (int id = 0; id < ImageCount; ++id)
            drawer.addImage(imageTable[id].path, 100, 40);
        drawer.addImage(imageTable[33].path, 300, rowHeight);
        drawer.addImage(imageTable[63].path, atlasWidth, 140);
        services.game->getImageList()->loadAll(&drawer);
        scene.owner = services.game.get();
        scene.createButtonStyles();
        scene.state = scene.requestedState = GameState::ScenarioSelect;
        scene.previousState = GameState::FaceSelect;
        scene.frontEndFade.set(1.0f);
        scene.subPageSlide.set(1.0f);
        scene.scenarioPageSlide.set(1.0f);
    }

    // Which scroll arrows one drawing pass shows.
    std::string arrowsShown()
    {
        drawer.draws.clear();
        scene.drawFrontEnd(true);
        std::string shown;
        for (const uitest::DrawCall& draw : drawer.draws)
        {
            if (draw.sprite == "data/scroll-arrow-upward.png")
                shown += "up ";
            if (draw.sprite == "data/scroll-arrow-downward.png")
                shown += "down ";
        }
        return shown;
    }

    uitest::FakeDrawer drawer;
    ServicesOnly services;
    GameScene scene;
};
