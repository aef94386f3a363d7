// GuiContextTest.cpp: the widget state machine as pure logic: event sequences to clicks,
// states and the hot, active and focus ids; automatic ids, checkboxes and drop targets.
#include "ui/GuiContext.h"

#include "ui/GuiTestFakes.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using uitest::guiKey;
using uitest::RecordingButtonStyle;

namespace
{
// Three 100 x 40 buttons in a column, called A, B, C in that order with automatic ids
// 1, 2, 3 (scope 0): A at y 0, B at y 50, C at y 100.
//
// A script drives it the way the game screen's input handlers do, one token each:
//   mA mB mC mX  move to the middle of A, B, C or to empty space, then a pass, drawing off
//   d            press (GuiContext::mouseDown), then a pass, drawing off
//   u            release (GuiContext::mouseUp); no pass, as in the game
//   f            a frame: a pass with drawing on
//   r            GuiContext::reset
//   kN kP kA     key GK_NEXT, GK_PREV, GK_ACTIVATE; kC GK_CHAR 'x'; kL GK_LEFT; no pass
// Every pass adds one word to the trace: the states of A, B and C (WidgetState digits),
// followed by the letters of the buttons that reported a click in that pass.
class Panel
{
public:
    // Lives through the whole script, so a press, a focus or a pending key carries over from one
    // token to the next.
    GuiContext gui;
    // One style per button, so each keeps the state of its own button from the latest pass.
    RecordingButtonStyle styles[3];
    std::string trace;

    Panel() { gui.setMousePos(500, 500); }   // (0, 0) would be over A

    // Tokens are split at white space, so "mA d" is two steps while "mAd" would be taken as a move
    // to A.
    void run(const std::string& script)
    {
        std::istringstream tokens(script);
        std::string token;
        while (tokens >> token)
            step(token);
    }

    // Calls the buttons in the same order each time, which is what keeps their automatic ids at 1,
    // 2 and 3 between passes. A click is noted after the three digits: "300A" means A looked
    // pressed and reported its click in that pass.
    void pass(bool draw)
    {
        gui.begin(1000, 0, draw);
        std::string states, clicks;
        for (int i = 0; i < 3; ++i)
        {
            if (gui.button(0.0f, 50.0f * i, -1, &styles[i], 100.0f, 40.0f))
                clicks += static_cast<char>('A' + i);
            // The state is read with drawing off as well, so the style has to be asked in those
            // passes too.
            states += static_cast<char>('0' + styles[i].lastState);
        }
        gui.end();
        trace += (trace.empty() ? "" : " ") + states + clicks;
    }

private:
    // Moves and presses run a pass at once, while a release or a key only changes the context and
    // shows its effect in the next pass. That is why "u" and the key tokens add no word to the
    // trace.
    void step(const std::string& token)
    {
        if (token[0] == 'm')
        {
            // Rows 0 to 2 give y 20, 70 and 120, the middles of A, B and C. Row 5 gives y 270,
            // well below C, which ends at 140.
            const int row = token[1] == 'X' ? 5 : token[1] - 'A';
            gui.setMousePos(50, 20 + 50 * row);
            pass(false);
        }
        else if (token == "d")
        {
            gui.mouseDown();
            pass(false);
        }
        else if (token == "u")
            gui.mouseUp();
        else if (token == "f")
            pass(true);
        else if (token == "r")
            gui.reset();
        else if (token == "kN")
            gui.setKeyEvent(guiKey(GK_NEXT));
        else if (token == "kP")
            gui.setKeyEvent(guiKey(GK_PREV, 0, true));
        else if (token == "kA")
            gui.setKeyEvent(guiKey(GK_ACTIVATE));
        else if (token == "kC")
            gui.setKeyEvent(guiKey(GK_CHAR, 'x'));
        else if (token == "kL")
            gui.setKeyEvent(guiKey(GK_LEFT));
        else
            ADD_FAILURE() << "unknown script token " << token;
    }
};

// Gives the ids short names for the case tables. -1 is no widget, -2 is a press that began on
// empty space; an unexpected id is printed as a number so that a failure shows it.
std::string idName(int32_t id)
{
    switch (id)
    {
    case -1: return "-";
    case -2: return "nothing";
    case 1: return "A";
    case 2: return "B";
    case 3: return "C";
    default: return std::to_string(id);
    }
}

// One row of the script tables: the input, the expected trace and the ids left at the end. The
// last three fields have defaults, so rows that don't need them can stop after the focus.
struct ScriptCase
{
    const char* name;
    const char* script;
    const char* trace;
    const char* hot;      // ids after the script, by name; "-" none, "nothing" -2
    const char* active;
    const char* focus;
    // The key code still stored after the script. GK_NONE means that no key was sent, or that it
    // was used up or dropped.
    uint32_t pendingKey = GK_NONE;
    const char* clickOnPress = "";   // buttons whose style clicks on the press
    const char* unfocusable = "";    // buttons whose style takes no focus
};

// Each case gets a fresh Panel, so nothing held or focused leaks from one row into the next. The
// styles are adjusted before the script runs, since its first pass already asks them.
void checkScript(const ScriptCase& c)
{
    SCOPED_TRACE(c.name);
    Panel panel;
    // Letters index the styles: 'B' - 'A' is 1, the second button. An empty string changes
    // nothing.
    for (const char* letter = c.clickOnPress; *letter; ++letter)
        panel.styles[*letter - 'A'].onRelease = false;
    for (const char* letter = c.unfocusable; *letter; ++letter)
        panel.styles[*letter - 'A'].focusable = false;
    panel.run(c.script);
    EXPECT_EQ(panel.trace, c.trace) << "script: " << c.script;
    EXPECT_EQ(idName(panel.gui.getHotId()), c.hot);
    EXPECT_EQ(idName(panel.gui.getActiveId()), c.active);
    EXPECT_EQ(idName(panel.gui.getFocusId()), c.focus);
    EXPECT_EQ(panel.gui.getKeyEvent().code, c.pendingKey);
}

// In the traces 0 is idle, 1 hot, 2 active or focused, and 3 pressed. Take "mA d u f f": the move
// gives 100, the press 300, the release adds no word, the next pass gives 300A and the one after
// it 100. The held button thus stays active through the first pass after the release, which is
// where the click is reported. A press on empty space sets the active id to -2, and that keeps a
// button entered later from becoming pressed.
const ScriptCase mouseCases[] =
{
    //  name                                                       script                trace                         hot  active     focus
    { "press and release inside: the next pass clicks",            "mA d u f f",         "100 300 300A 100",           "A", "-",       "-" },
    { "the first pass after the release clicks, drawing or not",   "mA d u mA f",        "100 300 300A 100",           "A", "-",       "-" },
    { "held over frames: pressed throughout, one click",           "mA d f f u f f",     "100 300 300 300 300A 100",   "A", "-",       "-" },
    { "moved off while held: active, no click outside",            "mA d mX u f f",      "100 300 200 200 000",        "-", "-",       "-" },
    { "moved off and back before the release: click",              "mA d mX mA u f",     "100 300 200 300 300A",       "A", "-",       "-" },
    { "pressed on A, released over B: neither clicks",             "mA d mB u f",        "100 300 210 210",            "B", "-",       "-" },
    { "pressed on nothing, moved onto A: hot only",                "mX d mA",            "000 000 100",                "A", "nothing", "-" },
    { "pressed on nothing, released on A: no click",               "mX d mA u f f",      "000 000 100 100 100",        "A", "-",       "-" },
    { "a new press after a press on nothing works",                "mX d u f mA d u f",  "000 000 000 100 300 300A",   "A", "-",       "-" },
    { "reset while held: the release clicks nothing",              "mA d r u f",         "100 300 100",                "A", "-",       "-" },
    { "reset while held: moving onto B does not press it",         "mA d r mB f",        "100 300 010 010",            "B", "-",       "-" },
    { "two presses in place: one click each",                      "mA d u f d u f",     "100 300 300A 300 300A",      "A", "-",       "-" },
};

TEST(GuiContextScript, MouseSequences)
{
    for (const ScriptCase& c : mouseCases)
        checkScript(c);
}

// With onRelease off the click comes in the pass that first sees the press. For B, "mB d f u f f"
// gives 030B on the press; the pass after the release still shows 030, but without a letter. The
// press pass has drawing off, so a caller must act on the result of button() in those passes too.
TEST(GuiContextScript, ClickOnPressStyle)
{
    const ScriptCase cases[] =
    {
        //  name                                                   script            trace                      hot  active focus
        { "clicks in the drawing-off press pass, not on release",  "mB d f u f f",   "010 030B 030 030 010",    "B", "-",   "-", GK_NONE, "B" },
        { "no click when the press began elsewhere",               "mX d mB u f",    "000 000 010 010",         "B", "-",   "-", GK_NONE, "B" },
        { "an on-release neighbour still clicks on release",       "mA d u f",       "100 300 300A",            "A", "-",   "-", GK_NONE, "B" },
    };
    for (const ScriptCase& c : cases)
        checkScript(c);
}

// Focus moves while the buttons are being called, so one pass can show two of them focused. With
// Tab on A, A is called first and still reports 2, then B takes the focus and reports 2 as well:
// 220, and 020 in the next pass. Going back, A has already been called when B gives the focus up,
// so that pass shows 000 and A appears a pass later. Return and typed characters do not outlive
// the pass that uses or drops them, but Return without a focus and an unused arrow key stay
// stored.
const ScriptCase keyCases[] =
{
    //  name                                                       script                        trace                   hot  active focus pending
    { "Tab with no focus focuses the first widget",                "kN f",                       "200",                  "-", "-",   "A" },
    { "Tab moves on in call order",                                "kN f kN f f",                "200 220 020",          "-", "-",   "B" },
    { "Tab at the last widget wraps to the first",                 "kN f kN f kN f kN f",        "200 220 022 200",      "-", "-",   "A" },
    { "Shift+Tab before any pass finds nothing to focus",          "kP f",                       "000",                  "-", "-",   "-" },
    { "Shift+Tab with no focus: the last widget",                  "f kP f",                     "000 002",              "-", "-",   "C" },
    { "Shift+Tab goes back one",                                   "kN f kN f kP f f",           "200 220 000 200",      "-", "-",   "A" },
    { "Shift+Tab at the first widget wraps to the last",           "kN f kP f",                  "200 002",              "-", "-",   "C" },
    { "Return clicks the focused widget once",                     "kN f kA f f",                "200 200A 200",         "-", "-",   "A" },
    { "Return in a drawing-off pass clicks there",                 "kN f kA mX f",               "200 200A 200",         "-", "-",   "A" },
    { "Return without a focus stays pending",                      "kA f f",                     "000 000",              "-", "-",   "-", GK_ACTIVATE },
    { "Tab then Return clicks the first widget",                   "kN f kA f",                  "200 200A",             "-", "-",   "A" },
    { "a press moves a set focus to the pressed widget",           "kN f mC d",                  "200 201 203",          "C", "C",   "C" },
    { "a press gives no focus when none is set",                   "mC d",                       "001 003",              "C", "C",   "-" },
    { "the focused widget under the mouse: active, then pressed",  "kN f mA d",                  "200 200 300",          "A", "A",   "A" },
    { "an unused typed character is dropped at the pass end",      "kC f",                       "000",                  "-", "-",   "-" },
    { "an unused arrow key stays pending",                         "kL f f",                     "000 000",              "-", "-",   "-", GK_LEFT },
    { "reset forgets the focus",                                   "kN f r f",                   "200 000",              "-", "-",   "-" },
};

TEST(GuiContextScript, KeyboardFocus)
{
    for (const ScriptCase& c : keyCases)
        checkScript(c);
}

// A button that takes no focus still shows state 2 while the focus passes through it: Tab from A
// gives 222 and then 002. If C refuses it at the end of a pass, no button is left to take it, and
// A picks it up in the next pass. Pressing B while A is focused gives 232: A was called before the
// press was seen, B is pressed, and C receives the focus.
TEST(GuiContextScript, FocusPassesOverWidgetsThatTakeNone)
{
    const ScriptCase cases[] =
    {
        //  name                                               script                 trace                hot  active focus pending  press unfocusable
        { "Tab skips B: focus moves through it within a pass", "kN f kN f f",         "200 222 002",       "-", "-",   "C", GK_NONE, "",   "B" },
        { "Shift+Tab skips B",                                 "kN f kN f kP f f",    "200 222 000 200",   "-", "-",   "A", GK_NONE, "",   "B" },
        { "Tab with no focus and A taking none: B",            "kN f",                "220",               "-", "-",   "B", GK_NONE, "",   "A" },
        { "Tab past a last widget taking none wraps",          "kN f kN f kN f f",    "200 220 022 200",   "-", "-",   "A", GK_NONE, "",   "C" },
        { "a press on B passes a set focus on to C",           "kN f mB d f",         "200 210 232 032",   "B", "B",   "C", GK_NONE, "",   "B" },
    };
    for (const ScriptCase& c : cases)
        checkScript(c);
}

// A new context has to be usable before its first begin(). The ids start at -1, which is "none"
// and differs from the -2 of a press on empty space.
TEST(GuiContext, StartsWithNothingHeldHotOrFocused)
{
    GuiContext gui;
    EXPECT_EQ(gui.getIdCounter(), 0);
    EXPECT_EQ(gui.getHotId(), -1);
    EXPECT_EQ(gui.getActiveId(), -1);
    EXPECT_EQ(gui.getFocusId(), -1);
    EXPECT_FALSE(gui.isButtonDown());
    EXPECT_EQ(gui.getTime(), 0u);
    EXPECT_EQ(gui.getLastRect().w, 0.0f);
    EXPECT_EQ(gui.getKeyEvent().code, GK_NONE);
}

// An automatic id is the low 15 bits of the scope shifted up by 16, plus a counter that is raised
// before use. Scope 1 gives 0x10001 for the first widget; 0x8001 loses its top bit and gives the
// same. Dropping that bit keeps these ids positive, so they cannot meet the special values -1 and
// -2.
TEST(GuiContext, AutomaticIdsFollowTheScopeAndTheCounter)
{
    struct IdCase
    {
        const char* name;
        int32_t scope;
        int32_t counter;       // set after begin; -1 leaves it
        int32_t fixedFirst;    // a fixed id for the first widget; -1 none
        // button() does not return its id, so the test reads it from the active id after pressing
        // that widget.
        int32_t firstId;       // the id of the first widget (seen as the active one after a press)
        int32_t secondId;
    };
    const IdCase cases[] =
    {
        //  name                                    scope    counter  fixed     first       second
        { "scope 0 counts from 1",                  0,       -1,      -1,       1,          2 },
        { "scope 1 counts from 0x10001",            1,       -1,      -1,       0x10001,    0x10002 },
        { "scope 0x7fff is the largest",            0x7fff,  -1,      -1,       0x7fff0001, 0x7fff0002 },
        { "the scope keeps its low 15 bits",        0x8001,  -1,      -1,       0x10001,    0x10002 },
        { "a negative scope keeps its low 15 bits", -1,      -1,      -1,       0x7fff0001, 0x7fff0002 },
        { "the front end's base after begin",       0,       0x4D00,  -1,       0x4D01,     0x4D02 },
        { "a fixed id leaves the counter alone",    0,       0x4700,  0xF4701,  0xF4701,    0x4701 },
    };
    for (const IdCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Presses the first widget at y 5 in one round and the second at y 55 in the other. Each
        // round needs its own context, because a held press would keep the first id active.
        for (int pressed = 0; pressed < 2; ++pressed)
        {
            GuiContext gui;
            gui.setMousePos(5, 5 + 50 * pressed);
            gui.mouseDown();
            gui.begin(0, c.scope, false);
            // Has to follow begin(), which sets the counter from the scope. The next automatic id
            // is one higher: 0x4D00 gives 0x4D01.
            if (c.counter != -1)
                gui.setIdCounter(c.counter);
            gui.button(0, 0, c.fixedFirst, nullptr, 100, 40);
            gui.button(0, 50, -1, nullptr, 100, 40);
            EXPECT_EQ(gui.getActiveId(), pressed ? c.secondId : c.firstId);
            // The counter holds the full id handed out last, scope bits included. In the row with
            // a fixed id it moves once, from 0x4700 to 0x4701, because only the second button
            // takes an automatic id.
            EXPECT_EQ(gui.getIdCounter(), c.secondId);
            gui.end();
        }
    }
}

// Two screens that call their widgets in the same order get different ids as long as their scopes
// differ, so a press begun on one cannot click the other.
TEST(GuiContext, ADifferentScopeIsADifferentWidget)
{
    GuiContext gui;
    RecordingButtonStyle style;
    gui.setMousePos(5, 5);
    gui.mouseDown();
    gui.begin(0, 1, false);
    gui.button(0, 0, -1, &style, 100, 40);
    gui.end();
    EXPECT_EQ(style.lastState, WS_PRESSED);
    EXPECT_EQ(gui.getActiveId(), 0x10001);

    // The same call order under scope 2 is another widget: hot, never the held one.
    gui.begin(0, 2, true);
    // This button's id is 0x20001, while the active id is still 0x10001 from the first pass. Being
    // under the mouse is enough for hot but not for pressed.
    gui.button(0, 0, -1, &style, 100, 40);
    gui.end();
    EXPECT_EQ(style.lastState, WS_HOT);
    gui.mouseUp();
    gui.begin(0, 2, true);
    EXPECT_FALSE(gui.button(0, 0, -1, &style, 100, 40));
    gui.end();
}

// The mouse at (30, 15) is inside both rectangles, the second covering x 20 to 69 and y 10 to 29.
// The first button called claims the active id, and the second finds it taken. The hot id has no
// such guard, so the later call overwrites it.
TEST(GuiContext, OverlappingWidgetsThePressGoesToTheFirstCalled)
{
    GuiContext gui;
    RecordingButtonStyle first, second;
    auto pass = [&](std::string& clicks) {
        gui.begin(0, 0, true);
        if (gui.button(0, 0, -1, &first, 100, 40))
            clicks += "1";
        if (gui.button(20, 10, -1, &second, 50, 20))
            clicks += "2";
        gui.end();
    };
    // Collects over both passes, so the final "1" also shows that the press pass reported no
    // click.
    std::string clicks;
    gui.setMousePos(30, 15);
    gui.mouseDown();
    pass(clicks);
    EXPECT_EQ(gui.getActiveId(), 1);
    EXPECT_EQ(gui.getHotId(), 2);   // hot is the last widget under the mouse
    EXPECT_EQ(first.lastState, WS_PRESSED);
    EXPECT_EQ(second.lastState, WS_HOT);
    gui.mouseUp();
    pass(clicks);
    EXPECT_EQ(clicks, "1");
}

// Without a style the plain rectangle decides what is hit. Left and top edges belong to it, right
// and bottom do not: x 10 with width 100 covers 10 to 109, y 20 with height 40 covers 20 to 59.
TEST(GuiContext, WithoutAStyleAButtonIsAnInvisibleRectangle)
{
    struct EdgeCase
    {
        const char* name;
        int32_t x, y;
        bool clicked;
    };
    const EdgeCase cases[] =
    {
        { "top-left corner is inside",       10, 20,  true },
        { "last pixel inside",               109, 59, true },
        { "right edge is outside",           110, 30, false },
        { "bottom edge is outside",          20, 60,  false },
        { "left of it",                      9, 30,   false },
    };
    for (const EdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GuiContext gui;
        gui.setMousePos(c.x, c.y);
        gui.mouseDown();
        gui.begin(0, 0, true);
        // The press pass must not report a click even inside the rectangle; the click is due in
        // the pass after the release.
        EXPECT_FALSE(gui.button(10, 20, -1, nullptr, 100, 40));
        gui.end();
        gui.mouseUp();
        gui.begin(0, 0, true);
        EXPECT_EQ(gui.button(10, 20, -1, nullptr, 100, 40), c.clicked);
        gui.end();
        // The last rectangle comes from a style, so here it keeps its starting width of 0 although
        // the button was hit-tested.
        EXPECT_EQ(gui.getLastRect().w, 0.0f) << "no style, no rectangle";
    }
}

// The fake style answers with a rectangle one unit wider and higher than requested, 11 x 21 for 10
// x 20. A context that stored the arguments instead of the returned rectangle would fail here.
TEST(GuiContext, LastRectIsWhatTheStyleReturned)
{
    GuiContext gui;
    RecordingButtonStyle style;
    gui.begin(0, 0, false);
    gui.button(3, 4, -1, &style, 10, 20);
    gui.button(0, 0, -1, nullptr, 5, 5);   // no style: the rectangle stays
    gui.end();
    EXPECT_EQ(gui.getLastRect().x, 3.0f);
    EXPECT_EQ(gui.getLastRect().y, 4.0f);
    EXPECT_EQ(gui.getLastRect().w, 11.0f);
    EXPECT_EQ(gui.getLastRect().h, 21.0f);
    EXPECT_FALSE(style.lastDrawEnabled) << "the style sees the pass's drawing setting";
}

// The drawing setting passed to begin() is a starting value: it can be changed in the middle of a
// pass and reads back at once.
TEST(GuiContext, BeginKeepsTheTimeAndTheDrawingSetting)
{
    GuiContext gui;
    gui.begin(12345, 0, false);
    EXPECT_EQ(gui.getTime(), 12345u);
    EXPECT_FALSE(gui.isDrawEnabled());
    gui.setDrawEnabled(true);
    EXPECT_TRUE(gui.isDrawEnabled());
    gui.end();
}

// A stored key can stay pending over several passes, longer than the engine's event record may
// live. Clearing the source pointer keeps the context from holding a dangling one, while the code,
// character and modifiers are copied.
TEST(GuiContext, SetKeyEventDropsTheEngineRecord)
{
    GuiContext gui;
    GuiKeyEvent event = guiKey(GK_CHAR, 'q', true, true);
    int engineRecord = 0;
    event.source = &engineRecord;
    gui.setKeyEvent(event);
    EXPECT_EQ(gui.getKeyEvent().code, GK_CHAR);
    EXPECT_EQ(gui.getKeyEvent().character, static_cast<uint32_t>('q'));
    EXPECT_EQ(gui.getKeyEvent().shift, 1);
    EXPECT_EQ(gui.getKeyEvent().control, 1);
    EXPECT_EQ(gui.getKeyEvent().source, nullptr);
}

// The style is given the value as it was before the toggle. An unchecked box that is clicked
// therefore turns true in a pass that still shows no mark, and a checked one turns false while its
// mark is still shown. The mark catches up in the next pass.
TEST(GuiContext, CheckboxShowsItsMarkOnlyWhileCheckedAndToggles)
{
    struct CheckCase
    {
        const char* name;
        bool value;
        bool press;
        bool expectClicked;
        bool expectValue;
        bool markShown;     // text and icon reach the style in the pass of the click
    };
    const CheckCase cases[] =
    {
        { "unchecked, left alone",     false, false, false, false, false },
        { "unchecked, clicked",        false, true,  true,  true,  false },
        { "checked, left alone",       true,  false, false, true,  true },
        { "checked, clicked",          true,  true,  true,  false, true },
    };
    std::vector<uitest::DrawCall> log;
    uitest::RecordingSprite checkMark("mark", 16, 16, 0, &log);
    // Taken as the interface pointer once, so that the comparison with lastIcon is between
    // pointers of the same type.
    ISprite* const mark = &checkMark;
    for (const CheckCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GuiContext gui;
        RecordingButtonStyle style;
        bool value = c.value;
        // The button goes down in all rows; at x 500 it lands on empty space, which is how "left
        // alone" is tested with the same sequence of calls.
        gui.setMousePos(c.press ? 5 : 500, 5);
        gui.mouseDown();
        gui.begin(0, 0, false);
        EXPECT_FALSE(gui.checkbox(0, 0, &value, -1, &style, 20, 20, "label", mark));
        gui.end();
        gui.mouseUp();
        gui.begin(0, 0, true);
        EXPECT_EQ(gui.checkbox(0, 0, &value, -1, &style, 20, 20, "label", mark), c.expectClicked);
        gui.end();
        // The value may change in the pass that reports the click and not before, so the caller's
        // variable and the returned true belong together.
        EXPECT_EQ(value, c.expectValue);
        EXPECT_EQ(style.lastText != nullptr, c.markShown);
        EXPECT_EQ(style.lastIcon == mark, c.markShown);
    }
}

// With a null value there is nothing to toggle, but the click must still be reported. It is made
// by keyboard: Tab gives the box the focus in the first pass and Return clicks it in the second,
// which also shows that a widget without a style can take the focus.
TEST(GuiContext, CheckboxWithoutAValueStillReportsTheClick)
{
    GuiContext gui;
    gui.setKeyEvent(guiKey(GK_NEXT));
    gui.begin(0, 0, false);
    gui.checkbox(0, 0, nullptr, -1, nullptr, 20, 20);
    gui.end();
    gui.setKeyEvent(guiKey(GK_ACTIVATE));
    gui.begin(0, 0, false);
    EXPECT_TRUE(gui.checkbox(0, 0, nullptr, -1, nullptr, 20, 20));
    gui.end();
}

// A drop is a press that began on one widget and ends over the target. The target learns the
// source from the active id, which is still set in the first pass after the release and gone in
// the one after that.
TEST(GuiContext, DropTargetSeesAPressReleasedOverIt)
{
    struct DropCase
    {
        const char* name;
        int32_t pressX;       // the press starts on the source (x < 100) or nowhere
        int32_t releaseX;     // the target covers x 200..299
        bool result;
        // Written in the release pass even when the drop misses: pressing at 50 and releasing at
        // 150 returns false but leaves 1 here. Callers must go by the return value, not by a
        // changed id.
        int32_t dragged;      // written id; 99 untouched
    };
    // The third row is an ordinary click on the source, so no drag is reported and the id stays
    // 99. In the last row the press belongs to no widget, so there is nothing to drop although the
    // release is over the target.
    const DropCase cases[] =
    {
        { "dragged from the source onto the target", 50,  250, true,  1 },
        { "dragged from the source, dropped beside", 50,  150, false, 1 },
        { "released over the source itself",         50,  50,  false, 99 },
        { "pressed on nothing",                      150, 250, false, 99 },
    };
    for (const DropCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GuiContext gui;
        int32_t dragged = 99;
        // The source is called before the target and gets id 1, the value expected in the dragged
        // column.
        auto pass = [&]() {
            gui.begin(0, 0, true);
            gui.button(0, 0, -1, nullptr, 100, 40);
            const bool dropped = gui.dropTarget(200, 0, &dragged, nullptr, 100, 40);
            gui.end();
            return dropped;
        };
        gui.setMousePos(c.pressX, 20);
        gui.mouseDown();
        EXPECT_FALSE(pass()) << "nothing drops while the button is held";
        gui.setMousePos(c.releaseX, 20);
        // Moving over the target with the button still down must neither drop nor write the id;
        // both wait for the release.
        EXPECT_FALSE(pass());
        EXPECT_EQ(dragged, 99);
        gui.mouseUp();
        EXPECT_EQ(pass(), c.result);
        EXPECT_EQ(dragged, c.dragged);
        EXPECT_FALSE(pass()) << "the drop happens in one pass only";
    }
}
}
