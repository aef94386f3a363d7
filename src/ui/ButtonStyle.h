// ButtonStyle.h: the look of buttons and checkboxes: state sprites, an icon and a label.
#pragma once
#include "app/Vec2.h"
#include "ui/ColorRGBA.h"
#include "ui/WidgetStyle.h"

#include <cstdint>

class IFont;
class ISprite;

// Draws a button from up to four sprites, one per WidgetState, plus the widget's icon
// and its text label, each anchored in the widget's rectangle by its own alignment and
// offset. The sprites are drawn only when the widget is given no size: the button then
// takes the size of its first sprite. With a size given, only the icon and the label
// are drawn, so an invisible area or a label over a picture drawn elsewhere needs no
// sprites. In the pressed state the icon and the label move by their pressed offsets;
// the background never moves.
//
// The style owns neither its sprites nor its font; both must outlive it.
class ButtonStyle : public IButtonStyle
{
public:
    // font may be null (no label is drawn); any sprite may be null.
    ButtonStyle(IFont* font, ISprite* normal, ISprite* hot, ISprite* active, ISprite* pressed);
    ~ButtonStyle() override;

    // Colour of the label (white when made).
    void setTextColor(const ColorRGBA& colour) { textColour = colour; }
    // Pixels added to the label's anchor.
    void setTextOffset(float x, float y) { textOffset = Vec2(x, y); }
    void setIconOffset(float x, float y) { iconOffset = Vec2(x, y); }
    // Pixels (times the style's scale) the label / icon move while pressed; (0, 2) when made.
    void setPressedTextOffset(float x, float y) { pressedTextOffset = Vec2(x, y); }
    void setPressedIconOffset(float x, float y) { pressedIconOffset = Vec2(x, y); }
    // DrawFlags anchor bits: 4 centre x, 8 right, 16 centre y, 32 bottom; both centred
    // (20) when made. The bits place the anchor in the rectangle and the text on it.
    void setTextAlign(uint32_t align) { textAlign = align; }
    void setIconAlign(uint32_t align) { iconAlign = align; }
    void setTextScale(float s) { textScale = s; }
    float getTextScale() const { return textScale; }
    void setClickOnRelease(bool onRelease) { clickOnReleaseFlag = onRelease; }

    bool isFocusable() const override { return focusable; }
    bool clickOnRelease() const override { return clickOnReleaseFlag; }

    // The size a button gets when drawn without one: the first sprite's, times the scale.
    // Without sprites the height is one line of the font at the scale (0 without a font).
    float getWidth() const;
    float getHeight() const;

    // Inside when 0 <= mouse - rect origin < the size: the rect's size when neither side
    // is 0, else the sprite size, else the icon's, else the label's; nothing to measure
    // means never inside.
    bool hitTest(const GuiContext& context, float mouseX, float mouseY, const Rectf& rect, const char* text,
                 ISprite* icon) const override;
    Rectf draw(const GuiContext& context, WidgetState state, float x, float y, float w, float h, const char* text,
               ISprite* icon) const override;

protected:
    // Where a label or icon is placed: the rectangle point its anchor bits name, plus
    // offset, truncated toward zero.
    static Vec2 anchorIn(const Rectf& rect, uint32_t align, const Vec2& offset);

    // The members without a setter keep their values for every style of the game.
    float scale = 1.0f;
    ColorRGBA backgroundColour;
    ColorRGBA iconColour;
    ColorRGBA textColour;
    ColorRGBA shadowColour = ColorRGBA::fromARGB(0x80000000);
    ISprite* stateSprites[WS_COUNT] = {};
    uint32_t spriteWidth = 0;       // of the first sprite that is not null; 0 without sprites
    uint32_t spriteHeight = 0;
    IFont* font = nullptr;
    bool shadow = false;            // a shadow copy of the icon and label under them
    Vec2 textOffset;
    Vec2 iconOffset;
    Vec2 shadowOffset = Vec2(0.0f, 2.5f);
    Vec2 pressedTextOffset = Vec2(0.0f, 2.0f);
    Vec2 pressedIconOffset = Vec2(0.0f, 2.0f);
    uint32_t textAlign = 20;
    uint32_t iconAlign = 20;
    uint32_t textBlend = 0;         // BlendMode of the label's glyphs
    uint32_t iconBlend = 0;
    float textScale = 1.0f;
    bool focusable = true;
    bool clickOnReleaseFlag = true;
};
