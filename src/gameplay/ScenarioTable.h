// ScenarioTable.h: the two scenarios the game offers and which one is chosen.
#pragma once
#include <cstdint>

struct ScenarioEntry
{
    const char* scenePath;         // without extension; also the key of the local high score
    const char* title;             // shown by the front end and the intro card
    uint32_t leaderboardNumber;    // only the absent online service uses it
    const char* onlineScoreKey;    // options setting that keeps the online score
};

constexpr int32_t scenarioCount = 2;
extern const ScenarioEntry ScenarioTable[scenarioCount];

extern int32_t currentScenarioIndex;        // the chosen row
extern const char* currentScenarioDir;      // scene path of the loaded scenario
extern bool onlineScoresStarted;
extern int32_t onlineFetchIndex;            // -1 until initOnlineScores

int32_t getScenarioIndex();
void selectScenario(int32_t index);
void initOnlineScores();
