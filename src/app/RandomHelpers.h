// RandomHelpers.h: casual random draws for sounds and effects, all from casualRand().
#pragma once
#include <vector3d.h>

#include <cstdint>

// 0 .. n - 1 (casualRand modulo n); n must be above 0.
int32_t randomInt(int32_t n);
// 0 .. 1, both ends included: a draw of 0 gives exactly 0, of 32767 exactly 1.
float randomUnit();
// -1 .. 1.
float randomSigned();
// Three randomSigned values; z is drawn first, then y, then x.
irr::core::vector3df randomVector3();
