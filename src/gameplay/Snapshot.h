// Snapshot.h: the picture of a frame that the share screen saves: read from the frame
// being drawn and written as a PNG in the working folder.
#pragma once
#include "app/Platform.h"

#include <string>

namespace irr { namespace video { class IVideoDriver; class IImage; } }

// "QVT_<year><month><day>_<hour><minute><second>_<millisecond>.png", zero-padded.
std::string snapshotFileName(const LocalDateTime& when);

// The frame being drawn, read before the scene ends: with OpenGL from the back buffer (the
// engine's own screenshot reads the front buffer, which is black under a virtual X
// server), with other drivers through the engine's screenshot. Null when the driver gives
// none (the null driver). The caller drops it.
irr::video::IImage* captureFrame(irr::video::IVideoDriver* driver);

// Writes image under snapshotFileName(now) into the working folder and stores the name in
// fileName. False, with fileName untouched, without an image or when the write fails.
bool writeSnapshot(irr::video::IVideoDriver* driver, irr::video::IImage* image, std::string& fileName);
