// InterfaceImages.h: the 74 interface images, drawn in the game's load order (their ImageIds).
#pragma once
#include <vector>

struct ZipEntry;

// Draws every picture and collects it as a zip entry named by its game path.
bool makeInterfaceImages(std::vector<ZipEntry>& entries);
