// TextLineIterator.h: splits 8-bit text into lines at newlines and, given a width, between words.
#pragma once
#include <cstdint>

class IFont;

// A stack object that walks the text once and hands out one line per nextLine call.
// A line is a pointer into the text and a byte count to pass on as the maxChars of
// IFont::draw and IFont::measure: it covers every byte of the line, escape
// backslashes included, and may count the terminating NUL. In wrap mode a line that
// ends at a blank keeps the blank, and a word wider than the wrap width stands on a
// line of its own. Allocates nothing; font and text must outlive the iterator.
class TextLineIterator
{
public:
    // maxWidth above 0 wraps at that width (pixels at scale); maxChars of 0 or less
    // means no limit.
    TextLineIterator(const IFont* font, const char* text, float scale, float maxWidth, int32_t maxChars);

    // False (and the iterator finished) without a font or with a null or empty text.
    bool init(const IFont* font, const char* text, float scale, float maxWidth, int32_t maxChars);
    // True with the next line; false when there is none. width may be null.
    bool nextLine(const char** line, int32_t* length, float* width = nullptr);

    int32_t getLineCount() const { return lineCount; }
    bool isFinished() const { return finished; }

private:
    void report(const char** line, int32_t* length, float* width, const char* start,
                int32_t count, float lineW) const;

    const IFont* font = nullptr;
    const char* text = nullptr;
    float scale = 1.0f;
    float maxWidth = 0.0f;
    int32_t maxChars = 0;
    bool wrap = false;
    float spacingScaled = 0.0f;
    float spaceWidth = 0.0f;
    int32_t lineCount = 0;
    int32_t pos = 0;
    const char* lineStart = nullptr;
    const char* wordStart = nullptr;
    int32_t lineLength = 0;
    int32_t wordLength = 0;
    float lineWidth = 0.0f;
    bool finished = true;
    // A word carried to a new line ended at a newline: that line ends there too.
    bool carriedNewline = false;
};
