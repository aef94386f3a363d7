// GuiContextSeam.h: TEMPORARY. The game screen reaches its GUI contexts only through this
// header until ui/GuiContext.h is on main; then every include of it becomes
// "ui/GuiContext.h" and this file goes. The stand-in below keeps just the id bookkeeping
// of a pass with no widgets (a press that no widget takes leaves active at -2).
#pragma once
#if __has_include("ui/GuiContext.h")
#include "ui/GuiContext.h"
#else
#include <cstdint>

enum GuiKeyCode : uint32_t
{
    GK_NONE = 0,
    GK_CHAR = 1,
    GK_NEXT = 2,
    GK_PREV = 3,
    GK_LEFT = 4,
    GK_RIGHT = 5,
    GK_UP = 6,
    GK_DOWN = 7,
    GK_ACTIVATE = 8,
};

struct GuiKeyEvent
{
    uint32_t code = GK_NONE;
    uint32_t character = 0;
    uint8_t shift = 0;
    uint8_t control = 0;
    uint8_t spare[2] = {0, 0};
    const void* source = nullptr;
};

class GuiContext
{
public:
    virtual ~GuiContext() = default;
    virtual void begin(uint32_t timeMs, int32_t scope, bool drawOn)
    {
        time = timeMs;
        hot = -1;
        idCounter = (scope & 0x7fff) * 65536;
        drawEnabled = drawOn;
    }
    virtual void end()
    {
        if (!buttonDown)
            active = -1;
        else if (active == -1)
            active = -2;
        if (key.code == GK_CHAR)
            key.code = GK_NONE;
    }
    virtual void reset()
    {
        hot = active = focus = -1;
        buttonDown = false;
    }
    virtual void setKeyEvent(const GuiKeyEvent& event)
    {
        key = event;
        key.source = nullptr;
    }
    virtual void mouseDown() { buttonDown = true; }
    virtual void mouseUp() { buttonDown = false; }
    virtual void setMousePos(int32_t x, int32_t y)
    {
        mouseX = x;
        mouseY = y;
    }
    bool isDrawEnabled() const { return drawEnabled; }
    void setDrawEnabled(bool enabled) { drawEnabled = enabled; }
    int32_t getActiveId() const { return active; }
    int32_t getIdCounter() const { return idCounter; }
    void setIdCounter(int32_t counter) { idCounter = counter; }
    bool isButtonDown() const { return buttonDown; }
    const GuiKeyEvent& getKeyEvent() const { return key; }

private:
    int32_t idCounter = 0;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    bool buttonDown = false;
    int32_t hot = -1;
    int32_t active = -1;
    int32_t focus = -1;
    bool drawEnabled = true;
    uint32_t time = 0;
    GuiKeyEvent key;
};
#endif
