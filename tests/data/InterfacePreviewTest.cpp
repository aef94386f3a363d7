// InterfacePreviewTest.cpp: each row of the scenario list shows its own scenario: the
// generated preview atlas holds, in the cell the list reads for a row, the picture the data
// tool's preview renderer makes from that row's layout, and not the other row's.
#include "InterfaceTestSupport.h"

#include "gameplay/ScenarioTable.h"
#include "interface/ScenarioPreview.h"
#include "screens/PreviewAtlas.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
constexpr int cellWidth = int(previewCellWidth), cellHeight = int(previewCellHeight);
// The atlas lays a shade over the top right of each cell, under the high score.
constexpr int shadeWidth = 110, shadeHeight = 24;

std::string scenarioFolder()
{
    return std::string(testsupport::sourceDir()) + "/assets/scenario";
}

PreviewScene scene(const char* scenePath)
{
    PreviewScene s;
    EXPECT_TRUE(loadPreviewScene(scenarioFolder(), scenePath, s)) << scenePath;
    return s;
}

// A preview rendered alone, as 0xRRGGBB per pixel.
std::vector<uint32_t> render(const PreviewScene& s)
{
    Canvas canvas(cellWidth, cellHeight);
    drawScenarioPreview(canvas, 0, 0, cellWidth, cellHeight, s);
    cairo_surface_t* surface = canvas.surface();
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
            pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFFu);
    return pixels;
}

int channelDifference(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(int((a >> shift) & 255) - int((b >> shift) & 255));
    return sum;
}

bool underTheShade(int x, int y)
{
    return x >= cellWidth - shadeWidth && y < shadeHeight;
}

// Mean difference per channel between a rendering and the atlas's cell, outside the shade.
double meanDifference(const std::vector<uint32_t>& rendering, irr::video::IImage* atlas, const Rectf& cell)
{
    double sum = 0;
    int n = 0;
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
        {
            if (underTheShade(x, y))
                continue;
            const irr::video::SColor p = atlas->getPixel(irr::u32(int(cell.x) + x), irr::u32(int(cell.y) + y));
            const uint32_t atlasRgb = (p.getRed() << 16) | (p.getGreen() << 8) | p.getBlue();
            sum += channelDifference(rendering[size_t(y) * cellWidth + size_t(x)], atlasRgb) / 3.0;
            ++n;
        }
    return sum / n;
}

int differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += channelDifference(a[i], b[i]) > 24 ? 1 : 0;
    return n;
}
}

TEST(InterfacePreviews, EachRowShowsAPictureOfItsOwnLayout)
{
    interfacetest::Engine engine;
    ASSERT_TRUE(engine.ok());
    irr::video::IImage* atlas = engine.loadImage(interfacetest::imageFile(63));
    ASSERT_NE(atlas, nullptr);
    std::vector<uint32_t> renderings[scenarioCount];
    for (int row = 0; row < scenarioCount; ++row)
        renderings[row] = render(scene(ScenarioTable[row].scenePath));
    for (int row = 0; row < scenarioCount; ++row)
    {
        SCOPED_TRACE(ScenarioTable[row].title);
        const Rectf cell = previewAtlasCell(atlas->getDimension().Width, row);
        ASSERT_LE(cell.y + cell.h, float(atlas->getDimension().Height));
        // The same renderer made the atlas at build time: only the PNG lies between.
        EXPECT_LT(meanDifference(renderings[row], atlas, cell), 1.0) << "the row's cell is its own layout's picture";
        for (int other = 0; other < scenarioCount; ++other)
            if (other != row)
            {
                EXPECT_GT(meanDifference(renderings[other], atlas, cell), 12.0)
                    << "the row's cell looks like " << ScenarioTable[other].title;
            }
    }
    atlas->drop();
}

TEST(InterfacePreviews, APictureChangesWithItsLayout)
{
    // What a player recognises a scenario by: its boxes, their colours, where the figure
    // starts and the light. A picture that missed one would not change with it.
    const PreviewScene original = scene("data/scene2");
    ASSERT_FALSE(original.layout.boxes.empty());
    const std::vector<uint32_t> before = render(original);
    struct Change
    {
        const char* name;
        void (*apply)(PreviewScene&);
    };
    const Change changes[] = {
        {"the moving boxes taken away", [](PreviewScene& s)
         {
             auto& boxes = s.layout.boxes;
             boxes.erase(std::remove_if(boxes.begin(), boxes.end(), [](const LayoutBox& b) { return b.dynamic; }),
                         boxes.end());
         }},
        {"the first box recoloured", [](PreviewScene& s) { s.layout.boxes[0].colour = irr::video::SColor(255, 40, 160, 40); }},
        {"the first box turned", [](PreviewScene& s) { s.layout.boxes[0].rotation.Y += 30; }},
        {"the figure a step higher", [](PreviewScene& s) { s.layout.spawn.Y += 1; }},
        {"the sun from the other side", [](PreviewScene& s)
         { s.lighting.towardSun = irr::core::vector3df(-s.lighting.towardSun.X, s.lighting.towardSun.Y,
                                                       -s.lighting.towardSun.Z); }},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        PreviewScene changed = original;
        c.apply(changed);
        EXPECT_GT(differingPixels(before, render(changed)), 20);
    }
}
