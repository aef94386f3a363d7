// InterfaceImages.h: the 74 interface images, in the game's load order (their ImageIds).
#pragma once
#include <string>
#include <vector>

struct DataOutput;
struct ZipEntry;

struct InterfaceImage
{
    const char* file;        // path the game loads, "data/..."
    int width, height;
};

constexpr int interfaceImageCount = 74;
// File names and sizes by ImageId.
const InterfaceImage& interfaceImage(int id);

// Draws every picture and collects it as a zip entry named by its game path.
bool makeInterfaceImages(std::vector<ZipEntry>& entries);
