// TextLineIterator.cpp: splits 8-bit text into lines at newlines and, given a width, between words.
#include "ui/TextLineIterator.h"

#include "ui/IFont.h"

#include <cstdint>

namespace
{
constexpr int32_t noLimit = 0x7fffffff;
}

TextLineIterator::TextLineIterator(const IFont* font, const char* text, float scale, float maxWidth,
                                   int32_t maxChars)
{
    init(font, text, scale, maxWidth, maxChars);
}

bool TextLineIterator::init(const IFont* newFont, const char* newText, float newScale, float newMaxWidth,
                            int32_t newMaxChars)
{
    if (!newFont || !newText || newText[0] == 0)
    {
        font = nullptr;
        text = nullptr;
        maxChars = 0;
        lineCount = 0;
        finished = true;
        return false;
    }
    font = newFont;
    text = newText;
    scale = newScale;
    maxWidth = newMaxWidth;
    maxChars = newMaxChars > 0 ? newMaxChars : noLimit;
    wrap = maxWidth > 0.0f;
    spacingScaled = font->getSpacing() * scale;
    if (font->hasChar(32))
        spaceWidth = font->measure(" ", 1.0f, -1);
    else
        spaceWidth = static_cast<float>(font->getLineHeight() / 3);
    spaceWidth *= scale;
    lineCount = 1;
    pos = 0;
    lineStart = wordStart = text;
    lineLength = wordLength = 0;
    lineWidth = 0.0f;
    finished = false;
    carriedNewline = false;
    return true;
}

void TextLineIterator::report(const char** line, int32_t* length, float* width, const char* start,
                              int32_t count, float lineW) const
{
    if (line)
        *line = start;
    if (length)
        *length = count;
    if (width)
        *width = lineW;
}

bool TextLineIterator::nextLine(const char** line, int32_t* length, float* width)
{
    if (finished)
    {
        report(line, length, width, text ? text + pos : nullptr, 0, 0.0f);
        return false;
    }
    if (carriedNewline)
    {
        // The carried word's line holds the word and the newline; report it without
        // the newline, as a newline-ended line, and go on after it.
        carriedNewline = false;
        const int32_t count = lineLength - 1;
        report(line, length, width, lineStart, count, font->measure(lineStart, scale, count));
        ++lineCount;
        lineStart = text + pos;
        lineLength = 0;
        lineWidth = 0.0f;
        return true;
    }

    const bool escapes = font->escapesEnabled();
    bool escapePending = false;
    bool complete = false;
    for (;;)
    {
        // The byte at the limit is looked at like the NUL: it is counted for the
        // moment but never consumed, and it never acts as a newline or an escape
        // (a newline there would end a line on every call without moving on).
        const bool atLimit = pos >= maxChars;
        uint8_t c = atLimit ? 0 : static_cast<uint8_t>(text[pos]);
        if (escapes)
        {
            if (escapePending)
            {
                c = unescapeChar(c);
                escapePending = false;
            }
            else if (c == '\\')
            {
                escapePending = true;
                ++lineLength;
                if (wrap)
                    ++wordLength;
                ++pos;
                continue;
            }
        }
        // Lines ended here must not count the NUL or the byte at the limit, which
        // the next call reads again.
        const bool consumed = c != 0;

        if (wrap && (c == ' ' || c == '\n' || c == 0))
        {
            bool breakBefore = false;
            bool endAfter = false;
            float carried = 0.0f;
            if (wordLength > 0)
            {
                const float wordWidth = font->measure(wordStart, scale, wordLength);
                if (lineWidth + wordWidth <= maxWidth)
                    lineWidth += wordWidth + spacingScaled;
                else if (lineWidth > 0.0f)
                {
                    breakBefore = true;
                    carried = wordWidth + spacingScaled;
                }
                else
                    endAfter = true;   // the word alone is too wide: it gets the line
            }
            if (!breakBefore && lineWidth + spaceWidth >= maxWidth && consumed)
                endAfter = true;       // the line is full

            if (breakBefore)
            {
                report(line, length, width, lineStart, lineLength - wordLength, lineWidth);
                lineStart = wordStart;
                lineLength = wordLength + (consumed ? 1 : 0);
                lineWidth = carried + 1.0f;
                ++lineCount;
                complete = true;
                if (c == '\n' && consumed)
                    carriedNewline = true;
            }
            else if (endAfter)
            {
                if (consumed)
                {
                    report(line, length, width, lineStart, lineLength + 1, lineWidth);
                    lineStart = text + pos + 1;
                    ++lineCount;
                }
                else
                {
                    // The text ends here: this is its last line, and nothing may be
                    // read after the NUL or beyond the limit.
                    report(line, length, width, lineStart, lineLength, lineWidth);
                    lineStart = text + pos;
                    finished = true;
                }
                lineLength = 0;
                lineWidth = 0.0f;
                complete = true;
            }
            else if (c == ' ')
                lineWidth += spaceWidth + spacingScaled;
            if (c != 0)
                wordStart = text + pos + 1;
            wordLength = 0;
        }
        else if (wrap)
            ++wordLength;

        if (!complete && c == '\n')
        {
            report(line, length, width, lineStart, lineLength, font->measure(lineStart, scale, lineLength));
            ++lineCount;
            lineStart = text + pos + 1;
            lineWidth = 0.0f;
            lineLength = 0;
            complete = true;
        }
        if (!complete)
            ++lineLength;
        if (consumed)
            ++pos;
        if (complete || c == 0)
            break;
    }

    if (!complete && !finished && (pos >= maxChars || text[pos] == 0))
    {
        finished = true;
        if (lineLength > 0)
        {
            if (pos >= maxChars)
                --lineLength;   // the byte at the limit was counted but is not part of the text
            report(line, length, width, lineStart, lineLength, font->measure(lineStart, scale, lineLength));
            complete = true;
        }
    }
    if (!complete)
        report(line, length, width, text + pos, 0, 0.0f);
    return complete;
}
