// PngEncoding.h: the one PNG form of every picture the data tool writes.
#pragma once
#include <cstdint>
#include <string>

// Rows of 8-bit RGB or RGBA texels (alpha), tightly packed, as a PNG whose rows are left
// unfiltered and deflated at the strongest level: these pictures come out no larger than
// with libpng's adaptive filters, and the game decodes them about twice as fast, which
// its start-up waits for. False (with a message on standard error) when encoding fails.
bool encodePng(const unsigned char* texels, uint32_t width, uint32_t height, bool alpha, std::string& png);

// A PNG made by another library (cairo) in that form, with the same texels; false leaves
// it as it was.
bool reencodePng(std::string& png);
