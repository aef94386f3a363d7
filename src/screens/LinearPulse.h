// LinearPulse.h: the straight-edged bump that times the help hints.
#pragma once
#include "app/NumericHelpers.h"

// 0 before a, rising linearly to 1 at b, 1 until c, falling linearly to 0 at d (for
// a <= b <= c <= d).
inline float linearPulse(float t, float a, float b, float c, float d)
{
    return linearStep(t, a, b) - linearStep(t, c, d);
}
