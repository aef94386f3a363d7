// ColorRGBA.h: the colour of every 2-D draw call: four bytes r, g, b, a, white by default.
#pragma once
#include "app/NumericHelpers.h"

#include <cstdint>

// Stays in this byte form through the toolkit; only a sprite turns it into the
// engine's ARGB colour when it builds its vertices.
struct ColorRGBA
{
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    static ColorRGBA fromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
    {
        ColorRGBA colour;
        colour.set(r, g, b, a);
        return colour;
    }

    // Each channel is value x 255 truncated toward zero; callers pass 0..1.
    static ColorRGBA fromFloats(float r, float g, float b, float a)
    {
        ColorRGBA colour;
        colour.setFloats(r, g, b, a);
        return colour;
    }

    // 0xAARRGGBB, so 0x80000000 is black at half alpha.
    static ColorRGBA fromARGB(uint32_t argb)
    {
        ColorRGBA colour;
        colour.setARGB(argb);
        return colour;
    }

    void set(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
    {
        r = red;
        g = green;
        b = blue;
        a = alpha;
    }

    void setFloats(float red, float green, float blue, float alpha)
    {
        r = floatToByte(red);
        g = floatToByte(green);
        b = floatToByte(blue);
        a = floatToByte(alpha);
    }

    void setARGB(uint32_t argb)
    {
        a = static_cast<uint8_t>(argb >> 24);
        r = static_cast<uint8_t>(argb >> 16);
        g = static_cast<uint8_t>(argb >> 8);
        b = static_cast<uint8_t>(argb);
    }

    bool operator==(const ColorRGBA& other) const
    {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }
    bool operator!=(const ColorRGBA& other) const { return !(*this == other); }

private:
    // Values outside 0..1 are the caller's fault, but must not be undefined behaviour.
    static uint8_t floatToByte(float value) { return truncatedByte(value * 255.0f); }
};
