// TexturePadding.cpp: pads images to power-of-two sides and bleeds colour into transparent texels.
#include "ui/TexturePadding.h"

#include <IImage.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace irr;

// Prepares images for textures with power-of-two sides. makePaddedImage checks the region, rounds
// its sides up and copies it into the top-left of a larger image, or hands back the source when
// nothing needs changing. bleedTransparentTexels then works in place on such a block: bleedBlock
// gives colour to transparent texels beside visible ones, and repeatEdges copies the block's
// border into the padding. That order matters, since the padding must receive the colours already
// filled in.
uint32_t nextPowerOfTwo(uint32_t n)
{
    // 0 wraps to 0xFFFFFFFF, smears to itself and wraps back to 0.
    n -= 1;
    // Copies the highest set bit into every lower one, so adding 1 carries to the next power of
    // two: 5 becomes 4 (100), then 7 (111), then 8. Subtracting 1 first keeps 8 at 8. Above
    // 0x80000000 the result wraps to 0.
    n |= n >> 16;
    n |= n >> 8;
    n |= n >> 4;
    n |= n >> 2;
    n |= n >> 1;
    return n + 1;
}

bool regionFitsImage(const Rect16& region, uint32_t imageWidth, uint32_t imageHeight)
{
    if (region.x < 0 || region.y < 0 || region.w < 1 || region.h < 1)
        return false;
    // The casts follow the sign test, and two int16_t values sum to at most 65534, so neither side
    // can wrap.
    return static_cast<uint32_t>(region.x) + static_cast<uint32_t>(region.w) <= imageWidth &&
           static_cast<uint32_t>(region.y) + static_cast<uint32_t>(region.h) <= imageHeight;
}

namespace
{
// Copies region of source to the top-left of an A8R8G8B8 target: row by row from the two
// formats the image loaders give (A8R8G8B8 and R8G8B8), texel by texel through getPixel
// from the rest, for which the engine's blitter has no path into A8R8G8B8 (R5G6B5).
void copyRegion(video::IImage& source, const Rect16& region, video::IImage& target)
{
    const uint32_t w = static_cast<uint32_t>(region.w);
    const uint32_t h = static_cast<uint32_t>(region.h);
    const video::ECOLOR_FORMAT format = source.getColorFormat();
    if (format != video::ECF_A8R8G8B8 && format != video::ECF_R8G8B8)
    {
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                target.setPixel(x, y, source.getPixel(region.x + x, region.y + y));
        return;
    }
    const u8* from = static_cast<const u8*>(source.lock());
    u8* to = static_cast<u8*>(target.lock());
    const u32 bytesPerTexel = source.getBytesPerPixel();
    for (uint32_t y = 0; y < h; ++y)
    {
        const u8* row = from + (region.y + y) * source.getPitch() + region.x * bytesPerTexel;
        u32* out = reinterpret_cast<u32*>(to + y * target.getPitch());
        if (format == video::ECF_A8R8G8B8)
            std::memcpy(out, row, w * 4);
        else
            for (uint32_t x = 0; x < w; ++x, row += 3)
                out[x] = video::SColor(255, row[0], row[1], row[2]).color;
    }
    source.unlock();
    target.unlock();
}
}

video::IImage* makePaddedImage(video::IVideoDriver* driver, video::IImage* source, const Rect16& region)
{
    if (!driver || !source)
        return nullptr;
    const core::dimension2d<u32> size = source->getDimension();
    if (!regionFitsImage(region, size.Width, size.Height))
        return nullptr;

    const uint32_t w = static_cast<uint32_t>(region.w);
    const uint32_t h = static_cast<uint32_t>(region.h);
    const uint32_t potW = nextPowerOfTwo(w);
    const uint32_t potH = nextPowerOfTwo(h);
    if (size.Width == potW && size.Height == potH && w == potW && h == potH &&
        region.x == 0 && region.y == 0)
        return source;

    video::IImage* padded = driver->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(potW, potH));
    if (!padded)
        return nullptr;
    copyRegion(*source, region, *padded);
    // createImage leaves the texels uninitialised: the padding right of and below the
    // region becomes transparent black (the region itself was just written).
    u8* texels = static_cast<u8*>(padded->lock());
    const u32 pitch = padded->getPitch();
    for (uint32_t y = 0; y < h; ++y)
        std::memset(texels + y * pitch + w * 4, 0, (potW - w) * 4);
    std::memset(texels + h * pitch, 0, (potH - h) * pitch);
    padded->unlock();
    return padded;
}

namespace
{
// Masks select a channel in place and shifts bring it down to bit 0. Alpha has no shift because it
// is merely compared with 0 or kept where it is.
struct ChannelLayout
{
    u32 redShift, greenShift, blueShift;
    u32 redMask, greenMask, blueMask, alphaMask;
};

template <typename Texel>
void bleedBlock(Texel* texels, int32_t stride, int32_t width, int32_t height, const ChannelLayout& c)
{
    // A texel takes colour only from opaque texels of its 3 x 3 neighbourhood, and a
    // filled texel stays transparent, so which texels can take any is known before the
    // pass: near marks the texels of a row with an opaque texel at most one column away.
    // Most transparent texels of a picture lie far from its shapes and are passed over.
    std::vector<uint8_t> near(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y)
    {
        const Texel* row = texels + y * stride;
        uint8_t* marks = &near[static_cast<size_t>(y) * static_cast<size_t>(width)];
        for (int32_t x = 0; x < width; ++x)
        {
            if ((row[x] & c.alphaMask) == 0)
                continue;
            marks[std::max(x - 1, 0)] = 1;
            marks[x] = 1;
            marks[std::min(x + 1, width - 1)] = 1;
        }
    }
    for (int32_t y = 0; y < height; ++y)
    {
        const uint8_t* marks = &near[static_cast<size_t>(y) * static_cast<size_t>(width)];
        const uint8_t* marksAbove = y > 0 ? marks - width : marks;
        const uint8_t* marksBelow = y + 1 < height ? marks + width : marks;
        for (int32_t x = 0; x < width; ++x)
        {
            Texel& texel = texels[y * stride + x];
            if ((texel & c.alphaMask) != 0 || !(marksAbove[x] | marks[x] | marksBelow[x]))
                continue;
            u32 red = 0, green = 0, blue = 0, count = 0;
            const int32_t y0 = std::max(y - 1, 0), y1 = std::min(y + 1, height - 1);
            const int32_t x0 = std::max(x - 1, 0), x1 = std::min(x + 1, width - 1);
            for (int32_t ny = y0; ny <= y1; ++ny)
            {
                for (int32_t nx = x0; nx <= x1; ++nx)
                {
                    // Texels filled earlier in this pass still have alpha 0 and stay out.
                    const u32 neighbour = texels[ny * stride + nx];
                    if ((neighbour & c.alphaMask) == 0)
                        continue;
                    red += (neighbour & c.redMask) >> c.redShift;
                    green += (neighbour & c.greenMask) >> c.greenShift;
                    blue += (neighbour & c.blueMask) >> c.blueShift;
                    ++count;
                }
            }
            if (count == 0)
                continue;
            texel = static_cast<Texel>((texel & c.alphaMask) |
                                       (((red / count) << c.redShift) & c.redMask) |
                                       (((green / count) << c.greenShift) & c.greenMask) |
                                       (((blue / count) << c.blueShift) & c.blueMask));
        }
    }
}

// One column and one row of the padding repeat the block's edge, so bilinear
// filtering right at the border samples the shape's own colour.
template <typename Texel>
void repeatEdges(Texel* texels, int32_t stride, int32_t imageHeight, int32_t width, int32_t height)
{
    // stride is also the image width. Without this test a full-width block would write its extra
    // column over the start of the next row.
    const bool padRight = width < stride;
    const bool padBelow = height < imageHeight;
    if (padRight)
        for (int32_t y = 0; y < height; ++y)
            texels[y * stride + width] = texels[y * stride + width - 1];
    if (padBelow)
        for (int32_t x = 0; x < width; ++x)
            texels[height * stride + x] = texels[(height - 1) * stride + x];
    if (padRight && padBelow)
        texels[height * stride + width] = texels[(height - 1) * stride + width - 1];
}
}

void bleedTransparentTexels(video::IImage* image, int32_t width, int32_t height)
{
    if (!image)
        return;
    const core::dimension2d<u32> size = image->getDimension();
    const int32_t imageWidth = static_cast<int32_t>(size.Width);
    const int32_t imageHeight = static_cast<int32_t>(size.Height);
    if (imageWidth < 2 || imageHeight < 2 || width < 2 || height < 2)
        return;
    if (width > imageWidth || height > imageHeight)   // the block must lie inside the image
        return;
    if (image->getAlphaMask() == 0)
        return;
    const video::ECOLOR_FORMAT format = image->getColorFormat();
    if (format != video::ECF_A8R8G8B8 && format != video::ECF_A1R5G5B5)
        return;

    ChannelLayout layout;
    layout.redShift = format == video::ECF_A1R5G5B5 ? 10 : 16;
    layout.greenShift = format == video::ECF_A1R5G5B5 ? 5 : 8;
    layout.blueShift = 0;
    layout.redMask = image->getRedMask();
    layout.greenMask = image->getGreenMask();
    layout.blueMask = image->getBlueMask();
    layout.alphaMask = image->getAlphaMask();

    // Both helpers step by the image width, so the rows must lie back to back in the locked
    // memory.
    void* pixels = image->lock();
    if (!pixels)
        return;
    if (format == video::ECF_A8R8G8B8)
    {
        u32* texels = static_cast<u32*>(pixels);
        bleedBlock(texels, imageWidth, width, height, layout);
        repeatEdges(texels, imageWidth, imageHeight, width, height);
    }
    else
    {
        u16* texels = static_cast<u16*>(pixels);
        bleedBlock(texels, imageWidth, width, height, layout);
        repeatEdges(texels, imageWidth, imageHeight, width, height);
    }
    image->unlock();
}
