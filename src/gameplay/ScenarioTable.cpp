// ScenarioTable.cpp: the scenario rows and the one-time start of the online score fetch.
#include "gameplay/ScenarioTable.h"

#include "app/OnlineScores.h"

// Holds the scenario rows and the chosen index, and requests the online scores of a row when it is
// chosen.
const ScenarioEntry ScenarioTable[scenarioCount] = {
    {"data/scene2", "My First Vorpex", 2, "OFs02"},
    {"data/scene1", "Vurezor Avavaz", 1, "OFs01"},
};

int32_t currentScenarioIndex = 0;
const char* currentScenarioDir = nullptr;
bool onlineScoresStarted = false;
int32_t onlineFetchIndex = -1;

int32_t getScenarioIndex()
{
    return currentScenarioIndex;
}

// index must lie within 0..scenarioCount - 1, as it goes into the table unchecked.
void selectScenario(int32_t index)
{
    currentScenarioIndex = index;
    onlineScoresRequest(index, int32_t(ScenarioTable[index].leaderboardNumber));
}

void initOnlineScores()
{
    // Later calls return here, so the service is initialised once.
    if (onlineScoresStarted)
        return;
    onlineScoresInit(0);
    onlineScoresStarted = true;
    onlineFetchIndex = 0;
    onlineScoresRequest(0, int32_t(ScenarioTable[0].leaderboardNumber));
}
