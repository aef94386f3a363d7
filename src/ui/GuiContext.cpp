// GuiContext.cpp: the immediate-mode GUI: the few ids that carry widget state from pass to pass.
#include "ui/GuiContext.h"

#include "app/NumericHelpers.h"

#include <cassert>
#include <cstring>

namespace
{
// Every widget call takes an id, hit-tests the mouse, lets updateWidgetState move hot, active and
// focus, and then works out its result from those ids and the pending key. The mouse and key
// setters only store input, so a click is a comparison of ids during a pass. These fields describe
// the widget just handled, so its click test has to follow its update before another widget runs.
bool isFocusableStyle(const IWidgetStyle* style)
{
    return !style || style->isFocusable();
}

// -1 or +1 when the pending key moves a slider of this orientation, else 0.
int sliderKeyDirection(uint32_t code, uint32_t orientation)
{
    const bool vertical = orientation == SLIDER_VERTICAL;
    if (code == (vertical ? GK_UP : GK_LEFT))
        return -1;
    if (code == (vertical ? GK_DOWN : GK_RIGHT))
        return 1;
    return 0;
}

// A focused slider's pending key: an arrow of its orientation moves the value by step,
// times the factor of each modifier held, towards min or max, and is used up when the
// value could move that way. The result is not clamped yet.
template <typename Value, typename Factor>
Value moveByKey(GuiKeyEvent& key, uint32_t orientation, Value v, Value min, Value max, Value step,
                Factor shiftFactor, Factor controlFactor)
{
    // The modifiers multiply together: a step of 1 with factors 5 and 20 becomes 100 when both are
    // held.
    Value amount = step;
    if (key.shift)
        amount *= shiftFactor;
    if (key.control)
        amount *= controlFactor;
    const int direction = sliderKeyDirection(key.code, orientation);
    // A value already at its limit leaves the key pending. The move may overshoot, as from 3 to -2
    // with min 0 and an amount of 5; slider clamps it.
    if (direction < 0 && v > min)
    {
        v -= amount;
        key.code = GK_NONE;
    }
    else if (direction > 0 && v < max)
    {
        v += amount;
        key.code = GK_NONE;
    }
    return v;
}

// The style's operations for each value type, so that both sliders share one body.
float valueFromPoint(const ISliderStyle& style, const GuiContext& gui, uint32_t orientation, float min, float max,
                     float mouseX, float mouseY, const Rectf& rect)
{
    return style.valueFromPointFloat(gui, orientation, min, max, mouseX, mouseY, rect);
}

int32_t valueFromPoint(const ISliderStyle& style, const GuiContext& gui, uint32_t orientation, int32_t min,
                       int32_t max, float mouseX, float mouseY, const Rectf& rect)
{
    return style.valueFromPointInt(gui, orientation, min, max, mouseX, mouseY, rect);
}

void getKeySteps(const ISliderStyle& style, float& shiftFactor, float& controlFactor)
{
    style.getKeyStepsFloat(shiftFactor, controlFactor);
}

void getKeySteps(const ISliderStyle& style, int32_t& shiftFactor, int32_t& controlFactor)
{
    style.getKeyStepsInt(shiftFactor, controlFactor);
}

Rectf drawValue(const ISliderStyle& style, const GuiContext& gui, WidgetState state, uint32_t orientation,
                float value, float min, float max, float x, float y, float w, float h)
{
    return style.drawFloat(gui, state, orientation, value, min, max, x, y, w, h);
}

Rectf drawValue(const ISliderStyle& style, const GuiContext& gui, WidgetState state, uint32_t orientation,
                int32_t value, int32_t min, int32_t max, float x, float y, float w, float h)
{
    return style.drawInt(gui, state, orientation, value, min, max, x, y, w, h);
}
}

GuiContext::GuiContext() = default;

GuiContext::~GuiContext() = default;

void GuiContext::begin(uint32_t passTime, int32_t scope, bool draw)
{
    time = passTime;
    hot = -1;
    // The mask keeps the product inside int32_t: the highest scope starts at 32767 x 65536 =
    // 2147418112. Scope 2 starts at 131072, so its first automatic id is 131073. A fixed id must
    // not equal an automatic one used in the same pass.
    idCounter = (scope & 0x7fff) * 65536;
    drawEnabled = draw;
    currentId = -1;
}

void GuiContext::end()
{
    // active is cleared here and not in mouseUp because wasClicked and dropTarget need to see the
    // id together with the button up.
    if (!buttonDown)
        active = -1;
    else if (active == -1)
        active = -2;
    currentId = -1;
    if (key.code == GK_CHAR)
        key.code = GK_NONE;
}

void GuiContext::reset()
{
    hot = -1;
    prevHot = -1;
    active = -1;
    prevActive = -1;
    focus = -1;
    lastFocusable = -1;
    buttonDown = false;
}

int32_t GuiContext::takeId(int32_t id)
{
    if (id == -1)
        return ++idCounter;
    // -2 and below would be mistaken for "pressed on nothing" or "none".
    assert(id >= 0 && "widget ids are -1 (automatic) or 0 and more");
    return id;
}

bool GuiContext::button(float x, float y, int32_t id, const IButtonStyle* style, float w, float h, const char* text,
                        ISprite* icon)
{
    id = takeId(id);
    currentId = id;
    // The order matters: the update settles the ids, draw shows the resulting state, and
    // wasClicked reads the ids before another widget changes them.
    const WidgetState state = doWidget(id, style, x, y, w, h, text, icon);
    if (style)
        lastRect = style->draw(*this, state, x, y, w, h, text, icon);
    return wasClicked(id, style);
}

bool GuiContext::checkbox(float x, float y, bool* value, int32_t id, const IButtonStyle* style, float w, float h,
                          const char* text, ISprite* icon)
{
    const bool checked = value && *value;
    const bool clicked = button(x, y, id, style, w, h, checked ? text : nullptr, checked ? icon : nullptr);
    // The toggle comes after drawing, so the new value shows from the next pass.
    if (clicked && value)
        *value = !*value;
    return clicked;
}

// Both sliders run this one body. While a key moves the value it is held as Wide, so
// that for integers a step times the key factors cannot overflow before the clamp.
template <typename Value, typename Wide>
bool GuiContext::slider(float x, float y, Value* value, int32_t id, uint32_t orientation, const ISliderStyle* style,
                        Value min, Value max, Value step, float w, float h)
{
    id = takeId(id);
    currentId = id;
    const Rectf rect(x, y, w, h);
    const float mx = static_cast<float>(mouseX);
    const float my = static_cast<float>(mouseY);
    // With no style this is false, so the mouse cannot make the slider active, yet the keyboard
    // can still focus it.
    const bool inside = style && style->hitTest(*this, mx, my, rect);
    const WidgetState state = updateWidgetState(id, inside, style);

    const Value before = value ? *value : min;
    Wide v = before;
    // WS_ACTIVE also comes from keyboard focus alone, so active == id is needed; otherwise a
    // focused slider would jump to wherever the mouse is.
    if (style && (state & WS_ACTIVE) && active == id)
        v = valueFromPoint(*style, *this, orientation, min, max, mx, my, rect);
    if ((state & WS_ACTIVE) && focus == id && key.code != GK_NONE)
    {
        Value shiftFactor = 1, controlFactor = 1;
        if (style)
            getKeySteps(*style, shiftFactor, controlFactor);
        // For sliderInt a step of 100000000 times 5 and 20 is 10000000000, too big for int32_t but
        // held in int64_t; the clamp brings it back into range before the cast to Value.
        const Wide moved = moveByKey<Wide>(key, orientation, v, min, max, step, shiftFactor, controlFactor);
        v = clampValue<Wide>(moved, min, max);
    }
    const Value result = static_cast<Value>(v);
    if (style)
        lastRect = drawValue(*style, *this, state, orientation, result, min, max, x, y, w, h);
    if (!value)
        return false;
    *value = result;
    return result != before;
}

bool GuiContext::sliderFloat(float x, float y, float* value, int32_t id, uint32_t orientation,
                             const ISliderStyle* style, float min, float max, float step, float w, float h)
{
    return slider<float, float>(x, y, value, id, orientation, style, min, max, step, w, h);
}

bool GuiContext::sliderInt(float x, float y, int32_t* value, int32_t id, uint32_t orientation,
                           const ISliderStyle* style, int32_t min, int32_t max, int32_t step, float w, float h)
{
    return slider<int32_t, int64_t>(x, y, value, id, orientation, style, min, max, step, w, h);
}

bool GuiContext::textField(float x, float y, char* buffer, int32_t capacity, int32_t id,
                           const ITextFieldStyle* style, float w, float h)
{
    id = takeId(id);
    currentId = id;
    const Rectf rect(x, y, w, h);
    const float mx = static_cast<float>(mouseX);
    const float my = static_cast<float>(mouseY);
    const bool inside = style ? style->hitTest(*this, mx, my, rect) : rect.contains(mx, my);
    const WidgetState state = updateWidgetState(id, inside, style);
    // The press that made it active: a field takes the focus even when none was set.
    if (buttonDown && prevActive == -1 && active == id)
        focus = id;

    bool changed = false;
    if (key.code == GK_CHAR && (state & WS_ACTIVE) && focus == id)
    {
        if (buffer && capacity > 0)
        {
            // The scan stops at capacity when there is no NUL. length then equals capacity, so
            // nothing can be appended, and a backspace writes the last byte of the buffer.
            const size_t length = strnlen(buffer, static_cast<size_t>(capacity));
            const uint32_t character = key.character & 0xFF;
            if (character == 8)
            {
                // A backspace in an empty field does nothing; it is never typed in.
                if (length > 0)
                {
                    buffer[length - 1] = '\0';
                    changed = true;
                }
            }
            else if (character != 0 && length + 1 < static_cast<size_t>(capacity) &&
                     (!style || style->acceptChar(character)))
            {
                // The test above kept room for the NUL: with capacity 8 a length of 6 may grow to
                // 7, but at 7 the test is 8 < 8 and the character is refused.
                buffer[length] = static_cast<char>(character);
                buffer[length + 1] = '\0';
                changed = true;
            }
        }
        // Used up even when the character was refused or buffer is null, so no later widget reads
        // it.
        key.code = GK_NONE;
    }
    if (style)
        lastRect = style->draw(*this, state, x, y, w, h, buffer ? buffer : "");
    return changed;
}

bool GuiContext::dropTarget(float x, float y, int32_t* draggedId, const IButtonStyle* style, float w, float h,
                            const char* text, ISprite* icon)
{
    // hot is only what this pass has found so far, so call this after the widget that may be
    // dragged, or a release on that widget would pass as a drop. Call it before end, which clears
    // active.
    if (active < 0 || active == hot || buttonDown)
        return false;
    if (draggedId)
        *draggedId = active;
    const Rectf rect(x, y, w, h);
    const float mx = static_cast<float>(mouseX);
    const float my = static_cast<float>(mouseY);
    return style ? style->hitTest(*this, mx, my, rect, text, icon) : rect.contains(mx, my);
}

void GuiContext::setKeyEvent(const GuiKeyEvent& event)
{
    key = event;
    key.source = nullptr;
}

void GuiContext::mouseDown()
{
    // Only the flag changes; a pass has to run before mouseUp for a widget to take the press.
    buttonDown = true;
}

void GuiContext::mouseUp()
{
    buttonDown = false;
}

void GuiContext::setMousePos(int32_t x, int32_t y)
{
    mouseX = x;
    mouseY = y;
}

WidgetState GuiContext::doWidget(int32_t id, const IButtonStyle* style, float x, float y, float w, float h,
                                 const char* text, ISprite* icon)
{
    const Rectf rect(x, y, w, h);
    const float mx = static_cast<float>(mouseX);
    const float my = static_cast<float>(mouseY);
    const bool inside = style ? style->hitTest(*this, mx, my, rect, text, icon) : rect.contains(mx, my);
    return updateWidgetState(id, inside, style);
}

WidgetState GuiContext::stateFromIds(int32_t id) const
{
    // A held widget the mouse has left gets WS_ACTIVE, and one under the mouse while another is
    // held gets WS_HOT.
    if (hot == id && active == id)
        return WS_PRESSED;
    if (hot == id)
        return WS_HOT;
    if (active == id)
        return WS_ACTIVE;
    return WS_NORMAL;
}

WidgetState GuiContext::updateWidgetState(int32_t id, bool inside, const IWidgetStyle* style)
{
    prevHot = hot;
    // Lets wasClicked recognise the pass of the press: prevActive is -1 while active is already
    // the id. In later passes both hold the id.
    prevActive = active;
    if (inside)
    {
        hot = id;
        // active -1 with the button down: the press began in this pass.
        if (active == -1 && buttonDown)
        {
            // With focus at -1 a press leaves it there, so a button used by mouse alone does not
            // take the keyboard focus; textField sets it itself.
            active = id;
            if (focus != -1)
                focus = id;
        }
    }
    WidgetState state = stateFromIds(id);

    const bool focusable = isFocusableStyle(style);
    // With widgets 1, 2, 3 and the focus on 2, the key is handled at 2 and the focus goes to 1,
    // which was already called and so shows it from the next pass.
    if (key.code == GK_PREV && (focus == id || focus == -1))
    {
        // lastFocusable is still the widget before this one (or the previous pass's last).
        focus = lastFocusable;
        key.code = GK_NONE;
    }
    else if (key.code == GK_NEXT && (lastWidget == focus || focus == -1))
    {
        // With the focus on 1, widget 2 finds lastWidget equal to 1 and takes it. From the last
        // widget the key stays pending past end, and the first widget of the next pass takes it.
        focus = id;
        if (focusable)
            key.code = GK_NONE;
    }
    if (focus == id)
    {
        state = (active == id && hot == id) ? WS_PRESSED : WS_ACTIVE;
        // A widget that cannot hold the focus hands it on to the next one.
        if (!focusable)
            key.code = GK_NEXT;
    }
    // Set only now because the key tests above compare against the preceding widget.
    lastWidget = id;
    if (focusable)
        lastFocusable = id;
    return state;
}

bool GuiContext::wasClicked(int32_t id, const IButtonStyle* style)
{
    bool clicked = false;
    // On release both ids must match, so dragging off before letting go cancels the click.
    if (!style || style->clickOnRelease())
        clicked = !buttonDown && hot == id && active == id;
    else
        clicked = buttonDown && prevActive == -1 && active == id;
    if (focus == id && key.code == GK_ACTIVATE)
    {
        key.code = GK_NONE;
        clicked = true;
    }
    return clicked;
}
