// GuiContext.h: the immediate-mode GUI: the few ids that carry widget state from pass to pass.
#pragma once
#include "app/Rectf.h"
#include "ui/GuiKeys.h"
#include "ui/WidgetStyle.h"

#include <cstdint>

class ISprite;

// A widget is a call, made in every pass, that returns true in the pass something
// happened to it; nothing about it is stored except in these ids.
//
// A pass is begin(), the widget calls in a fixed order, end(). The input handlers feed
// the mouse and the keys and run a pass with drawing off, so that a press takes effect
// before the next frame; every frame runs the pass again with drawing on. Between
// passes only the ids, the mouse, the button and the pending key persist.
//
// Ids: a caller passes a fixed id (0 or more) or -1 for the next automatic one (the
// counter plus one). Automatic ids follow the call order within a scope, so a screen
// calls its widgets in the same order every pass, or fixes their ids. In the id fields
// -1 means none; active is -2 while the button is held after a press that hit no widget,
// so that nothing can become active until the release.
//
// Hot: the widget under the mouse in this pass (when widgets overlap, the one called
// last). Active: the widget the press began on, held until the end of the pass in which
// the button is up (when widgets overlap, the one called first). Focus: the widget with
// the keyboard focus, moved by GK_NEXT / GK_PREV in call order and clicked by GK_ACTIVATE.
class GuiContext
{
public:
    GuiContext();
    virtual ~GuiContext();

    // Starts a pass: hot is forgotten, automatic ids restart at (scope & 0x7fff) x 65536,
    // time (ms) is kept for the styles.
    virtual void begin(uint32_t time, int32_t scope, bool drawEnabled);
    // Ends a pass: with the button up nothing stays active; a press that no widget took
    // makes active -2. An unused GK_CHAR is dropped; other unused keys stay pending.
    virtual void end();
    // Forgets every held, hot and focused widget and lets the button up (a held press
    // then clicks nothing).
    virtual void reset();

    // A push button placed at (x, y), of size (w, h) or, with 0 in either, of the size the
    // style works out. A null style is an invisible button over the rectangle. Returns true
    // in the pass it is clicked: the release over it after a press on it (or the press
    // itself for a style that clicks on press), or GK_ACTIVATE while it has the focus.
    virtual bool button(float x, float y, int32_t id, const IButtonStyle* style, float w = 0.0f, float h = 0.0f,
                        const char* text = nullptr, ISprite* icon = nullptr);
    // A button that shows its text and icon only while *value is true; a click toggles
    // *value. Returns the click.
    virtual bool checkbox(float x, float y, bool* value, int32_t id, const IButtonStyle* style, float w = 0.0f,
                          float h = 0.0f, const char* text = nullptr, ISprite* icon = nullptr);
    // While the slider is held the value follows the mouse; with the focus the arrow keys
    // of its orientation move it by step (times the style's factors with Shift or Control).
    // Without a style the slider takes no mouse and draws nothing. Returns whether *value
    // changed.
    virtual bool sliderFloat(float x, float y, float* value, int32_t id, uint32_t orientation,
                             const ISliderStyle* style, float min, float max, float step, float w, float h);
    virtual bool sliderInt(float x, float y, int32_t* value, int32_t id, uint32_t orientation,
                           const ISliderStyle* style, int32_t min, int32_t max, int32_t step, float w, float h);
    // A line of text in buffer (capacity bytes, NUL included; never written past). A press
    // on it gives it the focus; with the focus, typed characters the style accepts are
    // appended and backspace (8) removes the last one. Returns whether the text changed.
    virtual bool textField(float x, float y, char* buffer, int32_t capacity, int32_t id,
                           const ITextFieldStyle* style, float w, float h);
    // In the pass where a press that began on another widget is released elsewhere:
    // writes that widget's id to *draggedId and returns whether the mouse is over this
    // target. Otherwise false and *draggedId untouched. Takes no id and changes no state.
    virtual bool dropTarget(float x, float y, int32_t* draggedId, const IButtonStyle* style, float w, float h,
                            const char* text = nullptr, ISprite* icon = nullptr);

    // The key replaces any pending one; its source is not kept.
    virtual void setKeyEvent(const GuiKeyEvent& event);
    virtual void mouseDown();
    virtual void mouseUp();
    virtual void setMousePos(int32_t x, int32_t y);

    bool isDrawEnabled() const { return drawEnabled; }
    void setDrawEnabled(bool enabled) { drawEnabled = enabled; }
    int32_t getActiveId() const { return active; }
    int32_t getHotId() const { return hot; }
    int32_t getFocusId() const { return focus; }
    // The last automatic id given out; the next is one more.
    int32_t getIdCounter() const { return idCounter; }
    void setIdCounter(int32_t counter) { idCounter = counter; }
    // The rectangle the style returned for the last widget drawn through a style.
    const Rectf& getLastRect() const { return lastRect; }
    uint32_t getTime() const { return time; }
    const GuiKeyEvent& getKeyEvent() const { return key; }
    bool isButtonDown() const { return buttonDown; }

    // The building blocks of the widgets, for widgets of a screen's own.
    // Hit-tests a button-like widget and returns updateWidgetState's result.
    WidgetState doWidget(int32_t id, const IButtonStyle* style, float x, float y, float w, float h, const char* text,
                         ISprite* icon);
    // Moves hot, active and focus for widget id, given whether the mouse is on it, and
    // returns the state to draw it in. A null style counts as focusable.
    WidgetState updateWidgetState(int32_t id, bool inside, const IWidgetStyle* style);
    // Whether widget id, just updated, is clicked in this pass; uses up a GK_ACTIVATE.
    bool wasClicked(int32_t id, const IButtonStyle* style);

private:
    int32_t takeId(int32_t id);
    template <typename Value, typename Wide>
    bool slider(float x, float y, Value* value, int32_t id, uint32_t orientation, const ISliderStyle* style,
                Value min, Value max, Value step, float w, float h);
    WidgetState stateFromIds(int32_t id) const;

    int32_t idCounter = 0;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    bool buttonDown = false;
    int32_t lastWidget = -1;      // kept across passes
    int32_t hot = -1;
    int32_t prevHot = -1;         // hot before the current widget was handled
    int32_t active = -1;
    int32_t prevActive = -1;      // active before the current widget was handled
    int32_t focus = -1;
    int32_t lastFocusable = -1;   // kept across passes: where GK_PREV goes
    bool drawEnabled = true;
    Rectf lastRect;
    int32_t currentId = -1;       // the widget being handled; -1 between passes
    uint32_t time = 0;
    GuiKeyEvent key;
};
