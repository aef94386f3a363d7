// ModelKeystream.h: the keystream that scrambles the ragdoll model file on disk.
#pragma once
#include "app/FixedSeeds.h"

#include <cstddef>
#include <cstdint>

// XORs the bytes with the model file's keystream. Scrambling and descrambling are the
// same operation; the data tool and the game's reader both go through here.
void applyModelKeystream(uint8_t* bytes, size_t length, uint32_t seed = programSeed);
