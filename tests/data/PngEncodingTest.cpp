// PngEncodingTest.cpp: the data tool's PNG form reaches the game's image loader with the
// very texels it was given, in both channel layouts and for pictures re-encoded from the
// engine's own encoder.
#include "PngEncoding.h"
#include "support/EngineDevices.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <string>
#include <vector>

using namespace irr;

namespace
{
// The picture as the game loads it; the caller drops it.
video::IImage* loadPng(IrrlichtDevice* device, std::string& png)
{
    io::IReadFile* file = device->getFileSystem()->createMemoryReadFile(&png[0], s32(png.size()), "picture.png");
    video::IImage* image = device->getVideoDriver()->createImageFromFile(file);
    file->drop();
    return image;
}

// Texels that no filter or channel mix-up could leave as they are.
std::vector<unsigned char> ramp(u32 width, u32 height, u32 channels)
{
    std::vector<unsigned char> texels(size_t(width) * height * channels);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = static_cast<unsigned char>((i * 37 + i / 7) & 255);
    return texels;
}

video::SColor texelAt(const std::vector<unsigned char>& texels, u32 width, u32 channels, u32 x, u32 y)
{
    const unsigned char* t = &texels[(size_t(y) * width + x) * channels];
    return video::SColor(channels == 4 ? t[3] : 255, t[0], t[1], t[2]);
}
}

TEST(PngEncoding, TheGameLoadsTheTexelsItWasGiven)
{
    testsupport::EngineDevice engine(testsupport::createNullDevice());
    struct Case { const char* name; u32 width, height; bool alpha; };
    const Case cases[] = {
        {"RGB of odd width", 13, 5, false},
        {"RGBA", 8, 9, true},
        {"one texel", 1, 1, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const u32 channels = c.alpha ? 4 : 3;
        const std::vector<unsigned char> texels = ramp(c.width, c.height, channels);
        std::string png;
        ASSERT_TRUE(encodePng(texels.data(), c.width, c.height, c.alpha, png));
        video::IImage* image = loadPng(engine.get(), png);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getDimension(), core::dimension2du(c.width, c.height));
        for (u32 y = 0; y < c.height; ++y)
            for (u32 x = 0; x < c.width; ++x)
                ASSERT_EQ(image->getPixel(x, y).color, texelAt(texels, c.width, channels, x, y).color) << x << "," << y;
        image->drop();
    }
}

TEST(PngEncoding, ReencodingKeepsEveryTexel)
{
    testsupport::EngineDevice engine(testsupport::createNullDevice());
    video::IVideoDriver* driver = engine.driver();
    video::IImage* painted = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(21, 11));
    for (u32 y = 0; y < 11; ++y)
        for (u32 x = 0; x < 21; ++x)
            painted->setPixel(x, y, video::SColor(12 * x, 23 * y, 7 * x + 5 * y, 255 - 11 * x));
    // The engine's own encoder filters its rows: a form the re-encoding must read right.
    std::vector<char> buffer(64 * 1024);
    io::IWriteFile* out = engine.get()->getFileSystem()->createMemoryWriteFile(buffer.data(), s32(buffer.size()), "painted.png");
    ASSERT_TRUE(driver->writeImageToFile(painted, out));
    std::string png(buffer.data(), size_t(out->getPos()));
    out->drop();

    ASSERT_TRUE(reencodePng(png));
    video::IImage* loaded = loadPng(engine.get(), png);
    ASSERT_NE(loaded, nullptr);
    for (u32 y = 0; y < 11; ++y)
        for (u32 x = 0; x < 21; ++x)
            ASSERT_EQ(loaded->getPixel(x, y).color, painted->getPixel(x, y).color) << x << "," << y;
    loaded->drop();
    painted->drop();

    std::string notAPicture = "not a picture";
    EXPECT_FALSE(reencodePng(notAPicture));
    EXPECT_EQ(notAPicture, "not a picture");
}
