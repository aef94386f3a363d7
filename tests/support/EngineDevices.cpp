// EngineDevices.cpp: quiet engine devices and pictures written through the engine.
#include "support/EngineDevices.h"

using namespace irr;

namespace testsupport
{
namespace
{
// Takes over the caller's reference to the image and drops it whether or not the write succeeds. A
// null image gives false, so both writeImage overloads pass on a failed createImage without a
// check of their own.
bool writeAndDrop(video::IVideoDriver* driver, video::IImage* image, const std::string& path)
{
    if (!image)
        return false;
    const bool written = driver->writeImageToFile(image, path.c_str());
    image->drop();
    return written;
}
}

IrrlichtDevice* createQuietDevice(video::E_DRIVER_TYPE driverType, core::dimension2du size, u8 bits)
{
    SIrrlichtCreationParameters params;
    params.DriverType = driverType;
    params.WindowSize = size;
    params.Bits = bits;
    params.Vsync = false;
    // The level goes in with the parameters because the engine already logs while it creates the
    // device, before a caller could reach its logger.
    params.LoggingLevel = ELL_NONE;
    return createDeviceEx(params);
}

video::IImage* createFilledImage(video::IVideoDriver* driver, core::dimension2du size, video::SColor fill)
{
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, size);
    if (image)
        image->fill(fill);   // a new image's pixels are whatever the memory held
    return image;
}

bool writeImage(video::IVideoDriver* driver, const std::string& path, core::dimension2du size, video::SColor fill)
{
    return writeAndDrop(driver, createFilledImage(driver, size, fill), path);
}

bool writeImage(video::IVideoDriver* driver, const std::string& path, core::dimension2du size,
                const std::function<video::SColor(u32 x, u32 y)>& colourAt)
{
    // colourAt runs once for each pixel, left to right within a row. If the image could not be
    // made it is not called at all, and writeAndDrop turns the null into false.
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, size);
    if (image)
        for (u32 y = 0; y < size.Height; ++y)
            for (u32 x = 0; x < size.Width; ++x)
                image->setPixel(x, y, colourAt(x, y));
    return writeAndDrop(driver, image, path);
}
}
