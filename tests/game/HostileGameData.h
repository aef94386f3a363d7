// HostileGameData.h: damaged data files that crashed the game at start-up, each one put
// beside the rest of the generated data, with the line that must refuse it and what the
// game then plays without. The start-up tests run the game on each, in the test's process
// and as the release executable.
#pragma once
#include "support/TestSupport.h"

#include <functional>
#include <string>
#include <vector>

// What the game lacks once the damaged file is refused, as it would without the file.
enum class HostileLack
{
    Face,           // the face on the head
    ArmMeshes,      // both arms are cubes
    PartMeshes,     // every body part is a cube
    PointerArrow,   // the pointer's arrow
    Pointer,        // all four pointer nodes
    Start,          // the interface images: the game cannot start
};

struct HostileGameData
{
    const char* name;
    const char* file;                      // the file under data/ that is damaged
    std::function<std::string()> bytes;    // its bytes
    const char* refusal;                   // a part of the line on standard error that refuses it
    HostileLack lack;
};

const std::vector<HostileGameData>& hostileGameData();

// The scratch folder's data/ as links to the generated files, but for the case's file,
// which holds the damaged bytes.
void arrangeHostileData(const testsupport::ScratchDir& scratch, const HostileGameData& data);

// Test names from the case names: letters and digits only.
std::string testNameOf(const HostileGameData& data);
