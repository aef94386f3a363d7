// TweenedFloat.cpp: the two easing curves and the timing of a movement.
#include "app/TweenedFloat.h"

TweenedFloat::TweenedFloat(uint32_t mode, float initialValue, int32_t durationMs)
    : mode(mode), target(initialValue), start(initialValue), current(initialValue),
      durationMs(durationMs)
{
    AnimatedValueRegistry::instance().add(this);
}

TweenedFloat::~TweenedFloat()
{
    AnimatedValueRegistry::instance().remove(this);
}

void TweenedFloat::setTarget(float value)
{
    if (value == target)   // a NaN never compares equal, so it always restarts
        return;
    start = current;
    target = value;
    startMs = nowMs;
}

void TweenedFloat::set(float value)
{
    target = value;
    start = value;
    current = value;
}

void TweenedFloat::snapToTarget()
{
    set(target);
}

void TweenedFloat::update(int32_t timeMs)
{
    nowMs = timeMs;
    // 64-bit sums: a movement's end time must not wrap for large clock values.
    const int64_t now = timeMs;
    const int64_t endMs = int64_t(startMs) + durationMs;
    if (now < startMs)
        return;
    if (now > endMs)
    {
        current = target;
        start = target;
        return;
    }
    if (durationMs <= 0)
    {
        current = target;
        return;
    }

    int64_t remainingMs = endMs - now;   // durationMs down to 0
    if (mode == modeSmooth)
    {
        // The weight is quantised to whole milliseconds, as the linear formula
        // below expects a remaining time.
        const float s = float(remainingMs) / float(durationMs);
        const float w = s * s * (3.0f - 2.0f * s);
        remainingMs = int64_t(float(durationMs) * w);
    }
    else if (mode != modeLinear)
    {
        return;
    }
    const double elapsedWeight = double(durationMs - remainingMs);
    current = float((elapsedWeight * target + double(remainingMs) * start) / durationMs);
}
