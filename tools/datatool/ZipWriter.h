// ZipWriter.h: packs data folders into the zip archives the game mounts.
#pragma once
#include <string>
#include <vector>

struct DataOutput;

struct ZipEntry
{
    std::string name;    // the full inner path the game looks up, e.g. "data/ragdoll/arm.obj"
    std::string bytes;
};

// Writes a zip of the entries (sorted by name, fixed time stamps: the same bytes every run).
bool writeZip(const std::string& zipPath, std::vector<ZipEntry> entries);

// Moves every file below data/<folder>/ into data/<folder>.zip as "data/<folder>/...",
// for the folders the game mounts as archives ("ragdoll", "misc"); the loose files go.
bool packFolders(const DataOutput& out);
