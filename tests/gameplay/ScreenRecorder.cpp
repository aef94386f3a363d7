// ScreenRecorder.cpp: the game screen's menu passes recorded control by control.
#include "ScreenRecorder.h"

#include "GameplayWorld.h"

#include "game/GameApp.h"
#include "gameplay/GameScene.h"
#include "screens/ImageTable.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/IFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace irr;

namespace
{
// Far off the screen, so that no control is hot and every face shows its normal picture.
constexpr int32_t mouseAway = -10000;
// Masks an icon's flags down to its anchor before they are compared, so other draw flags on the
// icon cannot fail a test.
constexpr uint32_t anchorBits = DF_CENTER_X | DF_RIGHT | DF_CENTER_Y | DF_BOTTOM;

// Each button call still runs the base class's code, bracketed by controlBegins and controlEnds.
// The recorder therefore files what was drawn before the call as loose and what the call itself
// drew under the control.
class RecordingGui : public GuiContext
{
public:
    RecordingGui(ScreenRecorder& recorder, const GameScene& scene, const char* name)
        : recorder(recorder), scene(scene), name(name)
    {
        GuiContext::setMousePos(mouseAway, mouseAway);
    }

    bool button(float x, float y, int32_t id, const IButtonStyle* style, float w, float h, const char* text,
                ISprite* icon) override
    {
        RecordedControl control;
        control.gui = name;
        // An id of -1 asks for an automatic one, noted here as the counter's next number: with the
        // counter at 6 the control is recorded as 7. The counter has to be read before the base
        // call, which may move it.
        control.id = id == -1 ? getIdCounter() + 1 : id;
        control.style = style;
        // The slot is found by the style's address, not its contents. A style that is not in the
        // scene's table keeps slot -1, the same as no style at all.
        for (int slot = 0; slot < widgetStyleCount; ++slot)
            if (style && scene.styles.slots[slot].get() == style)
                control.slot = slot;
        control.x = x;
        control.y = y;
        control.w = w;
        control.h = h;
        // A std::string must not be built from a null pointer, so no label and an empty label are
        // both kept as "". takesPressAt turns "" back into null.
        control.text = text ? text : "";
        control.icon = icon;
        control.drawing = isDrawEnabled();
        recorder.controlBegins();
        const bool clicked = GuiContext::button(x, y, id, style, w, h, text, icon);
        recorder.controlEnds(control);
        return clicked;
    }

private:
    ScreenRecorder& recorder;
    const GameScene& scene;
    const char* name;
};

// One line naming a control in failure messages. The label is appended outside the fixed buffer,
// so a long one is not cut off by snprintf.
std::string describe(const RecordedControl& c)
{
    char text[160];
    std::snprintf(text, sizeof(text), "%s control, slot %d, at (%g, %g) size (%g, %g)", c.gui.c_str(), c.slot, c.x,
                  c.y, c.w, c.h);
    return text + (c.text.empty() ? std::string() : " \"" + c.text + "\"");
}

// Returns the first draw of the picture, or null. The pointer refers into the given vector and is
// good only while that vector stays unchanged.
const uitest::DrawCall* findPicture(const std::vector<uitest::DrawCall>& pictures, int picture)
{
    for (const uitest::DrawCall& call : pictures)
        if (call.sprite == PictureSizes::path(picture))
            return &call;
    return nullptr;
}
}

PictureSizes::PictureSizes(GameplayWorld& world) : sizes(ImageCount)
{
    video::IVideoDriver* driver = world.device()->getVideoDriver();
    for (int id = 0; id < ImageCount; ++id)
        if (video::IImage* image = driver->createImageFromFile(path(id)))
        {
            sizes[id] = {float(image->getDimension().Width), float(image->getDimension().Height)};
            // The driver hands over a reference with the created image, so it is released once the
            // size has been copied.
            image->drop();
        }
}

const char* PictureSizes::path(int id)
{
    return imageTable[id].path;
}

bool RecordedControl::takesPressAt(float px, float py) const
{
    // The rectangle is as the game passed it, so with a style a 0 x 0 size goes to the hit test
    // unresolved.
    const Rectf area(x, y, w, h);
    if (!style)
        return area.contains(px, py);
    // A fresh context keeps the answer independent of the mouse and widget state of the recording
    // contexts.
    const GuiContext probe;
    return style->hitTest(probe, px, py, area, text.empty() ? nullptr : text.c_str(), icon);
}

// The order matters: sprite recording is switched on and the scene is pointed at the recording
// services before the styles are made, so that the styles are built from recording pictures.
// Replacing the two contexts destroys the earlier ones, so pointers taken to them before this are
// no longer valid.
ScreenRecorder::ScreenRecorder(GameplayWorld& world)
    : scene(world.scene()), pictureSizes(world), recording(std::make_unique<RecordingServices>(world.app()))
{
    recording->recordSprites();
    scene.owner = recording.get();
    scene.createButtonStyles();
    scene.mainGui = std::make_unique<RecordingGui>(*this, scene, "main");
    scene.pauseGui = std::make_unique<RecordingGui>(*this, scene, "pause");
}

ScreenRecorder::~ScreenRecorder() = default;

void ScreenRecorder::frame()
{
    scene.drawMenus(true);
    // The marks are positions in the services' draw lists, so they return to zero together with
    // the clear. A mark of 12 left over from the last frame would start the copy past the end of a
    // list of 3.
    recording->clear();
    calls.clear();
    looseDrawn.clear();
    looseWritten.clear();
    pictureMark = 0;
    std::fill(std::begin(lineMarks), std::end(lineMarks), size_t(0));
    recordingOn = true;
    scene.drawMenus(true);
    // Collects what was drawn after the last control, which no later controlBegins would pick up.
    take(looseDrawn, looseWritten);
    recordingOn = false;
}

// Whatever was drawn since the previous control ended belongs to no control, so it goes to the
// loose lists before the new call draws.
void ScreenRecorder::controlBegins()
{
    if (recordingOn)
        take(looseDrawn, looseWritten);
}

void ScreenRecorder::controlEnds(RecordedControl control)
{
    if (!recordingOn)
        return;
    take(control.pictures, control.lines);
    calls.push_back(std::move(control));
}

// Appends to the lists and moves the marks on, so a draw is handed out once. If the picture mark
// is 2 and a button draws a face and an icon, the control gets entries 2 and 3 and the mark
// becomes 4. Lines are gathered font by font, which loses their order across fonts.
void ScreenRecorder::take(std::vector<uitest::DrawCall>& pictures, std::vector<RecordedLine>& lines)
{
    const std::vector<uitest::DrawCall>& drawn = recording->spriteDraws();
    pictures.insert(pictures.end(), drawn.begin() + long(pictureMark), drawn.end());
    pictureMark = drawn.size();
    for (int font = 0; font < RecordingServices::fontCount; ++font)
    {
        const std::vector<uitest::TextDraw>& written = recording->font(font).draws;
        for (size_t i = lineMarks[font]; i < written.size(); ++i)
            lines.push_back({font, written[i]});
        lineMarks[font] = written.size();
    }
}

// With a checkbox 40.5 high and a label line height of 25, one line gives max(46, 25) = 46 and two
// lines give max(46, 50) = 50. The measured width and height are not used, only the line count.
float helpOptionHeightByRule(const PictureSizes& sizes, IFont& font, int& lines)
{
    constexpr int checkbox = 8, menuButton = 4;
    float width = 0, height = 0;
    lines = font.measureWrapped(width, height, "Disable help messages", 0.7f,
                                sizes.w(menuButton) - sizes.w(checkbox) - 6.0f, -1);
    return std::max(std::trunc(sizes.h(checkbox)) + 6.0f, float(lines) * font.getScaledLineHeight(0.7f));
}

// The centre bit wins if both bits are set, and with neither the left edge is the anchor. The sum
// is truncated, not its parts: x 10, width 25, centred, offset 3 gives 25.5, so 25.
float anchorX(const Rectf& rect, uint32_t align, float offset)
{
    float x = rect.x;
    if (align & DF_CENTER_X)
        x += rect.w / 2;
    else if (align & DF_RIGHT)
        x += rect.w;
    return std::trunc(x + offset);
}

// Truncation goes toward zero above the screen too: y -20, height 25, centred, offset 0 gives
// -7.5, so -7, where rounding down would give -8.
float anchorY(const Rectf& rect, uint32_t align, float offset)
{
    float y = rect.y;
    if (align & DF_CENTER_Y)
        y += rect.h / 2;
    else if (align & DF_BOTTOM)
        y += rect.h;
    return std::trunc(y + offset);
}

// Places are compared to a hundredth of a pixel: the rules and the game may add the same
// terms in another order.
constexpr float placeTolerance = 0.01f;

void expectControls(const ScreenRecorder& recorder, const std::vector<ExpectedControl>& expected)
{
    const std::vector<RecordedControl>& got = recorder.controls();
    EXPECT_EQ(got.size(), expected.size()) << "controls called in the frame";
    // Runs to the longer list so that surplus entries on either side are named. Matching is by
    // position, so one control missing in the middle also makes the later ones differ.
    for (size_t i = 0; i < std::max(got.size(), expected.size()); ++i)
    {
        if (i >= got.size())
        {
            ADD_FAILURE() << "missing: " << expected[i].name;
            continue;
        }
        if (i >= expected.size())
        {
            ADD_FAILURE() << "not expected: " << describe(got[i]);
            continue;
        }
        const RecordedControl& c = got[i];
        const ExpectedControl& e = expected[i];
        SCOPED_TRACE(e.name + ": got " + describe(c));
        EXPECT_EQ(c.gui, e.gui);
        EXPECT_EQ(c.slot, e.slot);
        EXPECT_EQ(c.text, e.text);
        EXPECT_EQ(c.drawing, e.drawing);

        // Presses: the whole rectangle and nothing a hundredth of a pixel outside it.
        const Rectf& r = e.rect;
        // For a rectangle at (10, 20) sized 50 x 30, a press at (59.99, 49.99) must be taken and
        // one at (60.01, 49.99) must not. Each outside probe crosses a single edge, so a failure
        // names the edge, and the exact right and bottom edges are left open.
        const float right = r.x + r.w, bottom = r.y + r.h, d = 0.01f;
        EXPECT_TRUE(c.takesPressAt(r.x, r.y)) << "top-left corner of (" << r.x << ", " << r.y << ", " << r.w << ", "
                                              << r.h << ")";
        EXPECT_TRUE(c.takesPressAt(right - d, bottom - d)) << "bottom-right corner";
        EXPECT_FALSE(c.takesPressAt(r.x - d, r.y)) << "left of it";
        EXPECT_FALSE(c.takesPressAt(r.x, r.y - d)) << "above it";
        EXPECT_FALSE(c.takesPressAt(right + d, bottom - d)) << "right of it";
        EXPECT_FALSE(c.takesPressAt(right - d, bottom + d)) << "below it";

        if (!c.drawing)
        {
            EXPECT_TRUE(c.pictures.empty() && c.lines.empty()) << "a call with drawing off draws nothing";
            continue;
        }
        if (e.picture >= 0)
        {
            // A failed ASSERT returns from the whole function, so the remaining controls go
            // unchecked. It is needed here because front() on an empty list is undefined.
            ASSERT_FALSE(c.pictures.empty()) << "no face drawn";
            const uitest::DrawCall& face = c.pictures.front();
            EXPECT_EQ(face.sprite, PictureSizes::path(e.picture));
            EXPECT_NEAR(face.x, r.x, placeTolerance) << "face";
            EXPECT_NEAR(face.y, r.y, placeTolerance) << "face";
        }
        // The count must match exactly: a face with an icon makes 2, and any further picture drawn
        // by the call fails.
        const size_t pictures = (e.picture >= 0 ? 1u : 0u) + (e.iconPicture >= 0 ? 1u : 0u);
        EXPECT_EQ(c.pictures.size(), pictures) << "pictures drawn for it";
        if (e.iconPicture >= 0)
        {
            const uitest::DrawCall* icon = findPicture(c.pictures, e.iconPicture);
            ASSERT_NE(icon, nullptr) << "icon " << PictureSizes::path(e.iconPicture) << " not drawn";
            EXPECT_NEAR(icon->x, e.iconX, placeTolerance) << "icon";
            EXPECT_NEAR(icon->y, e.iconY, placeTolerance) << "icon";
            EXPECT_EQ(icon->flags & anchorBits, e.iconAlign) << "icon anchor";
            EXPECT_EQ(icon->hasSourceRect, e.iconCell);
            if (e.iconCell)
            {
                EXPECT_EQ(icon->sourceRect.x, e.cell.x);
                EXPECT_EQ(icon->sourceRect.y, e.cell.y);
                EXPECT_EQ(icon->sourceRect.w, e.cell.w);
                EXPECT_EQ(icon->sourceRect.h, e.cell.h);
            }
        }
        // An expected text with font -1 means the control is given that text but draws no label.
        if (e.text.empty() || e.font < 0)
        {
            EXPECT_TRUE(c.lines.empty()) << "no label expected";
            continue;
        }
        ASSERT_EQ(c.lines.size(), 1u) << "one label line";
        const RecordedLine& label = c.lines.front();
        EXPECT_EQ(label.font, e.font);
        EXPECT_EQ(label.line.text, e.text);
        EXPECT_NEAR(label.line.x, e.labelX, placeTolerance) << "label";
        EXPECT_NEAR(label.line.y, e.labelY, placeTolerance) << "label";
        EXPECT_EQ(label.line.align, e.labelAlign);
        EXPECT_FLOAT_EQ(label.line.scale, e.labelScale);
    }
}

void expectLoosePictures(const ScreenRecorder& recorder, const std::vector<int>& watched,
                         const std::vector<ExpectedPicture>& expected)
{
    // Holds pointers into the recorder's own list, valid until its next frame. A picture listed
    // twice in watched would be collected twice, since the inner loop does not stop at a match.
    std::vector<const uitest::DrawCall*> got;
    for (const uitest::DrawCall& call : recorder.loosePictures())
        for (int picture : watched)
            if (call.sprite == PictureSizes::path(picture))
                got.push_back(&call);
    EXPECT_EQ(got.size(), expected.size()) << "watched pictures drawn outside the controls";
    // A difference in length has been reported above, and the common part is still compared
    // without reading past either list.
    for (size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    {
        const uitest::DrawCall& c = *got[i];
        const ExpectedPicture& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(c.sprite, PictureSizes::path(e.picture));
        EXPECT_NEAR(c.x, e.x, placeTolerance);
        EXPECT_NEAR(c.y, e.y, placeTolerance);
        EXPECT_EQ(c.flags, e.flags);
        EXPECT_NEAR(c.scaleX, e.scale, 1e-5f);
        EXPECT_NEAR(c.scaleY, e.scale, 1e-5f);
        EXPECT_NEAR(c.rotation, e.rotation, 1e-5f);
    }
}

void expectLooseLines(const ScreenRecorder& recorder, const std::vector<std::string>& watched,
                      const std::vector<ExpectedLine>& expected)
{
    // Lines are picked by their exact text, so a line whose wording differs from the watched one
    // shows up as missing, not as a text mismatch.
    std::vector<const RecordedLine*> got;
    for (const RecordedLine& line : recorder.looseLines())
        if (std::find(watched.begin(), watched.end(), line.line.text) != watched.end())
            got.push_back(&line);
    // Lines of different fonts are compared font by font: their order across fonts is not kept.
    std::stable_sort(got.begin(), got.end(), [](const RecordedLine* a, const RecordedLine* b) { return a->font < b->font; });
    std::vector<const ExpectedLine*> wanted;
    for (const ExpectedLine& line : expected)
        wanted.push_back(&line);
    // The expected lines get the same stable sort, so a test may list fonts 3, 1, 3 and have them
    // compared as 1, 3, 3, with the two lines of font 3 still in the order given.
    std::stable_sort(wanted.begin(), wanted.end(), [](const ExpectedLine* a, const ExpectedLine* b) { return a->font < b->font; });
    EXPECT_EQ(got.size(), wanted.size()) << "watched lines drawn outside the controls";
    for (size_t i = 0; i < std::min(got.size(), wanted.size()); ++i)
    {
        const RecordedLine& c = *got[i];
        const ExpectedLine& e = *wanted[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(c.font, e.font);
        EXPECT_EQ(c.line.text, e.text);
        EXPECT_NEAR(c.line.x, e.x, placeTolerance);
        EXPECT_NEAR(c.line.y, e.y, placeTolerance);
        EXPECT_EQ(c.line.align, e.align);
        EXPECT_FLOAT_EQ(c.line.scale, e.scale);
    }
}
