// RagdollConstruction.h: the angle turn that defines the figure's hinge axes.
#pragma once
#include <vector3d.h>

// Turns v by the angle triple a (degrees): v' = Ry(180 - a.z) (Rz(a.x) (Rx(a.y) v)),
// right-handed rotations about the world axes. a = (0, 0, 0) turns v half round Y.
void rotateByAngles(irr::core::vector3df& v, const float a[3]);
