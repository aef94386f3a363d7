// Drawer2DWindowTest.cpp: on a real OpenGL window, 2-D quads land on exact pixels and fade.
#include "ui/Drawer2D.h"

#include "ui/DrawFlags.h"
#include "ui/ISprite.h"

#include "support/EngineDevices.h"
#include "support/FrameCapture.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <memory>

using namespace irr;

// Mesa's software OpenGL (llvmpipe under Xvfb) keeps 112 bytes for good after the
// first textured draw of a process, and it has unloaded its module by the time the
// leak check runs, so no suppression can name it. The same draws run under the leak
// check in the headless tests on the null driver.
extern "C" const char* __lsan_default_options()
{
    // The leak checker's runtime looks this hook up by its plain C name, so it needs C linkage and
    // has to stay outside the namespaces. The answer holds for the whole test program this file is
    // linked into.
    return "detect_leaks=0";
}

namespace
{
// The probes below depend on this size: a 10 x 10 quad at (310, 470) ends exactly on the last
// pixel, (319, 479).
const core::dimension2du screenSize(320, 480);
}

TEST(Drawer2DWindow, QuadsCoverExactPixelsAndFadeWithVertexAlpha)
{
    // Declared before the drawer and the sprite, so it is destroyed after both of them.
    testsupport::EngineDevice window(testsupport::createGlDevice(screenSize, 32));
    ASSERT_NE(window.get(), nullptr) << "needs an X display (run under xvfb-run)";
    video::IVideoDriver* driver = window.driver();
    Drawer2D drawer(window.get());
    // The image is plain white and larger than the quad, so shrinking it from 16 to 10 pixels
    // cannot change a colour, whatever filter is used.
    video::IImage* white =
        testsupport::createFilledImage(driver, core::dimension2du(16, 16), video::SColor(255, 255, 255, 255));
    std::unique_ptr<ISprite> sprite(drawer.createSpriteFromImage("white", white, true, DF_COLOR | DF_ALPHA));
    ASSERT_NE(sprite, nullptr);
    sprite->setSize(10, 10);

    // Handles the pending window events first; a false return means the device is closing, and
    // then there is nothing to draw on.
    ASSERT_TRUE(window.get()->run());
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    drawer.begin2D();
    const ColorRGBA opaque;
    sprite->drawColored(BM_ALPHA, DF_COLOR | DF_ALPHA, 0, 0, opaque);
    sprite->drawColored(BM_ALPHA, DF_COLOR | DF_ALPHA, 310, 470, opaque);
    // White at alpha 128 over the black clear gives 255 * 128 / 255 = 128, the middle of the 120
    // to 136 range probed below.
    sprite->drawColored(BM_ALPHA, DF_COLOR | DF_ALPHA, 100, 100, ColorRGBA::fromBytes(255, 255, 255, 128));
    // Flags without DF_ALPHA ignore the colour's alpha.
    sprite->drawColored(BM_ALPHA, DF_COLOR, 200, 100, ColorRGBA::fromBytes(255, 255, 255, 128));
    drawer.end2D();
    // Read before endScene, which presents the buffer; after a swap OpenGL no longer guarantees
    // what the back buffer holds.
    const testsupport::Frame frame = testsupport::readBackBuffer(driver);
    driver->endScene();
    frame.writeIfAsked(driver, "KV_FRAME_DUMP");

    // Bounds are inclusive and apply to red alone, which is enough because white or grey on black
    // has equal channels.
    struct Probe { const char* name; int x, y, low, high; };
    // Probes come in pairs on both sides of an edge: a quad at 0 with width 10 covers 0 to 9, so
    // pixel 9 is lit and pixel 10 is black. A shift by one pixel fails at least one of them.
    const Probe probes[] =
    {
        {"top-left corner",             0,   0,   250, 255},
        {"inside the first quad",       9,   9,   250, 255},
        {"right of the first quad",     10,  0,   0,   5},
        {"below the first quad",        0,   10,  0,   5},
        {"bottom-right corner",         319, 479, 250, 255},
        {"start of the last quad",      310, 470, 250, 255},
        {"left of the last quad",       309, 479, 0,   5},
        {"above the last quad",         319, 469, 0,   5},
        {"half alpha",                  104, 104, 120, 136},
        {"half alpha edge",             109, 109, 120, 136},
        {"beside the half alpha quad",  110, 104, 0,   5},
        {"alpha off: opaque",           205, 105, 250, 255},
        {"untouched middle",            160, 240, 0,   5},
    };
    for (const Probe& p : probes)
    {
        const int value = frame.at(p.x, p.y).getRed();
        EXPECT_GE(value, p.low) << p.name;
        EXPECT_LE(value, p.high) << p.name;
    }
}

TEST(Drawer2DWindow, TrilinearFlagsBuildMipMaps)
{
    testsupport::EngineDevice window(testsupport::createGlDevice(screenSize, 32));
    ASSERT_NE(window.get(), nullptr) << "needs an X display (run under xvfb-run)";
    video::IVideoDriver* driver = window.driver();
    Drawer2D drawer(window.get());
    // The name labels failures and is also the sprite's name, so each row creates its sprite under
    // a different one.
    struct Case { const char* name; uint32_t flags; bool mipMaps; };
    const Case cases[] =
    {
        {"trilinear implies mip maps", DF_TRILINEAR, true},
        {"mip maps",                   DF_MIPMAPS,   true},
        {"border alone changes nothing", DF_BORDER,  false},
        {"interface image flags",      0x10003,      false},
    };
    for (const Case& c : cases)
    {
        video::IImage* image =
            testsupport::createFilledImage(driver, core::dimension2du(32, 32), video::SColor(255, 10, 20, 30));
        std::unique_ptr<ISprite> sprite(drawer.createSpriteFromImage(c.name, image, true, c.flags));
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->getTexture()->hasMipMaps(), c.mipMaps) << c.name;
    }
}
