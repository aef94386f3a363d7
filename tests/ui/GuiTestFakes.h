// GuiTestFakes.h: test doubles for the widget tests: a measuring and recording font and
// recording styles for buttons and text fields.
#pragma once
#include "ui/GuiContext.h"
#include "ui/IFont.h"
#include "ui/WidgetStyle.h"

#include <cstring>
#include <string>
#include <vector>

namespace uitest
{
struct TextDraw
{
    float x, y;
    std::string text;
    uint32_t align;
    float scale;
    ColorRGBA colour;
    uint32_t glyphBlend;   // the font's glyph blend while it drew
};

// Every character advances 10 x scale; lines are 20 high. Draws are recorded, each with
// the characters it was allowed (maxChars), so wrapped text records line by line.
class FakeFont : public IFont
{
public:
    bool load() override { return true; }
    bool loadFile() override { return true; }
    void setSpacing(int32_t) override {}
    int32_t getSpacing() const override { return 0; }
    float getScaledLineHeight(float scale) const override { return 20.0f * scale; }
    int32_t getLineHeight() const override { return 20; }
    bool hasChar(uint32_t) const override { return true; }
    float measure(const char* text, float scale, int32_t maxChars) const override
    {
        return 10.0f * static_cast<float>(limited(text, maxChars).size()) * scale;
    }
    float draw(float x, float y, const char* text, uint32_t align, float scale, const ColorRGBA& colour,
               int32_t maxChars) override
    {
        draws.push_back({x, y, limited(text, maxChars), align, scale, colour, getGlyphBlend()});
        return measure(text, scale, maxChars);
    }

    static std::string limited(const char* text, int32_t maxChars)
    {
        if (!text)
            return std::string();
        const size_t length = std::strlen(text);
        return std::string(text, maxChars >= 0 && size_t(maxChars) < length ? size_t(maxChars) : length);
    }

    std::vector<TextDraw> draws;
};

// A button style over the widget's rectangle that records how it was last drawn.
class RecordingButtonStyle : public IButtonStyle
{
public:
    bool isFocusable() const override { return focusable; }
    bool clickOnRelease() const override { return onRelease; }
    bool hitTest(const GuiContext&, float mouseX, float mouseY, const Rectf& rect, const char*,
                 ISprite*) const override
    {
        return rect.contains(mouseX, mouseY);
    }
    Rectf draw(const GuiContext& context, WidgetState state, float x, float y, float w, float h, const char* text,
               ISprite* icon) const override
    {
        lastState = state;
        lastText = text;
        lastIcon = icon;
        lastDrawEnabled = context.isDrawEnabled();
        ++drawCount;
        return Rectf(x, y, w + 1.0f, h + 1.0f);   // not the given size, so a test can tell
    }

    bool focusable = true;
    bool onRelease = true;
    mutable WidgetState lastState = WS_NORMAL;
    mutable const char* lastText = nullptr;
    mutable ISprite* lastIcon = nullptr;
    mutable bool lastDrawEnabled = false;
    mutable int drawCount = 0;
};

// A text field over the widget's rectangle that accepts letters only and records the
// text it was last drawn with.
class LettersFieldStyle : public ITextFieldStyle
{
public:
    bool hitTest(const GuiContext&, float mouseX, float mouseY, const Rectf& rect) const override
    {
        return rect.contains(mouseX, mouseY);
    }
    bool acceptChar(uint32_t c) const override { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    Rectf draw(const GuiContext&, WidgetState state, float x, float y, float w, float h,
               const char* text) const override
    {
        lastState = state;
        lastText = text ? text : "(null)";
        return Rectf(x, y, w, h);
    }

    mutable WidgetState lastState = WS_NORMAL;
    mutable std::string lastText;
};

inline GuiKeyEvent guiKey(uint32_t code, uint32_t character = 0, bool shift = false, bool control = false)
{
    GuiKeyEvent event;
    event.code = code;
    event.character = character;
    event.shift = shift ? 1 : 0;
    event.control = control ? 1 : 0;
    return event;
}
}
