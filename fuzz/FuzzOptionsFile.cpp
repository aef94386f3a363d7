// FuzzOptionsFile.cpp: an options file in the save folder, loaded and saved; what the
// game writes from it must load and save again to the same bytes.
#include "FuzzSupport.h"

#include "app/OptionsStore.h"
#include "app/SaveFolder.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
std::string path;

std::string savedBytes(const OptionsStore& store)
{
    if (!store.save())
        fuzzsupport::fail("the options file cannot be written");
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterScratchFolder();
    char buffer[300];
    if (!optionsFilePath(buffer, sizeof(buffer)))   // also makes the save folder
        fuzzsupport::fail("no options file path");
    path = buffer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::writeInput(path.c_str(), data, size);
    OptionsStore first;
    first.load();
    first.highScore("data/scene1");
    first.setting("LastScen", 1);
    const std::string written = savedBytes(first);
    OptionsStore second;
    if (!second.load())
        fuzzsupport::fail("the game cannot read back its own options file");
    if (savedBytes(second) != written)
        fuzzsupport::fail("the options changed through a save and a load");
    std::remove(path.c_str());
    return 0;
}
