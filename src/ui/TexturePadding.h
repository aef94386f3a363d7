// TexturePadding.h: pads images to power-of-two sides and bleeds colour into transparent texels.
#pragma once
#include <cstdint>

namespace irr { namespace video { class IImage; class IVideoDriver; } }

// A region of an image in pixels.
struct Rect16
{
    int16_t x = 0;
    int16_t y = 0;
    int16_t w = 0;
    int16_t h = 0;

    Rect16() = default;
    Rect16(int16_t x, int16_t y, int16_t w, int16_t h) : x(x), y(y), w(w), h(h) {}
};

// The smallest power of two not below n; 0 gives 0, 1 gives 1.
uint32_t nextPowerOfTwo(uint32_t n);

// Whether region lies inside an image of that size and is at least 1 x 1.
bool regionFitsImage(const Rect16& region, uint32_t imageWidth, uint32_t imageHeight);

// The image a texture of region is made from: the source itself when it already has
// power-of-two sides equal to the region's and the region starts at (0, 0); otherwise
// a new ECF_A8R8G8B8 image of the next power-of-two size, transparent black, with the
// region copied to its top-left (the caller drops it). Null when the region does not
// fit the source or the driver makes no image.
irr::video::IImage* makePaddedImage(irr::video::IVideoDriver* driver, irr::video::IImage* source,
                                    const Rect16& region);

// Gives fully transparent texels of the width x height block at the image's top-left
// the average colour of their opaque neighbours, so that filtering at a shape's edge
// does not pull in black; then repeats the block's last column and row once into the
// padding. Only ECF_A8R8G8B8 and ECF_A1R5G5B5 images change.
void bleedTransparentTexels(irr::video::IImage* image, int32_t width, int32_t height);
