// NineSliceBox.h: a box of any size drawn from one image cut into 3 x 3 tiles.
#pragma once
#include "ui/ColorRGBA.h"

#include <cstdint>

class ISprite;

// The image's corners are drawn as they are, its edges stretched along the box and its
// centre tile over the middle. The columns and rows are in image pixels, from the
// image's top-left. The box does not own the image; the image keeps the size of the
// last tile drawn (the box sets a size for every tile it draws).
class NineSliceBox
{
public:
    // centreSize: the size given to draw is that of the centre, the borders lie around
    // it; else it is the whole box. The two trailing integers are kept for the caller;
    // drawing reads neither.
    NineSliceBox(ISprite* image, uint32_t col1, uint32_t col2, uint32_t col3, uint32_t row1, uint32_t row2,
                 uint32_t row3, bool centreSize, int32_t spare = 0, int32_t spareCount = 3);

    // Draws the box of size (w, h) placed at (x, y) by the anchor bits of flags (8 right,
    // else 4 centre x; 32 bottom, else 16 centre y). The tiles are drawn with only the
    // colour and alpha bits of flags. A whole-box size too small for the borders draws
    // the centre tile stretched over the box instead.
    void draw(uint32_t blend, uint32_t flags, float x, float y, float w, float h, const ColorRGBA& colour);

    // The image's width and height as the tiles add them up.
    uint32_t getTotalWidth() const { return col1 + col2 + col3; }
    uint32_t getTotalHeight() const { return row1 + row2 + row3; }

private:
    // All nine tiles around a centre at (x, y) of size (w, h).
    void drawTiles(uint32_t blend, uint32_t flags, float x, float y, float w, float h, const ColorRGBA& colour);

    ISprite* image;
    uint32_t col1, col2, col3;
    uint32_t row1, row2, row3;
    bool centreSize;
    int32_t spare;
    int32_t spareCount;
};
