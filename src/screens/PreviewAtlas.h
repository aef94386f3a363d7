// PreviewAtlas.h: where the scenario list finds a row's preview picture in the atlas image.
#pragma once
#include "app/Rectf.h"

#include <cstdint>

// The atlas holds one cell per scenario row, left to right, then down.
constexpr float previewCellWidth = 283.0f;
constexpr float previewCellHeight = 70.0f;

// The cell of `row` in an atlas `atlasWidth` pixels wide (the whole picture, not a region
// of it). Art narrower than one cell still counts as one column, so every row gets a cell
// and nothing divides by zero.
Rectf previewAtlasCell(uint32_t atlasWidth, int32_t row);
