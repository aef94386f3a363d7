// ScenarioData.h: makes the two scenarios, lighting files, baked vertex colours and world textures.
#pragma once
struct DataOutput;

bool makeScenarioData(const DataOutput& out);
