// EngineDevices.h: engine devices for the tests (a quiet null-driver device, an OpenGL
// window) and small pictures written through the engine's own image writer.
#pragma once
#include <irrlicht.h>

#include <functional>
#include <string>

namespace testsupport
{
// The engine's default window size; a null device reports it as its screen size.
inline irr::core::dimension2du engineDefaultSize()
{
    return irr::core::dimension2du(800, 600);
}

// The game's own window size (its default settings), for tests that lay out its screen.
inline irr::core::dimension2du gameScreenSize()
{
    return irr::core::dimension2du(320, 480);
}

// A device that prints no version banner, vsync off (under Xvfb an OpenGL device with vsync
// on can die on its first frame). Null when the driver cannot start: every windowed
// driver without an X display. The caller drops it.
irr::IrrlichtDevice* createQuietDevice(irr::video::E_DRIVER_TYPE driverType, irr::core::dimension2du size,
                                       irr::u8 bits = 16);

// A null-driver device: no window, no X display needed.
inline irr::IrrlichtDevice* createNullDevice(irr::core::dimension2du size = engineDefaultSize())
{
    return createQuietDevice(irr::video::EDT_NULL, size);
}

// An OpenGL window; needs an X display (run under xvfb-run).
inline irr::IrrlichtDevice* createGlDevice(irr::core::dimension2du size, irr::u8 bits = 16)
{
    return createQuietDevice(irr::video::EDT_OPENGL, size, bits);
}

// Owns one device from the functions above and drops it when it goes. Holds null when
// the device could not be made.
class EngineDevice
{
public:
    explicit EngineDevice(irr::IrrlichtDevice* device) : device(device) {}
    ~EngineDevice()
    {
        if (device)
            device->drop();
    }
    EngineDevice(const EngineDevice&) = delete;
    EngineDevice& operator=(const EngineDevice&) = delete;

    irr::IrrlichtDevice* get() const { return device; }
    irr::video::IVideoDriver* driver() const { return device->getVideoDriver(); }
    irr::scene::ISceneManager* sceneManager() const { return device->getSceneManager(); }

private:
    irr::IrrlichtDevice* device;
};

// A new A8R8G8B8 image of one colour; the caller drops it.
irr::video::IImage* createFilledImage(irr::video::IVideoDriver* driver, irr::core::dimension2du size,
                                      irr::video::SColor fill);

// Writes an A8R8G8B8 picture through the engine (the path's extension picks the format,
// ".png" a PNG). False when it cannot be written.
bool writeImage(irr::video::IVideoDriver* driver, const std::string& path, irr::core::dimension2du size,
                irr::video::SColor fill);
// The same with the pixel at (x, y), row 0 at the top, of colourAt(x, y).
bool writeImage(irr::video::IVideoDriver* driver, const std::string& path, irr::core::dimension2du size,
                const std::function<irr::video::SColor(irr::u32 x, irr::u32 y)>& colourAt);
}
