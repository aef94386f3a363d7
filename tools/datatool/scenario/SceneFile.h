// SceneFile.h: writes a scenario as an engine scene file: marker nodes and "qzCuboid" nodes.
#pragma once
#include "scenario/ScenarioLayout.h"

#include <string>

// The text of "<scene>.irr": every marker the scenario loader reads, then one top-level
// cuboid per box in layout order (the order of the ".vao" records). Every node carries
// all of the engine's base attributes: a missing "Scale" or "Visible" would load as 0 or
// hidden. Face subdivisions must be resolved already.
std::string sceneFileText(const ScenarioLayout& layout);
