// FrameCapture.h: reading back the frame an OpenGL device is drawing, for the window tests.
// Read before endScene: under Xvfb the front buffer reads back black, so the engine's own
// screenshot is no use there.
#pragma once
#include <irrlicht.h>

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport
{
// A frame read from the back buffer: opaque colours, top row first.
struct Frame
{
    irr::u32 width = 0;
    irr::u32 height = 0;
    std::vector<irr::video::SColor> pixels;

    irr::video::SColor at(int x, int y) const { return pixels[size_t(y) * width + size_t(x)]; }
    // Writes the frame as a picture (the path's extension picks the format); false when
    // it cannot be written.
    bool write(irr::video::IVideoDriver* driver, const std::string& path) const;
    // With the environment variable `variable` set, writes the frame to the path it
    // holds, for a person to look at.
    void writeIfAsked(irr::video::IVideoDriver* driver, const char* variable) const;
};

// The whole back buffer, the driver's screen size.
Frame readBackBuffer(irr::video::IVideoDriver* driver);

// The back buffer's pixel at (x, y), y counted from the top.
irr::video::SColor readBackPixel(irr::video::IVideoDriver* driver, irr::s32 x, irr::s32 y);

// How many colours the frame holds, the low three bits of each channel dropped: a lit
// scene gives hundreds, a flat or blank frame a handful.
size_t distinctColours(const Frame& frame);
}
