// NumericHelpers.h: clamps and the small curve functions the screens shape their fades with.
#pragma once
#include <cstdint>

// lo when v < lo, else hi when v > hi, else v: with crossed bounds the lower wins.
template <typename T>
T clampValue(T v, T lo, T hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

inline float clampFloat(float v, float lo, float hi)
{
    return clampValue(v, lo, hi);
}

// 0 below the edge, 1 from the edge on.
inline float stepFunction(float x, float edge)
{
    return x < edge ? 0.0f : 1.0f;
}

// Clamped inverse interpolation: 0 at edge0, 1 at edge1 (falling when edge1 < edge0).
// Equal edges give a step instead of a division by zero.
inline float linearStep(float x, float edge0, float edge1)
{
    const float span = edge1 - edge0;
    if (span == 0.0f)
        return stepFunction(x, edge0);
    return clampFloat((x - edge0) / span, 0.0f, 1.0f);
}

// 0 below edge0, 1 from edge1 on, 3t^2 - 2t^3 between.
inline float smoothStep(float x, float edge0, float edge1)
{
    if (x < edge0)
        return 0.0f;
    if (x >= edge1)
        return 1.0f;
    const float t = (x - edge0) / (edge1 - edge0);
    return t * t * (3.0f - 2.0f * t);
}

// A bump that rises smoothly over a0..a1 and falls over b0..b1.
inline float smoothPulse(float x, float a0, float a1, float b0, float b1)
{
    return smoothStep(x, a0, a1) - smoothStep(x, b0, b1);
}

// Maps 0.5..1 onto 0..1; below 0.5 is 0, above 1 is 1.
inline float remapUpperHalf(float x)
{
    if (x < 0.5f)
        return 0.0f;
    if (x > 1.0f)
        return 1.0f;
    return (x - 0.5f) * 2.0f;
}

// A colour byte from a value in 0..255 as a plain integer store makes it: truncated toward
// zero, low 8 bits kept. A value no int holds (NaN too) gives 0, not undefined behaviour.
inline uint8_t truncatedByte(float value)
{
    if (!(value > -2147483648.0f && value < 2147483648.0f))
        return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(value));
}
