// GameSceneStates.cpp: what entering each state does, and the forced first state.
#include "gameplay/GameScene.h"

#include "app/OnlineScores.h"
#include "app/OptionsStore.h"
#include "app/SoundManager.h"
#include "gameplay/GameServices.h"
#include "gameplay/ScenarioTable.h"
#include "screens/ImageList.h"

#include <irrlicht.h>

namespace
{
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
constexpr float fiftyDegrees = 0.87266463f;

// The score as the whole number the record keeps: score + 0.5, truncated, kept within
// what the options file can hold.
uint32_t roundedScore(double score)
{
    const double rounded = score + 0.5;
    if (!(rounded >= 1.0))   // also NaN
        return 0;
    if (rounded >= 4294967295.0)
        return 0xFFFFFFFFu;
    return uint32_t(rounded);
}
}

void GameScene::forceState(GameState newState)
{
    onStateChange(newState);
    requestedState = newState;
    state = newState;
}

bool GameScene::isPauseMenuShown() const
{
    return pauseMenuOpen || pauseMenuSlide.getValue() > 0.0f;
}

void GameScene::onStateChange(GameState newState)
{
    const GameState old = state;
    const GameState before = previousState;

    saveOptionsIfDirty();
    messageText = "";
    messageFade.setTarget(0.0f);
    listDragging = false;
    dragActive = false;
    restartHints();

    if (newState == GameState::Splash)
    {
        splashFade.set(0.0f);
        splashFade.setTarget(1.0f);
        return;
    }

    switch (newState)
    {
    case GameState::FaceSelect:
        orbitYaw = -1.5707964f;
        orbitHeight = 0.0f;
        setTargetFov((fiftyDegrees + defaultFov) / 6.0f);
        break;
    case GameState::ScenarioSelect:
        setTargetFov(((camera ? camera->getFOV() : defaultFov) + defaultFov) / 2.0f);
        listScroll = 0.0f;
        listScrollShown = 0.0f;
        listScrollVelocity = 0.0f;
        break;
    case GameState::MainMenu:
        if (old == GameState::Splash)
            initOnlineScores();
        orbitHeight = 0.0f;
        setTargetFov(defaultFov);
        scenarioPageSlide.set(0.0f);
        resetConfirmFade.setTarget(0.0f);
        backdropFade.setTarget(1.0f);
        frontEndFade.setTarget(1.0f);
        if (old == GameState::Splash && owner)
            owner->getImageList()->unload(SplashImageId);
        break;
    case GameState::About:
        aboutStartTime = sceneClockMs;
        break;
    case GameState::Intro:
        introStartTime = sceneClockMs;
        stepsLeft = 0;
        break;
    default:
        break;
    }

    if (newState == GameState::Aim)
    {
        if (old == GameState::Intro)
        {
            hudFade.setTarget(1.0f);
            introCardFade.setTarget(0.0f);
        }
        else if (hudFade.getTarget() <= 0.0f)
        {
            // Reached by the run reset (Space) from the splash or a menu rather than through
            // the intro: without this the run would have no score and no launch button, with
            // nothing on screen to bring them back. A run started from the front end hides it.
            hudFade.setTarget(1.0f);
            frontEndFade.setTarget(0.0f);
        }
        // The black layer that fades the scene in belongs to the first main menu; a run
        // started from the splash would otherwise stay behind it.
        backdropFade.setTarget(1.0f);
        if (isFrontEndState(before))
            orbitHeight = 0.0f;
        loadingFade.set(0.0f);
        eventFeed.clear();
        hudButtonsState = old;
        secondaryButtonsSlide.setTarget(0.0f);
        if (pointerRoot)
            pointerRoot->setVisible(true);
        if (!musicStarted)
        {
            if (owner)
                owner->getSoundManager()->setMusic(1);
            musicStarted = true;
        }
        setTargetFov(defaultFov);
        stepsLeft = 0;
    }
    else
    {
        hudButtonsState = newState;
        secondaryButtonsSlide.setTarget(1.0f);
        if (pointerRoot)
            pointerRoot->setVisible(false);
    }

    if (isRunState(newState))
    {
        if (owner)
            owner->getSoundManager()->playUi(UiSoundPush);
        // The camera's offset from the focus keeps its x and flips its z.
        if (orbitYaw < pi)
            orbitYaw = twoPi - orbitYaw;
        if (defaultFov > targetFov)
            setTargetFov(defaultFov);
        combo = 0;
        ticksSinceBonus = 0;
        pendingBonus = 0;
        bankedBonus = 0;
    }

    if (newState == GameState::Results)
    {
        breakdownButtonSlide.setTarget(1.0f);
    }
    else
    {
        breakdownFade.setTarget(0.0f);
        breakdownButtonSlide.setTarget(0.0f);
    }

    if (newState == GameState::Results && isRunState(old))
    {
        messageFade.setTarget(1.0f);
        messageText = "";
    }

    if (newState == GameState::Results && old == GameState::Play)
    {
        const uint32_t final = roundedScore(score);
        if (final == 0)
            messageText = "WAT?!";
        if (owner)
        {
            uint32_t& record = owner->getOptions()->highScore(currentScenarioDir);
            if (record < final)
            {
                messageText = "NEW HIGH SCORE!";
                record = final;
                optionsDirty = true;
                owner->getSoundManager()->playUi(UiSoundResult);
                saveOptionsIfDirty();
                onlineScoresRequest(int32_t(final), int32_t(ScenarioTable[getScenarioIndex()].leaderboardNumber));
            }
        }
        resultsFlash.set(1.0f);
        resultsFlash.setTarget(0.0f);
    }
}
