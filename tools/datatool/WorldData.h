// WorldData.h: the figure, its meshes, the scenarios, lighting, colours and textures.
#pragma once
struct DataOutput;

bool makeWorldData(const DataOutput& out);
