// FuzzBitmapFont.cpp: a ".fnt" description, loaded with its pages from data/ and then
// measured and drawn with a line of text made of the glyph ids it declares.
#include "FuzzSupport.h"

#include "ui/BitmapFont.h"
#include "ui/ColorRGBA.h"
#include "ui/Drawer2D.h"

#include <irrlicht.h>

#include <memory>

namespace
{
irr::IrrlichtDevice* device = nullptr;
std::unique_ptr<Drawer2D> drawer;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device = fuzzsupport::startWithNullDevice();
    drawer = std::make_unique<Drawer2D>(device);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // In data/, so the second look-up of a page (beside the .fnt) finds the game's pages.
    fuzzsupport::writeInput("data/fuzz.fnt", data, size);
    BitmapFont font(drawer.get(), "data/fuzz.fnt");
    if (!font.load())
        return 0;

    // Every byte value, escapes included, then a few wrapped lines.
    char text[258];
    for (int i = 0; i < 256; ++i)
        text[i] = char(i + 1);
    text[255] = 'A';
    text[256] = 'V';
    text[257] = 0;
    font.measure(text, 1.0f, -1);
    font.measure(text, 0.7f, 5);
    float width = 0, height = 0;
    font.measureWrapped(width, height, text, 1.0f, 120.0f, -1);
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    font.draw(10.7f, 20.0f, text, 4 | 16, 1.0f, ColorRGBA(), -1);
    font.draw(10.7f, 20.0f, text, 8 | 32, 1.5f, ColorRGBA(), 40);
    font.drawWrapped(0.0f, 0.0f, text, 4, 0.7f, 304.0f, ColorRGBA(), -1);
    driver->endScene();
    return 0;
}
