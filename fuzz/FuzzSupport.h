// FuzzSupport.h: what the fuzz targets share: a scratch working folder beside the game's
// data, the input written to a file, quiet messages and a quiet null device.
#pragma once
#include <cstddef>
#include <cstdint>

namespace irr { class IrrlichtDevice; }

namespace fuzzsupport
{
// Once per process: a fresh temporary folder becomes the working directory. Its data/ is
// a real folder of links to the generated data, so inputs may be written beside them
// without touching the build's data; the folder goes when the run ends. Messages meant
// for the player are dropped.
void enterScratchFolder();

// Writes the input as the whole file at `path` (relative to the scratch folder). False
// only when the file cannot be written, which ends the run: the harness would test nothing.
void writeInput(const char* path, const uint8_t* data, size_t size);

// enterScratchFolder, then a null-driver device of the game's screen size that logs
// nothing; ends the run when the engine cannot make one.
irr::IrrlichtDevice* startWithNullDevice();

// Ends the run with a report when a property the harness checks does not hold.
[[noreturn]] void fail(const char* what);
}
