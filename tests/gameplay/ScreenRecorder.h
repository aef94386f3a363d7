// ScreenRecorder.h: what the game screen's menu passes draw, and where, on the null
// driver: the interface pictures and the fonts record their draws, the widget styles are
// made again from them, and both GUI contexts note every control as it is called, with
// the pictures and lines drawn for it. The places a test expects come from the layout
// rules and the pictures' sizes, never from the game's own layout code.
#pragma once
#include "RecordingServices.h"

#include "app/Rectf.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameplayWorld;
class GameScene;
class IButtonStyle;
class IFont;
class ISprite;

// The sizes of the 74 interface pictures as the engine decodes them from the generated
// data, the way the game makes its sprites (0 x 0 for one that does not decode).
class PictureSizes
{
public:
    explicit PictureSizes(GameplayWorld& world);
    float w(int id) const { return sizes[id].w; }
    float h(int id) const { return sizes[id].h; }
    static const char* path(int id);

private:
    struct Size
    {
        float w = 0.0f, h = 0.0f;
    };
    std::vector<Size> sizes;
};

// A line a font drew, and which of the four fonts drew it.
struct RecordedLine
{
    int font;
    uitest::TextDraw line;
};

// One call of GuiContext::button (a checkbox is one too).
struct RecordedControl
{
    std::string gui;                          // "main" or "pause"
    int32_t id = 0;                           // automatic ids resolved
    int slot = -1;                            // the style's slot in GameScene::styles; -1 without
    const IButtonStyle* style = nullptr;
    float x = 0, y = 0, w = 0, h = 0;         // as given (0 x 0: the style's own size)
    std::string text;
    ISprite* icon = nullptr;
    bool drawing = false;                     // the context's drawing setting at the call
    std::vector<uitest::DrawCall> pictures;   // drawn by the call: its face, then its icon
    std::vector<RecordedLine> lines;          // drawn by the call: its label

    // Whether the control takes a press at (px, py), by the style's own hit test (by the
    // rectangle for a control without a style), as the context asks it.
    bool takesPressAt(float px, float py) const;
};

class ScreenRecorder
{
public:
    // From now on the world's game screen reaches recording services, draws its menus
    // with styles made from recording pictures and fonts, and runs its passes on
    // recording GUI contexts whose mouse is far off the screen. It must outlive the
    // world's game screen, which keeps pointing at its pictures.
    explicit ScreenRecorder(GameplayWorld& world);
    ~ScreenRecorder();
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;

    // The menu passes of one frame (GameScene::drawMenus with drawing on), recorded. An
    // unrecorded pass goes first, so that what a pass measures for the next one (the help
    // option's height) has settled, as it has in every frame after the first.
    void frame();

    const std::vector<RecordedControl>& controls() const { return calls; }
    // What was drawn outside every control, in order.
    const std::vector<uitest::DrawCall>& loosePictures() const { return looseDrawn; }
    const std::vector<RecordedLine>& looseLines() const { return looseWritten; }
    const PictureSizes& sizes() const { return pictureSizes; }
    RecordingServices& services() { return *recording; }

    // For the recording contexts: a control's call begins and ends.
    void controlBegins();
    void controlEnds(RecordedControl control);

private:
    // Moves what was drawn since the last mark to the given lists.
    void take(std::vector<uitest::DrawCall>& pictures, std::vector<RecordedLine>& lines);

    GameScene& scene;
    PictureSizes pictureSizes;
    std::unique_ptr<RecordingServices> recording;
    bool recordingOn = false;
    std::vector<RecordedControl> calls;
    std::vector<uitest::DrawCall> looseDrawn;
    std::vector<RecordedLine> looseWritten;
    size_t pictureMark = 0;
    size_t lineMarks[RecordingServices::fontCount] = {};
};

// What a player should find drawn at a place: a control's rectangle (where its face is
// drawn and where it takes presses), its face picture, its label and its icon.
struct ExpectedControl
{
    std::string name;
    std::string gui = "main";
    int slot = -1;
    Rectf rect;
    bool drawing = true;         // false: the call only takes presses
    int picture = -1;            // ImageId of the face; -1 for none
    std::string text;            // the label; "" for none
    int font = -1;
    float labelX = 0, labelY = 0;
    uint32_t labelAlign = 0;
    float labelScale = 1;
    int iconPicture = -1;        // ImageId of the icon; -1 for none
    float iconX = 0, iconY = 0;
    uint32_t iconAlign = 0;
    bool iconCell = false;       // the icon shows a region of its picture
    Rectf cell;
};

// A picture or a line drawn outside the controls.
struct ExpectedPicture
{
    std::string name;
    int picture;
    float x, y;
    uint32_t flags;
    float scale = 1.0f;
    float rotation = 0.0f;
};

struct ExpectedLine
{
    std::string name;
    int font;
    std::string text;
    float x, y;
    uint32_t align;
    float scale;
};

// The help option's height by its rule: the checkbox's height plus 6, or its label's lines
// (font 3 at scale 0.7, wrapped where checkbox, gap of 6 and label are as wide as a menu
// button) when they are taller. lines gets the label's number of lines.
float helpOptionHeightByRule(const PictureSizes& sizes, IFont& font, int& lines);

// The label's or icon's anchor in a rectangle: the point its anchor bits name (4 centre
// x, 8 right, 16 centre y, 32 bottom) plus the offset, each truncated toward zero.
float anchorX(const Rectf& rect, uint32_t align, float offset);
float anchorY(const Rectf& rect, uint32_t align, float offset);

// The controls of the frame, in call order, against the expected ones: their contexts,
// styles, labels, rectangles (face drawn at the corner, presses taken inside and not a
// hundredth of a pixel outside), pictures and icons.
void expectControls(const ScreenRecorder& recorder, const std::vector<ExpectedControl>& expected);
// The loose pictures of the watched images, in order, against the expected ones.
void expectLoosePictures(const ScreenRecorder& recorder, const std::vector<int>& watched,
                         const std::vector<ExpectedPicture>& expected);
// The loose lines with the watched texts, font by font in order, against the expected ones.
void expectLooseLines(const ScreenRecorder& recorder, const std::vector<std::string>& watched,
                      const std::vector<ExpectedLine>& expected);
