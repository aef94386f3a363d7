// InterfaceLabelTest.cpp: every text the screens draw has its glyphs in its font and fits
// its button or box at the scale it is drawn with, measured with the generated fonts.
#include "InterfaceTestSupport.h"

#include "app/WebLinks.h"
#include "gameplay/ToastTexts.h"
#include "screens/ImageList.h"
#include "screens/TutorialHints.h"
#include "screens/WidgetStyleTable.h"
#include "support/TestSupport.h"
#include "ui/BitmapFont.h"
#include "ui/ButtonStyle.h"
#include "ui/Drawer2D.h"
#include "ui/IFont.h"

#include <gtest/gtest.h>

#include <cmath>

using interfacetest::font;

namespace
{
constexpr float W = 320, H = 480;

// The text scale of a slot of the game's own styles; scales do not depend on the
// pictures or fonts a style is made with.
float styleScale(int slot)
{
    static WidgetStyles styles;
    static bool made = false;
    if (!made)
    {
        const ImageList noImages;
        IFont* const noFonts[4] = {};
        makeWidgetStyles(styles, noImages, noFonts);
        made = true;
    }
    return styles.button(slot)->getTextScale();
}

// One drawn string together with the space it may fill. The first test compares the scanned font's
// measure with that space, and the last one compares the game's reader with the scanned font on
// the same strings.
struct LabelCase
{
    const char* where;
    // Index into fontFiles, so it must stay within 0..3. The last test picks its cases by
    // comparing this number with its loop index.
    int font;
    float scale;
    const char* text;
    // Compared with the width after scaling, so it is in screen pixels and not in the font's own
    // units.
    float maxWidth;     // room for the line at that scale
    float maxHeight;    // room for its line height at that scale (0: not limited)
};

// Every label string of the menus, the HUD, the share screen and the results, with the
// room its style leaves: labels keep at least 8 px from the face's edges.
std::vector<LabelCase> labelCases(const interfacetest::ImageSizes& s)
{
    const float menuRoom = s.w(4) - 16;                  // style 1, centred, scale 1
    auto rightTopRoom = [](float w) { return w - 9 - 8; };          // right-aligned 9 px in
    auto faceHeightBelowLabel = [](float h) { return h - 8 - 4; };  // from 8 px down to the lip
    return {
        // where                         font scale      text                                     width                 height
        {"options: web site",             3, styleScale(StyleMenuButton), webLinks::gameSiteLabel, menuRoom,   s.h(4)},
        {"options: first reset",          3, styleScale(StyleMenuButton), "Reset local high scores",                menuRoom,             s.h(4)},
        {"options: confirmation",         3, 1.0f,       "Are you sure?",                          W - 16,               0},
        {"options: confirmation hint",    3, 0.6f,       "Press again to reset local high scores", W - 16,               0},
        {"help option (one line)",        3, 0.7f,       "Disable help messages",                  s.w(4) - s.w(8) - 6,  s.h(8)},
        {"pause: select scenario",        3, styleScale(StyleMenuButton),       "Select Scenario",                        menuRoom,             s.h(4)},
        {"pause: resume",                 3, styleScale(StyleMenuButton),       "Resume",                                 menuRoom,             s.h(4)},
        {"pause: exit",                   3, styleScale(StyleMenuButton),       "Exit to Main Menu",                      menuRoom,             s.h(4)},
        {"main menu: vorpex",             3, styleScale(StyleMainVorpex), "VORPEX",                                 rightTopRoom(s.w(15)), faceHeightBelowLabel(s.h(15))},
        {"main menu: options",            3, styleScale(StyleMainOptions),       "OPTIONS",                                rightTopRoom(s.w(19)), faceHeightBelowLabel(s.h(19))},
        {"main menu: about",              3, styleScale(StyleMainAbout),       "ABOUT",                                  rightTopRoom(s.w(21)), faceHeightBelowLabel(s.h(21))},
        {"main menu: maker",              3, styleScale(StyleMainMaker),       "ZEMBRIO",                                rightTopRoom(s.w(23)), faceHeightBelowLabel(s.h(23))},
        {"face page: accept",             3, styleScale(StyleFaceAccept), "I LIKE THIS FACE",                       rightTopRoom(s.w(25)), faceHeightBelowLabel(s.h(25))},
        {"scenario row 0",                3, styleScale(StyleScenarioRow), "My First Vorpex",                        s.w(33) - 16,         s.h(33) - 5 - 80},
        {"scenario row 1",                3, styleScale(StyleScenarioRow), "Vurezor Avavaz",                         s.w(33) - 16,         s.h(33) - 5 - 80},
        {"share: post",                   3, styleScale(StyleSharePost), "TO FACEBOOK",                            s.w(58) - 16,         0},
        {"share: save",                   3, styleScale(StyleShareSave), "SAVE TO PHOTOS",                         s.w(62) - 16,         0},
        {"share: mail",                   3, styleScale(StyleShareMail), "SEND EMAIL",                             s.w(60) - 16,         0},
        {"share: cancel",                 3, styleScale(StyleShareCancel), "CANCEL",                                 s.w(56) - 16,         0},
        {"about: community link",         3, styleScale(StyleTextLink),       "Mr. Vorpex's",                           W / 3,                0},
        {"about: news link",              3, styleScale(StyleTextLink),       "Follow us on",                           W / 3,                0},
        {"results: message",              3, 0.5f,       "NEW HIGH SCORE!",                        W - 20,               0},
        {"results: empty run",            3, 0.5f,       "WAT?!",                                  W - 20,               0},
        {"results: high score",           3, 0.5f,       "High Score:",                            W - 16,               0},
        {"results: worldwide",            3, 0.5f,       "Worldwide High Score:",                  W - 16,               0},
        {"intro card: title 0",           3, 1.0f,       "My First Vorpex",                        W - 16,               0},
        {"intro card: title 1",           3, 1.0f,       "Vurezor Avavaz",                         W - 16,               0},
        {"intro card: high score",        3, 0.5f,       "High Score:",                            W - 16,               0},
        // The launch button's white labels sit 10 px under the disc's centre: they must
        // stay inside the disc's chord there.
        {"launch button",                 1, styleScale(StyleHudLaunch),       "VORPEX",                                 80,                   0},
        {"reset button",                  1, styleScale(StyleHudReset),       "RESET",                                  80,                   0},
        // Numbers: the score beside the menu button, the pending bonus, the totals.
        {"score",                         0, 1.0f,       "123456789",                              W - 8 - s.w(13) - 4,  0},
        {"pending bonus",                 0, 0.75f,      "+1234567",                               W - 8 - 40 - s.w(13), 0},
        {"countdown",                     0, 1.5f,       "3.",                                     W,                    0},
        {"breakdown total",               0, 1.0f,       "123456789",                              W - 16,               0},
        {"scenario row high score",       2, 1.0f,       "123456789",                              s.w(33) / 2,          0},
        {"breakdown part label",          2, 1.0f,       "123456",                                 67 - 2,               0},
        {"breakdown somersaults",         2, 1.0f,       "Somersaults: 123.5",                     W - 16,               0},
        {"breakdown bonuses",             2, 1.0f,       "Score from bonuses: 123456789",          W - 16,               0},
        {"replay mark",                   2, 1.0f,       "R",                                      W,                    0},
    };
}
}

TEST(InterfaceLabels, EveryLabelHasItsGlyphsAndFitsItsRoom)
{
    interfacetest::Engine engine;
    ASSERT_TRUE(engine.ok());
    const interfacetest::ImageSizes sizes = interfacetest::decodeImageSizes(engine);
    // Widths as the game draws the labels: its fonts add their own spacing to every glyph,
    // which the files do not say, and a label that fits only without it touches the
    // edges of its button.
    const interfacetest::GameFonts game;
    ASSERT_TRUE(game.ok());
    for (const LabelCase& c : labelCases(sizes))
    {
        SCOPED_TRACE(c.where);
        const FntFile& f = font(c.font);
        EXPECT_EQ(f.missingGlyphs(c.text), "") << c.text;
        const float width = game.font(c.font)->measure(c.text, c.scale, -1);
        EXPECT_GT(width, 0.0f);
        EXPECT_LE(width, c.maxWidth) << '"' << c.text << "\" at scale " << c.scale;
        if (c.maxHeight > 0)
        {
            EXPECT_LE(f.lineHeight * c.scale, c.maxHeight) << c.text;
        }
    }
}

// The share screen's toasts, as the game words them, wrap at W - 20 in font 3 at scale 0.7
// without a word wider than the screen, in at most two lines over the launch button; the
// saved picture's name is the longest a date and time can give.
TEST(InterfaceLabels, ToastsWrapIntoTwoLinesAtMost)
{
    const interfacetest::GameFonts game;
    ASSERT_TRUE(game.ok());
    const std::string toasts[] = {
        toastTexts::postingUnavailable,
        toastTexts::imageNotSaved,
        std::string(toastTexts::imageSavedAs) + "QVT_20271231_235959_999.png.",
    };
    for (const std::string& toast : toasts)
    {
        SCOPED_TRACE(toast);
        EXPECT_EQ(font(3).missingGlyphs(toast.c_str()), "");
        float width = 0.0f, height = 0.0f;
        const int32_t lines = game.font(3)->measureWrapped(width, height, toast.c_str(), 0.7f, W - 20, -1);
        EXPECT_GE(lines, 1);
        EXPECT_LE(lines, 2);
        EXPECT_LE(width, W - 20);
    }
}

TEST(InterfaceLabels, HelpHintBoxesStayOnTheScreen)
{
    // Every text hint of both sequences, as the game's scripts hold it: wrapped at 300 px in
    // font 2 and sitting in a box with 6-px borders, anchored on its point by its alignment
    // (4 centre x, 8 right, 16 centre y, 32 bottom).
    struct Hint { const char* text; float x, y; unsigned align; };
    std::vector<Hint> hints;
    for (uint32_t sequence = 0; sequence < tutorialSequenceCount; ++sequence)
        for (int32_t i = 0; i < TutorialHintCounts[sequence]; ++i)
        {
            const TutorialHint& hint = TutorialHintScripts[sequence][i];
            if (hint.kind == HintText)
                hints.push_back({hint.text(), hint.x, hint.y, hint.align});
        }
    ASSERT_FALSE(hints.empty());
    const FntFile& f = font(2);
    for (const Hint& hint : hints)
    {
        SCOPED_TRACE(hint.text);
        EXPECT_EQ(f.missingGlyphs(hint.text), "");
        int lines = 0;
        const float w = interfacetest::gameWrappedWidth(2, hint.text, 1.0f, 300, lines);
        const float h = lines * float(f.lineHeight);
        float x = hint.x, y = hint.y;
        if (hint.align & 8) x -= w;
        else if (hint.align & 4) x -= w / 2;
        if (hint.align & 32) y -= h;
        else if (hint.align & 16) y -= h / 2;
        EXPECT_GE(x - 6, 0.0f);
        EXPECT_LE(x + w + 6, W);
        EXPECT_GE(y - 6, 0.0f);
        EXPECT_LE(y + h + 6, H);
    }
}


TEST(InterfaceLabels, TheGamesFontReaderLoadsTheFontsAndMeasuresLikeTheTable)
{
    // The one-line fits above are measured from the scanned files; the game's own reader
    // must load the same fonts and agree with every one of those widths.
    testsupport::ScratchDir scratch;
    // This has to come before the readers are loaded, since fontFiles holds relative "data/..."
    // paths that are looked up from the working folder.
    scratch.linkGameData();
    interfacetest::Engine engine;
    ASSERT_TRUE(engine.ok());
    // The drawer uses the engine's device and is declared after it, so it is destroyed first,
    // while the device still exists.
    Drawer2D drawer(engine.getDevice());
    const interfacetest::ImageSizes sizes = interfacetest::decodeImageSizes(engine);
    for (int i = 0; i < interfacetest::fontCount; ++i)
    {
        SCOPED_TRACE(interfacetest::fontFiles[i]);
        BitmapFont reader(&drawer, interfacetest::fontFiles[i]);
        // A reader that did not load has no widths worth comparing, so the test ends here rather
        // than failing on each label.
        ASSERT_TRUE(reader.load());
        EXPECT_EQ(reader.getLineHeight(), font(i).lineHeight);
        for (const LabelCase& c : labelCases(sizes))
        {
            // Each label is compared only in the font it is drawn with, as the other fonts need
            // not hold its characters.
            if (c.font != i)
                continue;
            SCOPED_TRACE(c.where);
            // Going through unsigned char keeps a byte above 127 from turning into a negative
            // character code.
            for (unsigned char ch : std::string(c.text))
                EXPECT_TRUE(reader.hasChar(ch)) << ch;
            // Both sides multiply and add floats, possibly in a different order, so the comparison
            // allows for rounding in the last digits.
            EXPECT_FLOAT_EQ(reader.measure(c.text, c.scale, -1), font(i).measure(c.text, c.scale));
        }
    }
}
