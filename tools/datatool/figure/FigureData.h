// FigureData.h: makes the ragdoll model file, the figure's, face and pointer meshes.
#pragma once
struct DataOutput;

bool makeFigureData(const DataOutput& out);
