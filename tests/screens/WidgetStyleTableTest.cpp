// WidgetStyleTableTest.cpp: the game screen's 28 styles made from the interface images
// and fonts: their sizes, the picture each state shows, where labels go when pressed,
// and the one style that clicks on the press.
#include "screens/WidgetStyleTable.h"

#include "screens/ImageList.h"
#include "ui/ButtonStyle.h"
#include "ui/GuiContext.h"
#include "ui/GuiTestFakes.h"
#include "ui/SliderStyle.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// A fake font whose lines are its own height, so a test can tell which font a style took.
class SizedFont : public uitest::FakeFont
{
public:
    explicit SizedFont(float lineHeight) : lineHeight(lineHeight) {}
    // Grows in step with the scale, so font 3 (14 high) reports 14 at scale 1 and 7 at scale 0.5.
    float getScaledLineHeight(float scale) const override { return lineHeight * scale; }

private:
    float lineHeight;
};

// All 74 images as recording sprites; image n is (100 + n) x (20 + n) so every size tells
// its picture; fonts 0..3 have lines 11, 12, 13 and 14 high.
struct StyleKit
{
    // The order matters: the drawer must know every path before the images load from it, and the
    // styles are made from images already loaded. The fonts array is filled by its initialiser
    // before this body runs.
    StyleKit()
    {
        // The id is the index into imageTable, so a style that took a neighbouring picture is one
        // pixel off in both directions. Picture 33, for example, is 133 x 53.
        for (int id = 0; id < ImageCount; ++id)
            drawer.addImage(imageTable[id].path, 100 + id, 20 + id);
        images.loadAll(&drawer);
        makeWidgetStyles(styles, images, fonts);
    }

    // The picture a slot draws in a state, by file name; "" when it draws none.
    std::string pictureIn(int slot, WidgetState state)
    {
        // All sprites of the kit record into this one list, so draws of an earlier state have to
        // go first or an empty slot would seem to show the last slot's picture.
        drawer.draws.clear();
        // With no label and no icon only the face itself can be recorded. The slot must hold a
        // button: button() gives null for the slider and for slots out of range, and that is not
        // checked here.
        styles.button(slot)->draw(gui, state, 0, 0, 0, 0, nullptr, nullptr);
        if (drawer.draws.empty())
            return "";
        // The last draw counts, being the one on top. The reference points into the recorded list
        // and is good only until the next clear, but the name is returned as a copy.
        const std::string& path = drawer.draws.back().sprite;
        // A path without a slash comes back whole: rfind then gives npos, and npos + 1 wraps to 0.
        return path.substr(path.rfind('/') + 1);
    }

    // Members are destroyed in reverse order, so the styles and images go before the fonts and the
    // drawer they were made from. Keep the drawer first.
    uitest::FakeDrawer drawer;
    ImageList images;
    SizedFont font0{11}, font1{12}, font2{13}, font3{14};
    // These point at this kit's own fonts. A copied kit would still point at the fonts of the one
    // it was copied from, so the tests build a kit in place and use it there.
    IFont* fonts[4] = {&font0, &font1, &font2, &font3};
    WidgetStyles styles;
    GuiContext gui;
};

// These two must repeat the sizes the StyleKit constructor gives its pictures; change both
// together.
float imageWidth(int id) { return float(100 + id); }
float imageHeight(int id) { return float(20 + id); }
}

TEST(WidgetStyles, SizesComeFromTheirPicturesOrTheirFont)
{
    StyleKit kit;
    EXPECT_EQ(kit.styles.button(StyleMenuButton)->getWidth(), imageWidth(4));
    EXPECT_EQ(kit.styles.button(StyleMenuButton)->getHeight(), imageHeight(4));
    EXPECT_EQ(kit.styles.button(StyleScenarioRow)->getWidth(), imageWidth(33));
    EXPECT_EQ(kit.styles.button(StyleScenarioRow)->getHeight(), imageHeight(33));
    // Slot 0 has no pictures: no width, one line of font 3 at scale 1.
    EXPECT_EQ(kit.styles.button(StyleTextLink)->getWidth(), 0.0f);
    EXPECT_EQ(kit.styles.button(StyleTextLink)->getHeight(), 14.0f);

    EXPECT_EQ(kit.styles.button(sliderStyleSlot), nullptr) << "the slider is no button";
    // Stops the test here when the slot is empty, since the slider is dereferenced below.
    ASSERT_NE(kit.styles.slots[sliderStyleSlot], nullptr);
    // The slider's track is picture 10: it takes that picture's area.
    const auto* slider = static_cast<const SliderStyle*>(kit.styles.slots[sliderStyleSlot].get());
    // Picture 10 is 110 x 30, so (109, 29) is its last pixel inside and x = 110 the first outside.
    // The rectangle passed is empty, which leaves the picture as the only source of the area.
    EXPECT_TRUE(slider->hitTest(kit.gui, imageWidth(10) - 1, imageHeight(10) - 1, Rectf(0, 0, 0, 0)));
    EXPECT_FALSE(slider->hitTest(kit.gui, imageWidth(10), 0, Rectf(0, 0, 0, 0)));
    // One below the first slot and one past the last: both must give null rather than read outside
    // the table.
    EXPECT_EQ(kit.styles.button(-1), nullptr);
    EXPECT_EQ(kit.styles.button(widgetStyleCount), nullptr);
}

TEST(WidgetStyles, EachStateShowsItsPicture)
{
    // The picture at rest, and whether the pressed face shows already while the button
    // is held with the mouse elsewhere (or has the keyboard focus).
    struct PictureCase
    {
        int slot;
        const char* normal;
        const char* pressed;
        bool pressedWhileActive;
    };
    // List only slots that hold a button, because pictureIn draws through the pointer unchecked.
    // Slots 17 and 18 share their pictures, so this table cannot tell them apart.
    const PictureCase cases[] =
    {
        {  1, "button-menu.png",                    "button-menu-lit.png",                true  },
        {  2, "button-backmenu-up.png",             "button-backmenu-down.png",           false },
        {  3, "button-menu-vorpex-up.png",          "button-menu-vorpex-down.png",        false },
        {  4, "button-menu-quickstart-up.png",      "button-menu-quickstart-down.png",    false },
        {  5, "button-menu-opts-up.png",            "button-menu-opts-down.png",          false },
        {  6, "button-menu-about-up.png",           "button-menu-about-down.png",         false },
        {  7, "button-menu-qz-up.png",              "button-menu-qz-down.png",            false },
        {  8, "button-menu-faceok-up.png",          "button-menu-faceok-down.png",        false },
        {  9, "button-menu-facesel-up.png",         "button-menu-facesel-down.png",       false },
        { 10, "button-menu-fb-facesel-up.png",      "button-menu-fb-facesel-down.png",    false },
        { 11, "button-menu-faceclr-up.png",         "button-menu-faceclr-down.png",       false },
        { 12, "button-menu-scensel-up.png",         "button-menu-scensel-down.png",       false },
        { 13, "button-menu-of-up.png",              "button-menu-of-down.png",            false },
        { 14, "button-menu-small.png",              "button-menu-small-lit.png",          true  },
        { 15, "checkbox-up.png",                    "checkbox-down.png",                  true  },
        { 16, "button-camera-up.png",               "button-camera-down.png",             false },
        { 17, "button-vorpex-game-up.png",          "button-vorpex-game-down.png",        false },
        { 18, "button-vorpex-game-up.png",          "button-vorpex-game-down.png",        false },
        { 19, "button-pause-up.png",                "button-pause-down.png",              false },
        { 20, "button-replay-up.png",               "button-replay-down.png",             false },
        { 21, "button-resume-up.png",               "button-resume-down.png",             false },
        { 22, "button-stats-up.png",                "button-stats-down.png",              false },
        { 24, "button-delete-up.png",               "button-delete-down.png",             false },
        { 25, "button-fb-up.png",                   "button-fb-down.png",                 false },
        { 26, "button-mail-up.png",                 "button-mail-down.png",               false },
        { 27, "button-save-up.png",                 "button-save-down.png",               false },
    };
    StyleKit kit;
    EXPECT_EQ(kit.pictureIn(StyleTextLink, WS_PRESSED), "") << "slot 0 has no pictures";
    for (const PictureCase& c : cases)
    {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(kit.pictureIn(c.slot, WS_NORMAL), c.normal);
        EXPECT_EQ(kit.pictureIn(c.slot, WS_HOT), c.normal);
        // Held but not pressed is where the styles differ: slots 1, 14 and 15 light up already,
        // the others stay at their resting picture.
        EXPECT_EQ(kit.pictureIn(c.slot, WS_ACTIVE), c.pressedWhileActive ? c.pressed : c.normal);
        EXPECT_EQ(kit.pictureIn(c.slot, WS_PRESSED), c.pressed);
    }
}

TEST(WidgetStyles, LabelsTakeTheirFontColourScaleAndPressedDrop)
{
    // drop: how far the label moves down while the button is pressed.
    struct LabelCase
    {
        int slot;
        // Also used to find the font: the height less 11 is its index in the kit, so only 11 to 14
        // are valid here.
        float lineHeight;   // tells the font: 12 is font 1, 14 font 3
        // Packed as alpha, red, green, blue from the top byte down.
        uint32_t colour;
        uint32_t align;
        float scale;
        float drop;
    };
    const uint32_t brown = 0xFF62330D, white = 0xFFFFFFFF;
    // About 0.567. The style's scale is compared exactly below, so this has to stay a float
    // division with the same result as the style's own value.
    const float label = 17.0f / 30.0f;
    const LabelCase cases[] =
    {
        //  slot  font  colour      align  scale  drop
        {   0,    14,   0xFFEFEAE0, 4,     0.6f,  0 },
        {   1,    14,   brown,      20,    1.0f,  2 },
        {   3,    14,   brown,      8,     label, 0 },
        {   4,    14,   white,      20,    1.0f,  2 },
        {   5,    14,   brown,      8,     0.5f,  0 },
        {   6,    14,   brown,      8,     0.5f,  0 },
        {   7,    14,   brown,      8,     0.5f,  0 },
        {   8,    14,   brown,      8,     label, 0 },
        {   9,    14,   brown,      8,     label, 0 },
        {  10,    14,   brown,      8,     label, 0 },
        {  11,    14,   brown,      8,     label, 0 },
        {  12,    14,   brown,      32,    label, 0 },
        {  14,    14,   brown,      20,    1.0f,  2 },
        {  15,    14,   white,      20,    1.0f,  2 },
        {  17,    12,   white,      20,    1.0f,  1 },
        {  18,    12,   white,      20,    1.0f,  1 },
        {  24,    14,   brown,      4,     label, 0 },
        {  25,    14,   brown,      4,     label, 0 },
        {  26,    14,   brown,      4,     label, 0 },
        {  27,    14,   brown,      4,     label, 0 },
    };
    StyleKit kit;
    for (const LabelCase& c : cases)
    {
        SCOPED_TRACE(c.slot);
        const ButtonStyle* style = kit.styles.button(c.slot);
        EXPECT_EQ(style->getTextScale(), c.scale);
        // The kit's own array holds plain IFont pointers; this one keeps the fake type, whose
        // recorded draws are read below.
        SizedFont* fonts[4] = {&kit.font0, &kit.font1, &kit.font2, &kit.font3};
        SizedFont* font = fonts[int(c.lineHeight) - 11];
        // Many slots share font 3, so the labels of the slots before must not be counted.
        font->draws.clear();
        // At rest first, then pressed: the checks below rely on draws[0] and draws[1] in that
        // order.
        style->draw(kit.gui, WS_NORMAL, 0, 0, 0, 0, "X", nullptr);
        style->draw(kit.gui, WS_PRESSED, 0, 0, 0, 0, "X", nullptr);
        // A label drawn in another font leaves this list empty, so the count proves the font and
        // also guards the indexing that follows.
        ASSERT_EQ(font->draws.size(), 2u) << "the label is drawn in the slot's font";
        const uitest::TextDraw& rest = font->draws[0];
        // Each cast keeps the low byte after the shift: brown, 0xFF62330D, gives alpha 255, red
        // 98, green 51 and blue 13.
        EXPECT_EQ(rest.colour.a, uint8_t(c.colour >> 24));
        EXPECT_EQ(rest.colour.r, uint8_t(c.colour >> 16));
        EXPECT_EQ(rest.colour.g, uint8_t(c.colour >> 8));
        EXPECT_EQ(rest.colour.b, uint8_t(c.colour));
        EXPECT_EQ(rest.align, c.align);
        EXPECT_FLOAT_EQ(rest.scale, c.scale);
        // Both draws start from the same origin, so the difference is the press alone: 2 for slot
        // 1, 1 for slot 17.
        EXPECT_EQ(font->draws[1].y - rest.y, c.drop);
        EXPECT_EQ(font->draws[1].x, rest.x);
    }
}

TEST(WidgetStyles, TheScenarioRowPutsItsTitleAtTheBottomAndItsPreviewOnTop)
{
    StyleKit kit;
    // The preview records into the drawer's list too, which puts it in one sequence with the row's
    // own picture and makes their order testable.
    uitest::RecordingSprite preview("preview", 283, 70, 0, &kit.drawer.draws);
    kit.drawer.draws.clear();
    kit.styles.button(StyleScenarioRow)->draw(kit.gui, WS_PRESSED, 10, 20, 0, 0, "Title", &preview);
    // The row's face comes first and the preview second, hence on top of it.
    ASSERT_EQ(kit.drawer.draws.size(), 2u);
    const uitest::DrawCall& icon = kit.drawer.draws[1];
    EXPECT_EQ(icon.sprite, "preview");
    // The row is 133 wide, so its middle is 10 + 66.5 = 76.5, cut to the whole pixel 76.
    EXPECT_EQ(icon.x, std::trunc(10 + imageWidth(33) / 2));
    EXPECT_EQ(icon.y, 20 + 10) << "10 px below the top, not moved by the press";
    ASSERT_EQ(kit.font3.draws.size(), 1u);
    EXPECT_EQ(kit.font3.draws[0].x, 10 + 8);
    // 20 + 53 - 5 = 68: the title hangs from the bottom edge, so a taller row picture moves it
    // down.
    EXPECT_EQ(kit.font3.draws[0].y, 20 + imageHeight(33) - 5);
}

TEST(WidgetStyles, OnlyTheLaunchButtonClicksOnThePress)
{
    struct ClickCase
    {
        int slot;
        bool onPress;
    };
    const ClickCase cases[] = {{StyleHudLaunch, true}, {StyleHudReset, false}, {StyleMenuButton, false}};
    StyleKit kit;
    for (const ClickCase& c : cases)
    {
        SCOPED_TRACE(c.slot);
        // A new context for each style, so no hover or held button carries over from the case
        // before.
        GuiContext gui;
        const ButtonStyle* style = kit.styles.button(c.slot);
        // One frame of the interface. The button is passed with the same arguments every time, so
        // a press in one pass can be followed to its release in a later one.
        auto pass = [&] {
            gui.begin(0, 0, false);
            const bool clicked = gui.button(50, 50, 7, style);
            gui.end();
            return clicked;
        };
        // Inside every button tested: they start at (50, 50) and no picture of the kit is smaller
        // than 100 x 20.
        gui.setMousePos(60, 60);
        // A pass with the mouse over the button but not yet down; its result does not matter.
        pass();
        gui.mouseDown();
        EXPECT_EQ(pass(), c.onPress) << "the pass of the press";
        gui.mouseUp();
        // Exactly one of the two passes may click, so a launch that clicked on the press must not
        // click again on the release.
        EXPECT_EQ(pass(), !c.onPress) << "the pass of the release";
    }
}
