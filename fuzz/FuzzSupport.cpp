// FuzzSupport.cpp: scratch folder, input files and the quiet device of the fuzz targets.
#include "FuzzSupport.h"

#include "app/Platform.h"

#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace fuzzsupport
{
namespace
{
std::string scratchFolder;

void dropMessage(const char*, const char*)
{
}

// At the end of a run the folder goes, its links to the data (never the data) with it.
void removeScratchFolder()
{
    std::error_code error;
    fs::remove_all(scratchFolder, error);
}
}

void enterScratchFolder()
{
    static bool entered = false;
    if (entered)
        return;
    entered = true;
    // Memory-backed when the machine has it: the options file is flushed at every save.
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "kv-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        fail("cannot make a scratch folder");
    const fs::path scratch(pattern);
    fs::create_directory(scratch / "data", error);
    for (const fs::directory_entry& entry : fs::directory_iterator(KV_FUZZ_DATA_DIR, error))
        fs::create_symlink(entry.path(), scratch / "data" / entry.path().filename(), error);
    fs::current_path(scratch, error);
    if (error)
        fail("cannot enter the scratch folder");
    scratchFolder = scratch.string();
    std::atexit(removeScratchFolder);
    setMessageSink(dropMessage);
}

void writeInput(const char* path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path, "wb");
    if (!file)
        fail("cannot write the input file");
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written)
        fail("cannot write the input file");
}

irr::IrrlichtDevice* startWithNullDevice()
{
    enterScratchFolder();
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.WindowSize = irr::core::dimension2d<irr::u32>(320, 480);
    params.LoggingLevel = irr::ELL_NONE;
    irr::IrrlichtDevice* device = irr::createDeviceEx(params);
    if (!device)
        fail("no null device");
    return device;
}

void fail(const char* what)
{
    std::fprintf(stderr, "fuzz harness: %s\n", what);
    std::abort();
}
}
