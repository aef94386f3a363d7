// HudText.cpp: the colour and number drawing that the play renderer and the HUD share.
#include "gameplay/HudText.h"

#include "ui/IFont.h"

#include <cstdio>

ColorRGBA withAlpha(uint32_t argb, int32_t alpha)
{
    ColorRGBA colour = ColorRGBA::fromARGB(argb);
    colour.a = uint8_t(alpha);
    return colour;
}

void drawNumber(IFont* font, float x, float y, int32_t value, uint32_t align, float scale, const ColorRGBA& colour)
{
    if (!font)
        return;
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    font->draw(x, y, text, align, scale, colour, -1);
}
