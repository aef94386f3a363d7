// InterfaceImages.cpp: the table of the 74 pictures, each with the module that draws it.
// The sizes follow from the screens' layout formulas (every control inside 320 x 480 and
// apart from its neighbours): change one and check the layout test.
#include "interface/InterfaceImages.h"

#include "ZipWriter.h"
#include "interface/ButtonArt.h"
#include "interface/HudArt.h"
#include "interface/ResultsAtlas.h"
#include "interface/TitleArt.h"

#include <cstdio>

namespace
{
using namespace buttonart;

struct ImageRow
{
    InterfaceImage image;
    void (*draw)(Canvas&);
};

const ImageRow imageRows[] =
{
    {{"data/qv_logo.png", 310, 120}, [](Canvas& c) { titleart::logo(c); }},
    {{"data/vignette.png", 256, 512}, [](Canvas& c) { hudart::vignette(c, 0.42); }},
    {{"data/vignette-share.png", 256, 512}, [](Canvas& c) { hudart::vignette(c, 0.6); }},
    {{"data/button-menu-lit.png", 280, 44}, [](Canvas& c) { menuButton(c, true); }},
    {{"data/button-menu.png", 280, 44}, [](Canvas& c) { menuButton(c, false); }},
    {{"data/button-menu-small-lit.png", 140, 44}, [](Canvas& c) { menuButton(c, true); }},
    {{"data/button-menu-small.png", 140, 44}, [](Canvas& c) { menuButton(c, false); }},
    {{"data/checkbox-down.png", 36, 36}, [](Canvas& c) { checkbox(c, true); }},
    {{"data/checkbox-up.png", 36, 36}, [](Canvas& c) { checkbox(c, false); }},
    {{"data/checkbox-check.png", 36, 36}, [](Canvas& c) { checkMark(c); }},
    {{"data/slider-menu.png", 200, 16}, [](Canvas& c) { sliderTrack(c); }},
    {{"data/slider-menu-thumb.png", 24, 32}, [](Canvas& c) { sliderThumb(c); }},
    {{"data/button-backmenu-down.png", 48, 40}, [](Canvas& c) { backMenu(c, true); }},
    {{"data/button-backmenu-up.png", 48, 40}, [](Canvas& c) { backMenu(c, false); }},
    {{"data/button-menu-vorpex-down.png", 200, 80}, [](Canvas& c) { mainMenuTile(c, MainTile::Vorpex, true); }},
    {{"data/button-menu-vorpex-up.png", 200, 80}, [](Canvas& c) { mainMenuTile(c, MainTile::Vorpex, false); }},
    {{"data/button-menu-quickstart-down.png", 100, 80}, [](Canvas& c) { mainMenuTile(c, MainTile::QuickStart, true); }},
    {{"data/button-menu-quickstart-up.png", 100, 80}, [](Canvas& c) { mainMenuTile(c, MainTile::QuickStart, false); }},
    {{"data/button-menu-opts-down.png", 104, 60}, [](Canvas& c) { mainMenuTile(c, MainTile::Options, true); }},
    {{"data/button-menu-opts-up.png", 104, 60}, [](Canvas& c) { mainMenuTile(c, MainTile::Options, false); }},
    {{"data/button-menu-about-down.png", 104, 60}, [](Canvas& c) { mainMenuTile(c, MainTile::About, true); }},
    {{"data/button-menu-about-up.png", 104, 60}, [](Canvas& c) { mainMenuTile(c, MainTile::About, false); }},
    {{"data/button-menu-qz-down.png", 104, 60}, [](Canvas& c) { mainMenuTile(c, MainTile::Maker, true); }},
    {{"data/button-menu-qz-up.png", 104, 60}, [](Canvas& c) { mainMenuTile(c, MainTile::Maker, false); }},
    {{"data/button-menu-faceok-down.png", 200, 70}, [](Canvas& c) { faceTile(c, FaceTile::Accept, true); }},
    {{"data/button-menu-faceok-up.png", 200, 70}, [](Canvas& c) { faceTile(c, FaceTile::Accept, false); }},
    {{"data/button-menu-facesel-down.png", 200, 70}, [](Canvas& c) { faceTile(c, FaceTile::Choose, true); }},
    {{"data/button-menu-facesel-up.png", 200, 70}, [](Canvas& c) { faceTile(c, FaceTile::Choose, false); }},
    {{"data/button-menu-fb-facesel-down.png", 200, 70}, [](Canvas& c) { faceTile(c, FaceTile::ChooseShared, true); }},
    {{"data/button-menu-fb-facesel-up.png", 200, 70}, [](Canvas& c) { faceTile(c, FaceTile::ChooseShared, false); }},
    {{"data/button-menu-faceclr-down.png", 200, 70}, [](Canvas& c) { faceTile(c, FaceTile::Clear, true); }},
    {{"data/button-menu-faceclr-up.png", 200, 70}, [](Canvas& c) { faceTile(c, FaceTile::Clear, false); }},
    {{"data/button-menu-scensel-down.png", 300, 110}, [](Canvas& c) { scenarioRow(c, true); }},
    {{"data/button-menu-scensel-up.png", 300, 110}, [](Canvas& c) { scenarioRow(c, false); }},
    {{"data/button-menu-of-down.png", 104, 60}, [](Canvas& c) { mainMenuTile(c, MainTile::Online, true); }},
    {{"data/button-menu-of-up.png", 104, 60}, [](Canvas& c) { mainMenuTile(c, MainTile::Online, false); }},
    {{"data/icon-of-online.png", 24, 24}, [](Canvas& c) { onlineIcon(c, true); }},
    {{"data/icon-of-offline.png", 24, 24}, [](Canvas& c) { onlineIcon(c, false); }},
    {{"data/icon-of-score.png", 20, 20}, [](Canvas& c) { scoreIcon(c); }},
    {{"data/button-icon-facebook.png", 90, 28}, [](Canvas& c) { linkIcon(c, 0); }},
    {{"data/button-icon-twitter.png", 90, 28}, [](Canvas& c) { linkIcon(c, 1); }},
    {{"data/button-camera-down.png", 100, 55}, [](Canvas& c) { hudTab(c, HudTab::Camera, true); }},
    {{"data/button-camera-up.png", 100, 55}, [](Canvas& c) { hudTab(c, HudTab::Camera, false); }},
    {{"data/button-vorpex-game-down.png", 110, 111}, [](Canvas& c) { launchDisc(c, true); }},
    {{"data/button-vorpex-game-up.png", 110, 111}, [](Canvas& c) { launchDisc(c, false); }},
    {{"data/button-pause-down.png", 92, 55}, [](Canvas& c) { hudTab(c, HudTab::Pause, true); }},
    {{"data/button-pause-up.png", 92, 55}, [](Canvas& c) { hudTab(c, HudTab::Pause, false); }},
    {{"data/button-replay-down.png", 92, 55}, [](Canvas& c) { hudTab(c, HudTab::Replay, true); }},
    {{"data/button-replay-up.png", 92, 55}, [](Canvas& c) { hudTab(c, HudTab::Replay, false); }},
    {{"data/button-resume-down.png", 92, 55}, [](Canvas& c) { hudTab(c, HudTab::Resume, true); }},
    {{"data/button-resume-up.png", 92, 55}, [](Canvas& c) { hudTab(c, HudTab::Resume, false); }},
    {{"data/button-addtofavs-down.png", 92, 55}, [](Canvas& c) { hudTab(c, HudTab::Favourite, true); }},
    {{"data/button-addtofavs-up.png", 92, 55}, [](Canvas& c) { hudTab(c, HudTab::Favourite, false); }},
    {{"data/button-stats-down.png", 100, 50}, [](Canvas& c) { hudTab(c, HudTab::Stats, true); }},
    {{"data/button-stats-up.png", 100, 50}, [](Canvas& c) { hudTab(c, HudTab::Stats, false); }},
    {{"data/button-delete-down.png", 150, 110}, [](Canvas& c) { shareTile(c, ShareTile::Cancel, true); }},
    {{"data/button-delete-up.png", 150, 110}, [](Canvas& c) { shareTile(c, ShareTile::Cancel, false); }},
    {{"data/button-fb-down.png", 150, 110}, [](Canvas& c) { shareTile(c, ShareTile::Post, true); }},
    {{"data/button-fb-up.png", 150, 110}, [](Canvas& c) { shareTile(c, ShareTile::Post, false); }},
    {{"data/button-mail-down.png", 150, 110}, [](Canvas& c) { shareTile(c, ShareTile::Mail, true); }},
    {{"data/button-mail-up.png", 150, 110}, [](Canvas& c) { shareTile(c, ShareTile::Mail, false); }},
    {{"data/button-save-down.png", 150, 110}, [](Canvas& c) { shareTile(c, ShareTile::Save, true); }},
    {{"data/button-save-up.png", 150, 110}, [](Canvas& c) { shareTile(c, ShareTile::Save, false); }},
    {{"data/scensel-previews-atlas.png", 283, 140}, [](Canvas& c) { titleart::scenarioPreviews(c); }},
    {{"data/results-stats-atlas.png", 512, 512}, [](Canvas& c) { resultsart::atlas(c); }},
    {{"data/event-icons.png", 384, 48}, [](Canvas& c) { hudart::eventIcons(c); }},
    {{"data/multipliers.png", 160, 80}, [](Canvas& c) { hudart::multipliers(c); }},
    {{"data/scroll-arrow-upward.png", 64, 24}, [](Canvas& c) { hudart::scrollArrow(c, true); }},
    {{"data/scroll-arrow-downward.png", 64, 24}, [](Canvas& c) { hudart::scrollArrow(c, false); }},
    {{"data/powerbar.png", 160, 80}, [](Canvas& c) { hudart::powerBar(c); }},
    {{"data/skarvel.png", 320, 480}, [](Canvas& c) { titleart::snapshotFrame(c); }},
    {{"data/helpbox-9tile.png", 15, 15}, [](Canvas& c) { hudart::helpBox(c); }},
    {{"data/help-items.png", 40, 56}, [](Canvas& c) { hudart::helpItems(c); }},
    {{"data/splash.png", 640, 640}, [](Canvas& c) { titleart::splash(c); }},
};
static_assert(sizeof(imageRows) / sizeof(imageRows[0]) == interfaceImageCount, "one row per ImageId");
}

const InterfaceImage& interfaceImage(int id)
{
    return imageRows[id].image;
}

bool makeInterfaceImages(std::vector<ZipEntry>& entries)
{
    for (const ImageRow& row : imageRows)
    {
        Canvas canvas(row.image.width, row.image.height);
        row.draw(canvas);
        ZipEntry entry;
        entry.name = row.image.file;
        if (!canvas.toPng(entry.bytes))
        {
            std::fprintf(stderr, "datatool: cannot draw %s\n", row.image.file);
            return false;
        }
        entries.push_back(std::move(entry));
    }
    return true;
}
