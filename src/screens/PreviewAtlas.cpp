// PreviewAtlas.cpp: where the scenario list finds a row's preview picture in the atlas image.
#include "screens/PreviewAtlas.h"

Rectf previewAtlasCell(uint32_t atlasWidth, int32_t row)
{
    int32_t columns = int32_t(float(atlasWidth) / previewCellWidth);
    if (columns < 1)
        columns = 1;
    if (row < 0)
        row = 0;
    return Rectf(float(row % columns) * previewCellWidth, float(row / columns) * previewCellHeight, previewCellWidth,
                 previewCellHeight);
}
