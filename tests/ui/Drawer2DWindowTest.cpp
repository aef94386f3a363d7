// Drawer2DWindowTest.cpp: on a real OpenGL window, 2-D quads land on exact pixels and fade.
#include "ui/Drawer2D.h"

#include "ui/DrawFlags.h"
#include "ui/ISprite.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace irr;

// Mesa's software OpenGL (llvmpipe under Xvfb) keeps 112 bytes for good after the
// first textured draw of a process, and it has unloaded its module by the time the
// leak check runs, so no suppression can name it. The same draws run under the leak
// check in the headless tests on the null driver.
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
        params.Vsync = false;   // llvmpipe under Xvfb can die on its first frame with vsync on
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

// The back buffer as RGBA rows from the top; read before endScene, because the front
// buffer reads back black under Xvfb.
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
    int red(int x, int y) const { return pixels[((screenH - 1 - y) * screenW + x) * 4]; }

    // With KV_FRAME_DUMP set, the frame is written there as a PNG to look at.
    void dump(video::IVideoDriver* driver) const
    {
        const char* path = std::getenv("KV_FRAME_DUMP");
        if (!path)
            return;
        video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(screenW, screenH));
        for (int y = 0; y < screenH; ++y)
            for (int x = 0; x < screenW; ++x)
            {
                const unsigned char* p = &pixels[((screenH - 1 - y) * screenW + x) * 4];
                image->setPixel(x, y, video::SColor(255, p[0], p[1], p[2]));
            }
        driver->writeImageToFile(image, path);
        image->drop();
    }
};
}

TEST(Drawer2DWindow, QuadsCoverExactPixelsAndFadeWithVertexAlpha)
{
    GlWindow window;
    ASSERT_NE(window.device, nullptr) << "needs an X display (run under xvfb-run)";
    video::IVideoDriver* driver = window.device->getVideoDriver();
    Drawer2D drawer(window.device);
    video::IImage* white = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(16, 16));
    white->fill(video::SColor(255, 255, 255, 255));
    std::unique_ptr<ISprite> sprite(drawer.createSpriteFromImage("white", white, true, DF_COLOR | DF_ALPHA));
    ASSERT_NE(sprite, nullptr);
    sprite->setSize(10, 10);

    Frame frame;
    ASSERT_TRUE(window.device->run());
    driver->beginScene(true, true, video::SColor(255, 0, 0, 0));
    drawer.begin2D();
    const ColorRGBA opaque;
    sprite->drawColored(BM_ALPHA, DF_COLOR | DF_ALPHA, 0, 0, opaque);
    sprite->drawColored(BM_ALPHA, DF_COLOR | DF_ALPHA, 310, 470, opaque);
    sprite->drawColored(BM_ALPHA, DF_COLOR | DF_ALPHA, 100, 100, ColorRGBA::fromBytes(255, 255, 255, 128));
    // Flags without DF_ALPHA ignore the colour's alpha.
    sprite->drawColored(BM_ALPHA, DF_COLOR, 200, 100, ColorRGBA::fromBytes(255, 255, 255, 128));
    drawer.end2D();
    frame.grab();
    driver->endScene();
    frame.dump(driver);

    struct Probe { const char* name; int x, y, low, high; };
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
        const int value = frame.red(p.x, p.y);
        EXPECT_GE(value, p.low) << p.name;
        EXPECT_LE(value, p.high) << p.name;
    }
}

TEST(Drawer2DWindow, TrilinearFlagsBuildMipMaps)
{
    GlWindow window;
    ASSERT_NE(window.device, nullptr) << "needs an X display (run under xvfb-run)";
    video::IVideoDriver* driver = window.device->getVideoDriver();
    Drawer2D drawer(window.device);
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
        video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(32, 32));
        image->fill(video::SColor(255, 10, 20, 30));
        std::unique_ptr<ISprite> sprite(drawer.createSpriteFromImage(c.name, image, true, c.flags));
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_EQ(sprite->getTexture()->hasMipMaps(), c.mipMaps) << c.name;
    }
}
