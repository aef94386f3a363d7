// main.cpp: the data tool's entry: datatool <assets folder> <data folder to write>.
#include "DataOutput.h"
#include "InterfaceData.h"
#include "WorldData.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s <assets folder> <data folder>\n", argv[0]);
        return 2;
    }
    DataOutput out{argv[1], argv[2]};
    std::error_code error;
    std::filesystem::create_directories(out.dataDir, error);
    if (error)
    {
        std::fprintf(stderr, "datatool: cannot make %s\n", out.dataDir.c_str());
        return 1;
    }
    if (!makeWorldData(out) || !makeInterfaceData(out))
        return 1;
    return 0;
}
