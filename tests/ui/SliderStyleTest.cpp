// SliderStyleTest.cpp: slider styles: the value under the mouse, the thumb's place, the
// track and thumb sprites and the hit test.
#include "ui/SliderStyle.h"

#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

using uitest::DrawCall;
using uitest::RecordingSprite;

namespace
{
// All null. It is shared by both sprite arguments of Plain's style, which then takes its track
// size from the widget's rectangle.
ISprite* const noSprites[WS_COUNT] = {};

// Without sprites: the track is the widget's rectangle, the thumb 3 x 4.
struct Plain
{
    SliderStyle style{noSprites, noSprites};
    GuiContext gui;
};

// A 60 x 10 track and a 6 x 12 thumb, the same in every state, as the game's slider.
struct Pictured
{
    // Declared first because both sprites are given its address and record into it. Their draws
    // land in one list, which therefore also shows the order of track and thumb.
    std::vector<DrawCall> log;
    RecordingSprite track{"track", 60, 10, 0, &log};
    RecordingSprite thumb{"thumb", 6, 12, 0, &log};
    // The arrays point at this object's own sprites, so a copied Pictured would still draw through
    // the original. The four entries cover the widget states; with more states the rest would be
    // null.
    ISprite* const tracks[WS_COUNT] = {&track, &track, &track, &track};
    ISprite* const thumbs[WS_COUNT] = {&thumb, &thumb, &thumb, &thumb};
    SliderStyle style{tracks, thumbs};
    GuiContext gui;
};

// Lets a test change the scale the game never changes.
class ScaledSliderStyle : public SliderStyle
{
public:
    ScaledSliderStyle(ISprite* const tracks[WS_COUNT], ISprite* const thumbs[WS_COUNT], float s)
        : SliderStyle(tracks, thumbs)
    {
        // Set after the base constructor has run, so it replaces whatever scale the base chose.
        scale = s;
    }
};

// The expected values fit min + trunc((trunc(offset) + 0.5) * count / travel), clamped to the
// range, where offset is measured from half a thumb in. For 0..999 at 15.5 the offset is 14, and
// 14.5 * 1000 / 27 gives 537. At 3.9 the offset 2.4 becomes 2, and 2.5 * 10 / 27 is still below 1.
// The full int range has 2^32 values, a count that does not fit 32 bits.
TEST(SliderStyle, IntValuesSplitTheTrackEvenly)
{
    struct IntCase
    {
        const char* name;
        uint32_t orientation;
        int32_t min, max;
        float mouse;   // along the slider, from its rectangle's origin
        int32_t value;
    };
    // A 30-pixel track with a 3-pixel thumb: 27 pixels of travel.
    const IntCase cases[] =
    {
        //  name                                     orientation         min   max    mouse   value
        { "0..9: the left end",                      SLIDER_HORIZONTAL,  0,    9,     1.5f,   0 },
        { "0..9: the right end",                     SLIDER_HORIZONTAL,  0,    9,     28.5f,  9 },
        { "0..9: left of the track",                 SLIDER_HORIZONTAL,  0,    9,     -40,    0 },
        { "0..9: right of the track",                SLIDER_HORIZONTAL,  0,    9,     90,     9 },
        { "0..9: the middle",                        SLIDER_HORIZONTAL,  0,    9,     15,     5 },
        { "0..9: just before the second stretch",    SLIDER_HORIZONTAL,  0,    9,     4.5f,   1 },
        { "0..9: truncation keeps the first",        SLIDER_HORIZONTAL,  0,    9,     3.9f,   0 },
        { "a negative range",                        SLIDER_HORIZONTAL,  -5,   5,     1.5f,   -5 },
        { "a negative range, its far end",           SLIDER_HORIZONTAL,  -5,   5,     28.5f,  5 },
        { "a wide range needs no fixed point",       SLIDER_HORIZONTAL,  0,    999,   15.5f,  537 },
        { "the full int range does not overflow",    SLIDER_HORIZONTAL,  INT_MIN, INT_MAX, 28.5f, INT_MAX },
        { "vertical: the top",                       SLIDER_VERTICAL,    0,    9,     2,      0 },
        { "vertical: clamped above the top",         SLIDER_VERTICAL,    0,    9,     -50,    0 },
        { "vertical: the bottom",                    SLIDER_VERTICAL,    0,    9,     28,     9 },
    };
    Plain plain;
    for (const IntCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool vertical = c.orientation == SLIDER_VERTICAL;
        // The rectangle starts away from (0, 0), so a result that forgot to subtract the origin
        // would fail.
        const Rectf rect = vertical ? Rectf(100, 200, 8, 30) : Rectf(100, 200, 30, 8);
        // The mouse stays in the middle of the slider across its direction, and c.mouse moves it
        // along the slider only.
        const float mx = vertical ? 104 : 100 + c.mouse;
        const float my = vertical ? 200 + c.mouse : 204;
        // A vertical thumb is 4 high: the travel is 26 pixels.
        EXPECT_EQ(plain.style.valueFromPointInt(plain.gui, c.orientation, c.min, c.max, mx, my, rect), c.value);
    }
}

// The value is (mouse - half a thumb) / travel, clamped to 0..1. Horizontally 10.5 gives 9 / 27, a
// third; vertically 15 gives 13 / 26, a half. Unlike the int version there is no half-pixel term,
// so the start is exactly 0.
TEST(SliderStyle, FloatValuesAreLinearAndClamped)
{
    struct FloatCase
    {
        const char* name;
        uint32_t orientation;
        float mouse;
        float value;   // 0..1 on the slider
    };
    const FloatCase cases[] =
    {
        { "horizontal start",            SLIDER_HORIZONTAL, 1.5f,  0.0f },
        { "horizontal a third",          SLIDER_HORIZONTAL, 10.5f, 1.0f / 3.0f },
        { "horizontal end",              SLIDER_HORIZONTAL, 28.5f, 1.0f },
        { "horizontal before the start", SLIDER_HORIZONTAL, -20,   0.0f },
        { "horizontal past the end",     SLIDER_HORIZONTAL, 60,    1.0f },
        { "vertical start",              SLIDER_VERTICAL,   2,     0.0f },
        { "vertical middle",             SLIDER_VERTICAL,   15,    0.5f },
        { "vertical past the end",       SLIDER_VERTICAL,   90,    1.0f },
    };
    Plain plain;
    for (const FloatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool vertical = c.orientation == SLIDER_VERTICAL;
        const Rectf rect = vertical ? Rectf(0, 0, 8, 30) : Rectf(0, 0, 30, 8);
        const float mx = vertical ? 4 : c.mouse;
        const float my = vertical ? c.mouse : 4;
        EXPECT_NEAR(plain.style.valueFromPointFloat(plain.gui, c.orientation, 0.0f, 1.0f, mx, my, rect), c.value,
                    1e-6f);
    }
}

// A 3-pixel track under a 3-pixel thumb leaves no travel, and the divisor must not become 0. In
// the first check the offset is 0, and 0.5 * 10 / 1 gives 5.
TEST(SliderStyle, ATrackNoLongerThanTheThumbDividesByOne)
{
    Plain plain;
    // Travel 0 counts as 1 (the rounding term alone then gives 5); travel 0.5 truncates
    // to 0 for ints and counts as 1 too.
    EXPECT_EQ(plain.style.valueFromPointInt(plain.gui, SLIDER_HORIZONTAL, 0, 9, 1.5f, 0, Rectf(0, 0, 3, 8)), 5);
    // The offset 1.5 becomes 1, and 1.5 * 10 / 1 = 15 is clamped to 9.
    EXPECT_EQ(plain.style.valueFromPointInt(plain.gui, SLIDER_HORIZONTAL, 0, 9, 3.0f, 0, Rectf(0, 0, 3.5f, 8)), 9);
    // An offset of 2.5 - 1.5 = 1 over the substitute travel of 1 gives the full value.
    const float v = plain.style.valueFromPointFloat(plain.gui, SLIDER_HORIZONTAL, 0, 1, 2.5f, 0, Rectf(0, 0, 3, 8));
    EXPECT_EQ(v, 1.0f);
    const float start = plain.style.valueFromPointFloat(plain.gui, SLIDER_HORIZONTAL, 0, 1, 1.5f, 0, Rectf(0, 0, 3, 8));
    EXPECT_EQ(start, 0.0f) << "0 / 0 would be NaN";
}

// The track covers x 10 to 70 and y 20 to 30, with the right and bottom edges outside: 69 hits and
// 70 misses. A widget rectangle of 5 x 5 does not shrink it and one of 100 x 100 does not enlarge
// it.
TEST(SliderStyle, SpritesSetTheTrackSizeWhereverItIsPlaced)
{
    Pictured pictured;
    const SliderStyle& style = pictured.style;
    // The widget's own rectangle is ignored: the track is 60 x 10 at its origin.
    EXPECT_TRUE(style.hitTest(pictured.gui, 69, 29, Rectf(10, 20, 5, 5)));
    EXPECT_FALSE(style.hitTest(pictured.gui, 70, 25, Rectf(10, 20, 5, 5)));
    EXPECT_FALSE(style.hitTest(pictured.gui, 30, 30, Rectf(10, 20, 100, 100)));
    // 54 pixels of travel with a 6-pixel thumb.
    EXPECT_EQ(style.valueFromPointInt(pictured.gui, SLIDER_HORIZONTAL, 0, 9, 13, 25, Rectf(10, 20, 5, 5)), 0);
    // 67 is the right end at 70 less half of the 6-pixel thumb, so the offset is the full 54
    // pixels.
    EXPECT_EQ(style.valueFromPointInt(pictured.gui, SLIDER_HORIZONTAL, 0, 9, 67, 25, Rectf(10, 20, 5, 5)), 9);

    Plain plain;
    // Without sprites the widget's rectangle decides, again with its far edge outside: 109 hits
    // and 110 misses.
    EXPECT_TRUE(plain.style.hitTest(plain.gui, 109, 119, Rectf(10, 20, 100, 100)));
    EXPECT_FALSE(plain.style.hitTest(plain.gui, 110, 20, Rectf(10, 20, 100, 100)));
}

// Horizontally the centre is at 10 + 3 + 54 * t, truncated: t = 0.3 gives 29.2 and so 29.
// Vertically the thumb is 12 high on a 10-high track, so the travel is -2 and the centre goes from
// 26 up to 24 as t grows.
TEST(SliderStyle, ThumbCentreTravelsAlongTheTrack)
{
    struct ThumbCase
    {
        const char* name;
        uint32_t orientation;
        float t;
        float x, y;   // the thumb's centre
    };
    // The pictured slider at (10.8, 20.2): truncated to (10, 20), 60 x 10, thumb 6 x 12.
    const ThumbCase cases[] =
    {
        { "horizontal at min",        SLIDER_HORIZONTAL, 0.0f, 13, 25 },
        { "horizontal half way",      SLIDER_HORIZONTAL, 0.5f, 40, 25 },
        { "horizontal at max",        SLIDER_HORIZONTAL, 1.0f, 67, 25 },
        { "horizontal truncates",     SLIDER_HORIZONTAL, 0.3f, 29, 25 },
        { "vertical at min",          SLIDER_VERTICAL,   0.0f, 40, 26 },
        { "vertical at max",          SLIDER_VERTICAL,   1.0f, 40, 24 },
    };
    for (const ThumbCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Pictured pictured;
        // Width and height are passed as 0 because the sprites set the size, which the returned
        // rectangle must show.
        const Rectf r = pictured.style.drawSlider(pictured.gui, WS_HOT, c.orientation, c.t, 10.8f, 20.2f, 0, 0);
        EXPECT_EQ(r.x, 10.0f);
        EXPECT_EQ(r.y, 20.0f);
        EXPECT_EQ(r.w, 60.0f);
        EXPECT_EQ(r.h, 10.0f);
        // The track has to come first in the log, since the thumb is drawn on top of it.
        ASSERT_EQ(pictured.log.size(), 2u);
        EXPECT_EQ(pictured.log[0].sprite, "track");
        EXPECT_EQ(pictured.log[0].x, 10.0f);
        EXPECT_EQ(pictured.log[0].y, 20.0f);
        EXPECT_EQ(pictured.log[0].flags, 0x503u);
        EXPECT_EQ(pictured.log[1].sprite, "thumb");
        EXPECT_EQ(pictured.log[1].x, c.x);
        EXPECT_EQ(pictured.log[1].y, c.y);
        // Differs from the track's flags by 0x14, the bits 4 and 16 that centre a sprite in x and
        // y. That is why the recorded position is the thumb's centre and not its corner.
        EXPECT_EQ(pictured.log[1].flags, 0x517u);
    }
}

// The 30 x 8 passed in comes back unchanged, so a slider without pictures still reports the area
// it takes up.
TEST(SliderStyle, WithoutSpritesItTakesTheRectangleAndDrawsNothing)
{
    Plain plain;
    const Rectf r = plain.style.drawInt(plain.gui, WS_NORMAL, SLIDER_HORIZONTAL, 9, 0, 9, 5, 6, 30, 8);
    EXPECT_EQ(r.x, 5.0f);
    EXPECT_EQ(r.w, 30.0f);
    EXPECT_EQ(r.h, 8.0f);
}

// Five sliders log ten draws, with the thumbs at the odd indices. The thumb's x is 3 + 54 * t,
// where t is (value - min) / (max - min): 5 in 0..10 and 2.5 in 2..3 both give 0.5 and so 30.
TEST(SliderStyle, DrawIntAndDrawFloatPlaceTheThumbByValue)
{
    Pictured pictured;
    pictured.style.drawInt(pictured.gui, WS_NORMAL, SLIDER_HORIZONTAL, 5, 0, 10, 0, 0, 0, 0);
    pictured.style.drawFloat(pictured.gui, WS_NORMAL, SLIDER_HORIZONTAL, 2.5f, 2.0f, 3.0f, 0, 0, 0, 0);
    // min == max has no travel: the thumb rests at the start rather than at NaN.
    pictured.style.drawInt(pictured.gui, WS_NORMAL, SLIDER_HORIZONTAL, 4, 4, 4, 0, 0, 0, 0);
    pictured.style.drawFloat(pictured.gui, WS_NORMAL, SLIDER_HORIZONTAL, 1.0f, 1.0f, 1.0f, 0, 0, 0, 0);
    // The full int range in floating point.
    pictured.style.drawInt(pictured.gui, WS_NORMAL, SLIDER_HORIZONTAL, INT_MAX, INT_MIN, INT_MAX, 0, 0, 0, 0);
    ASSERT_EQ(pictured.log.size(), 10u);
    EXPECT_EQ(pictured.log[1].x, 30.0f);
    EXPECT_EQ(pictured.log[3].x, 30.0f);
    EXPECT_EQ(pictured.log[5].x, 3.0f);
    EXPECT_EQ(pictured.log[7].x, 3.0f);
    // INT_MAX is the top of its range, so t is 1 and the centre sits at 60 - 3 = 57. Subtracting
    // the limits as 32-bit ints would overflow here.
    EXPECT_EQ(pictured.log[9].x, 57.0f);
}

// With drawing off the style skips both sprites but still works out the rectangle. Passes that
// only handle input need that size just as drawing ones do.
TEST(SliderStyle, DrawingOffDrawsNothingButKeepsTheSize)
{
    Pictured pictured;
    pictured.gui.setDrawEnabled(false);
    const Rectf r = pictured.style.drawFloat(pictured.gui, WS_PRESSED, SLIDER_HORIZONTAL, 0.5f, 0, 1, 0, 0, 0, 0);
    EXPECT_TRUE(pictured.log.empty());
    EXPECT_EQ(r.w, 60.0f);
}

// Scale 2 makes the track 120 x 20 and the thumb 12 wide, so at t = 1 its centre is at 120 - 6 =
// 114. The hit test must use the scaled size as well: (119, 19) lies inside only because of it.
TEST(SliderStyle, ScaleGrowsTrackAndThumb)
{
    Pictured pictured;
    const ScaledSliderStyle style(pictured.tracks, pictured.thumbs, 2.0f);
    const Rectf r = style.drawSlider(pictured.gui, WS_NORMAL, SLIDER_HORIZONTAL, 1.0f, 0, 0, 0, 0);
    EXPECT_EQ(r.w, 120.0f);
    EXPECT_EQ(r.h, 20.0f);
    ASSERT_EQ(pictured.log.size(), 2u);
    EXPECT_EQ(pictured.log[0].scaleX, 2.0f);
    EXPECT_EQ(pictured.log[1].x, 114.0f);
    EXPECT_TRUE(style.hitTest(pictured.gui, 119, 19, Rectf(0, 0, 1, 1)));
}

// These are the factors for shift and control on an arrow key; the widget tests see them multiply
// when both are held. The outputs start at 0, so one that was never written would fail.
TEST(SliderStyle, KeyStepsAreFiveAndTwenty)
{
    Plain plain;
    int32_t shiftInt = 0, controlInt = 0;
    float shiftFloat = 0, controlFloat = 0;
    plain.style.getKeyStepsInt(shiftInt, controlInt);
    plain.style.getKeyStepsFloat(shiftFloat, controlFloat);
    EXPECT_EQ(shiftInt, 5);
    EXPECT_EQ(controlInt, 20);
    EXPECT_EQ(shiftFloat, 5.0f);
    EXPECT_EQ(controlFloat, 20.0f);
    EXPECT_TRUE(plain.style.isFocusable());
}
}
