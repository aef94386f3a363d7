// GuiKeys.h: the key codes and the key event record through which the GUI is driven from the keyboard.
#pragma once
#include <cstdint>

// What a key means to the widgets. The game screen translates the engine's keys:
// Tab GK_NEXT (Shift+Tab GK_PREV), Return GK_ACTIVATE, the arrows GK_LEFT..GK_DOWN.
enum GuiKeyCode : uint32_t
{
    GK_NONE     = 0,   // no key pending
    GK_CHAR     = 1,   // a character was typed (text fields)
    GK_NEXT     = 2,   // focus the next widget in call order
    GK_PREV     = 3,   // focus the previous focusable widget
    GK_LEFT     = 4,   // decrease a horizontal slider
    GK_RIGHT    = 5,   // increase a horizontal slider
    GK_UP       = 6,   // decrease a vertical slider
    GK_DOWN     = 7,   // increase a vertical slider
    GK_ACTIVATE = 8,   // click the focused widget
};

// One key press as the GUI sees it. A context holds at most one: a widget that uses
// the key sets its code back to GK_NONE; an unused key stays pending for later passes
// (only GK_CHAR is dropped at the end of a pass).
struct GuiKeyEvent
{
    uint32_t code = GK_NONE;      // GuiKeyCode
    uint32_t character = 0;       // the typed character; only its low byte is read
    uint8_t shift = 0;            // Shift held: sliders step 5 times as far
    uint8_t control = 0;          // Control held: sliders step 20 times as far
    uint8_t spare[2] = {0, 0};    // not read
    // The engine's event record the key came from. It lives only as long as the input
    // handler, so a context never keeps it: GuiContext::setKeyEvent clears it.
    const void* source = nullptr;
};
