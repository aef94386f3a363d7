// WholeFile.cpp: one file into one buffer, with its size checked first.
#include "app/WholeFile.h"

#include <irrlicht.h>

#include <new>

using namespace irr;

// One chain checks the size, allocates and reads, stopping at the first fault. `fault` must arrive
// empty: it is not cleared here, and old text would discard a good read.
bool readWholeFile(io::IFileSystem* files, const char* path, size_t maxBytes, c8*& bytes, long& size,
                   std::string& fault)
{
    bytes = nullptr;
    size = 0;
    io::IReadFile* file = (files && path) ? files->createAndOpenFile(path) : nullptr;
    if (!file)
        return false;
    size = file->getSize();
    // An empty file passes and still gets a one-byte buffer, left unset.
    if (size < 0 || size_t(size) > maxBytes)
        fault = "is larger than " + std::to_string(maxBytes >> 20) + " MiB";
    else if (!(bytes = new (std::nothrow) c8[size_t(size) + 1]))
        fault = "does not fit in memory";
    else if (file->read(bytes, u32(size)) != s32(size))
        fault = "cannot be read whole (cut short?)";
    file->drop();
    if (!fault.empty())
    {
        // After a failed size check or allocation this is null, which delete[] accepts.
        delete[] bytes;
        bytes = nullptr;
    }
    return true;
}
