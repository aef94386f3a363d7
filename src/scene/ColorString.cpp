// ColorString.cpp: hex colour texts to ARGB values.
#include "scene/ColorString.h"

#include <cstring>

// Turns hex colour texts of 3, 4, 6 or 8 digits into ARGB values, first digit highest; a character
// that is no hex digit counts as 0.
uint32_t hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return uint32_t(c - '0');
    if (c >= 'a' && c <= 'f')
        return uint32_t(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return uint32_t(c - 'A' + 10);
    return 0;
}

uint32_t parseColorString(const char* text)
{
    // Null or empty text gives opaque red, a wrong digit count opaque yellow; a lone "#" is
    // yellow.
    if (!text || !*text)
        return 0xFFFF0000u;
    while (*text == '#')
        ++text;

    uint32_t digits[8];
    const size_t length = std::strlen(text);
    if (length != 3 && length != 4 && length != 6 && length != 8)
        return 0xFFFFFF00u;
    for (size_t i = 0; i < length; ++i)
        digits[i] = hexDigitValue(text[i]);

    uint32_t value = 0;
    if (length <= 4)
    {
        // Short forms double every digit: "f80" is "ff8800".
        for (size_t i = 0; i < length; ++i)
            value = (value << 8) | (digits[i] * 0x11);
    }
    else
    {
        for (size_t i = 0; i < length; ++i)
            value = (value << 4) | digits[i];
    }
    // Three or six digits carry no alpha and become opaque: "f80" gives FFFF8800, "8f80" gives
    // 88FF8800.
    return (length == 3 || length == 6) ? (value | 0xFF000000u) : value;
}
