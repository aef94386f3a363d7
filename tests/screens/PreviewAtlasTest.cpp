// PreviewAtlasTest.cpp: a scenario row's cell in the preview atlas, for atlases of every width.
#include "screens/PreviewAtlas.h"

#include <gtest/gtest.h>

TEST(PreviewAtlas, RowsFillTheColumnsThenGoDown)
{
    struct CellCase
    {
        const char* name;
        uint32_t atlasWidth;
        int32_t row;
        float x, y;
    };
    // Expected cells follow from how many whole 283-wide columns fit, with a minimum of one. At
    // width 600 two fit and 34 pixels are left over, so row 2 wraps to column 0, one cell down:
    // (0, 70).
    const CellCase cases[] =
    {
        {"one column, first row",              283, 0, 0,   0},
        {"one column, second row below",       283, 1, 0,   70},
        {"two columns, second row beside",     566, 1, 283, 0},
        {"two columns, third row below",       600, 2, 0,   70},
        {"narrower than a cell: one column",   100, 1, 0,   70},
        {"no width at all: one column",        0,   1, 0,   70},
    };
    for (const CellCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Rectf cell = previewAtlasCell(c.atlasWidth, c.row);
        // Exact comparison works because these small whole numbers have exact float values.
        EXPECT_EQ(cell.x, c.x);
        EXPECT_EQ(cell.y, c.y);
        EXPECT_EQ(cell.w, 283.0f);
        EXPECT_EQ(cell.h, 70.0f);
    }
}
