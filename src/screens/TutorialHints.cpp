// TutorialHints.cpp: the two scripted sequences of help hints and the icons they show.
#include "screens/TutorialHints.h"

#include "ui/DrawFlags.h"

namespace
{
// Holds the help hints as constant data: a table of icons, and two scripts whose rows give a
// place, an anchor, four fade times and a content pointer. The overlay picks a script and its row
// count by sequence number, then draws the rows in array order, so later rows cover earlier ones.
// A row's kind decides how its untyped content pointer is read, so the two have to agree: a string
// for HintText, a TutorialIcon for HintIcon.
constexpr ImageId helpItemsImage = 72;
// These ids are row numbers of imageTable. If rows move there, the ids have to follow, because a
// wrong id within range simply shows another picture.
constexpr ImageId freezeButtonImage = 46;
constexpr ImageId shareButtonImage = 42;
// The negative x is the mark for "no source rectangle"; the other three values are not used. It is
// defined ahead of the icon table, which copies it during initialisation.
const Rectf wholeImage(-1.0f, 0.0f, 0.0f, 0.0f);
}

const TutorialIcon TutorialIconTable[tutorialIconCount] = {
    //  image                source                           opacity
    {helpItemsImage,     Rectf(0.0f, 0.0f, 37.0f, 37.0f),   1.0f},   // 0 touch marker
    {helpItemsImage,     Rectf(3.0f, 37.0f, 11.0f, 5.0f),   1.0f},   // 1 arrow head
    {helpItemsImage,     Rectf(3.0f, 49.0f, 11.0f, 5.0f),   1.0f},   // 2 arrow head under bottom-button texts
    {helpItemsImage,     Rectf(0.0f, 40.0f, 5.0f, 11.0f),   1.0f},   // 3 arrow head right of the menu button
    {helpItemsImage,     Rectf(12.0f, 40.0f, 5.0f, 11.0f),  1.0f},   // 4 arrow head, unused
    {freezeButtonImage,  wholeImage,                        0.5f},   // 5 the freeze button
    {shareButtonImage,   wholeImage,                        0.5f},   // 6 the share button
    {helpItemsImage,     Rectf(0.0f, 0.0f, 37.0f, 37.0f),   0.5f},   // 7 touch marker, trail of a drag
};

namespace
{
// The anchor bits say which part of the box or icon lies on the row's (x, y). An axis without a
// bit is anchored at its left or top edge, so centreX alone hangs the hint below y.
constexpr uint32_t centreX = DF_CENTER_X;                        // 4
constexpr uint32_t right = DF_RIGHT;                             // 8
constexpr uint32_t centreY = DF_CENTER_Y;                        // 16
constexpr uint32_t centred = DF_CENTER_X | DF_CENTER_Y;          // 20
// With x at 0 this puts the freeze button in the bottom left corner of the 320 x 480 layout, at
// (0, 480).
constexpr uint32_t bottom = DF_BOTTOM;                           // 32
constexpr uint32_t centreBottom = DF_CENTER_X | DF_BOTTOM;       // 36
// The mirror case: the share button at (320, 480) ends exactly in the bottom right corner.
constexpr uint32_t rightBottom = DF_RIGHT | DF_BOTTOM;           // 40

// The opaque marker is listed after its trail icons, so it lies on top of them.
const TutorialIcon* const touch = &TutorialIconTable[0];
const TutorialIcon* const arrowUp = &TutorialIconTable[1];
const TutorialIcon* const arrowDown = &TutorialIconTable[2];
const TutorialIcon* const arrowLeft = &TutorialIconTable[3];
const TutorialIcon* const freezeButton = &TutorialIconTable[5];
const TutorialIcon* const shareButton = &TutorialIconTable[6];
// Same picture as touch at half opacity. Copies 5 pixels apart suggest movement: (270, 220), (265,
// 225), then touch at (260, 230) reads as a drag down to the left.
const TutorialIcon* const trail = &TutorialIconTable[7];

// In Aim: turning the camera, picking the hit point, zooming, the power bar, the launch,
// freeze, share and menu buttons. Each step fades in while the one before fades out;
// within a step the icons come first, so the text lies on top.
const TutorialHint aimHints[] = {
    // kind      x       y       align         in            out            content
    {HintIcon, 270.0f, 220.0f, centreBottom,  4000,  4500,  7500,  8000, trail},
    {HintIcon, 265.0f, 225.0f, centreBottom,  4000,  4500,  7500,  8000, trail},
    {HintIcon, 260.0f, 230.0f, centreBottom,  4000,  4500,  7500,  8000, touch},
    {HintIcon, 260.0f, 235.0f, centreBottom,  4000,  4500,  7500,  8000, arrowUp},
    {HintText, 270.0f, 240.0f, right,         4000,  4500,  7500,  8000, "Drag to adjust camera"},
    {HintIcon, 160.0f, 165.0f, centreBottom,  7500,  8000, 11000, 11500, touch},
    {HintIcon, 160.0f, 170.0f, centreBottom,  7500,  8000, 11000, 11500, arrowUp},
    {HintText, 160.0f, 175.0f, centreX,       7500,  8000, 11000, 11500, "Touch & Drag figure to select hit target"},
    {HintIcon,  70.0f, 260.0f, centreBottom, 11000, 11500, 14500, 15000, trail},
    {HintIcon,  75.0f, 260.0f, centreBottom, 11000, 11500, 14500, 15000, trail},
    {HintIcon,  80.0f, 260.0f, centreBottom, 11000, 11500, 14500, 15000, touch},
    {HintIcon, 250.0f, 260.0f, centreBottom, 11000, 11500, 14500, 15000, trail},
    {HintIcon, 245.0f, 260.0f, centreBottom, 11000, 11500, 14500, 15000, trail},
    {HintIcon, 240.0f, 260.0f, centreBottom, 11000, 11500, 14500, 15000, touch},
    {HintIcon,  80.0f, 265.0f, centreBottom, 11000, 11500, 14500, 15000, arrowUp},
    {HintIcon, 240.0f, 265.0f, centreBottom, 11000, 11500, 14500, 15000, arrowUp},
    // The wheel zooms on the desktop; there is no pinch.
    {HintText, 160.0f, 270.0f, centreX,      11000, 11500, 14500, 15000, "Turn the wheel to zoom"},
    {HintIcon, 160.0f, 340.0f, centreBottom, 14500, 15000, 18000, 18500, arrowDown},
    {HintText, 160.0f, 330.0f, centreBottom, 14500, 15000, 18000, 18500, "Watch powerbar for timing the Vorpex"},
    {HintIcon, 160.0f, 370.0f, centreBottom, 18000, 18500, 20500, 21000, arrowDown},
    {HintText, 160.0f, 360.0f, centreBottom, 18000, 18500, 20500, 21000, "Start Vorpex"},
    {HintIcon,   0.0f, 480.0f, bottom,       20500, 21000, 23000, 23500, freezeButton},
    {HintIcon,  46.0f, 426.0f, centreBottom, 20500, 21000, 23000, 23500, arrowDown},
    {HintText,  36.0f, 416.0f, bottom,       20500, 21000, 23000, 23500, "Pause/Resume simulation"},
    {HintIcon, 320.0f, 480.0f, rightBottom,  23000, 23500, 26000, 26500, shareButton},
    {HintIcon, 270.0f, 426.0f, centreBottom, 23000, 23500, 26000, 26500, arrowDown},
    {HintText, 280.0f, 416.0f, rightBottom,  23000, 23500, 26000, 26500, "Share a snapshot"},
    {HintIcon,  50.0f,  25.0f, centreY,      26000, 26500, 28500, 29000, arrowLeft},
    {HintText,  60.0f,  25.0f, centreY,      26000, 26500, 28500, 29000, "Open menu"},
    {HintText, 160.0f, 240.0f, centred,      28500, 29500, 32500, 33000, "Have fun!"},
};

// In Results: the breakdown, replay, share, reset and menu buttons.
const TutorialHint resultsHints[] = {
    {HintIcon, 270.0f, 375.0f, centreBottom,  4000,  4500,  7500,  8000, arrowDown},
    {HintText, 280.0f, 365.0f, rightBottom,   4000,  4500,  7500,  8000, "Show details of the last Vorpex"},
    {HintIcon,  46.0f, 426.0f, centreBottom,  7500,  8000, 10000, 10500, arrowDown},
    {HintText,  36.0f, 416.0f, bottom,        7500,  8000, 10000, 10500, "Replay"},
    {HintIcon, 270.0f, 426.0f, centreBottom, 10000, 10500, 13500, 14000, arrowDown},
    {HintText, 280.0f, 416.0f, rightBottom,  10000, 10500, 13500, 14000, "Share a snapshot with score"},
    {HintIcon, 160.0f, 370.0f, centreBottom, 13500, 14000, 16500, 17000, arrowDown},
    {HintText, 160.0f, 360.0f, centreBottom, 13500, 14000, 16500, 17000, "Reset for new Vorpex"},
    {HintIcon,  50.0f,  25.0f, centreY,      16500, 17000, 19000, 19500, arrowLeft},
    {HintText,  60.0f,  25.0f, centreY,      16500, 17000, 19000, 19500, "Open menu"},
    {HintText, 160.0f, 240.0f, centred,      19000, 20000, 23000, 23500, "Have fun!"},
};
}

// Indexed by sequence number, in the same order as the counts below. Neighbouring steps share a
// fade window: in Aim at 7750 ms the camera step is halfway out and the hit target step halfway
// in. The last row ends at 33000 ms in Aim and at 23500 ms in Results; after that nothing shows
// until the start time is moved.
const TutorialHint* const TutorialHintScripts[tutorialSequenceCount] = {aimHints, resultsHints};
// The script pointers carry no length, so the counts are taken here, where the array types are
// still known. The draw loop has no end marker to stop at and relies on them.
const int32_t TutorialHintCounts[tutorialSequenceCount] = {
    int32_t(sizeof(aimHints) / sizeof(aimHints[0])),
    int32_t(sizeof(resultsHints) / sizeof(resultsHints[0])),
};
// Adding or removing a row in either script stops the build until the number here is changed as
// well.
static_assert(sizeof(aimHints) / sizeof(aimHints[0]) == 30, "thirty steps in Aim");
static_assert(sizeof(resultsHints) / sizeof(resultsHints[0]) == 11, "eleven steps in Results");
