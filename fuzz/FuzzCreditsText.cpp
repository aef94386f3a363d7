// FuzzCreditsText.cpp: a credits text as the about page takes it: read whole into a
// zero-terminated string, wrapped with font 3 at the page's scale and width, every line
// classified by its control code, placed in the scroll at a few moments and drawn.
#include "FuzzSupport.h"

#include "app/TypedArray.h"
#include "screens/CreditLines.h"
#include "ui/BitmapFont.h"
#include "ui/Drawer2D.h"

#include <irrlicht.h>

#include <memory>
#include <vector>

namespace
{
irr::IrrlichtDevice* device = nullptr;
std::unique_ptr<Drawer2D> drawer;
std::unique_ptr<BitmapFont> font;
constexpr float creditScale = 0.7f;
constexpr float wrapWidth = 320.0f - 16.0f;
constexpr float bandBottom = 480.0f - 3.0f;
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
    TypedArray<CreditLine> lines(100, true, 100);
    if (!wrapCreditLines(font.get(), text.data(), creditScale, wrapWidth, lines))
        return 0;
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    for (uint32_t elapsed : {0u, 30u * 40u, 30u * 4000u})
        drawCreditLines(*font, lines, creditScale, elapsed, 160.0f, bandBottom, 0.5f);
    driver->endScene();
    return 0;
}
