// IFont.h: the font interface: measures and draws lines and word-wrapped 8-bit text.
#pragma once
#include "ui/ColorRGBA.h"

#include <cstdint>

// Text is NUL-terminated 8-bit characters; every byte is a glyph id. maxChars limits
// the bytes read (escape backslashes included); below 0 means no limit. With escapes
// on (options bit 0, on for every font) a backslash is neither drawn nor measured and
// the byte after it goes through unescapeChar.
class IFont
{
public:
    virtual ~IFont() {}

    virtual bool load() = 0;
    virtual bool loadFile() = 0;
    // Extra pixels added to every glyph's advance.
    virtual void setSpacing(int32_t spacing) = 0;
    virtual int32_t getSpacing() const = 0;
    virtual float getScaledLineHeight(float scale) const = 0;
    virtual int32_t getLineHeight() const = 0;
    virtual bool hasChar(uint32_t code) const = 0;
    // Advance width of one line at scale, without the trailing spacing.
    virtual float measure(const char* text, float scale, int32_t maxChars) const = 0;
    // Widest line and total height of text wrapped at maxWidth (0 or less: newlines
    // only). Returns the number of lines; 0 (outputs untouched) for no text or font.
    virtual int32_t measureWrapped(float& width, float& height, const char* text, float scale,
                                   float maxWidth, int32_t maxChars) const;
    // Draws one line at (x, y) anchored by align (DrawFlags anchor bits 4, 8, 16, 32);
    // returns the drawn width.
    virtual float draw(float x, float y, const char* text, uint32_t align, float scale,
                       const ColorRGBA& colour, int32_t maxChars) = 0;
    // Draws text wrapped at maxWidth, one draw per line; the horizontal anchor bits
    // place each line by itself, the vertical ones the whole block. Returns the lines.
    virtual int32_t drawWrapped(float x, float y, const char* text, uint32_t align, float scale,
                                float maxWidth, const ColorRGBA& colour, int32_t maxChars);

    bool isLoaded() const { return loaded; }
    // A button style draws one label with its own blend mode, then restores this.
    uint32_t getGlyphBlend() const { return glyphBlend; }
    void setGlyphBlend(uint32_t blend) { glyphBlend = blend; }
    uint32_t getOptions() const { return options; }
    bool escapesEnabled() const { return (options & 1) != 0; }

protected:
    bool loaded = false;
    uint32_t glyphBlend = 0;   // BlendMode of every glyph
    uint32_t options = 1;      // bit 0: backslash escapes
};

// 'n' gives 10, 'r' 13, 't' 9; any other byte is returned unchanged.
uint8_t unescapeChar(uint8_t c);
