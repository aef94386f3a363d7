// FrameCapture.cpp: the back buffer through glReadPixels, whose rows run bottom up.
#include "support/FrameCapture.h"

#include "support/EngineDevices.h"

#include <GL/gl.h>

#include <cstdlib>
#include <set>

using namespace irr;

namespace testsupport
{
namespace
{
// The area of the back buffer from (x, y) (y from the top), w x h, top row first.
std::vector<video::SColor> readArea(video::IVideoDriver* driver, s32 x, s32 y, u32 w, u32 h)
{
    // Needed to turn y from the top into OpenGL's y from the bottom.
    const s32 screenHeight = s32(driver->getScreenSize().Height);
    std::vector<unsigned char> rgba(size_t(w) * h * 4);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, as the index below assumes; an alignment of 8 would pad
    // rows of odd width. The setting stays in force afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The area's lowest row is the origin: on a screen 480 high, the single pixel at y = 0 is read
    // from 479.
    glReadPixels(x, screenHeight - y - s32(h), GLsizei(w), GLsizei(h), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<video::SColor> pixels;
    pixels.reserve(size_t(w) * h);
    for (u32 row = 0; row < h; ++row)
        for (u32 column = 0; column < w; ++column)
        {
            // Turns the rows over: with h = 480, row 0 takes the last one read, 479.
            const unsigned char* p = &rgba[(size_t(h - 1 - row) * w + column) * 4];
            // The buffer's own alpha is dropped.
            pixels.push_back(video::SColor(255, p[0], p[1], p[2]));
        }
    return pixels;
}
}

bool Frame::write(video::IVideoDriver* driver, const std::string& path) const
{
    return writeImage(driver, path, core::dimension2du(width, height),
                      [this](u32 x, u32 y) { return at(int(x), int(y)); });
}

void Frame::writeIfAsked(video::IVideoDriver* driver, const char* variable) const
{
    // An unset variable gives null and nothing is written. A failed write goes unreported.
    if (const char* path = std::getenv(variable))
        write(driver, path);
}

Frame readBackBuffer(video::IVideoDriver* driver)
{
    Frame frame;
    frame.width = driver->getScreenSize().Width;
    frame.height = driver->getScreenSize().Height;
    frame.pixels = readArea(driver, 0, 0, frame.width, frame.height);
    return frame;
}

video::SColor readBackPixel(video::IVideoDriver* driver, s32 x, s32 y)
{
    return readArea(driver, x, y, 1, 1)[0];
}

size_t distinctColours(const Frame& frame)
{
    std::set<u32> colours;
    // The mask also drops alpha; channel values 0x10 to 0x17 all count as 0x10.
    for (const video::SColor& c : frame.pixels)
        colours.insert(c.color & 0xF8F8F8);
    return colours.size();
}
}
