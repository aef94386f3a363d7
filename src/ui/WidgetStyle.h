// WidgetStyle.h: the widget states and the style interfaces through which widgets hit-test and draw.
#pragma once
#include "app/Rectf.h"

#include <cstdint>

class GuiContext;
class ISprite;

// The state a widget is drawn in; also the index of a style's per-state sprites.
enum WidgetState : uint32_t
{
    WS_NORMAL  = 0,
    WS_HOT     = 1,   // the mouse is over it
    WS_ACTIVE  = 2,   // held down with the mouse elsewhere, or it has the keyboard focus
    WS_PRESSED = 3,   // held down with the mouse over it
    WS_COUNT   = 4,
};

// The orientation argument of the sliders. Any value other than SLIDER_VERTICAL is
// horizontal.
enum SliderOrientation : uint32_t
{
    SLIDER_HORIZONTAL = 0,
    SLIDER_VERTICAL   = 1,
};

// The size of the first sprite of a per-state set that is not null, in whole pixels:
// ISprite::getWidth / getHeight truncated, with sizes below 1 (or NaN) as 0. False, and
// width and height untouched, when every sprite is null.
bool firstSpriteSize(ISprite* const (&sprites)[WS_COUNT], uint32_t& width, uint32_t& height);

// A widget knows nothing of its looks: the context decides its state, the style
// decides where the mouse hits it and draws it. Styles draw only while the context's
// drawing is on (GuiContext::isDrawEnabled); a pass with drawing off still asks them
// for hit tests and rectangles. Styles never own the sprites and fonts they draw with.
class IWidgetStyle
{
public:
    virtual ~IWidgetStyle() {}
    // Whether keyboard focus stops at widgets of this style; GK_NEXT and GK_PREV pass
    // over the others.
    virtual bool isFocusable() const { return true; }
};

class IButtonStyle : public IWidgetStyle
{
public:
    // true: a click is the release over the widget that was pressed; false: the press.
    virtual bool clickOnRelease() const { return true; }
    // Whether the mouse (screen pixels) is on a widget placed at rect. text and icon
    // are the widget's label and icon (either may be null); a rect of size 0 leaves
    // the size to the style.
    virtual bool hitTest(const GuiContext& context, float mouseX, float mouseY, const Rectf& rect,
                         const char* text, ISprite* icon) const = 0;
    // Draws the widget in state (when the context's drawing is on) and returns the
    // rectangle it takes; w or h 0 lets the style work out the size.
    virtual Rectf draw(const GuiContext& context, WidgetState state, float x, float y, float w, float h,
                       const char* text, ISprite* icon) const = 0;
};

class ISliderStyle : public IWidgetStyle
{
public:
    virtual bool hitTest(const GuiContext& context, float mouseX, float mouseY, const Rectf& rect) const = 0;
    // How many steps an arrow key moves with Shift and with Control held.
    virtual void getKeyStepsInt(int32_t& shiftFactor, int32_t& controlFactor) const = 0;
    virtual void getKeyStepsFloat(float& shiftFactor, float& controlFactor) const = 0;
    // The value under the mouse for a slider placed at rect, clamped to min..max.
    virtual int32_t valueFromPointInt(const GuiContext& context, uint32_t orientation, int32_t min, int32_t max,
                                      float mouseX, float mouseY, const Rectf& rect) const = 0;
    virtual float valueFromPointFloat(const GuiContext& context, uint32_t orientation, float min, float max,
                                      float mouseX, float mouseY, const Rectf& rect) const = 0;
    // Draws the slider showing value (when drawing is on); returns the rectangle it takes.
    virtual Rectf drawFloat(const GuiContext& context, WidgetState state, uint32_t orientation, float value,
                            float min, float max, float x, float y, float w, float h) const = 0;
    virtual Rectf drawInt(const GuiContext& context, WidgetState state, uint32_t orientation, int32_t value,
                          int32_t min, int32_t max, float x, float y, float w, float h) const = 0;
};

// The game has no text field style of its own; the interface is here for the text
// field widget that the context offers.
class ITextFieldStyle : public IWidgetStyle
{
public:
    virtual bool hitTest(const GuiContext& context, float mouseX, float mouseY, const Rectf& rect) const = 0;
    // Whether a typed character may go into the text (character is a byte value).
    virtual bool acceptChar(uint32_t character) const = 0;
    virtual Rectf draw(const GuiContext& context, WidgetState state, float x, float y, float w, float h,
                       const char* text) const = 0;
};
