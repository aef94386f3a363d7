// BitmapFont.h: a font read from a BMFont text description, its glyphs on sprite pages.
#pragma once
#include "ui/IFont.h"

#include <memory>
#include <string>
#include <vector>

class IDrawer2D;
class ISprite;

struct FontPage
{
    FontPage();
    ~FontPage();
    FontPage(FontPage&&) noexcept;
    FontPage& operator=(FontPage&&) noexcept;

    uint16_t id = 0;
    char file[128] = {};                 // the page image's name as written in the .fnt
    std::unique_ptr<ISprite> image;      // made with the drawer's default flags
};

struct FontChar
{
    uint32_t id = 0;                     // character code
    uint16_t firstKerning = 0xFFFF;      // this glyph's first entry in kernings; 0xFFFF none
    uint16_t x = 0, y = 0, width = 0, height = 0;   // rectangle on its page, pixels
    int16_t xoffset = 0, yoffset = 0, xadvance = 0;
    uint16_t page = 0;
    uint8_t chnl = 0;
};

struct FontKerning
{
    uint32_t first = 0;
    uint32_t second = 0;
    int16_t amount = 0;
};

// The parsed .fnt file. Only size, lineHeight, pages and the three tables are used
// after loading; the rest is kept as read.
struct BitmapFontData
{
    char face[64] = {};
    char charset[64] = {};
    uint16_t size = 0;
    uint16_t stretchH = 0;
    uint16_t padding[4] = {};
    uint16_t spacing[2] = {};
    uint16_t outline = 0;
    uint8_t aa = 0;
    bool bold = false, italic = false, unicode = false, smooth = false;
    uint16_t lineHeight = 0;
    uint16_t base = 0;
    uint16_t scaleW = 0;
    uint16_t scaleH = 0;
    uint16_t pages = 0;                  // number of pages
    uint8_t alphaChnl = 0, redChnl = 0, greenChnl = 0, blueChnl = 0;
    bool packed = false;
    std::vector<FontPage> pageList;
    int32_t kerningCount = 0;
    std::vector<FontKerning> kernings;   // grouped by first character
    int32_t charCount = 0;
    std::vector<FontChar> chars;         // ascending ids
};

// The .fnt file is outside input: every value is range-checked before it is stored,
// counts are capped before anything is allocated, and a malformed file fails the load.
class BitmapFont : public IFont
{
public:
    static constexpr int32_t maxPages = 64;
    static constexpr int32_t maxGlyphs = 65536;
    static constexpr int32_t maxKernings = 0xFFFF;   // firstKerning is 16 bits, 0xFFFF meaning none

    // drawer makes the page sprites and must outlive the font; path is the .fnt file.
    BitmapFont(IDrawer2D* drawer, const char* path);
    ~BitmapFont() override;

    bool load() override;
    // Reads the .fnt file and makes its page sprites. Page images are looked for as
    // named (from the working directory), then beside the .fnt file. Page names must
    // be relative and free of ".."; '\' counts as '/'. On failure the font is left
    // unloaded and empty.
    bool loadFile() override;
    void setSpacing(int32_t value) override { spacing = value; }
    int32_t getSpacing() const override { return spacing; }
    float getScaledLineHeight(float scale) const override { return data.lineHeight * scale; }
    int32_t getLineHeight() const override { return data.lineHeight; }
    bool hasChar(uint32_t code) const override { return findChar(code) >= 0; }
    float measure(const char* text, float scale, int32_t maxChars) const override;
    float draw(float x, float y, const char* text, uint32_t align, float scale, const ColorRGBA& colour,
               int32_t maxChars) override;

    // Index of the glyph with that code, or -1.
    int32_t findChar(uint32_t code) const;
    int32_t getKerning(uint32_t first, uint32_t second) const;
    // index is the first character's glyph index (from findChar), or below 0 to scan
    // the whole table.
    int32_t findKerning(uint32_t first, uint32_t second, int32_t index) const;

    const BitmapFontData& getData() const { return data; }
    const std::string& getPath() const { return path; }

private:
    bool parse(const char* fontPath, BitmapFontData& parsed) const;
    bool makePages(BitmapFontData& parsed) const;

    int32_t spacing = 0;
    IDrawer2D* drawer;
    std::string path;
    BitmapFontData data;
};
