// PointerPose.h: how the aiming pointer stands on the picked point and how it looks at a
// given push strength.
#pragma once
#include <SColor.h>
#include <matrix4.h>
#include <vector3d.h>

// The pointer's transformation: at the picked point, its up axis (0, 1, 0) turned onto
// the reverse of the push, so the arrow points at the figure along the push.
irr::core::matrix4 pointerTransform(const irr::core::vector3df& pickPoint,
                                    const irr::core::vector3df& pushDirection);

// Strength 0..1. The arrow and its outline grow with the strength; the cursor and its
// glow take half of that size.
irr::core::vector3df pointerArrowScale(float strength);
// The additive glow: white at 0, pure red at 1.
irr::video::SColor pointerGlowColour(float strength);
// The dark translucent cursor shape: darker red and more opaque with the strength.
irr::video::SColor pointerCursorColour(float strength);
