// GuiWindowTest.cpp: on a real OpenGL window, a nine-slice box covers exactly its pixels
// with the right tiles, and a GUI pass shows a held button in its pressed picture.
#include "ui/ButtonStyle.h"
#include "ui/Drawer2D.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/ISprite.h"
#include "ui/NineSliceBox.h"

#include "support/EngineDevices.h"
#include "support/FrameCapture.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <memory>

using namespace irr;

// Mesa's software OpenGL keeps a few bytes for good after the first textured draw of a
// process (see Drawer2DWindowTest.cpp); the headless tests run the same code under the
// leak check.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}

namespace
{
const core::dimension2du screenSize(320, 480);

// Which of the probe colours a pixel is: 'R', 'G', 'B', 'Y', 'W', 'K' (black) or '?'.
char colourName(video::SColor c)
{
    const bool r = c.getRed() > 200, g = c.getGreen() > 200, b = c.getBlue() > 200;
    const bool r0 = c.getRed() < 30, g0 = c.getGreen() < 30, b0 = c.getBlue() < 30;
    if (r && g0 && b0) return 'R';
    if (r0 && g && b0) return 'G';
    if (r0 && g0 && b) return 'B';
    if (r && g && b0) return 'Y';
    if (r && g && b) return 'W';
    if (r0 && g0 && b0) return 'K';
    return '?';
}

// A 15 x 15 frame image cut 6, 3, 6: red corners, green edges, a blue centre.
video::IImage* makeFrameImage(video::IVideoDriver* driver)
{
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(15, 15));
    for (u32 y = 0; y < 15; ++y)
        for (u32 x = 0; x < 15; ++x)
        {
            const bool midX = x >= 6 && x < 9, midY = y >= 6 && y < 9;
            video::SColor c(255, 255, 0, 0);
            if (midX && midY)
                c = video::SColor(255, 0, 0, 255);
            else if (midX || midY)
                c = video::SColor(255, 0, 255, 0);
            image->setPixel(x, y, c);
        }
    return image;
}
}

TEST(GuiWindow, NineSliceBoxAndPressedButtonLandOnTheirPixels)
{
    testsupport::EngineDevice window(testsupport::createGlDevice(screenSize, 32));
    ASSERT_NE(window.get(), nullptr) << "needs an X display (run under xvfb-run)";
    video::IVideoDriver* driver = window.driver();
    Drawer2D drawer(window.get());
    // No filtering bits: nearest texels, so tile borders stay sharp.
    const uint32_t flags = DF_COLOR | DF_ALPHA;
    std::unique_ptr<ISprite> frameImage(drawer.createSpriteFromImage("frame", makeFrameImage(driver), true, flags));
    const core::dimension2du buttonSize(64, 32);
    std::unique_ptr<ISprite> up(drawer.createSpriteFromImage(
        "up", testsupport::createFilledImage(driver, buttonSize, video::SColor(255, 255, 255, 255)), true, flags));
    std::unique_ptr<ISprite> down(drawer.createSpriteFromImage(
        "down", testsupport::createFilledImage(driver, buttonSize, video::SColor(255, 255, 255, 0)), true, flags));
    ASSERT_TRUE(frameImage && up && down);

    NineSliceBox box(frameImage.get(), 6, 3, 6, 6, 3, 6, true);
    ButtonStyle style(nullptr, up.get(), up.get(), up.get(), down.get());
    GuiContext gui;

    // The press runs its pass without drawing, as the input handlers do; the frame's pass
    // then shows the held button pressed, and the one beside it normal.
    gui.setMousePos(210, 310);
    gui.mouseDown();
    gui.begin(0, 0, false);
    gui.button(200, 300, -1, &style);
    gui.button(200, 400, -1, &style);
    gui.end();

    ASSERT_TRUE(window.get()->run());
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    drawer.begin2D();
    box.draw(BM_ALPHA, DF_COLOR | DF_ALPHA, 50, 50, 100, 20, ColorRGBA());
    gui.begin(16, 0, true);
    gui.button(200, 300, -1, &style);
    gui.button(200, 400, -1, &style);
    gui.end();
    drawer.end2D();
    const testsupport::Frame frame = testsupport::readBackBuffer(driver);
    driver->endScene();
    frame.writeIfAsked(driver, "KV_FRAME_DUMP");

    struct Probe
    {
        const char* name;
        int x, y;
        char colour;
    };
    const Probe probes[] =
    {
        {"outside the box, top-left",       43,  43,  'K'},
        {"top-left corner tile",            44,  44,  'R'},
        {"end of the top-left corner",      49,  49,  'R'},
        {"top edge, stretched",             100, 46,  'G'},
        {"left edge, stretched",            46,  60,  'G'},
        {"centre, stretched",               50,  50,  'B'},
        {"centre's far corner",             149, 69,  'B'},
        {"right edge",                      152, 60,  'G'},
        {"bottom-right corner tile",        155, 75,  'R'},
        {"outside the box, bottom-right",   156, 76,  'K'},
        {"outside the box, right",          156, 60,  'K'},
        {"held button: pressed picture",    201, 301, 'Y'},
        {"held button: its last pixel",     263, 331, 'Y'},
        {"beside the held button",          264, 310, 'K'},
        {"other button: normal picture",    230, 415, 'W'},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(colourName(frame.at(p.x, p.y)), p.colour) << p.name << " at " << p.x << ", " << p.y;
}
