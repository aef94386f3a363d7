// Snapshot.cpp: the picture of a frame that the share screen saves.
#include "gameplay/Snapshot.h"

#include "scene/MeshBuilders.h"

#include <irrlicht.h>

#include <GL/gl.h>

#include <cstdio>
#include <vector>

using namespace irr;

std::string snapshotFileName(const LocalDateTime& when)
{
    // The widths are minimums: 5 March 2024, 14:07:09.042 gives QVT_20240305_140709_042.png, 27
    // characters plus the terminator, and snprintf would cut a longer name to fit.
    char name[64];
    std::snprintf(name, sizeof(name), "QVT_%04d%02d%02d_%02d%02d%02d_%03d.png", when.year, when.month, when.day,
                  when.hour, when.minute, when.second, when.millisecond);
    return name;
}

video::IImage* captureFrame(video::IVideoDriver* driver)
{
    if (!driver)
        return nullptr;
    if (driver->getDriverType() != video::EDT_OPENGL)
    {
        video::IImage* shot = driver->createScreenShot(video::ECF_A8R8G8B8);
        swapRedBlue(shot);   // follows the image's own format, whatever the driver gave
        return shot;
    }
    const core::dimension2du size = driver->getScreenSize();
    if (size.Width == 0 || size.Height == 0)
        return nullptr;
    // Four bytes per pixel; widening Width first keeps the whole product in size_t.
    std::vector<unsigned char> rgba(size_t(size.Width) * size.Height * 4);
    glReadBuffer(GL_BACK);
    // Rows must be packed without padding, because the buffer size and the index below assume
    // exactly Width * 4 bytes per row. The setting stays in force after the call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GLsizei(size.Width), GLsizei(size.Height), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, size);
    if (!image)
        return nullptr;
    // GL's rows run bottom up; the picture is opaque whatever alpha the frame left behind.
    for (u32 y = 0; y < size.Height; ++y)
        for (u32 x = 0; x < size.Width; ++x)
        {
            // Picture row y comes from GL row Height - 1 - y: in a 4 by 3 frame, pixel (1, 0)
            // starts at byte ((3 - 1 - 0) * 4 + 1) * 4 = 36.
            const unsigned char* p = &rgba[(size_t(size.Height - 1 - y) * size.Width + x) * 4];
            image->setPixel(x, y, video::SColor(255, p[0], p[1], p[2]));
        }
    return image;
}

bool writeSnapshot(video::IVideoDriver* driver, video::IImage* image, std::string& fileName)
{
    if (!driver || !image)
        return false;
    // The name carries the time of writing, not of capture.
    const std::string name = snapshotFileName(localDateTime());
    if (!driver->writeImageToFile(image, name.c_str(), 0))
        return false;
    fileName = name;
    return true;
}
