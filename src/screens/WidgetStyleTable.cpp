// WidgetStyleTable.cpp: the game screen's 28 widget styles and how they are made.
#include "screens/WidgetStyleTable.h"

#include "screens/ImageList.h"
#include "ui/ButtonStyle.h"
#include "ui/ColorRGBA.h"
#include "ui/SliderStyle.h"

namespace
{
// Turns a constant table of looks into the style objects the game screen's widgets are drawn with.
// makeWidgetStyles walks the slots in order, resolves a row's picture ids and font index to
// pointers, and hands the finished object to WidgetStyles, which owns it from then on. One slot
// leaves this path and gets a slider style of another type, so button() has to refuse that slot.
// Button styles only borrow their sprites and font, so the images and fonts have to be ready
// before the styles are made and have to outlive them.
constexpr uint32_t white = 0xFFFFFFFFu;
constexpr uint32_t brown = 0xFF62330Du;
constexpr uint32_t cream = 0xFFEFEAE0u;
constexpr float labelScale = 17.0f / 30.0f;   // 0.56666666 in single precision

// Anchor bits (DrawFlags): 4 centre x, 8 right, 20 centred both ways, 32 bottom, 36 centre
// x at the bottom, 0 the top-left corner.
constexpr uint32_t centred = 20;
constexpr uint32_t centreX = 4;
// With no vertical bit set the anchor is the top-right corner. Slot 3's offset {-9, 8} therefore
// puts the label's right edge 9 pixels in from the right and its top 8 pixels down.
constexpr uint32_t right = 8;
// With no horizontal bit set the anchor is the bottom-left corner: slot 12's {8, -5} starts the
// title 8 pixels from the left and ends it 5 pixels above the bottom.
constexpr uint32_t bottom = 32;
constexpr uint32_t centreBottom = 36;
constexpr uint32_t topLeft = 0;
}

// The front end's main buttons carry their label in the top-right corner of the picture
// and keep it still when pressed: the picture itself shows the press.
const WidgetStyleRow widgetStyleTable[widgetStyleCount] =
{
    //  pictures (normal, hot, active, pressed)  font    text colour  align        text offset   scale       pressed text  icon align    icon offset  pressed icon  on release
    { { noImage, noImage, noImage, noImage },   3,      cream,       centreX,     {0, 0},       0.6f,       {0, 0},       centreBottom, {0, 0},      {0, 1},       true  },   //  0
    { { 4, 4, 3, 3 },                            3,      brown,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   //  1
    { { 13, 13, 13, 12 },                        noFont, white,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   //  2
    { { 15, 15, 15, 14 },                        3,      brown,       right,       {-9, 8},      labelScale, {0, 0},       centred,      {0, 0},      {0, 2},       true  },   //  3
    { { 17, 17, 17, 16 },                        3,      white,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   //  4
    { { 19, 19, 19, 18 },                        3,      brown,       right,       {-9, 8},      0.5f,       {0, 0},       centred,      {0, 0},      {0, 2},       true  },   //  5
    { { 21, 21, 21, 20 },                        3,      brown,       right,       {-9, 8},      0.5f,       {0, 0},       centred,      {0, 0},      {0, 2},       true  },   //  6
    { { 23, 23, 23, 22 },                        3,      brown,       right,       {-9, 8},      0.5f,       {0, 0},       centred,      {0, 0},      {0, 2},       true  },   //  7
    { { 25, 25, 25, 24 },                        3,      brown,       right,       {-9, 8},      labelScale, {0, 0},       centred,      {0, 0},      {0, 2},       true  },   //  8
    { { 27, 27, 27, 26 },                        3,      brown,       right,       {-9, 8},      labelScale, {0, 0},       centred,      {0, 0},      {0, 2},       true  },   //  9
    { { 29, 29, 29, 28 },                        3,      brown,       right,       {-9, 8},      labelScale, {0, 0},       centred,      {0, 0},      {0, 2},       true  },   // 10
    { { 31, 31, 31, 30 },                        3,      brown,       right,       {-9, 8},      labelScale, {0, 0},       centred,      {0, 0},      {0, 2},       true  },   // 11
    { { 33, 33, 33, 32 },                        3,      brown,       bottom,      {8, -5},      labelScale, {0, 0},       centreX,      {0, 10},     {0, 0},       true  },   // 12
    { { 35, 35, 35, 34 },                        noFont, white,       centred,     {0, 0},       1.0f,       {0, 2},       topLeft,      {2, 2},      {0, 0},       true  },   // 13
    { { 6, 6, 5, 5 },                            3,      brown,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   // 14
    { { 8, 8, 7, 7 },                            3,      white,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 1},       true  },   // 15
    { { 42, 42, 42, 41 },                        noFont, white,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   // 16
    { { 44, 44, 44, 43 },                        1,      white,       centred,     {0, 10},      1.0f,       {0, 1},       centred,      {0, 0},      {0, 2},       false },   // 17
    { { 44, 44, 44, 43 },                        1,      white,       centred,     {0, 10},      1.0f,       {0, 1},       centred,      {0, 0},      {0, 2},       true  },   // 18
    { { 46, 46, 46, 45 },                        noFont, white,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   // 19
    { { 48, 48, 48, 47 },                        noFont, white,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   // 20
    { { 50, 50, 50, 49 },                        noFont, white,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   // 21
    { { 54, 54, 54, 53 },                        noFont, white,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   // 22
    { { noImage, noImage, noImage, noImage },   noFont, white,       centred,     {0, 0},       1.0f,       {0, 2},       centred,      {0, 0},      {0, 2},       true  },   // 23: the slider
    { { 56, 56, 56, 55 },                        3,      brown,       centreX,     {0, 8},       labelScale, {0, 0},       centred,      {0, 0},      {0, 2},       true  },   // 24
    { { 58, 58, 58, 57 },                        3,      brown,       centreX,     {0, 8},       labelScale, {0, 0},       centred,      {0, 0},      {0, 2},       true  },   // 25
    { { 60, 60, 60, 59 },                        3,      brown,       centreX,     {0, 8},       labelScale, {0, 0},       centred,      {0, 0},      {0, 2},       true  },   // 26
    { { 62, 62, 62, 61 },                        3,      brown,       centreX,     {0, 8},       labelScale, {0, 0},       centred,      {0, 0},      {0, 2},       true  },   // 27
};

ButtonStyle* WidgetStyles::button(int slot) const
{
    // The range test has to come before the array access below. The slider slot is refused because
    // its object is not a ButtonStyle, and the static_cast would not notice.
    if (slot < 0 || slot >= widgetStyleCount || slot == sliderStyleSlot)
        return nullptr;
    // An unfilled or cleared slot holds null, and the cast keeps it null. The slot still owns the
    // object, so the caller must not delete it.
    return static_cast<ButtonStyle*>(slots[slot].get());
}

// Pointers handed out earlier by button() dangle after this, while new calls to it give null until
// makeWidgetStyles fills the slots again.
void WidgetStyles::clear()
{
    for (std::unique_ptr<IWidgetStyle>& slot : slots)
        slot.reset();
}

// The reference to an array of exactly four makes the compiler reject a font array of another
// size. Calling this again replaces the style in every slot, so pointers kept from the first call
// become invalid.
void makeWidgetStyles(WidgetStyles& styles, const ImageList& images, IFont* const (&fonts)[4])
{
    for (int slot = 0; slot < widgetStyleCount; ++slot)
    {
        // The table's row 23 is never read. It only holds the place, so that row 24 stays at index
        // 24; editing its values changes nothing.
        if (slot == sliderStyleSlot)
        {
            // One entry per widget state, all the same sprite, so the track picture does not
            // change with the state. Should WS_COUNT grow past four, the entries not listed here
            // would be null.
            ISprite* const tracks[WS_COUNT] = {images.get(sliderTrackImage), images.get(sliderTrackImage),
                                               images.get(sliderTrackImage), images.get(sliderTrackImage)};
            ISprite* const thumbs[WS_COUNT] = {images.get(sliderThumbImage), images.get(sliderThumbImage),
                                               images.get(sliderThumbImage), images.get(sliderThumbImage)};
            styles.slots[slot].reset(new SliderStyle(tracks, thumbs));
            // Without this the code below would build a ButtonStyle from row 23 and replace the
            // slider just stored.
            continue;
        }
        const WidgetStyleRow& row = widgetStyleTable[slot];
        // noFont is -1 and fails the lower bound, so the style gets a null font and draws no
        // label. The bounds also keep a wrong index in the table from reading outside the array.
        IFont* font = row.font >= 0 && row.font < 4 ? fonts[row.font] : nullptr;
        // ImageList::get answers null for noImage, as for any id outside the list.
        auto* style = new ButtonStyle(font, images.get(row.pictures[0]), images.get(row.pictures[1]),
                                      images.get(row.pictures[2]), images.get(row.pictures[3]));
        // The top byte is alpha: brown, 0xFF62330D, becomes r 98, g 51, b 13, a 255.
        style->setTextColor(ColorRGBA::fromARGB(row.textColour));
        style->setTextAlign(row.textAlign);
        style->setTextOffset(row.textOffset[0], row.textOffset[1]);
        style->setTextScale(row.textScale);
        // A new style moves its label down 2 pixels when pressed, so rows whose label stays still
        // need their explicit {0, 0} applied here.
        style->setPressedTextOffset(row.pressedTextOffset[0], row.pressedTextOffset[1]);
        style->setIconAlign(row.iconAlign);
        style->setIconOffset(row.iconOffset[0], row.iconOffset[1]);
        style->setPressedIconOffset(row.pressedIconOffset[0], row.pressedIconOffset[1]);
        // Only slot 17 passes false, which makes it click on the press itself. Slot 18 has
        // otherwise identical settings and waits for the release.
        style->setClickOnRelease(row.clickOnRelease);
        // Ownership passes to the slot here, and reset deletes whatever style the slot held
        // before.
        styles.slots[slot].reset(style);
    }
}
