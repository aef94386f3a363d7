// WorldTextures.h: the textures of the 3-D world: the ground and box texture, the sky
// panoramas, the shadow blob, the hit mark and the dust puff.
#pragma once
#include "scenario/LightingSource.h"

#include <vector>

struct DataOutput;

// Writes "data/concrete.png", the shadow and hit-mark textures with their depth
// gradients, "data/puff.png", and one sky panorama for every sky dome the lighting files
// name (its horizon meets the file's fog colour, its sun sits where the file's sun is).
bool makeWorldTextures(const DataOutput& out, const std::vector<LightingSource>& lightings);
