// ModelReader.h: reads the ragdoll model file into a RagdollModel.
#pragma once
#include <memory>

class PhysicsManager;
class RagdollModel;

// Reads the whole file (descrambled when its first byte is 0), parses it in one piece
// and checks that it describes a figure the physics can build. The file is outside
// input: every error shows a message box and ends the process with status 1, so the
// result is never null. The elements made belong to the manager's physics.
std::unique_ptr<RagdollModel> loadModelFile(const char* path, PhysicsManager* manager);

// "XML Parser Error" with the text, then the process ends with status 1.
[[noreturn]] void failModelLoad(const char* text);
