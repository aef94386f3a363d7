// FuzzZipArchive.cpp: a zip archive mounted the way the game mounts its archives, through
// addCheckedZipArchive on the null driver's file system; every entry of one that passes is
// then read whole through the engine's zip reader, as the game's loaders read them.
#include "FuzzSupport.h"

#include "app/ZipArchiveCheck.h"

#include <irrlicht.h>

#include <vector>

using namespace irr;

namespace
{
IrrlichtDevice* device = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device = fuzzsupport::startWithNullDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::writeInput("fuzz.zip", data, size);
    io::IFileSystem* files = device->getFileSystem();
    const u32 before = files->getFileArchiveCount();
    if (!addCheckedZipArchive(files, "fuzz.zip"))
    {
        if (files->getFileArchiveCount() != before)
            fuzzsupport::fail("a refused archive was mounted");
        return 0;
    }
    io::IFileArchive* archive = files->getFileArchive(files->getFileArchiveCount() - 1);
    const io::IFileList* list = archive->getFileList();
    std::vector<char> bytes;
    for (u32 i = 0; i < list->getFileCount(); ++i)
    {
        if (list->isDirectory(i))
            continue;
        io::IReadFile* file = archive->createAndOpenFile(i);
        if (!file)
            fuzzsupport::fail("an entry of a checked archive does not open");
        bytes.resize(size_t(file->getSize()) + 1);
        // A checked entry reads back whole, and not a byte more.
        const s32 read = file->read(bytes.data(), u32(bytes.size()));
        if (read != s32(file->getSize()) || u32(read) != list->getFileSize(i))
            fuzzsupport::fail("an entry of a checked archive does not read back whole");
        file->drop();
    }
    files->removeFileArchive(archive);
    return 0;
}
