// DecimalText.h: numbers as short, fixed texts for the files the figure tools write.
#pragma once
#include <cstdio>
#include <string>

// The value rounded to `decimals` places, without trailing zeros or a bare point, and
// "-0" written as "0" ("4.14", "-90", "0"): the same bytes on every run and every machine.
inline std::string decimalText(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", decimals, value);
    std::string text = buffer;
    const size_t point = text.find('.');
    if (point != std::string::npos)
    {
        size_t end = text.find_last_not_of('0');
        if (end == point)
            --end;
        text.erase(end + 1);
    }
    if (text == "-0")
        text = "0";
    return text;
}
