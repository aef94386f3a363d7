// BitmapFontMaker.h: rasterises a DejaVu face into a BMFont text description and one page picture.
#pragma once
#include "interface/Faces.h"

#include <cstdint>
#include <string>

struct FontRecipe
{
    const char* fntFile;     // "score_blocheavy40.fnt": written as data/<fntFile>
    const char* pageFile;    // the page picture beside it, as the .fnt names it
    const char* faceName;    // the face= text of the info line
    FaceId      faceId;
    int         nominalSize; // the size= of the info line
    int         emPixels;    // FreeType pixel size of the em
    double      xScale;      // horizontal compression of the outlines (1 = as designed)
    double      outline;     // dark outline width in pixels baked around every glyph; 0 for none
    uint32_t    outlineColour;   // 0xRRGGBB of the outline and the inset edge
    // A wide outline makes room for itself: every advance and the line grow by its width.
    // A thin one stays inside the face's own side bearings and line.
    bool        outlineWidens = true;
    // Pixels of dark edge inside the glyph's own shape, where the white body gives way
    // to it; 0 for none. Light text gets a dark edge of outline + insetEdge while dark
    // text, whose tint darkens edge and body alike, grows only by the outline.
    double      insetEdge = 0;
};

struct BitmapFontFiles
{
    std::string fnt;         // the description text
    std::string pagePng;     // the page picture
    int lineHeight = 0;
    int base = 0;
    int pageWidth = 0;
    int pageHeight = 0;
};

// Makes the glyphs of ASCII 32-126 and Latin-1 160-255 with the face's kerning pairs.
// False (with a message) when the face fails to load a glyph or the page cannot be encoded.
bool makeBitmapFont(const FontRecipe& recipe, BitmapFontFiles& files);
