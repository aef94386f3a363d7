// TweenedFloat.h: a float that moves to its target over a fixed duration, linearly or
// along smoothstep; every fade and slide of the interface is one of these.
#pragma once
#include "app/AnimatedValue.h"

#include <cstdint>

class TweenedFloat : public AnimatedValue
{
public:
    // Modes. Any other value holds the value still during a movement and jumps to the
    // target when the movement ends.
    static constexpr uint32_t modeLinear = 0;
    static constexpr uint32_t modeSmooth = 1;   // 3t^2 - 2t^3 of the elapsed fraction

    // Joins the AnimatedValueRegistry; durationMs is the length of every movement.
    TweenedFloat(uint32_t mode, float initialValue, int32_t durationMs);
    ~TweenedFloat() override;

    // A copy would be a second registered value silently sharing nothing with the
    // first; nothing in the game needs one.
    TweenedFloat(const TweenedFloat&) = delete;
    TweenedFloat& operator=(const TweenedFloat&) = delete;

    // Starts a movement from the value reached at the last update, timed from that
    // update, so the next update already moves it by one tick's worth. Asking for
    // the target already being moved to changes nothing.
    void setTarget(float value);
    // Jumps to the value without a movement.
    void set(float value);
    void snapToTarget() override;
    void update(int32_t timeMs) override;

    float getValue() const { return current; }
    float getTarget() const { return target; }

private:
    uint32_t mode;
    float target;
    float start;          // the value at the start of the current movement
    float current;        // the value as of the last update
    int32_t nowMs = 0;    // the time given to the last update
    int32_t startMs = 0;  // when the current movement starts
    int32_t durationMs;
};
