// SliderStyle.cpp: the look of sliders: a track and a thumb, and the value under the mouse.
#include "ui/SliderStyle.h"

#include "app/NumericHelpers.h"
#include "ui/DrawFlags.h"
#include "ui/GuiContext.h"
#include "ui/ISprite.h"

#include <cmath>

namespace
{
// Places a slider's thumb for a value and turns a mouse position back into a value. The two
// value-drawing calls reduce the value to a fraction and share drawSlider, while the two mouse
// calls share trackTravel. Both directions move the thumb over the track's length less one thumb,
// so a change to one needs the same change in the other. Sprite sizes are stored unscaled and
// multiplied by the scale at each use.
constexpr uint32_t trackFlags = DF_COLOR | DF_ALPHA | DF_TRANSFORM | DF_SCALE;   // 0x503
// The centring bits let drawSlider pass the thumb's centre as its position.
constexpr uint32_t thumbFlags = trackFlags | DF_CENTER_X | DF_CENTER_Y;          // 0x517

// Truncated toward zero, kept within +-2^30 so that products with a value count fit in
// 64 bits; NaN gives 0. Slider geometry is screen pixels, far inside that range.
int64_t truncatedPixels(float value)
{
    // The bound leaves room for the largest value count, 2^32 for a full int32 range: the product
    // reaches 2^62, below the int64 limit of 2^63.
    const float limit = 1073741824.0f;
    if (std::isnan(value))
        return 0;
    if (!(value > -limit))
        return -static_cast<int64_t>(limit);
    if (!(value < limit))
        return static_cast<int64_t>(limit);
    return static_cast<int64_t>(value);
}

// value >> shift with the sign kept (rounding toward minus infinity) on every compiler.
int64_t shiftRightArithmetic(int64_t value, int shift)
{
    // Shifts a non-negative number in both cases. With a shift of 8, -1 and -256 both give -1, and
    // -257 gives -2.
    return value >= 0 ? value >> shift : -((-value - 1) >> shift) - 1;
}
}

SliderStyle::SliderStyle(ISprite* const tracks[WS_COUNT], ISprite* const thumbs[WS_COUNT])
{
    for (uint32_t i = 0; i < WS_COUNT; ++i)
    {
        // A null array counts as an array of null sprites.
        trackSprites[i] = tracks ? tracks[i] : nullptr;
        thumbSprites[i] = thumbs ? thumbs[i] : nullptr;
    }
    // Has to follow the loop, since it reads the arrays filled there.
    firstSpriteSize(trackSprites, trackWidth, trackHeight);
    firstSpriteSize(thumbSprites, thumbWidth, thumbHeight);
}

SliderStyle::~SliderStyle() = default;

bool SliderStyle::hitTest(const GuiContext&, float mouseX, float mouseY, const Rectf& rect) const
{
    if (trackSprites[0])
        return Rectf(rect.x, rect.y, trackWidth * scale, trackHeight * scale).contains(mouseX, mouseY);
    return rect.contains(mouseX, mouseY);
}

void SliderStyle::getKeyStepsInt(int32_t& shiftFactor, int32_t& controlFactor) const
{
    shiftFactor = 5;
    controlFactor = 20;
}

void SliderStyle::getKeyStepsFloat(float& shiftFactor, float& controlFactor) const
{
    shiftFactor = 5.0f;
    controlFactor = 20.0f;
}

void SliderStyle::trackTravel(uint32_t orientation, float mouseX, float mouseY, const Rectf& rect, float& p,
                              float& range) const
{
    float trackW = rect.w, trackH = rect.h;
    float thumbW = static_cast<float>(thumbWidth), thumbH = static_cast<float>(thumbHeight);
    if (trackSprites[0])
    {
        trackW = trackWidth * scale;
        trackH = trackHeight * scale;
        thumbW *= scale;
        thumbH *= scale;
    }
    if (orientation != SLIDER_VERTICAL)
    {
        // Taking off half a thumb puts the thumb's centre under the mouse: 50 pixels into a track
        // of 100 with a thumb of 10 gives p 45 of a range of 90. p can be negative or exceed the
        // range here, so the callers must clamp their result.
        p = mouseX - rect.x - thumbW / 2.0f;
        range = trackW - thumbW;
    }
    else
    {
        p = clampFloat(mouseY - rect.y - thumbH / 2.0f, 0.0f, trackH - thumbH);
        range = trackH - thumbH;
    }
    // A thumb as long as the track leaves no travel; 1 keeps the callers' division defined.
    if (range == 0.0f)
        range = 1.0f;
}

float SliderStyle::valueFromPointFloat(const GuiContext&, uint32_t orientation, float min, float max, float mouseX,
                                       float mouseY, const Rectf& rect) const
{
    float p = 0.0f, range = 1.0f;
    trackTravel(orientation, mouseX, mouseY, rect, p, range);
    return clampFloat(min + p * (max - min) / range, min, max);
}

int32_t SliderStyle::valueFromPointInt(const GuiContext&, uint32_t orientation, int32_t min, int32_t max,
                                       float mouseX, float mouseY, const Rectf& rect) const
{
    float p = 0.0f, range = 1.0f;
    trackTravel(orientation, mouseX, mouseY, rect, p, range);
    const int64_t pixels = truncatedPixels(p);
    int64_t span = truncatedPixels(range);
    if (span == 0)   // a range below one pixel truncates to 0
        span = 1;
    // Widened before subtracting, because max - min + 1 can exceed 32 bits.
    int64_t count = static_cast<int64_t>(max) - min + 1;
    int shift = 0;
    // Small counts get eight fractional bits, which the shift removes again after the division.
    if (count < 256)
    {
        count *= 256;
        shift = 8;
    }
    // For values 0 to 9 over 90 pixels the count becomes 2560. Pixel 45 gives (115200 + 1280) / 90
    // = 1294, and shifted by 8 that is value 5. A slightly negative p must round down to -1 rather
    // than up to 0, hence the arithmetic shift.
    const int64_t offset = shiftRightArithmetic((pixels * count + count / 2) / span, shift);
    // At the far end the offset equals the number of values, one past max, so the clamp brings it
    // back. It works in 64 bits, before the narrowing.
    return static_cast<int32_t>(clampValue<int64_t>(min + offset, min, max));
}

Rectf SliderStyle::drawFloat(const GuiContext& context, WidgetState state, uint32_t orientation, float value,
                             float min, float max, float x, float y, float w, float h) const
{
    // min == max has no travel: the thumb rests at the start instead of at NaN.
    const float t = max != min ? (value - min) / (max - min) : 0.0f;
    return drawSlider(context, state, orientation, t, x, y, w, h);
}

Rectf SliderStyle::drawInt(const GuiContext& context, WidgetState state, uint32_t orientation, int32_t value,
                           int32_t min, int32_t max, float x, float y, float w, float h) const
{
    // The differences are taken in 64 bits because they can overflow int32, and divided as doubles
    // because a float holds whole numbers exactly only up to 2^24.
    const float t = max != min ? static_cast<float>(static_cast<double>(static_cast<int64_t>(value) - min) /
                                                    static_cast<double>(static_cast<int64_t>(max) - min))
                               : 0.0f;
    return drawSlider(context, state, orientation, t, x, y, w, h);
}

Rectf SliderStyle::drawSlider(const GuiContext& context, WidgetState state, uint32_t orientation, float t, float x,
                              float y, float w, float h) const
{
    const bool drawing = context.isDrawEnabled();
    // A state outside the sprite arrays uses the normal look instead of reading past their end.
    const uint32_t index = state < WS_COUNT ? state : WS_NORMAL;
    x = std::trunc(x);
    y = std::trunc(y);
    float thumbW = static_cast<float>(thumbWidth), thumbH = static_cast<float>(thumbHeight);
    ISprite* track = trackSprites[index];
    if (track)
    {
        // Only the drawing depends on the context; the sizes below are worked out either way, so
        // the returned rectangle is the same with drawing off.
        if (drawing)
        {
            track->setUniformScale(scale);
            track->drawColored(BM_ALPHA, trackFlags, x, y, trackColour);
        }
        w = trackWidth * scale;
        h = trackHeight * scale;
        thumbW *= scale;
        thumbH *= scale;
    }
    const Rectf rect(x, y, w, h);
    float centreX = 0.0f, centreY = 0.0f;
    if (orientation != SLIDER_VERTICAL)
    {
        // With x 20, w 100 and a thumb of 10, t 0 puts the centre at 25, t 0.5 at 70 and t 1 at
        // 115.
        centreX = x + t * (w - thumbW) + thumbW / 2.0f;
        centreY = y + h / 2.0f;
    }
    else
    {
        centreX = x + w / 2.0f;
        centreY = y + t * (h - thumbH) + thumbH / 2.0f;
    }
    ISprite* thumb = thumbSprites[index];
    if (thumb && drawing)
    {
        thumb->setUniformScale(scale);
        thumb->drawColored(BM_ALPHA, thumbFlags, std::trunc(centreX), std::trunc(centreY), thumbColour);
    }
    // This is the track's area, with the position truncated and the size possibly replaced by the
    // sprite's. A thumb thicker than the track sticks out of it.
    return rect;
}
