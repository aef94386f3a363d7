// FadeLevels.cpp: the fade overlay's grey levels from the game screen's state and fades.
#include "gameplay/FadeLevels.h"

#include "gameplay/GameScene.h"

namespace
{
// Both edges start here, and the pause branch for ScenarioSelect goes back to this value instead
// of the level worked out before it.
constexpr int32_t baseLevel = 156;
}

FadeLevels fadeOverlayLevels(const GameScene& scene)
{
    const GameState state = scene.getState();
    const GameState previous = scene.getPreviousState();
    int32_t top = baseLevel;
    int32_t bottom = baseLevel;

    if (state == GameState::Intro && scene.introCardFade.getValue() < 1.0f && previous != GameState::MainMenu)
    {
        bottom = int32_t(float(bottom) * scene.introCardFade.getValue());
        top = bottom;
    }
    else if (state == GameState::Options || previous == GameState::Options)
    {
        bottom = int32_t((1.0f - scene.subPageSlide.getValue()) * float(bottom));
    }
    else if (state == GameState::About || previous == GameState::About)
    {
        bottom = int32_t((1.0f - scene.subPageSlide.getValue()) * float(bottom));
        top = bottom;
    }
    else if (state == GameState::ScenarioSelect ||
             (previous == GameState::ScenarioSelect && state == GameState::FaceSelect))
    {
        bottom = int32_t((1.0f - scene.scenarioPageSlide.getValue()) * float(bottom));
        top = bottom;
    }
    else if (state == GameState::LoadingScenario)
    {
        top = bottom = 0;
    }

    if (scene.isPauseMenuShown())
    {
        const float p = scene.pauseMenuSlide.getValue();
        top = int32_t((1.0f - p) * float(bottom));
        bottom = int32_t(((1.0f - p) * 0.5f + 0.5f) * float(bottom));
        if (state == GameState::ScenarioSelect)
        {
            top = 0;
            bottom = int32_t(scene.loadingFade.getValue() * 0.5f * float(baseLevel));
        }
    }

    // The share screen dims the scene behind its buttons; the snapshot it asks for is of
    // the scene itself, taken while the screen is still up.
    const float share = scene.shareFade.getValue();
    if (share > 0.0f && !screenshotRequested)
    {
        top = int32_t((1.0f - share) * float(bottom));
        bottom = int32_t(((1.0f - share) * 0.5f + 0.5f) * float(bottom));
    }
    return FadeLevels{top, bottom};
}
