// IFont.cpp: word-wrapped measuring and drawing, shared by every font, on the line iterator.
#include "ui/IFont.h"

#include "ui/DrawFlags.h"
#include "ui/TextLineIterator.h"

// Measures and draws wrapped text by running a TextLineIterator over the same text, scale, width
// and character limit, so both agree on the line breaks. drawWrapped measures first only for a
// centred or bottom anchor, then passes each line to the font's own draw.
uint8_t unescapeChar(uint8_t c)
{
    switch (c)
    {
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    default: return c;
    }
}

int32_t IFont::measureWrapped(float& width, float& height, const char* text, float scale,
                              float maxWidth, int32_t maxChars) const
{
    TextLineIterator lines(this, text, scale, maxWidth, maxChars);
    if (lines.isFinished())
        return 0;
    float widest = 0.0f;
    const char* line = nullptr;
    int32_t length = 0;
    float lineWidth = 0.0f;
    while (lines.nextLine(&line, &length, &lineWidth))
        if (lineWidth > widest)
            widest = lineWidth;
    width = widest;
    height = lines.getLineCount() * getScaledLineHeight(scale);
    return lines.getLineCount();
}

int32_t IFont::drawWrapped(float x, float y, const char* text, uint32_t align, float scale,
                           float maxWidth, const ColorRGBA& colour, int32_t maxChars)
{
    if (align & (DF_CENTER_Y | DF_BOTTOM))
    {
        float width = 0.0f, height = 0.0f;
        measureWrapped(width, height, text, scale, maxWidth, maxChars);
        // Centring wins when both bits are set: a block 40 high at y 100 starts at 80, against 60
        // for bottom alone.
        y -= (align & DF_CENTER_Y) ? height * 0.5f : height;
        // The block is already placed, so draw must not shift each line vertically again.
        align &= ~static_cast<uint32_t>(DF_CENTER_Y | DF_BOTTOM);
    }
    TextLineIterator lines(this, text, scale, maxWidth, maxChars);
    if (lines.isFinished())
        return 0;
    const char* line = nullptr;
    int32_t length = 0;
    while (lines.nextLine(&line, &length))
    {
        draw(x, y, line, align, scale, colour, length);
        y += getScaledLineHeight(scale);
    }
    return lines.getLineCount();
}
