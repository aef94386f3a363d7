// WidgetStyle.cpp: what the widget styles share: the size of a per-state sprite set.
#include "ui/WidgetStyle.h"

#include "ui/ISprite.h"

namespace
{
// A region can make a sprite's size fractional or, in error, negative or huge; none of
// these may reach an integer conversion unchecked.
uint32_t wholePixels(float size)
{
    if (!(size >= 1.0f))
        return 0;
    if (size >= 4294967040.0f)
        return 4294967040u;
    return static_cast<uint32_t>(size);
}
}

bool firstSpriteSize(ISprite* const (&sprites)[WS_COUNT], uint32_t& width, uint32_t& height)
{
    for (ISprite* sprite : sprites)
    {
        if (sprite)
        {
            width = wholePixels(sprite->getWidth());
            height = wholePixels(sprite->getHeight());
            return true;
        }
    }
    return false;
}
