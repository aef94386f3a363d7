// InterfaceFntScan.h: reads a generated ".fnt" with exactly the scan formats of the game's font
// reader, and measures text the way the reader's fonts do. The interface-data tests use it
// to check the files' grammar and to size labels.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

struct FntGlyph
{
    int id, x, y, width, height, xoffset, yoffset, xadvance, page, chnl;
};

struct FntKerning
{
    int first, second, amount;
};

struct FntFile
{
    std::string face, charset, pageFile;
    int size = 0, lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0;
    std::vector<FntGlyph> glyphs;        // in file order
    std::vector<FntKerning> kernings;    // in file order
    bool hadKerningLine = false;

    const FntGlyph* glyph(int id) const;
    int kerning(int first, int second) const;
    // Advance width of one line at a scale: glyph advances plus the kerning between drawn
    // neighbours; a character without a glyph adds nothing and breaks the kerning chain.
    float measure(const std::string& text, float scale) const;
    // Characters of the text that have no glyph ("" when all are there).
    std::string missingGlyphs(const std::string& text) const;
};

// Parses `path` with the reader's formats in the reader's order; false with `error` set
// when a line does not yield its full count of values.
bool scanFnt(const std::string& path, FntFile& out, std::string& error);
