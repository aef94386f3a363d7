// CreditLines.h: the about page's credits: the text cut into lines that fit the page,
// what each line's control code means, and where a line stands as the credits rise.
#pragma once
#include "app/TypedArray.h"

#include <cstdint>

class IFont;

// One line of the credits inside the text it came from (the text must outlive it).
struct CreditLine
{
    const char* start;
    uint32_t length;   // bytes of the line, without its newline
    float width;       // at the wrapping scale; the page does not use it
};

// Lines whose first byte is this are control lines: "\xA7#RRGGBB" sets the colour of the
// lines after it, "\xA7V" stands for the program's version. Any other line that starts
// with it is shown as it is, the byte included.
constexpr uint8_t creditControlByte = 0xA7;
// The colour of the credits until the first colour line.
constexpr uint32_t creditStartColour = 0xFF554433u;

enum class CreditLineKind
{
    Text,      // drawn as its own bytes
    Colour,    // not drawn, keeps its place in the scroll as a gap
    Version,   // drawn as the version text
};

// What the line of `length` bytes at `start` is. A colour line gives its colour,
// 0xFFRRGGBB, in `colour` (untouched otherwise); its six digits are read from a copy of
// their own, so whatever follows them in the text plays no part. Reads no byte at or past
// start + length.
CreditLineKind classifyCreditLine(const char* start, uint32_t length, uint32_t* colour);

// Appends the lines of text wrapped at maxWidth (pixels at scale) in font, one per line
// the text layout yields. False, with lines untouched, without a font or a text.
bool wrapCreditLines(const IFont* font, const char* text, float scale, float maxWidth,
                     TypedArray<CreditLine>& lines);

// Where line `index` stands `elapsedMs` after the page was entered: lines start at the
// bottom of the band and rise one pixel every 30 ms, lineHeight apart. A line shows only
// inside the band (from -lineHeight to bandBottom - lineHeight); near either edge it fades
// and shrinks. slide (0..1) fades the whole page.
struct CreditPlacement
{
    float y;
    bool inBand;
    uint8_t alpha;
    float zoom;   // times the credits' own scale
};

CreditPlacement placeCreditLine(int32_t index, uint32_t elapsedMs, float lineHeight, float bandBottom, float slide);

// Draws the credits as they stand `elapsedMs` after the page was entered, at `scale`,
// centred on centreX: every line in the band at its place (lines a line height apart),
// in the colour the colour lines before it set; a version line shows the program's version.
void drawCreditLines(IFont& font, const TypedArray<CreditLine>& lines, float scale, uint32_t elapsedMs, float centreX,
                     float bandBottom, float slide);
