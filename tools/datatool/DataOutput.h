// DataOutput.h: where the data tool reads its sources and writes the data folder.
#pragma once
#include <string>
#include <vector>

struct DataOutput
{
    std::string assetsDir;   // authored sources in the repository
    std::string dataDir;     // the game's data/ folder being made

    std::string assetPath(const std::string& relative) const { return assetsDir + "/" + relative; }
    std::string dataPath(const std::string& relative) const { return dataDir + "/" + relative; }

    // Writes a file below dataDir, making folders on the way; false (with a message on
    // standard error) when it cannot be written completely.
    bool writeFile(const std::string& relative, const std::string& bytes) const;
    bool writeFile(const std::string& relative, const std::vector<unsigned char>& bytes) const;
};

bool readWholeFile(const std::string& path, std::string& bytes);
