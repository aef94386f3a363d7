// LaunchRules.h: which picked surfaces the push may use, and how hard the push is.
#pragma once
#include <vector3d.h>

// A surface whose normal points straight up (x and z within 0.01 of 0, y above 0.9)
// cannot be pushed: a push straight down would pin the figure to the ground.
bool acceptsPickNormal(const irr::core::vector3df& normal);

// The force of a launch of strength 0..1 on the named part: strength x 4500 + 200, halved
// on a part named exactly "LeftFoot" or "RightFoot" (letter case counts).
float pushMagnitude(float strength, const char* partName);
