// ColorString.h: colour texts such as "#fff" or "8000ff00", as lighting files and the
// credits text write them.
#pragma once
#include <cstdint>

// The value 0..15 of a hex digit; any other character counts as 0.
uint32_t hexDigitValue(char c);

// A colour text to a 32-bit ARGB value. Leading '#' characters are skipped; then 3 digits are
// RGB and 4 ARGB (each digit doubled), 6 are RRGGBB and 8 AARRGGBB, alpha 0xFF where none is
// given. A null or empty text gives 0xFFFF0000 (red), any other length 0xFFFFFF00 (yellow), so
// that a mistake shows on screen.
uint32_t parseColorString(const char* text);
