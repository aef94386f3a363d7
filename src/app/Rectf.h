// Rectf.h: a float rectangle given by origin and size (not by two corners).
#pragma once

struct Rectf
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    Rectf() = default;
    Rectf(float x, float y, float w, float h) : x(x), y(y), w(w), h(h) {}

    // The right and bottom edges are rounded to f32 first; NaN is never inside.
    bool contains(float px, float py) const
    {
        const float right = x + w;
        const float bottom = y + h;
        return x <= px && px < right && y <= py && py < bottom;
    }
};
