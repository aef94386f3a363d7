// GuiValueWidgetsTest.cpp: the sliders and the text field of the GUI context: dragging,
// arrow keys, typing, and the bounds they keep.
#include "ui/GuiContext.h"

#include "ui/GuiTestFakes.h"
#include "ui/SliderStyle.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

using uitest::guiKey;

namespace
{
// The plain slider style: no sprites, so it fills the widget's rectangle and its thumb
// is 3 x 4.
struct PlainSlider
{
    // Value-initialised, so each state's sprite pointer is null. It must stay declared before
    // style, because members are initialised in declaration order and style's initialiser reads it
    // for both the track and the thumb.
    ISprite* const none[WS_COUNT] = {};
    SliderStyle style{none, none};
};

// One pass with one int slider at (10, 10), 30 x 8, 0..9 (step 1), drawing on.
bool intSliderPass(GuiContext& gui, const ISliderStyle* style, int32_t& value, uint32_t orientation = SLIDER_HORIZONTAL,
                   int32_t min = 0, int32_t max = 9, int32_t step = 1)
{
    // begin, one widget, end make up a complete pass. Mouse and key input set on the context
    // before the call takes effect here, so the tests set their input first and then run a pass to
    // see it act.
    gui.begin(0, 0, true);
    const bool changed = gui.sliderInt(10, 10, &value, -1, orientation, style, min, max, step, 30, 8);
    gui.end();
    return changed;
}

// The thumb is 3 wide on a 30-pixel track, so its centre has 27 pixels of travel starting at x =
// 11.5. The expected values fit trunc((trunc(offset) + 0.5) * 10 / 27), clamped to 0..9. At x = 38
// the offset 26.5 becomes 26, and 265 / 27 gives 9; at x = 20 the offset 8.5 becomes 8, and 85 /
// 27 gives 3.
TEST(GuiSlider, FollowsTheMouseWhileHeldAndStopsAfterTheRelease)
{
    PlainSlider plain;
    GuiContext gui;
    int32_t value = 5;
    // The position is set before mouseDown so that the press lands on the slider, which covers x
    // 10 to 40 and y 10 to 18.
    gui.setMousePos(11, 12);   // the left end: half a thumb in is 11.5
    gui.mouseDown();
    EXPECT_TRUE(intSliderPass(gui, &plain.style, value));
    EXPECT_EQ(value, 0);
    gui.setMousePos(38, 12);   // the right end
    intSliderPass(gui, &plain.style, value);
    EXPECT_EQ(value, 9);
    gui.setMousePos(200, 300);   // far outside, still held: clamped
    intSliderPass(gui, &plain.style, value);
    EXPECT_EQ(value, 9);
    // Both the move and the release come before the next pass, so that one pass has to use the new
    // position and also let go of the slider.
    gui.setMousePos(20, 12);
    gui.mouseUp();
    intSliderPass(gui, &plain.style, value);   // the release pass still follows
    EXPECT_EQ(value, 3);
    // The mouse is over the slider again with no button held. The value must stay at 3, which
    // shows that the pass with the release ended the drag.
    gui.setMousePos(38, 12);
    EXPECT_FALSE(intSliderPass(gui, &plain.style, value));
    EXPECT_EQ(value, 3);
    EXPECT_EQ(gui.getLastRect().w, 30.0f);
}

// x = 60 is right of the slider's end at 40, so the pass that sees the press finds it on nothing.
// A slider can be grabbed only by a press that lands on it, not by a held mouse that arrives
// later.
TEST(GuiSlider, APressBesideItMovesNothing)
{
    PlainSlider plain;
    GuiContext gui;
    int32_t value = 5;
    gui.setMousePos(60, 12);
    gui.mouseDown();
    intSliderPass(gui, &plain.style, value);
    gui.setMousePos(20, 12);   // moving onto it while held does not grab it
    EXPECT_FALSE(intSliderPass(gui, &plain.style, value));
    EXPECT_EQ(value, 5);
}

// One arrow key applied to a focused slider. The pass must report a change exactly when expected
// differs from start, so no separate field is needed for the return value.
struct KeyCase
{
    const char* name;
    // A plain integer rather than an enum, so that a case can pass a value such as 7 that names no
    // orientation.
    uint32_t orientation;
    uint32_t key;
    // With both held the factors multiply: a step of 1 becomes 1 * 5 * 20 = 100, and 50 + 100 is
    // clamped to the maximum of 100.
    bool shift, control;
    int32_t start;
    int32_t expected;
    // True when the slider uses the key up and the context's key event reads GK_NONE afterwards. A
    // key that cannot move the value, such as right at the maximum, stays pending instead.
    bool consumed;
};

// 0..100 by steps of 1.
const KeyCase keyCases[] =
{
    //  name                                      orientation         key         shift  ctrl   start  expected consumed
    { "right adds a step",                        SLIDER_HORIZONTAL,  GK_RIGHT,   false, false, 50,    51,      true },
    { "left takes a step",                        SLIDER_HORIZONTAL,  GK_LEFT,    false, false, 50,    49,      true },
    { "shift steps 5",                            SLIDER_HORIZONTAL,  GK_RIGHT,   true,  false, 50,    55,      true },
    { "control steps 20",                         SLIDER_HORIZONTAL,  GK_LEFT,    false, true,  50,    30,      true },
    { "both multiply, then the clamp",            SLIDER_HORIZONTAL,  GK_RIGHT,   true,  true,  50,    100,     true },
    { "a step past min is clamped",               SLIDER_HORIZONTAL,  GK_LEFT,    false, true,  3,     0,       true },
    { "at max right is left pending",             SLIDER_HORIZONTAL,  GK_RIGHT,   false, false, 100,   100,     false },
    { "at min left is left pending",              SLIDER_HORIZONTAL,  GK_LEFT,    false, false, 0,     0,       false },
    { "up means nothing to a horizontal slider",  SLIDER_HORIZONTAL,  GK_UP,      false, false, 50,    50,      false },
    { "down adds on a vertical slider",           SLIDER_VERTICAL,    GK_DOWN,    false, false, 50,    51,      true },
    { "up takes on a vertical slider",            SLIDER_VERTICAL,    GK_UP,      true,  false, 50,    45,      true },
    { "right means nothing to a vertical slider", SLIDER_VERTICAL,    GK_RIGHT,   false, false, 50,    50,      false },
    { "another orientation counts as horizontal", 7,                  GK_RIGHT,   false, false, 50,    51,      true },
    { "activate leaves a slider alone",           SLIDER_HORIZONTAL,  GK_ACTIVATE, false, false, 50,   50,      false },
};

// Runs each case through sliderInt and sliderFloat with the same range and step, so the two must
// agree on values, on the reported change and on which keys they use up.
TEST(GuiSlider, ArrowKeysMoveTheFocusedSlider)
{
    PlainSlider plain;
    for (const KeyCase& c : keyCases)
    {
        SCOPED_TRACE(c.name);
        for (int floating = 0; floating < 2; ++floating)
        {
            SCOPED_TRACE(floating ? "sliderFloat" : "sliderInt");
            // A fresh context for each run keeps focus and pending keys from leaking from one case
            // into the next.
            GuiContext gui;
            // Far from the slider, so that the mouse plays no part and a change can come only from
            // the key.
            gui.setMousePos(500, 500);
            int32_t value = c.start;
            float valueF = static_cast<float>(c.start);
            // Captures by reference, so value and valueF carry over from the focusing pass to the
            // pass with the arrow key. One widget per pass with the automatic id -1 gets id 1 both
            // times, which keeps the focus on it.
            auto pass = [&]() {
                gui.begin(0, 0, true);
                bool changed = false;
                if (floating)
                    changed = gui.sliderFloat(10, 10, &valueF, -1, c.orientation, &plain.style, 0.0f, 100.0f, 1.0f,
                                              30, 8);
                else
                    changed = gui.sliderInt(10, 10, &value, -1, c.orientation, &plain.style, 0, 100, 1, 30, 8);
                gui.end();
                return changed;
            };
            // GK_NEXT moves the focus to the first widget during a pass. This has to come before
            // the arrow key, because a slider without the focus ignores arrows.
            gui.setKeyEvent(guiKey(GK_NEXT));
            pass();
            ASSERT_EQ(gui.getFocusId(), 1);
            gui.setKeyEvent(guiKey(c.key, 0, c.shift, c.control));
            EXPECT_EQ(pass(), c.expected != c.start);
            if (floating)
                EXPECT_EQ(valueF, static_cast<float>(c.expected));
            else
                EXPECT_EQ(value, c.expected);
            // Read after end(), so it also shows that a key the slider did not use outlives the
            // pass.
            EXPECT_EQ(gui.getKeyEvent().code, c.consumed ? static_cast<uint32_t>(GK_NONE) : c.key);
        }
    }
}

// No GK_NEXT pass runs first, so nothing has the focus. The slider must leave both its value and
// the pending key alone, although right would otherwise move 5 to 6.
TEST(GuiSlider, KeysNeedTheFocus)
{
    PlainSlider plain;
    GuiContext gui;
    gui.setMousePos(500, 500);
    int32_t value = 5;
    gui.setKeyEvent(guiKey(GK_RIGHT));
    EXPECT_FALSE(intSliderPass(gui, &plain.style, value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(gui.getKeyEvent().code, static_cast<uint32_t>(GK_RIGHT));
}

// A step of INT_MAX times 5 and times 20 is far beyond 32 bits, and signed overflow is undefined
// in C++. The sum has to be formed in a wider type and clamped before it goes back into an
// int32_t.
TEST(GuiSlider, HugeStepsClampInsteadOfOverflowing)
{
    PlainSlider plain;
    // The first range spans 2^32 - 1, which does not fit an int32_t either. The other two put just
    // one end at the extreme, so that each clamp is also tried against an ordinary limit.
    const int32_t limits[][2] = {{INT_MIN, INT_MAX}, {-10, INT_MAX}, {INT_MIN, 10}};
    for (const auto& limit : limits)
    {
        GuiContext gui;
        gui.setMousePos(500, 500);
        int32_t value = 0;
        // This pass only gives the slider the focus; the value is still 0 when the first arrow
        // arrives.
        gui.setKeyEvent(guiKey(GK_NEXT));
        intSliderPass(gui, &plain.style, value, SLIDER_HORIZONTAL, limit[0], limit[1], INT_MAX);
        gui.setKeyEvent(guiKey(GK_RIGHT, 0, true, true));
        intSliderPass(gui, &plain.style, value, SLIDER_HORIZONTAL, limit[0], limit[1], INT_MAX);
        EXPECT_EQ(value, limit[1]);
        // Starts from the upper limit that the previous key reached. INT_MAX * 100 is larger than
        // even the full int range, so one key press must cross it and stop at the lower limit.
        gui.setKeyEvent(guiKey(GK_LEFT, 0, true, true));
        intSliderPass(gui, &plain.style, value, SLIDER_HORIZONTAL, limit[0], limit[1], INT_MAX);
        EXPECT_EQ(value, limit[0]);
    }
}

// A null style gives no rectangle to hit and no key factors, yet the slider can still take the
// focus and obey the arrows.
TEST(GuiSlider, WithoutAStyleOnlyTheKeysMoveItByThePlainStep)
{
    GuiContext gui;
    int32_t value = 5;
    gui.setMousePos(20, 12);
    gui.mouseDown();
    intSliderPass(gui, nullptr, value);
    EXPECT_EQ(gui.getActiveId(), -2) << "a slider without a style takes no press";
    // The release gets a pass of its own, so the press is over before the keys are tried.
    gui.mouseUp();
    intSliderPass(gui, nullptr, value);
    gui.setKeyEvent(guiKey(GK_NEXT));
    intSliderPass(gui, nullptr, value);
    // Shift and control are both held, but the factors 5 and 20 come from the style. Without one
    // the step stays 1, and 5 becomes 6 rather than being clamped to 9.
    gui.setKeyEvent(guiKey(GK_RIGHT, 0, true, true));
    EXPECT_TRUE(intSliderPass(gui, nullptr, value));
    EXPECT_EQ(value, 6);
}

// The press at (20, 12) lies on the first slider's rectangle, so the null pointer meets a real
// press and not just an idle pass. Both calls must report no change.
TEST(GuiSlider, ANullValueIsLeftAlone)
{
    PlainSlider plain;
    GuiContext gui;
    gui.setMousePos(20, 12);
    gui.mouseDown();
    gui.begin(0, 0, true);
    EXPECT_FALSE(gui.sliderInt(10, 10, nullptr, -1, SLIDER_HORIZONTAL, &plain.style, 0, 9, 1, 30, 8));
    EXPECT_FALSE(gui.sliderFloat(10, 30, nullptr, -1, SLIDER_HORIZONTAL, &plain.style, 0, 9, 1, 30, 8));
    gui.end();
}

// A text field at (0, 0), 100 x 20.
class Field
{
public:
    // Four '#' bytes follow the capacity as a guard area, which guardIntact checks. The whole
    // buffer starts as '#', so set() must supply a terminated text before the field is used.
    explicit Field(int32_t capacity) : capacity(capacity) { buffer.assign(static_cast<size_t>(capacity) + 4, '#'); }

    // The field edits the string's storage in place through data(). The string's size never
    // changes, so the text ends at the first NUL and not at buffer.size().
    bool pass(const ITextFieldStyle* style)
    {
        gui.begin(0, 0, true);
        const bool changed = gui.textField(0, 0, buffer.data(), capacity, -1, style, 100, 20);
        gui.end();
        return changed;
    }
    // Copies the terminator too. The text must be shorter than the capacity, or the copy itself
    // would run into the guard bytes.
    void set(const char* text) { std::memcpy(buffer.data(), text, std::strlen(text) + 1); }
    // A click takes two passes, one that sees the press and one that sees the release. The mouse
    // then moves away, so that what the field does afterwards comes from the focus and not from
    // the mouse being over it.
    void focus(const ITextFieldStyle* style)
    {
        gui.setMousePos(5, 5);
        gui.mouseDown();
        pass(style);
        gui.mouseUp();
        pass(style);
        gui.setMousePos(500, 500);
    }
    // Sends one character and runs one pass, returning whether the text changed. The field needs
    // the focus first.
    bool type(const ITextFieldStyle* style, uint32_t character)
    {
        gui.setKeyEvent(guiKey(GK_CHAR, character));
        return pass(style);
    }
    // Stops at the first NUL, leaving out the unused bytes and the guard that follow it in the
    // buffer.
    std::string text() const { return std::string(buffer.data()); }
    // The bytes beyond the capacity stay as they were: nothing writes past it.
    bool guardIntact() const { return buffer.compare(static_cast<size_t>(capacity), 4, "####") == 0; }

    // Kept for the life of the Field, because the focus gained in focus() must last into the later
    // type() passes.
    GuiContext gui;
    int32_t capacity;
    std::string buffer;
};

// The first 'a' arrives before any focus and must be lost: the text at the end is a single "a", so
// that character does not turn up once the field is focused.
TEST(GuiTextField, APressGivesItTheFocusEvenWhenNoneIsSet)
{
    uitest::LettersFieldStyle style;
    Field field(8);
    field.set("");
    EXPECT_FALSE(field.type(&style, 'a')) << "no focus yet";
    field.focus(&style);
    EXPECT_EQ(field.gui.getFocusId(), 1);
    EXPECT_TRUE(field.type(&style, 'a'));
    EXPECT_EQ(style.lastState, WS_ACTIVE) << "focused, the mouse elsewhere";
    EXPECT_EQ(field.text(), "a");
    // type() runs a single pass, so the style was handed the text with the new character already
    // in it, not the text from before the key.
    EXPECT_EQ(style.lastText, "a");
}

// The capacity counts the terminator: with 4 bytes "abc" is full, while "ab" has room for one
// more. 0x163 & 0xFF is 0x63, the letter 'c'. Backspace, character 8, works although the style
// accepts only letters, so it is handled without asking acceptChar.
TEST(GuiTextField, TypingAppendsWithinTheCapacity)
{
    struct TypeCase
    {
        const char* name;
        int32_t capacity;
        const char* start;
        uint32_t character;
        const char* expected;
    };
    const TypeCase cases[] =
    {
        //  name                                          capacity  start    char   expected
        { "a letter is appended",                         8,        "ab",    'c',   "abc" },
        { "only the low byte is the character",           8,        "ab",    0x163, "abc" },
        { "the last byte stays for the terminator",       4,        "abc",   'd',   "abc" },
        { "one free byte before it takes one more",       4,        "ab",    'c',   "abc" },
        { "a character the style refuses is dropped",     8,        "ab",    '1',   "ab" },
        { "backspace removes the last character",         8,        "abc",   8,     "ab" },
        { "backspace in an empty field does nothing",     8,        "",      8,     "" },
        { "a full field can still lose a character",      4,        "abc",   8,     "ab" },
        { "NUL is never typed",                           8,        "ab",    0,     "ab" },
    };
    uitest::LettersFieldStyle style;
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Field field(c.capacity);
        field.set(c.start);
        field.focus(&style);
        // The std::string makes this a comparison of contents rather than of pointers. The return
        // value must be false whenever the text ends up as it began, for example for a refused
        // '1'.
        EXPECT_EQ(field.type(&style, c.character), std::string(c.expected) != c.start);
        EXPECT_EQ(field.text(), c.expected);
        EXPECT_TRUE(field.guardIntact());
        // Holds for the refused and the overflowing characters as well, so a focused field uses up
        // a character even when it adds nothing.
        EXPECT_EQ(field.gui.getKeyEvent().code, static_cast<uint32_t>(GK_NONE)) << "the character is used up";
    }
}

// A null buffer with a positive capacity and a real buffer with capacity 0 are separate cases.
// Each gets a character of its own, and neither may report a change.
TEST(GuiTextField, CapacityZeroAndNoBufferWriteNothing)
{
    GuiContext gui;
    gui.setMousePos(5, 5);
    gui.mouseDown();
    gui.begin(0, 0, true);
    gui.textField(0, 0, nullptr, 8, -1, nullptr, 100, 20);
    gui.end();
    gui.setKeyEvent(guiKey(GK_CHAR, 'a'));
    // Filled with '#' so that any write shows, even a lone terminator: with capacity 0 there is no
    // room for one.
    char untouched[2] = {'#', '#'};
    gui.begin(0, 0, true);
    EXPECT_FALSE(gui.textField(0, 0, nullptr, 8, -1, nullptr, 100, 20));
    gui.end();
    gui.setKeyEvent(guiKey(GK_CHAR, 'a'));
    gui.begin(0, 0, true);
    EXPECT_FALSE(gui.textField(0, 0, untouched, 0, -1, nullptr, 100, 20));
    gui.end();
    EXPECT_EQ(untouched[0], '#');
}
}
