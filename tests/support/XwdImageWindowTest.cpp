// XwdImageWindowTest.cpp: the real xwd on the real X server: a window cleared to one
// colour shows as that colour in the decoded screen.
#include "support/EngineDevices.h"
#include "support/XwdImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
TEST(XwdImageWindow, ReadsTheScreenXwdDumps)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X display";
    testsupport::EngineDevice device(testsupport::createGlDevice(irr::core::dimension2du(64, 48), 24));
    ASSERT_NE(device.get(), nullptr);
    const irr::video::SColor clear(255, 200, 40, 120);
    for (int frame = 0; frame < 3; ++frame)
    {
        device.get()->run();
        device.driver()->beginScene(true, true, clear);
        device.driver()->endScene();
    }
    testsupport::RgbImage screen;
    std::string error;
    ASSERT_TRUE(testsupport::captureScreen(screen, &error)) << error;
    const long shown = std::count(screen.pixels.begin(), screen.pixels.end(), 0xC82878u);
    EXPECT_GE(shown, 64 * 48) << "the window's pixels, in its colour";
}
}
