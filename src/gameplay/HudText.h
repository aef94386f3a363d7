// HudText.h: the colour and number drawing that the play renderer and the HUD share.
#pragma once
#include "ui/ColorRGBA.h"

#include <cstdint>

class IFont;

// The colour 0xAARRGGBB with its alpha byte replaced by the low 8 bits of alpha.
ColorRGBA withAlpha(uint32_t argb, int32_t alpha);

// Draws value as "%d" at (x, y) with no character limit; nothing without a font.
void drawNumber(IFont* font, float x, float y, int32_t value, uint32_t align, float scale, const ColorRGBA& colour);
