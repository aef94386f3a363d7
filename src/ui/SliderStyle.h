// SliderStyle.h: the look of sliders: a track and a thumb, and the value under the mouse.
#pragma once
#include "ui/ColorRGBA.h"
#include "ui/WidgetStyle.h"

#include <cstdint>

class ISprite;

// A track sprite and a thumb sprite per WidgetState. With a first track sprite the
// slider has the sprites' size (times the scale) wherever it is placed; without one it
// fills the widget's rectangle and the thumb is thumbWidth x thumbHeight. The thumb
// travels from one end of the track to the other: its centre is half a thumb in from
// either end at min and at max. The style owns none of its sprites.
class SliderStyle : public ISliderStyle
{
public:
    // Any sprite may be null.
    SliderStyle(ISprite* const trackSprites[WS_COUNT], ISprite* const thumbSprites[WS_COUNT]);
    ~SliderStyle() override;

    bool isFocusable() const override { return focusable; }

    bool hitTest(const GuiContext& context, float mouseX, float mouseY, const Rectf& rect) const override;
    // 5 steps with Shift, 20 with Control.
    void getKeyStepsInt(int32_t& shiftFactor, int32_t& controlFactor) const override;
    void getKeyStepsFloat(float& shiftFactor, float& controlFactor) const override;
    // Integer sliders map the track onto max - min + 1 equal stretches, one per value,
    // in 8-bit fixed point for small ranges; the last value takes the track's far end.
    int32_t valueFromPointInt(const GuiContext& context, uint32_t orientation, int32_t min, int32_t max, float mouseX,
                              float mouseY, const Rectf& rect) const override;
    float valueFromPointFloat(const GuiContext& context, uint32_t orientation, float min, float max, float mouseX,
                              float mouseY, const Rectf& rect) const override;
    Rectf drawFloat(const GuiContext& context, WidgetState state, uint32_t orientation, float value, float min,
                    float max, float x, float y, float w, float h) const override;
    Rectf drawInt(const GuiContext& context, WidgetState state, uint32_t orientation, int32_t value, int32_t min,
                  int32_t max, float x, float y, float w, float h) const override;
    // Draws the slider with the thumb at t (0 at min, 1 at max) along the track.
    Rectf drawSlider(const GuiContext& context, WidgetState state, uint32_t orientation, float t, float x, float y,
                     float w, float h) const;

protected:
    // The travel of the thumb's leading edge under the mouse: p from the track's start
    // and the whole range (never 0).
    void trackTravel(uint32_t orientation, float mouseX, float mouseY, const Rectf& rect, float& p,
                     float& range) const;

    float scale = 1.0f;
    ColorRGBA trackColour;
    ColorRGBA thumbColour;
    ISprite* trackSprites[WS_COUNT] = {};
    ISprite* thumbSprites[WS_COUNT] = {};
    uint32_t trackWidth = 30;     // of the first track sprite that is not null
    uint32_t trackHeight = 8;
    uint32_t thumbWidth = 3;      // of the first thumb sprite that is not null
    uint32_t thumbHeight = 4;
    bool focusable = true;
};
