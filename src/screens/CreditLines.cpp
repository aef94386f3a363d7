// CreditLines.cpp: the about page's credits: wrapping, control codes and placement.
#include "screens/CreditLines.h"

#include "app/NumericHelpers.h"
#include "app/Version.h"
#include "scene/ColorString.h"
#include "ui/ColorRGBA.h"
#include "ui/DrawFlags.h"
#include "ui/IFont.h"
#include "ui/TextLineIterator.h"

#include <cstring>

namespace
{
constexpr uint32_t colourLineLength = 8;   // the control byte, '#' and six digits
constexpr float msPerPixel = 30.0f;
}

CreditLineKind classifyCreditLine(const char* start, uint32_t length, uint32_t* colour)
{
    // The cast is needed where char is signed: byte 0xA7 would read as -89 there and never equal
    // 167. The length test comes first, so start[1] is within the line below.
    if (!start || length < 2 || static_cast<uint8_t>(start[0]) != creditControlByte)
        return CreditLineKind::Text;
    if (start[1] == 'V')
        return CreditLineKind::Version;
    // A colour line cut short, such as one with five digits, falls through and is shown as text.
    // Bytes after the sixth digit are ignored.
    if (start[1] == '#' && length >= colourLineLength)
    {
        char digits[7];
        std::memcpy(digits, start + 2, 6);
        digits[6] = '\0';
        if (colour)
            *colour = 0xFF000000u | parseColorString(digits);
        return CreditLineKind::Colour;
    }
    return CreditLineKind::Text;
}

bool wrapCreditLines(const IFont* font, const char* text, float scale, float maxWidth,
                     TypedArray<CreditLine>& lines)
{
    if (!font || !text)
        return false;
    TextLineIterator iterator(font, text, scale, maxWidth, 0);
    const char* line = nullptr;
    int32_t length = 0;
    float width = 0.0f;
    while (iterator.nextLine(&line, &length, &width))
    {
        // A line the layout ends at its newline or at the text's end may count that byte.
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\0'))
            --length;
        // A blank line is stored with length 0 rather than dropped, because a line's index alone
        // decides its height in the scroll.
        lines.push(CreditLine{line, uint32_t(length > 0 ? length : 0), width});
    }
    return true;
}

CreditPlacement placeCreditLine(int32_t index, uint32_t elapsedMs, float lineHeight, float bandBottom, float slide)
{
    const float h = lineHeight;
    const float b = bandBottom;
    CreditPlacement placed;
    // With bandBottom 300, lineHeight 20 and index 2, after 3000 ms y is 300 - 100 + 40 = 240.
    placed.y = b - float(elapsedMs) / msPerPixel + float(index) * h;
    placed.inBand = placed.y >= -h && placed.y <= b - h;
    // For the same band the marks are 0, 40, 240 and 280, and for zoom 0, 20, 260 and 280: the
    // fade spans two line heights at each edge, the shrinking one.
    const float fade = smoothPulse(placed.y, 0.0f, 2.0f * h, b - 3.0f * h, b - h);
    placed.zoom = smoothPulse(placed.y, 0.0f, h, b - 2.0f * h, b - h);
    placed.alpha = truncatedByte(slide * fade * 255.0f);
    return placed;
}

void drawCreditLines(IFont& font, const TypedArray<CreditLine>& lines, float scale, uint32_t elapsedMs, float centreX,
                     float bandBottom, float slide)
{
    const float h = font.getScaledLineHeight(scale);
    uint32_t colour = creditStartColour;
    for (int32_t i = 0; i < lines.count(); ++i)
    {
        const CreditLine& line = *lines.at(i);
        // Runs before the band test on purpose: a colour line that has already risen out of the
        // band must still colour the lines after it.
        const CreditLineKind kind = classifyCreditLine(line.start, line.length, &colour);
        const CreditPlacement placed = placeCreditLine(i, elapsedMs, h, bandBottom, slide);
        if (!placed.inBand || line.length == 0 || kind == CreditLineKind::Colour)
            continue;
        ColorRGBA shown = ColorRGBA::fromARGB(colour);
        // Replaces the opaque alpha that every credit colour carries.
        shown.a = placed.alpha;
        // The version is a string of its own, drawn with length -1. Other lines point into the
        // whole text with no terminator at their end, so they must pass their length.
        if (kind == CreditLineKind::Version)
            font.draw(centreX, placed.y, gameVersion, DF_CENTER_X, scale * placed.zoom, shown, -1);
        else
            font.draw(centreX, placed.y, line.start, DF_CENTER_X, scale * placed.zoom, shown, int32_t(line.length));
    }
}
