// WidgetStyleTable.h: the game screen's 28 widget styles: which pictures, font and label
// settings every slot has, and making them from the interface images and fonts.
#pragma once
#include "screens/ImageTable.h"
#include "ui/WidgetStyle.h"

#include <cstdint>
#include <memory>

class ButtonStyle;
class IFont;
class ImageList;

// Controls name their look by slot number. Slot 23 is the one slider style; every other
// slot holds a ButtonStyle.
constexpr int widgetStyleCount = 28;
constexpr int sliderStyleSlot = 23;

// Slots by use. Slots 9 to 11, 13, 14 and 23 are made like the others but no control
// draws them; slot 9's width still places the face page's button.
enum WidgetStyleSlot : int
{
    StyleTextLink = 0,          // about page links; the HUD's invisible full-screen area
    StyleMenuButton = 1,        // labelled menu button of the options page and the pause menu
    StyleBack = 2,              // back button of the front end and of the HUD
    StyleMainVorpex = 3,
    StyleQuickStart = 4,
    StyleMainOptions = 5,
    StyleMainAbout = 6,
    StyleMainMaker = 7,
    StyleFaceAccept = 8,
    StyleFaceSelect = 9,
    StyleScenarioRow = 12,      // title at the bottom, preview picture as icon
    StyleSmallMenuButton = 14,
    StyleCheckbox = 15,         // the check mark is its icon
    StyleHudShare = 16,
    StyleHudLaunch = 17,        // acts on the press
    StyleHudReset = 18,
    StyleHudFreeze = 19,
    StyleHudReplay = 20,
    StyleHudResume = 21,
    StyleHudBreakdown = 22,
    StyleShareCancel = 24,
    StyleSharePost = 25,
    StyleShareMail = 26,
    StyleShareSave = 27,        // its size also lays the share grid out
};

constexpr ImageId noImage = -1;
constexpr int noFont = -1;

// One slot's settings. Columns a slot leaves at the default hold the default of a new
// ButtonStyle, so every row can be applied through every setter.
struct WidgetStyleRow
{
    ImageId pictures[4];        // normal, hot, active, pressed
    int font;                   // the application's font index, or noFont
    uint32_t textColour;        // 0xAARRGGBB
    uint32_t textAlign;         // DrawFlags anchor bits
    float textOffset[2];
    float textScale;
    float pressedTextOffset[2];
    uint32_t iconAlign;
    float iconOffset[2];
    float pressedIconOffset[2];
    bool clickOnRelease;
};

extern const WidgetStyleRow widgetStyleTable[widgetStyleCount];

// The slider of slot 23: track picture 10 and thumb picture 11 in all four states.
constexpr ImageId sliderTrackImage = 10;
constexpr ImageId sliderThumbImage = 11;

// The 28 styles of the game screen, made from the image list's sprites and the fonts
// (fonts[i] is the application's font i; null where it failed to load). A missing
// picture or font leaves that part of its style empty, never a slot.
struct WidgetStyles
{
    std::unique_ptr<IWidgetStyle> slots[widgetStyleCount];

    // Null for the slider slot, a slot outside 0..27 or before the styles are made.
    ButtonStyle* button(int slot) const;
    void clear();
};

void makeWidgetStyles(WidgetStyles& styles, const ImageList& images, IFont* const (&fonts)[4]);
