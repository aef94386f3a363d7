// NineSliceBox.cpp: a box of any size drawn from one image cut into 3 x 3 tiles.
#include "ui/NineSliceBox.h"

#include "app/Rectf.h"
#include "ui/DrawFlags.h"
#include "ui/ISprite.h"

#include <cmath>

namespace
{
// Stretches one image over a box by drawing it as a grid of regions. The public call first turns
// the anchored position into a top-left corner, then finds the centre's rectangle from the border
// sizes and hands it to drawTiles, which sizes and draws the image once per cell. Placement is
// finished by then, so the mask strips the anchor bits; left in, they would shift each tile by its
// own size.
constexpr uint32_t tileFlagMask = DF_COLOR | DF_ALPHA;
}

NineSliceBox::NineSliceBox(ISprite* image, uint32_t col1, uint32_t col2, uint32_t col3, uint32_t row1, uint32_t row2,
                           uint32_t row3, bool centreSize, int32_t spare, int32_t spareCount)
    : image(image), col1(col1), col2(col2), col3(col3), row1(row1), row2(row2), row3(row3), centreSize(centreSize),
      spare(spare), spareCount(spareCount)
{
}

void NineSliceBox::draw(uint32_t blend, uint32_t flags, float x, float y, float w, float h, const ColorRGBA& tint)
{
    if (!image)
        return;
    if (flags & DF_RIGHT)
        x -= w;
    else if (flags & DF_CENTER_X)
        x -= w / 2.0f;
    if (flags & DF_BOTTOM)
        y -= h;
    else if (flags & DF_CENTER_Y)
        y -= h / 2.0f;
    // Truncated after anchoring, because halving an odd size leaves half a pixel: x 100 centred
    // with w 25 gives 87.5 and draws from 87.
    x = std::trunc(x);
    y = std::trunc(y);

    if (centreSize)
    {
        drawTiles(blend, flags, x, y, w, h, tint);
        return;
    }
    const float centreW = w - static_cast<float>(col1) - static_cast<float>(col3);
    const float centreH = h - static_cast<float>(row1) - static_cast<float>(row3);
    // A centre of exactly zero still takes the tiled path: borders of 10 and 10 just meet at w 20,
    // while w 19 gives -1 and falls back.
    if (centreW < 0.0f || centreH < 0.0f)
    {
        const Rectf centreTile(static_cast<float>(col1), static_cast<float>(row1), static_cast<float>(col2),
                               static_cast<float>(row2));
        image->setSize(w, h);
        image->drawColored(blend, flags & tileFlagMask, x, y, tint, &centreTile);
        return;
    }
    drawTiles(blend, flags, x + static_cast<float>(col1), y + static_cast<float>(row1), centreW, centreH, tint);
}

void NineSliceBox::drawTiles(uint32_t blend, uint32_t flags, float x, float y, float w, float h,
                             const ColorRGBA& tint)
{
    const float destW[3] = {static_cast<float>(col1), w, static_cast<float>(col3)};
    const float destH[3] = {static_cast<float>(row1), h, static_cast<float>(row3)};
    const float sourceW[3] = {static_cast<float>(col1), static_cast<float>(col2), static_cast<float>(col3)};
    const float sourceH[3] = {static_cast<float>(row1), static_cast<float>(row2), static_cast<float>(row3)};

    float drawY = y - destH[0];
    float sourceY = 0.0f;
    for (int row = 0; row < 3; ++row)
    {
        float drawX = x - destW[0];
        float sourceX = 0.0f;
        for (int column = 0; column < 3; ++column)
        {
            // The source cursor advances by image sizes and the destination by drawn sizes. With
            // columns 8, 16, 8 and w 100, source x runs 0, 8, 24 while the tiles start at x - 8, x
            // and x + 100.
            const Rectf tile(sourceX, sourceY, sourceW[column], sourceH[row]);
            image->setSize(destW[column], destH[row]);
            image->drawColored(blend, flags & tileFlagMask, drawX, drawY, tint, &tile);
            drawX += destW[column];
            sourceX += sourceW[column];
        }
        drawY += destH[row];
        sourceY += sourceH[row];
    }
}
