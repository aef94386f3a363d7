// LaunchRules.cpp: pick acceptance and push magnitude.
#include "gameplay/LaunchRules.h"

#include <cstring>

using irr::core::vector3df;

// Decides whether a picked surface may be pushed, and turns a launch strength into the force on
// the named part.
bool acceptsPickNormal(const vector3df& normal)
{
    const bool flat = normal.X >= -0.01f && normal.X <= 0.01f && normal.Z >= -0.01f && normal.Z <= 0.01f;
    return !(flat && normal.Y > 0.9f);
}

float pushMagnitude(float strength, const char* partName)
{
    float magnitude = strength * 4500.0f + 200.0f;
    // A null name takes the full force. Strength 0.5 gives 2450, or 1225 on a foot.
    if (partName && (std::strcmp(partName, "LeftFoot") == 0 || std::strcmp(partName, "RightFoot") == 0))
        magnitude *= 0.5f;
    return magnitude;
}
