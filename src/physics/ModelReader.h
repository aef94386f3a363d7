// ModelReader.h: reads the ragdoll model file into a RagdollModel.
#pragma once
#include <memory>
#include <string>

class PhysicsManager;
class RagdollModel;

// Why a model file was refused: the message box the game shows before it ends.
struct ModelLoadError
{
    std::string caption;
    std::string text;
};

// The load of loadModelFile without the process end: null, with the error, on any failure.
std::unique_ptr<RagdollModel> readModelFile(const char* path, PhysicsManager* manager, ModelLoadError& error);

// Reads the whole file (descrambled when its first byte is 0), parses it in one piece
// and checks that it describes a figure the physics can build. The file is outside
// input: every error shows a message box and ends the process with status 1, so the
// result is never null. The elements made belong to the manager's physics.
std::unique_ptr<RagdollModel> loadModelFile(const char* path, PhysicsManager* manager);

// "XML Parser Error" with the text, then the process ends with status 1.
[[noreturn]] void failModelLoad(const char* text);
