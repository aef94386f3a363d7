// FigureData.cpp: makes the ragdoll model file, the figure's, face and pointer meshes.
#include "figure/FigureData.h"

#include "DataOutput.h"

bool makeFigureData(const DataOutput& out)
{
    (void)out;
    return true;
}
