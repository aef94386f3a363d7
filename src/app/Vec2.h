// Vec2.h: the 2-D float vector of the game's own code.
#pragma once
#include <cmath>

// Holds a pair of floats, zero by default, with the arithmetic that TouchTracker needs for its
// midpoints and distances. Division does not test its divisor, so callers rule out 0, as
// TouchTracker::centroid does.
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    Vec2() = default;
    Vec2(float x, float y) : x(x), y(y) {}

    Vec2& operator+=(const Vec2& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vec2 operator+(const Vec2& other) const { return Vec2(x + other.x, y + other.y); }
    Vec2 operator-(const Vec2& other) const { return Vec2(x - other.x, y - other.y); }
    Vec2 operator/(float divisor) const { return Vec2(x / divisor, y / divisor); }
    float getLengthSQ() const { return x * x + y * y; }
    float getLength() const { return std::sqrt(getLengthSQ()); }
};
