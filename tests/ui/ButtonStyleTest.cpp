// ButtonStyleTest.cpp: button styles: their size, hit test, background, label and icon
// placement, the pressed offsets, and clicking through a GUI context.
#include "ui/ButtonStyle.h"

#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/GuiTestFakes.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using uitest::DrawCall;
using uitest::FakeFont;
using uitest::RecordingSprite;

namespace
{
// Four 64 x 32 state sprites, a 16 x 8 icon and the fake font (10 px a character,
// lines 20 high), all drawing into one log.
struct Kit
{
    // One log serves every sprite of the kit, so the order of its entries is the order of drawing
    // across sprites. The sprites write through the pointer they are given, so a copied Kit would
    // go on logging into the original's vector. Labels do not land here: the fake font keeps its
    // own list in draws.
    std::vector<DrawCall> log;
    RecordingSprite normal{"normal", 64, 32, 0, &log};
    RecordingSprite hot{"hot", 64, 32, 0, &log};
    RecordingSprite active{"active", 64, 32, 0, &log};
    RecordingSprite pressed{"pressed", 64, 32, 0, &log};
    RecordingSprite icon{"icon", 16, 8, 0, &log};
    FakeFont font;
    GuiContext gui;   // drawing is on

    // The style draws through the kit's own sprites and font, so the Kit has to outlive it. With
    // these sprites a draw without a size puts a background entry in the log ahead of the icon's.
    ButtonStyle pictures() { return ButtonStyle(&font, &normal, &hot, &active, &pressed); }
    // Without sprites there is no background, so the log holds icon draws alone and the size comes
    // from the icon or the label.
    ButtonStyle labelOnly() { return ButtonStyle(&font, nullptr, nullptr, nullptr, nullptr); }
};

// Lets a test change the members the game never changes.
class TunedButtonStyle : public ButtonStyle
{
public:
    using ButtonStyle::ButtonStyle;
    // Scale applies to the sprite size, the hit area, the pressed offset and the label alike, so
    // set it before measuring or drawing.
    void setScale(float s) { scale = s; }
    void setShadow(bool on) { shadow = on; }
    void setFocusable(bool on) { focusable = on; }
};

// The size is that of the first sprite that is not null, in the order normal, hot, active,
// pressed. With no sprite at all the height is one line of the font and the width 0, because no
// label is known at this point; without a font both are 0.
TEST(ButtonStyle, SizeComesFromTheFirstSpriteOrTheFont)
{
    Kit kit;
    RecordingSprite small("small", 50, 20, 0, &kit.log);
    RecordingSprite region("region", 64, 64, 0, &kit.log);
    // The fractions are there to show truncation: 10.7 x 5.2 must become 10 x 5. The source
    // rectangle also replaces the 64 x 64 the sprite was made with.
    const Rectf part(0, 0, 10.7f, 5.2f);
    region.setSourceRect(&part);
    struct SizeCase
    {
        const char* name;
        IFont* font;
        ISprite* sprites[4];
        float width, height;
    };
    // In the second row small sits in the hot slot, ahead of active, so the answer is 50 x 20 and
    // not 64 x 32. The rows with a null font show that a sprite's size needs no font.
    const SizeCase cases[] =
    {
        { "all four sprites",                    &kit.font, {&kit.normal, &kit.hot, &kit.active, &kit.pressed}, 64, 32 },
        { "the first that is not null",          &kit.font, {nullptr, &small, &kit.active, nullptr},            50, 20 },
        { "only the pressed sprite",             nullptr,   {nullptr, nullptr, nullptr, &small},                50, 20 },
        { "a region's size, truncated",          nullptr,   {&region, nullptr, nullptr, nullptr},               10, 5 },
        { "no sprites: one line of the font",    &kit.font, {nullptr, nullptr, nullptr, nullptr},               0,  20 },
        { "no sprites and no font",              nullptr,   {nullptr, nullptr, nullptr, nullptr},               0,  0 },
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ButtonStyle style(c.font, c.sprites[0], c.sprites[1], c.sprites[2], c.sprites[3]);
        EXPECT_EQ(style.getWidth(), c.width);
        EXPECT_EQ(style.getHeight(), c.height);
    }
}

TEST(ButtonStyle, DefaultsActOnReleaseAndTakeTheFocus)
{
    Kit kit;
    ButtonStyle style = kit.pictures();
    EXPECT_TRUE(style.clickOnRelease());
    EXPECT_TRUE(style.isFocusable());
    style.setClickOnRelease(false);
    EXPECT_FALSE(style.clickOnRelease());
}

// The hit area is the given rectangle only if both its width and its height are set. Otherwise it
// is the first of these that exists: the sprite's size, the icon's, the measured label's. The left
// and top edges are inside, the right and bottom edges outside.
TEST(ButtonStyle, HitTestMeasuresWhatTheButtonShows)
{
    Kit kit;
    const ButtonStyle pictures = kit.pictures();
    const ButtonStyle label = kit.labelOnly();
    // This style has neither a sprite nor a font, so a label passed to it cannot be measured and
    // its area stays empty.
    const ButtonStyle bare(nullptr, nullptr, nullptr, nullptr, nullptr);
    struct HitCase
    {
        const char* name;
        const ButtonStyle* style;
        Rectf rect;
        const char* text;
        bool withIcon;
        float mx, my;
        bool inside;
    };
    // At x = 10 a 64 px sprite covers 10 up to but not including 74, so 73.9 hits and 74 misses.
    // The icon ends at 10 + 16 = 26 and "abc" at 10 + 3 * 10 = 40. In the row with only a width,
    // 80 would lie inside 10 + 100 but misses, because a lone width is ignored.
    const HitCase cases[] =
    {
        //  name                                          style      rect                 text   icon   mouse        inside
        { "no size: the sprite's 64 x 32, top-left",      &pictures, {10, 10, 0, 0},      "ab",  true,  10, 10,      true },
        { "no size: the sprite's last pixel",             &pictures, {10, 10, 0, 0},      "ab",  true,  73.9f, 41.9f, true },
        { "no size: right of the sprite",                 &pictures, {10, 10, 0, 0},      "ab",  true,  74, 20,      false },
        { "no size: below the sprite",                    &pictures, {10, 10, 0, 0},      "ab",  true,  20, 42,      false },
        { "no size: left of it",                          &pictures, {10, 10, 0, 0},      "ab",  true,  9.9f, 20,    false },
        { "a size: the given rectangle wins",             &pictures, {10, 10, 100, 40},   "ab",  true,  109, 49,     true },
        { "a size: its right edge is outside",            &pictures, {10, 10, 100, 40},   "ab",  true,  110, 20,     false },
        { "only a width: still the sprite's size",        &pictures, {10, 10, 100, 0},    "ab",  true,  80, 20,      false },
        { "no sprites: the icon's 16 x 8",                &label,    {10, 10, 0, 0},      "abc", true,  25, 17,      true },
        { "no sprites: beside the icon",                  &label,    {10, 10, 0, 0},      "abc", true,  26, 17,      false },
        { "no sprites, no icon: the label's 30 x 20",     &label,    {10, 10, 0, 0},      "abc", false, 39, 29,      true },
        { "no sprites, no icon: beside the label",        &label,    {10, 10, 0, 0},      "abc", false, 40, 29,      false },
        { "a label without a font measures nothing",      &bare,     {10, 10, 0, 0},      "abc", false, 11, 11,      false },
        { "nothing to measure",                           &label,    {10, 10, 0, 0},      nullptr, false, 11, 11,    false },
    };
    for (const HitCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows with pictures pass a label and an icon too, which shows that neither changes
        // the area once there is a sprite.
        EXPECT_EQ(c.style->hitTest(kit.gui, c.mx, c.my, c.rect, c.text, c.withIcon ? &kit.icon : nullptr), c.inside);
    }
}

TEST(ButtonStyle, TheBackgroundIsDrawnOnlyWithoutASize)
{
    struct BackgroundCase
    {
        const char* name;
        WidgetState state;
        float w, h;
        const char* drawn;   // the sprite drawn, "" none
        Rectf result;
    };
    // The results follow the same size rule as the hit test: 100 x 40 is kept as given, while a
    // width of 0 with a height of 40 falls back to the sprite's 64 x 32. The background stays at
    // (10, 20) when pressed, since the pressed offsets move only the label and the icon.
    const BackgroundCase cases[] =
    {
        { "normal, no size",           WS_NORMAL,  0,   0,  "normal",  {10, 20, 64, 32} },
        { "hot, no size",              WS_HOT,     0,   0,  "hot",     {10, 20, 64, 32} },
        { "active, no size",           WS_ACTIVE,  0,   0,  "active",  {10, 20, 64, 32} },
        { "pressed does not move it",  WS_PRESSED, 0,   0,  "pressed", {10, 20, 64, 32} },
        { "a size: no background",     WS_PRESSED, 100, 40, "",        {10, 20, 100, 40} },
        { "only a height: background", WS_NORMAL,  0,   40, "normal",  {10, 20, 64, 32} },
    };
    for (const BackgroundCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh kit for each row keeps the draws of earlier rows out of the log.
        Kit kit;
        const ButtonStyle style = kit.pictures();
        // With no label and no icon, whatever reaches the log must be the background.
        const Rectf r = style.draw(kit.gui, c.state, 10, 20, c.w, c.h, nullptr, nullptr);
        EXPECT_EQ(r.x, c.result.x);
        EXPECT_EQ(r.y, c.result.y);
        EXPECT_EQ(r.w, c.result.w);
        EXPECT_EQ(r.h, c.result.h);
        // A row that expects no background has no log entry to look at, so it ends here, before
        // kit.log[0] is read.
        if (*c.drawn == '\0')
        {
            EXPECT_TRUE(kit.log.empty());
            continue;
        }
        // This has to be an ASSERT: a failed EXPECT would carry on and index an empty vector.
        ASSERT_EQ(kit.log.size(), 1u);
        const DrawCall& d = kit.log[0];
        EXPECT_EQ(d.sprite, c.drawn);
        EXPECT_EQ(d.x, 10.0f);
        EXPECT_EQ(d.y, 20.0f);
        // At the default scale of 1 the transform and scale flags stay out; they appear only once
        // the style is scaled.
        EXPECT_EQ(d.flags, static_cast<uint32_t>(DF_COLOR | DF_ALPHA));
        EXPECT_EQ(d.blend, static_cast<uint32_t>(BM_ALPHA));
        // The default colour is opaque white, so the picture is drawn untinted.
        EXPECT_EQ(d.colour, ColorRGBA());
        EXPECT_EQ(d.scaleX, 1.0f);
    }
}

TEST(ButtonStyle, WithoutABackgroundTheIconOrTheLabelSizesTheButton)
{
    Kit kit;
    const ButtonStyle style = kit.labelOnly();
    // The icon comes before the label: "abcd" would measure 40 x 20, yet the button is 16 x 8.
    const Rectf byIcon = style.draw(kit.gui, WS_NORMAL, 0, 0, 0, 0, "abcd", &kit.icon);
    EXPECT_EQ(byIcon.w, 16.0f);
    EXPECT_EQ(byIcon.h, 8.0f);
    // Four characters of 10 px on one line of 20 px give 40 x 20.
    const Rectf byLabel = style.draw(kit.gui, WS_NORMAL, 0, 0, 0, 0, "abcd", nullptr);
    EXPECT_EQ(byLabel.w, 40.0f);
    EXPECT_EQ(byLabel.h, 20.0f);
    // With nothing to measure, draw still returns a rectangle, one of size zero.
    const Rectf empty = style.draw(kit.gui, WS_NORMAL, 5, 6, 0, 0, nullptr, nullptr);
    EXPECT_EQ(empty.w, 0.0f);
    EXPECT_EQ(empty.h, 0.0f);
}

// The align bits pick an anchor in the rectangle, the text offset is added and the sum is
// truncated. The font gets that point together with the same align bits, so the shift by the
// label's own width or height is left to the font and must not be applied here as well.
TEST(ButtonStyle, LabelAnchorsInTheRectangle)
{
    struct AnchorCase
    {
        const char* name;
        uint32_t align;
        float offsetX, offsetY;
        Rectf rect;
        float x, y;   // where the font is asked to draw
    };
    // Going by the rows, 4 centres across, 8 is right, 16 centres down and 32 is bottom, so 20 is
    // both centres. The right row gives 10 + 100 - 9 = 101 and 10 + 8 = 18. Truncation comes last:
    // 10.5 + 7.5 + 0.7 = 18.7 becomes 18. For negative positions, rounding down would give -6 and
    // -1 where -5 and 0 are wanted.
    const AnchorCase cases[] =
    {
        //  name                                          align  offset        rect                       expected
        { "centred on a 100 x 40 at (10, 10)",            20,    0,    0,      {10, 10, 100, 40},         60, 30 },
        { "centred, plus the offset",                     20,    3,    -4,     {10, 10, 100, 40},         63, 26 },
        { "top-left",                                     0,     0,    0,      {10, 10, 100, 40},         10, 10 },
        { "right, as the main menu's labels",             8,     -9,   8,      {10, 10, 100, 40},         101, 18 },
        { "bottom, as the scenario rows",                 32,    8,    -5,     {10, 10, 100, 40},         18, 45 },
        { "centre x and bottom",                          36,    0,    0,      {10, 10, 100, 40},         60, 50 },
        { "centre wins over right",                       12,    0,    0,      {10, 10, 100, 40},         60, 10 },
        { "truncated toward zero",                        20,    0.7f, 0.2f,   {10.5f, 10.5f, 15, 15},    18, 18 },
        { "negative positions truncate toward zero",      0,     0,    0,      {-5.75f, -0.5f, 10, 10},   -5, 0 },
    };
    for (const AnchorCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Kit kit;
        ButtonStyle style = kit.labelOnly();
        style.setTextAlign(c.align);
        style.setTextOffset(c.offsetX, c.offsetY);
        // Each row gives a full size, so the rectangle is used as it stands and the label's 30 x
        // 20 plays no part in the anchor.
        style.draw(kit.gui, WS_NORMAL, c.rect.x, c.rect.y, c.rect.w, c.rect.h, "abc", nullptr);
        ASSERT_EQ(kit.font.draws.size(), 1u);
        EXPECT_EQ(kit.font.draws[0].x, c.x);
        EXPECT_EQ(kit.font.draws[0].y, c.y);
        EXPECT_EQ(kit.font.draws[0].align, c.align);
        EXPECT_EQ(kit.font.draws[0].text, "abc");
    }
}

TEST(ButtonStyle, PressedMovesLabelAndIconByTheirOffsets)
{
    struct PressCase
    {
        const char* name;
        WidgetState state;
        bool setOffsets;      // pressed text (0, 1), pressed icon (3, 0)
        float textY;
        float iconX, iconY;
    };
    // The centre of the 100 x 40 at (10, 10) is (60, 30), and the default press adds (0, 2) to
    // both label and icon. A set offset replaces that default and does not add to it: the icon at
    // (3, 0) lands on (63, 30), with y back at 30, and the text at (0, 1) lands on 31.
    const PressCase cases[] =
    {
        //  name                                  state       set    text y  icon x  icon y
        { "normal: at the anchors",               WS_NORMAL,  false, 30,     60,     30 },
        { "active: at the anchors",               WS_ACTIVE,  false, 30,     60,     30 },
        { "pressed: 2 px down by default",        WS_PRESSED, false, 32,     60,     32 },
        { "pressed: the offsets that were set",   WS_PRESSED, true,  31,     63,     30 },
        { "hot with offsets set: not moved",      WS_HOT,     true,  30,     60,     30 },
    };
    for (const PressCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Kit kit;
        ButtonStyle style = kit.labelOnly();
        if (c.setOffsets)
        {
            style.setPressedTextOffset(0, 1);
            style.setPressedIconOffset(3, 0);
        }
        style.draw(kit.gui, c.state, 10, 10, 100, 40, "abc", &kit.icon);
        ASSERT_EQ(kit.font.draws.size(), 1u);
        // None of the pressed text offsets used here has an x part, so the label's x is the same
        // in every row.
        EXPECT_EQ(kit.font.draws[0].x, 60.0f);
        EXPECT_EQ(kit.font.draws[0].y, c.textY);
        ASSERT_EQ(kit.log.size(), 1u);
        EXPECT_EQ(kit.log[0].sprite, "icon");
        EXPECT_EQ(kit.log[0].x, c.iconX);
        EXPECT_EQ(kit.log[0].y, c.iconY);
        // Centred both ways is the icon's default alignment. The position logged is the anchor;
        // the centre flags leave the shift by half the icon to the sprite.
        EXPECT_EQ(kit.log[0].flags, static_cast<uint32_t>(DF_COLOR | DF_ALPHA | DF_CENTER_X | DF_CENTER_Y));
    }
}

TEST(ButtonStyle, IconAlignAndOffsetPlaceTheIcon)
{
    Kit kit;
    ButtonStyle style = kit.pictures();
    style.setIconAlign(DF_CENTER_X);
    style.setIconOffset(0, 10);
    // No size is given, so the 64 x 32 background sets the rectangle: the icon's anchor is 64 / 2
    // = 32 across and 0 + 10 = 10 down from the top.
    style.draw(kit.gui, WS_NORMAL, 0, 0, 0, 0, nullptr, &kit.icon);   // the scenario row's layout
    ASSERT_EQ(kit.log.size(), 2u);
    // The background must be logged before the icon, or it would cover it.
    EXPECT_EQ(kit.log[0].sprite, "normal");
    EXPECT_EQ(kit.log[1].sprite, "icon");
    EXPECT_EQ(kit.log[1].x, 32.0f);
    EXPECT_EQ(kit.log[1].y, 10.0f);
    // DF_CENTER_Y is gone because setIconAlign replaces the default alignment instead of adding to
    // it.
    EXPECT_EQ(kit.log[1].flags, static_cast<uint32_t>(DF_COLOR | DF_ALPHA | DF_CENTER_X));
}

TEST(ButtonStyle, TheLabelTakesItsColourScaleAndBlend)
{
    Kit kit;
    ButtonStyle style = kit.labelOnly();
    style.setTextColor(ColorRGBA::fromARGB(0xFF62330D));
    style.setTextScale(0.5f);
    // The font's blend is set to something other than the style's, so that both the switch for the
    // draw and the restore after it can be seen. A font may be shared by several styles, so a
    // blend left behind would change the labels of others.
    kit.font.setGlyphBlend(BM_ADD);
    style.draw(kit.gui, WS_NORMAL, 0, 0, 100, 40, "abc", nullptr);
    ASSERT_EQ(kit.font.draws.size(), 1u);
    EXPECT_EQ(kit.font.draws[0].colour, ColorRGBA::fromARGB(0xFF62330D));
    EXPECT_EQ(kit.font.draws[0].scale, 0.5f);
    EXPECT_EQ(kit.font.draws[0].glyphBlend, static_cast<uint32_t>(BM_ALPHA)) << "the style's own blend";
    EXPECT_EQ(kit.font.getGlyphBlend(), static_cast<uint32_t>(BM_ADD)) << "the font's blend restored";
}

TEST(ButtonStyle, WithDrawingOffNothingIsDrawnButTheRectangleIsTheSame)
{
    Kit kit;
    const ButtonStyle style = kit.pictures();
    // The layout may not depend on drawing: a GUI pass with drawing off still has to find the
    // buttons where the drawing pass shows them.
    kit.gui.setDrawEnabled(false);
    const Rectf r = style.draw(kit.gui, WS_PRESSED, 10, 20, 0, 0, "abc", &kit.icon);
    EXPECT_TRUE(kit.log.empty());
    EXPECT_TRUE(kit.font.draws.empty());
    EXPECT_EQ(r.w, 64.0f);
    EXPECT_EQ(r.h, 32.0f);
}

TEST(ButtonStyle, AScaledStyleScalesSizesSpritesAndOffsets)
{
    Kit kit;
    TunedButtonStyle style(&kit.font, &kit.normal, &kit.hot, &kit.active, &kit.pressed);
    style.setScale(2.0f);
    // The two scales multiply: 2 * 0.5 = 1, the scale the font is asked for below.
    style.setTextScale(0.5f);
    EXPECT_EQ(style.getWidth(), 128.0f);
    EXPECT_EQ(style.getHeight(), 64.0f);
    // Scaled, the area spans 10 to 138 across and 10 to 74 down, so (137, 73) is just inside.
    // Unscaled it would end at 74 and 42 and the test would miss.
    EXPECT_TRUE(style.hitTest(kit.gui, 137, 73, Rectf(10, 10, 0, 0), nullptr, nullptr));
    const Rectf r = style.draw(kit.gui, WS_PRESSED, 10, 10, 0, 0, "abc", &kit.icon);
    EXPECT_EQ(r.w, 128.0f);
    EXPECT_EQ(r.h, 64.0f);
    ASSERT_EQ(kit.log.size(), 2u);
    EXPECT_EQ(kit.log[0].flags, static_cast<uint32_t>(DF_COLOR | DF_ALPHA | DF_TRANSFORM | DF_SCALE));
    EXPECT_EQ(kit.log[0].scaleX, 2.0f);
    EXPECT_EQ(kit.log[1].sprite, "icon");
    EXPECT_EQ(kit.log[1].scaleX, 2.0f);
    // The centre of the scaled 64 px height is 10 + 32 = 42, and the default press of 2 px doubles
    // to 4. The label below lands on the same 46.
    EXPECT_EQ(kit.log[1].y, 42.0f + 4.0f) << "the pressed offset is scaled";
    ASSERT_EQ(kit.font.draws.size(), 1u);
    EXPECT_EQ(kit.font.draws[0].scale, 1.0f) << "scale x text scale";
    EXPECT_EQ(kit.font.draws[0].y, 46.0f);
}

TEST(ButtonStyle, AShadowGoesUnderTheIconAndTheLabelAndStaysPut)
{
    Kit kit;
    TunedButtonStyle style(&kit.font, nullptr, nullptr, nullptr, nullptr);
    style.setShadow(true);
    // The press moves the icon and the label from 30 to 32, while their shadows stay at 30 + 2.5 =
    // 32.5.
    style.draw(kit.gui, WS_PRESSED, 10, 10, 100, 40, "abc", &kit.icon);
    const ColorRGBA shadow = ColorRGBA::fromARGB(0x80000000);
    ASSERT_EQ(kit.log.size(), 2u);
    // The shadow is entry 0 because it has to be drawn first to lie underneath.
    EXPECT_EQ(kit.log[0].colour, shadow);
    EXPECT_EQ(kit.log[0].y, 32.5f) << "the anchor plus (0, 2.5), not moved by the press";
    EXPECT_EQ(kit.log[1].colour, ColorRGBA());
    EXPECT_EQ(kit.log[1].y, 32.0f);
    ASSERT_EQ(kit.font.draws.size(), 2u);
    EXPECT_EQ(kit.font.draws[0].colour, shadow);
    // The label's shadow keeps its half pixel, although the label's own position is truncated.
    EXPECT_EQ(kit.font.draws[0].y, 32.5f);
    EXPECT_EQ(kit.font.draws[1].y, 32.0f);
}

// The launch and reset buttons of the HUD share their pictures; only the launch button
// acts on the press, so that it takes the push strength of that moment.
TEST(ButtonStyle, ThroughAContextPressAndReleaseStylesClickWhenTheySay)
{
    Kit kit;
    ButtonStyle launch = kit.pictures();
    // From here the launch button clicks in the pass that sees the press, and the release after it
    // must not click again.
    launch.setClickOnRelease(false);
    ButtonStyle reset = kit.pictures();
    GuiContext& gui = kit.gui;
    // A letter marks a click and a dot ends each pass, so the string tells which pass a click came
    // in. "L...R." reads: launch on the press, nothing on its release, nothing on the press of
    // reset, reset on its release.
    std::string clicks;
    // The buttons have no size, so each covers its 64 x 32 picture: launch spans y 0 to 32 and
    // reset 100 to 132. The mouse at y 10 and then 110 is over just one of them.
    auto pass = [&](bool draw) {
        gui.begin(0, 0, draw);
        if (gui.button(0, 0, -1, &launch))
            clicks += "L";
        if (gui.button(0, 100, -1, &reset))
            clicks += "R";
        gui.end();
        clicks += ".";
    };
    gui.setMousePos(10, 10);
    gui.mouseDown();
    // Each mouse event is followed by a pass, because clicks are reported by the button calls and
    // not by the event itself.
    pass(false);
    gui.mouseUp();
    pass(true);
    // The mouse moves while the button is up, so the next press begins on reset and launch has no
    // part in it.
    gui.setMousePos(10, 110);
    gui.mouseDown();
    pass(false);
    gui.mouseUp();
    pass(true);
    EXPECT_EQ(clicks, "L...R.");

    // The frame after a press on the reset button shows its pressed picture.
    kit.log.clear();
    // The mouse is still over reset. The first pass takes in the press and logs nothing, as
    // drawing is off; the second draws both buttons in their new states.
    gui.mouseDown();
    pass(false);
    pass(true);
    ASSERT_EQ(kit.log.size(), 2u);
    EXPECT_EQ(kit.log[0].sprite, "normal");
    EXPECT_EQ(kit.log[1].sprite, "pressed");
    // The pressed picture stays at the button's own y; a press shifts only labels and icons.
    EXPECT_EQ(kit.log[1].y, 100.0f);
}

TEST(ButtonStyle, AStyleThatTakesNoFocusIsSkippedByTab)
{
    Kit kit;
    TunedButtonStyle skipped(&kit.font, &kit.normal, nullptr, nullptr, nullptr);
    skipped.setFocusable(false);
    ButtonStyle plain = kit.pictures();
    GuiContext& gui = kit.gui;
    // The mouse is kept away from both buttons, so that the focus can come only from the key.
    gui.setMousePos(500, 500);
    auto pass = [&]() {
        gui.begin(0, 0, false);
        gui.button(0, 0, -1, &skipped);
        gui.button(0, 100, -1, &plain);
        gui.end();
    };
    // The key is set before the pass because the focus moves while the buttons are being called.
    gui.setKeyEvent(uitest::guiKey(GK_NEXT));
    pass();
    // The focus lands on the second button of the pass: the first, though called earlier, is
    // passed over.
    EXPECT_EQ(gui.getFocusId(), 2);
}
}
