// DisplayedNumbers.h: how the interface turns scores and points into the whole numbers it
// shows: value + 0.5 truncated toward zero, held inside what an int32 can print.
#pragma once
#include <climits>
#include <cstdint>

// A score as the player reads it; out of range (NaN included) gives the nearest end, NaN 0.
inline int32_t displayedScore(double value)
{
    const double rounded = value + 0.5;
    if (rounded != rounded)
        return 0;
    if (!(rounded > double(INT_MIN) && rounded < double(INT_MAX)))
        return rounded > 0.0 ? INT_MAX : INT_MIN;
    return int32_t(rounded);
}
