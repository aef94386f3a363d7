// DeviceWindowTest.cpp: the devices the settings make on a real display. This engine build
// has no OpenGL ES driver, so the default driver, "OGLES1", must reach the engine as its
// OpenGL driver: asked for as itself, it makes no device on any machine.
#include "app/DeviceSettings.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>

TEST(DeviceWindow, TheOpenGlDriversBothMakeAnOpenGlDevice)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display";
    struct Case { const char* name; uint32_t driverType; };
    const Case cases[] = { {"OGLES1", 6}, {"OpenGL", 5} };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeviceSettings settings;   // the defaults, but vertical sync dies under Xvfb
        settings.driverType = c.driverType;
        settings.vsync = false;
        irr::IrrlichtDevice* device = createDeviceFromSettings(settings);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->getVideoDriver()->getDriverType(), irr::video::EDT_OPENGL);
        EXPECT_EQ(device->getVideoDriver()->getScreenSize(), irr::core::dimension2du(320, 480));
        device->closeDevice();
        device->run();
        device->drop();
    }
}
