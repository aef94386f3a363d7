// FigureMeshes.h: the smooth meshes of the figure's parts, shaped to their bodies.
#pragma once
#include "figure/FigureDescription.h"
#include "figure/LoftShape.h"
#include "figure/MeshData.h"

// The loft of a part's mesh in the figure's frame, centred on the part (x sideways,
// y up, z backwards), sized from the part's body. False for a mesh name it does not know.
bool partLoft(const FigurePart& part, LoftSpec& out);

// The mesh of a part in its body's own frame, as the game's scene node shows it.
bool buildPartMesh(const FigurePart& part, MeshData& out);
