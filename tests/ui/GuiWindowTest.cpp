// GuiWindowTest.cpp: on a real OpenGL window, a nine-slice box covers exactly its pixels
// with the right tiles, and a GUI pass shows a held button in its pressed picture.
#include "ui/ButtonStyle.h"
#include "ui/Drawer2D.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/ISprite.h"
#include "ui/NineSliceBox.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>
#include <memory>
#include <vector>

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
constexpr int screenW = 320;
constexpr int screenH = 480;

struct GlWindow
{
    IrrlichtDevice* device = nullptr;

    GlWindow()
    {
        SIrrlichtCreationParameters params;
        params.DriverType = video::EDT_OPENGL;
        params.WindowSize = core::dimension2d<u32>(screenW, screenH);
        params.Bits = 32;
        params.Vsync = false;
        params.LoggingLevel = ELL_NONE;
        device = createDeviceEx(params);
    }
    ~GlWindow()
    {
        if (device)
        {
            device->closeDevice();
            device->run();
            device->drop();
        }
    }
};

// The back buffer, read before endScene (the front buffer reads back black under Xvfb).
struct Frame
{
    std::vector<unsigned char> pixels;

    void grab()
    {
        pixels.assign(screenW * screenH * 4, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, screenW, screenH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    video::SColor at(int x, int y) const
    {
        const unsigned char* p = &pixels[((screenH - 1 - y) * screenW + x) * 4];
        return video::SColor(255, p[0], p[1], p[2]);
    }
    // With KV_FRAME_DUMP set, the frame is written there as a PNG to look at.
    void dump(video::IVideoDriver* driver) const
    {
        const char* path = std::getenv("KV_FRAME_DUMP");
        if (!path)
            return;
        video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(screenW, screenH));
        for (int y = 0; y < screenH; ++y)
            for (int x = 0; x < screenW; ++x)
                image->setPixel(x, y, at(x, y));
        driver->writeImageToFile(image, path);
        image->drop();
    }
};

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

video::IImage* makeFilled(video::IVideoDriver* driver, u32 w, u32 h, video::SColor c)
{
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(w, h));
    image->fill(c);
    return image;
}
}

TEST(GuiWindow, NineSliceBoxAndPressedButtonLandOnTheirPixels)
{
    GlWindow window;
    ASSERT_NE(window.device, nullptr) << "needs an X display (run under xvfb-run)";
    video::IVideoDriver* driver = window.device->getVideoDriver();
    Drawer2D drawer(window.device);
    // No filtering bits: nearest texels, so tile borders stay sharp.
    const uint32_t flags = DF_COLOR | DF_ALPHA;
    std::unique_ptr<ISprite> frameImage(drawer.createSpriteFromImage("frame", makeFrameImage(driver), true, flags));
    std::unique_ptr<ISprite> up(drawer.createSpriteFromImage(
        "up", makeFilled(driver, 64, 32, video::SColor(255, 255, 255, 255)), true, flags));
    std::unique_ptr<ISprite> down(drawer.createSpriteFromImage(
        "down", makeFilled(driver, 64, 32, video::SColor(255, 255, 255, 0)), true, flags));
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

    Frame frame;
    ASSERT_TRUE(window.device->run());
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    drawer.begin2D();
    box.draw(BM_ALPHA, DF_COLOR | DF_ALPHA, 50, 50, 100, 20, ColorRGBA());
    gui.begin(16, 0, true);
    gui.button(200, 300, -1, &style);
    gui.button(200, 400, -1, &style);
    gui.end();
    drawer.end2D();
    frame.grab();
    driver->endScene();
    frame.dump(driver);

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
