// main.cpp: the data tool's entry: datatool <assets folder> <data folder to write>.
#include "DataOutput.h"
#include "ZipWriter.h"
#include "figure/FigureData.h"
#include "interface/InterfaceData.h"
#include "scenario/ScenarioData.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <assets folder> <data folder>\n", argv[0]);
        return 2;
    }
    DataOutput out{argv[1], argv[2]};
    std::error_code error;
    // remove_all below deletes the whole tree, so a mistyped argument must stop here. Only the
    // last path component is compared: "out/data" passes, while "out/data/" has an empty filename
    // and is refused.
    if (fs::path(out.dataDir).filename() != "data")
    {
        std::fprintf(stderr, "datatool: the output folder must be named data: %s\n", out.dataDir.c_str());
        return 2;
    }
    fs::remove_all(out.dataDir, error);   // nothing stale survives a remake
    fs::create_directories(out.dataDir, error);
    if (error)
    {
        std::fprintf(stderr, "datatool: cannot make %s\n", out.dataDir.c_str());
        return 1;
    }
    // The makers run in this order and the first failure ends the run with 1, so packFolders
    // starts only after all three have succeeded.
    if (!makeFigureData(out) || !makeScenarioData(out) || !makeInterfaceData(out))
        return 1;
    if (!packFolders(out))
        return 1;
    return 0;
}
