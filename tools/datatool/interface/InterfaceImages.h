// InterfaceImages.h: the 74 interface images, drawn in the game's load order (their ImageIds).
#pragma once
#include <vector>

struct DataOutput;
struct ZipEntry;

// Draws every picture and collects it as a zip entry named by its game path. The scenario
// previews are drawn from the scenarios' layouts and lighting files among the assets.
bool makeInterfaceImages(const DataOutput& out, std::vector<ZipEntry>& entries);
