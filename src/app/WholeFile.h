// WholeFile.h: a file read whole through the engine's file system (archives included):
// the first step of every check that stands between outside data and an engine reader,
// which then reads exactly the bytes checked.
#pragma once
#include <irrTypes.h>

#include <cstddef>
#include <string>

namespace irr { namespace io { class IFileSystem; } }

// False when the file cannot be opened. Otherwise true with either `bytes`, size + 1
// bytes made with new[] that the caller frees with delete[] (or hands to a memory file
// that does), or a fault phrased to follow "it": "is larger than N MiB", "does not fit
// in memory", "cannot be read whole (cut short?)"; `bytes` is null with a fault.
bool readWholeFile(irr::io::IFileSystem* files, const char* path, size_t maxBytes, irr::c8*& bytes, long& size,
                   std::string& fault);
