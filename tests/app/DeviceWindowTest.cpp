// DeviceWindowTest.cpp: the devices the settings make on a real display. This engine build
// has no OpenGL ES driver, so the default driver, "OGLES1", must reach the engine as its
// OpenGL driver: asked for as itself, it makes no device on any machine.
#include "app/DeviceSettings.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>
#include <string>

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

// The defaults ask for vertical sync. An X server without swap control (Xvfb is one)
// answers with an X error, which must make this attempt fail, with one line that says so,
// instead of ending the process; a server that has it gives a device that draws.
TEST(DeviceWindow, AnXErrorWhileTheDeviceIsMadeFailsTheAttemptAndTheProcessGoesOn)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display";
    ::testing::internal::CaptureStderr();
    irr::IrrlichtDevice* device = createDeviceFromSettings(DeviceSettings());
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (device)
    {
        EXPECT_EQ(said, "");
        EXPECT_TRUE(device->getVideoDriver()->beginScene(true, true, irr::video::SColor(255, 0, 0, 0)));
        EXPECT_TRUE(device->getVideoDriver()->endScene());
        device->closeDevice();
        device->run();
        device->drop();
    }
    else
    {
        EXPECT_EQ(said.rfind("createDeviceFromSettings: the X server refused the OGLES1 device (", 0), 0u) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
    }
    // The next attempt, without vertical sync, makes its device on the same display.
    DeviceSettings lowSpec;
    lowSpec.setDefaults(true);
    device = createDeviceFromSettings(lowSpec);
    ASSERT_NE(device, nullptr);
    device->closeDevice();
    device->run();
    device->drop();
}

// A stored window larger than the screen is not made (under Xvfb it took 2.34 GB).
TEST(DeviceWindow, AWindowLargerThanTheScreenIsNotMade)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display";
    const irr::core::dimension2du screen = desktopSize();
    ASSERT_GT(screen.Width, 0u);
    DeviceSettings settings;
    settings.driverType = 5;
    settings.vsync = false;
    settings.size.Width = int32_t(screen.Width) + 1;
    settings.size.Height = 480;
    EXPECT_EQ(createDeviceFromSettings(settings), nullptr);
}
