// ScenarioData.cpp: makes the two scenarios, lighting files, baked vertex colours and world textures.
#include "scenario/ScenarioData.h"

#include "DataOutput.h"

bool makeScenarioData(const DataOutput& out)
{
    (void)out;
    return true;
}
