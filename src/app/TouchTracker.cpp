// TouchTracker.cpp: pinch and centroid measurements over the touch slots.
#include "app/TouchTracker.h"

#include <cmath>

// Turns touch slots into pinch and centroid measurements. Slots are filled first through setTouch;
// update then moves the current values to the previous ones and measures again, and pinchDelta
// reads the difference. Both pinch measurements take their two touches from firstTwoActive, so
// they describe the same pair.
void TouchTracker::setTouch(int32_t slot, bool active, const Vec2& position)
{
    if (slot < 0 || slot >= maxTouches)
        return;
    touchActive[slot] = active;
    touchPos[slot] = position;
    // Recounted from the slots, so reporting the same slot twice does not count it twice.
    numTouches = 0;
    for (bool down : touchActive)
        numTouches += down ? 1 : 0;
}

void TouchTracker::update()
{
    if (numTouches >= 2)
    {
        prevPinchDistance = pinchDistance;
        prevPinchAngle = pinchAngle;
        pinchDistance = twoTouchDistance();
        pinchAngle = twoTouchAngle();
    }
    if (numTouches >= 1)
    {
        prevTouchCentroid = touchCentroid;
        touchCentroid = centroid();
    }
    touchTimer.update();
    gestureTimer.update();
}

float TouchTracker::pinchDelta() const
{
    return numTouches >= 2 ? pinchDistance - prevPinchDistance : 0.0f;
}

// On false, a may still hold the single active slot while b is -1, so callers go by the result.
bool TouchTracker::firstTwoActive(int32_t& a, int32_t& b) const
{
    a = -1;
    b = -1;
    for (int32_t i = 0; i < maxTouches; ++i)
    {
        if (!touchActive[i])
            continue;
        if (a < 0)
        {
            a = i;
        }
        else
        {
            b = i;
            return true;
        }
    }
    return false;
}

float TouchTracker::twoTouchDistance() const
{
    int32_t a, b;
    if (!firstTwoActive(a, b))
        return -1.0f;
    return (touchPos[a] - touchPos[b]).getLength();
}

Vec2 TouchTracker::centroid() const
{
    Vec2 sum;
    int32_t active = 0;
    for (int32_t i = 0; i < maxTouches; ++i)
    {
        if (touchActive[i])
        {
            sum += touchPos[i];
            ++active;
        }
    }
    return active ? sum / float(active) : Vec2();
}

float TouchTracker::twoTouchAngle() const
{
    int32_t a, b;
    if (!firstTwoActive(a, b))
        return -1.0f;
    const Vec2 mid = (touchPos[a] + touchPos[b]) / 2.0f;
    const Vec2 offset = touchPos[a] - mid;
    // With the first touch at (0, 10) and the second at (0, 0), the midpoint is (0, 5), the offset
    // (0, 5), and the result about -90.
    return -std::atan2(offset.y, offset.x) * 180.0f / 3.14159f;
}
