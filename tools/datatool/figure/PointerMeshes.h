// PointerMeshes.h: the aiming pointer: an arrow, its outline and the cursor ring.
// All stand on the picked point at the origin with their up axis (+y) pointing away
// from the surface, along the reverse of the push.
#pragma once
#include "figure/MeshData.h"

// The arrow: its tip just above the origin, its tail up along +y (about 1.5 long, 0.6 wide).
MeshData buildPointerArrow();
// A slightly larger arrow around it; drawn faint and through everything.
MeshData buildPointerOutline();
// A flat ring with four ticks in the y = 0 plane around the origin (radius about 0.9).
MeshData buildPointerCursor();
