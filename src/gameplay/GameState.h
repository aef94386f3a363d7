// GameState.h: the twelve states of the game screen, and how a drag on the 3-D view acts.
#pragma once
#include <cstdint>

enum class GameState : int32_t
{
    None = -1,   // before the game screen is first entered
    Splash = 1,
    MainMenu = 2,
    FaceSelect = 3,
    ScenarioSelect = 4,
    LoadingScenario = 5,
    About = 6,
    Options = 7,
    Intro = 8,
    Aim = 9,
    Play = 10,
    Results = 11,
    Replay = 12,
};

// The front-end pages, MainMenu .. Options.
inline bool isFrontEndState(GameState s) { return s >= GameState::MainMenu && s <= GameState::Options; }
// The states that show the scenario with the figure, Intro .. Replay.
inline bool isPlayState(GameState s) { return s >= GameState::Intro && s <= GameState::Replay; }
// The two states in which the figure is simulated.
inline bool isRunState(GameState s) { return s == GameState::Play || s == GameState::Replay; }

enum DragMode : int32_t
{
    DragOrbit = 0,     // a drag turns and raises the orbit camera
    DragPointer = 1,   // a drag moves the push point over the figure
};
