// FuzzCreditsText.cpp: a credits text as the about page takes it: read whole into a
// zero-terminated string, wrapped with font 3 at the page's scale and width, colour lines
// parsed, every line measured and drawn.
#include "FuzzSupport.h"

#include "app/Version.h"
#include "scene/ColorString.h"
#include "ui/BitmapFont.h"
#include "ui/ColorRGBA.h"
#include "ui/Drawer2D.h"
#include "ui/TextLineIterator.h"

#include <irrlicht.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
irr::IrrlichtDevice* device = nullptr;
std::unique_ptr<Drawer2D> drawer;
std::unique_ptr<BitmapFont> font;
constexpr float creditScale = 0.7f;
constexpr float wrapWidth = 320.0f - 16.0f;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device = fuzzsupport::startWithNullDevice();
    drawer = std::make_unique<Drawer2D>(device);
    font = std::make_unique<BitmapFont>(drawer.get(), "data/font_blocextcond30.fnt");
    if (!font->load())
        fuzzsupport::fail("font 3 does not load");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> text(data, data + size);
    text.push_back(0);
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    TextLineIterator lines(font.get(), text.data(), creditScale, wrapWidth, 0);
    const char* line = nullptr;
    int32_t length = 0;
    ColorRGBA colour = ColorRGBA::fromARGB(0xFF554433u);
    while (lines.nextLine(&line, &length))
    {
        const bool control = length >= 2 && static_cast<unsigned char>(line[0]) == 0xA7;
        if (control && line[1] == '#' && length >= 8)
        {
            char digits[7] = {};
            std::memcpy(digits, line + 2, 6);
            colour = ColorRGBA::fromARGB(parseColorString(digits));
            continue;
        }
        const char* shown = control && line[1] == 'V' ? gameVersion : line;
        const int32_t shownLength = shown == line ? length : -1;
        font->measure(shown, creditScale, shownLength);
        font->draw(160.0f, 100.0f, shown, 4, creditScale * 0.9f, colour, shownLength);
    }
    driver->endScene();
    return 0;
}
