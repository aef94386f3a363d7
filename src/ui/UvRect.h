// UvRect.h: where an image lies inside its padded texture, as two texture coordinates.
#pragma once
#include "app/Vec2.h"

struct UvRect
{
    Vec2 topLeft;        // (uLeft, vTop)
    Vec2 bottomRight;    // (uRight, vBottom)

    UvRect() : topLeft(0.0f, 0.0f), bottomRight(1.0f, 1.0f) {}
    UvRect(float uLeft, float vTop, float uRight, float vBottom)
        : topLeft(uLeft, vTop), bottomRight(uRight, vBottom) {}
};
