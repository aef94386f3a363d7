// ImageTable.cpp: the 74 fixed interface images, in load order.
#include "screens/ImageTable.h"

#include "ui/DrawFlags.h"

namespace
{
constexpr uint32_t filtered = DF_COLOR | DF_ALPHA | DF_BILINEAR;   // 0x10003
constexpr uint32_t sharp = DF_COLOR | DF_ALPHA;                    // 3: sampled texel for texel
}

const ImageEntry imageTable[] =
{
    //  path                                         flags         id  drawn by
    { "data/qv_logo.png",                            filtered },  //  0 front-end logo
    { "data/vignette.png",                           filtered },  //  1 menu fade overlay
    { "data/vignette-share.png",                     filtered },  //  2 loaded, not drawn
    { "data/button-menu-lit.png",                    filtered },  //  3 style 1 active, pressed
    { "data/button-menu.png",                        filtered },  //  4 style 1 normal, hot; sets menu layout
    { "data/button-menu-small-lit.png",              filtered },  //  5 style 14 active, pressed
    { "data/button-menu-small.png",                  filtered },  //  6 style 14 normal, hot
    { "data/checkbox-down.png",                      filtered },  //  7 style 15 active, pressed
    { "data/checkbox-up.png",                        filtered },  //  8 style 15 normal, hot
    { "data/checkbox-check.png",                     filtered },  //  9 help option check mark
    { "data/slider-menu.png",                        filtered },  // 10 style 23 track
    { "data/slider-menu-thumb.png",                  filtered },  // 11 style 23 thumb
    { "data/button-backmenu-down.png",               filtered },  // 12 style 2
    { "data/button-backmenu-up.png",                 filtered },  // 13
    { "data/button-menu-vorpex-down.png",            filtered },  // 14 style 3
    { "data/button-menu-vorpex-up.png",              filtered },  // 15
    { "data/button-menu-quickstart-down.png",        filtered },  // 16 style 4
    { "data/button-menu-quickstart-up.png",          filtered },  // 17
    { "data/button-menu-opts-down.png",              filtered },  // 18 style 5
    { "data/button-menu-opts-up.png",                filtered },  // 19
    { "data/button-menu-about-down.png",             filtered },  // 20 style 6
    { "data/button-menu-about-up.png",               filtered },  // 21
    { "data/button-menu-qz-down.png",                filtered },  // 22 style 7
    { "data/button-menu-qz-up.png",                  filtered },  // 23
    { "data/button-menu-faceok-down.png",            filtered },  // 24 style 8
    { "data/button-menu-faceok-up.png",              filtered },  // 25
    { "data/button-menu-facesel-down.png",           filtered },  // 26 style 9
    { "data/button-menu-facesel-up.png",             filtered },  // 27
    { "data/button-menu-fb-facesel-down.png",        filtered },  // 28 style 10
    { "data/button-menu-fb-facesel-up.png",          filtered },  // 29
    { "data/button-menu-faceclr-down.png",           filtered },  // 30 style 11
    { "data/button-menu-faceclr-up.png",             filtered },  // 31
    { "data/button-menu-scensel-down.png",           filtered },  // 32 style 12
    { "data/button-menu-scensel-up.png",             filtered },  // 33 its height is the scenario row height
    { "data/button-menu-of-down.png",                filtered },  // 34 style 13
    { "data/button-menu-of-up.png",                  filtered },  // 35
    { "data/icon-of-online.png",                     filtered },  // 36 loaded, not drawn
    { "data/icon-of-offline.png",                    filtered },  // 37 loaded, not drawn
    { "data/icon-of-score.png",                      filtered },  // 38 online score mark of a scenario row
    { "data/button-icon-facebook.png",               filtered },  // 39 about page link icon
    { "data/button-icon-twitter.png",                filtered },  // 40 about page link icon
    { "data/button-camera-down.png",                 filtered },  // 41 style 16
    { "data/button-camera-up.png",                   filtered },  // 42 also a hint icon
    { "data/button-vorpex-game-down.png",            filtered },  // 43 styles 17 and 18
    { "data/button-vorpex-game-up.png",              filtered },  // 44
    { "data/button-pause-down.png",                  filtered },  // 45 style 19
    { "data/button-pause-up.png",                    filtered },  // 46 also a hint icon
    { "data/button-replay-down.png",                 filtered },  // 47 style 20
    { "data/button-replay-up.png",                   filtered },  // 48
    { "data/button-resume-down.png",                 filtered },  // 49 style 21
    { "data/button-resume-up.png",                   filtered },  // 50
    { "data/button-addtofavs-down.png",              filtered },  // 51 loaded, not drawn
    { "data/button-addtofavs-up.png",                filtered },  // 52 loaded, not drawn
    { "data/button-stats-down.png",                  filtered },  // 53 style 22
    { "data/button-stats-up.png",                    filtered },  // 54
    { "data/button-delete-down.png",                 filtered },  // 55 style 24
    { "data/button-delete-up.png",                   filtered },  // 56
    { "data/button-fb-down.png",                     filtered },  // 57 style 25
    { "data/button-fb-up.png",                       filtered },  // 58
    { "data/button-mail-down.png",                   filtered },  // 59 style 26
    { "data/button-mail-up.png",                     filtered },  // 60
    { "data/button-save-down.png",                   filtered },  // 61 style 27
    { "data/button-save-up.png",                     filtered },  // 62
    { "data/scensel-previews-atlas.png",             filtered },  // 63 scenario previews, 283 x 70 cells
    { "data/results-stats-atlas.png",                sharp    },  // 64 results body diagram
    { "data/event-icons.png",                        filtered },  // 65 event feed icons, 48 x 48 cells
    { "data/multipliers.png",                        filtered },  // 66 combo badge
    { "data/scroll-arrow-upward.png",                filtered },  // 67 scenario list arrow
    { "data/scroll-arrow-downward.png",              filtered },  // 68 scenario list arrow
    { "data/powerbar.png",                           filtered },  // 69 power meter texture
    { "data/skarvel.png",                            filtered },  // 70 snapshot frame overlay
    { "data/helpbox-9tile.png",                      filtered },  // 71 help hint nine-slice box
    { "data/help-items.png",                         filtered },  // 72 help hint icons
    { "data/splash.png",                             filtered },  // 73 splash picture
};
static_assert(sizeof(imageTable) / sizeof(imageTable[0]) == ImageCount, "one row per image");
