// InterfaceImages.cpp: the table of the 74 pictures, each with the module that draws it.
// The sizes follow from the screens' layout formulas (every control inside 320 x 480 and
// apart from its neighbours): change one and check the layout test.
#include "interface/InterfaceImages.h"

#include "DataOutput.h"
#include "ZipWriter.h"
#include "interface/ButtonArt.h"
#include "interface/HudArt.h"
#include "interface/ResultsAtlas.h"
#include "interface/ScenarioPreview.h"
#include "interface/TitleArt.h"
#include "gameplay/ScenarioTable.h"
#include "screens/ImageTable.h"
#include "screens/PreviewAtlas.h"

#include <cstdio>

namespace
{
using namespace buttonart;

// A row carries no id: its position in the table is its ImageId. The painter is a plain function
// pointer, so the lambdas in the table can't capture anything, and whatever varies between two
// pictures is written into the lambda's body. Rows 1 and 2, for instance, share hudart::vignette
// and differ only in the strength, 0.42 against 0.6.
struct ImageRow
{
    // Size of the canvas in pixels. Several painters derive their layout from it: at 160 x 80
    // hudart::multipliers takes cells of 80 / 2 = 40 and 160 / 40 = 4 columns, so its eight badges
    // fill two rows exactly. Others work with fixed numbers, such as hudart::eventIcons, whose
    // eight 48-pixel cells need the full 384 x 48. Look at the painter before changing a size.
    int width, height;
    // The previews can't go through this pointer because their painter also needs the loaded
    // scenes, which a function taking only a canvas has no way to receive.
    void (*draw)(Canvas&);   // null: the scenario previews, drawn from the scenarios' layouts
};

// Picture sizes and painters by ImageId; the file names come from the game's image table.
const ImageRow imageRows[] =
{
    // width, height, painter                                                       id file
    {310, 120, [](Canvas& c) { titleart::logo(c); }},                            //  0 qv_logo
    {256, 512, [](Canvas& c) { hudart::vignette(c, 0.42); }},                    //  1 vignette
    {256, 512, [](Canvas& c) { hudart::vignette(c, 0.6); }},                     //  2 vignette-share
    {280, 44, [](Canvas& c) { menuButton(c, true); }},                           //  3 button-menu-lit
    {280, 44, [](Canvas& c) { menuButton(c, false); }},                          //  4 button-menu
    {140, 44, [](Canvas& c) { menuButton(c, true); }},                           //  5 button-menu-small-lit
    {140, 44, [](Canvas& c) { menuButton(c, false); }},                          //  6 button-menu-small
    {36, 36, [](Canvas& c) { checkbox(c, true); }},                              //  7 checkbox-down
    {36, 36, [](Canvas& c) { checkbox(c, false); }},                             //  8 checkbox-up
    {36, 36, [](Canvas& c) { checkMark(c); }},                                   //  9 checkbox-check
    {200, 16, [](Canvas& c) { sliderTrack(c); }},                                // 10 slider-menu
    {24, 32, [](Canvas& c) { sliderThumb(c); }},                                 // 11 slider-menu-thumb
    {48, 40, [](Canvas& c) { backMenu(c, true); }},                              // 12 button-backmenu-down
    {48, 40, [](Canvas& c) { backMenu(c, false); }},                             // 13 button-backmenu-up
    {200, 80, [](Canvas& c) { mainMenuTile(c, MainTile::Vorpex, true); }},       // 14 button-menu-vorpex-down
    {200, 80, [](Canvas& c) { mainMenuTile(c, MainTile::Vorpex, false); }},      // 15 button-menu-vorpex-up
    {100, 80, [](Canvas& c) { mainMenuTile(c, MainTile::QuickStart, true); }},   // 16 button-menu-quickstart-down
    {100, 80, [](Canvas& c) { mainMenuTile(c, MainTile::QuickStart, false); }},  // 17 button-menu-quickstart-up
    {104, 60, [](Canvas& c) { mainMenuTile(c, MainTile::Options, true); }},      // 18 button-menu-opts-down
    {104, 60, [](Canvas& c) { mainMenuTile(c, MainTile::Options, false); }},     // 19 button-menu-opts-up
    {104, 60, [](Canvas& c) { mainMenuTile(c, MainTile::About, true); }},        // 20 button-menu-about-down
    {104, 60, [](Canvas& c) { mainMenuTile(c, MainTile::About, false); }},       // 21 button-menu-about-up
    {104, 60, [](Canvas& c) { mainMenuTile(c, MainTile::Maker, true); }},        // 22 button-menu-qz-down
    {104, 60, [](Canvas& c) { mainMenuTile(c, MainTile::Maker, false); }},       // 23 button-menu-qz-up
    {200, 70, [](Canvas& c) { faceTile(c, FaceTile::Accept, true); }},           // 24 button-menu-faceok-down
    {200, 70, [](Canvas& c) { faceTile(c, FaceTile::Accept, false); }},          // 25 button-menu-faceok-up
    {200, 70, [](Canvas& c) { faceTile(c, FaceTile::Choose, true); }},           // 26 button-menu-facesel-down
    {200, 70, [](Canvas& c) { faceTile(c, FaceTile::Choose, false); }},          // 27 button-menu-facesel-up
    {200, 70, [](Canvas& c) { faceTile(c, FaceTile::ChooseShared, true); }},     // 28 button-menu-fb-facesel-down
    {200, 70, [](Canvas& c) { faceTile(c, FaceTile::ChooseShared, false); }},    // 29 button-menu-fb-facesel-up
    {200, 70, [](Canvas& c) { faceTile(c, FaceTile::Clear, true); }},            // 30 button-menu-faceclr-down
    {200, 70, [](Canvas& c) { faceTile(c, FaceTile::Clear, false); }},           // 31 button-menu-faceclr-up
    {300, 110, [](Canvas& c) { scenarioRow(c, true); }},                         // 32 button-menu-scensel-down
    {300, 110, [](Canvas& c) { scenarioRow(c, false); }},                        // 33 button-menu-scensel-up
    {104, 60, [](Canvas& c) { mainMenuTile(c, MainTile::Online, true); }},       // 34 button-menu-of-down
    {104, 60, [](Canvas& c) { mainMenuTile(c, MainTile::Online, false); }},      // 35 button-menu-of-up
    {24, 24, [](Canvas& c) { onlineIcon(c, true); }},                            // 36 icon-of-online
    {24, 24, [](Canvas& c) { onlineIcon(c, false); }},                           // 37 icon-of-offline
    {20, 20, [](Canvas& c) { scoreIcon(c); }},                                   // 38 icon-of-score
    {90, 28, [](Canvas& c) { linkIcon(c, 0); }},                                 // 39 button-icon-facebook
    {90, 28, [](Canvas& c) { linkIcon(c, 1); }},                                 // 40 button-icon-twitter
    {100, 55, [](Canvas& c) { hudTab(c, HudTab::Camera, true); }},               // 41 button-camera-down
    {100, 55, [](Canvas& c) { hudTab(c, HudTab::Camera, false); }},              // 42 button-camera-up
    {110, 111, [](Canvas& c) { launchDisc(c, true); }},                          // 43 button-vorpex-game-down
    {110, 111, [](Canvas& c) { launchDisc(c, false); }},                         // 44 button-vorpex-game-up
    {92, 55, [](Canvas& c) { hudTab(c, HudTab::Pause, true); }},                 // 45 button-pause-down
    {92, 55, [](Canvas& c) { hudTab(c, HudTab::Pause, false); }},                // 46 button-pause-up
    {92, 55, [](Canvas& c) { hudTab(c, HudTab::Replay, true); }},                // 47 button-replay-down
    {92, 55, [](Canvas& c) { hudTab(c, HudTab::Replay, false); }},               // 48 button-replay-up
    {92, 55, [](Canvas& c) { hudTab(c, HudTab::Resume, true); }},                // 49 button-resume-down
    {92, 55, [](Canvas& c) { hudTab(c, HudTab::Resume, false); }},               // 50 button-resume-up
    {92, 55, [](Canvas& c) { hudTab(c, HudTab::Favourite, true); }},             // 51 button-addtofavs-down
    {92, 55, [](Canvas& c) { hudTab(c, HudTab::Favourite, false); }},            // 52 button-addtofavs-up
    {100, 50, [](Canvas& c) { hudTab(c, HudTab::Stats, true); }},                // 53 button-stats-down
    {100, 50, [](Canvas& c) { hudTab(c, HudTab::Stats, false); }},               // 54 button-stats-up
    {150, 110, [](Canvas& c) { shareTile(c, ShareTile::Cancel, true); }},        // 55 button-delete-down
    {150, 110, [](Canvas& c) { shareTile(c, ShareTile::Cancel, false); }},       // 56 button-delete-up
    {150, 110, [](Canvas& c) { shareTile(c, ShareTile::Post, true); }},          // 57 button-fb-down
    {150, 110, [](Canvas& c) { shareTile(c, ShareTile::Post, false); }},         // 58 button-fb-up
    {150, 110, [](Canvas& c) { shareTile(c, ShareTile::Mail, true); }},          // 59 button-mail-down
    {150, 110, [](Canvas& c) { shareTile(c, ShareTile::Mail, false); }},         // 60 button-mail-up
    {150, 110, [](Canvas& c) { shareTile(c, ShareTile::Save, true); }},          // 61 button-save-down
    {150, 110, [](Canvas& c) { shareTile(c, ShareTile::Save, false); }},         // 62 button-save-up
    {283, 140, nullptr},                                                         // 63 scensel-previews-atlas
    {512, 512, [](Canvas& c) { resultsart::atlas(c); }},                         // 64 results-stats-atlas
    {384, 48, [](Canvas& c) { hudart::eventIcons(c); }},                         // 65 event-icons
    {160, 80, [](Canvas& c) { hudart::multipliers(c); }},                        // 66 multipliers
    {64, 24, [](Canvas& c) { hudart::scrollArrow(c, true); }},                   // 67 scroll-arrow-upward
    {64, 24, [](Canvas& c) { hudart::scrollArrow(c, false); }},                  // 68 scroll-arrow-downward
    {160, 80, [](Canvas& c) { hudart::powerBar(c); }},                           // 69 powerbar
    {320, 480, [](Canvas& c) { titleart::snapshotFrame(c); }},                   // 70 skarvel
    {15, 15, [](Canvas& c) { hudart::helpBox(c); }},                             // 71 helpbox-9tile
    {40, 56, [](Canvas& c) { hudart::helpItems(c); }},                           // 72 help-items
    {640, 640, [](Canvas& c) { titleart::splash(c); }},                          // 73 splash
};
// The array takes its length from its rows, so a forgotten or extra row stops the build here
// instead of letting the drawing loop run past the end. Only the count is checked: two rows in
// swapped places still compile, and each picture is then stored under the other's name.
static_assert(sizeof(imageRows) / sizeof(imageRows[0]) == ImageCount, "one row per ImageId");
// The 140 repeats the height given in row 63 of the table, so the two have to change together. The
// cell height loses any fraction before it is multiplied.
static_assert(scenarioCount * int(previewCellHeight) <= 140, "the preview atlas holds a cell per scenario row");
}

// Call this between openFaces and closeFaces, as makeInterfaceData does, since some painters bake
// text into their pictures. Entries are appended and the vector is never cleared. After a failure
// it keeps the pictures finished so far, so the caller must not use it when the result is false;
// makeInterfaceData then skips writing the archive.
bool makeInterfaceImages(const DataOutput& out, std::vector<ZipEntry>& entries)
{
    // Each row of the scenario list shows a picture of its own scenario, drawn from the
    // layout the scenario itself is made from.
    std::vector<PreviewScene> previews(scenarioCount);
    // All scenes are loaded before the first picture is drawn, so a scenario that can't be loaded
    // ends the run early. The vector already has its full size, and each scene goes into the slot
    // with its scenario's index, which keeps the previews in the order of ScenarioTable.
    for (int row = 0; row < scenarioCount; ++row)
        if (!loadPreviewScene(out.assetPath("scenario"), ScenarioTable[row].scenePath, previews[size_t(row)]))
            return false;
    // One id indexes both the sizes and painters here and the paths in the game's table, so the
    // two must stay in the same order. Going upwards also leaves the entries in ImageId order.
    for (int id = 0; id < ImageCount; ++id)
    {
        const ImageRow& row = imageRows[id];
        // A new canvas for each picture means that no line width, cap or source colour left behind
        // by one painter can reach the next. hudart::helpItems, for example, ends with a width of
        // 1.5.
        Canvas canvas(row.width, row.height);
        // Row 63 is the only one without a painter, so the atlas branch runs once, on a 283 x 140
        // canvas.
        if (row.draw)
            row.draw(canvas);
        else
            drawScenarioPreviewAtlas(canvas, previews);
        ZipEntry entry;
        // This is the full inner path the game looks the picture up by. The names in the comments
        // beside the table rows are only labels, and changing one there renames nothing.
        entry.name = imageTable[id].path;   // the game's own table names the files
        if (!canvas.toPng(entry.bytes))
        {
            std::fprintf(stderr, "datatool: cannot draw %s\n", imageTable[id].path);
            return false;
        }
        // Moving hands the encoded bytes over without copying them; the entry isn't used again in
        // this pass.
        entries.push_back(std::move(entry));
    }
    // Reached only when every id from 0 to ImageCount - 1 has added its entry, so success never
    // means a partial set.
    return true;
}
