// TouchTracker.h: multi-touch gestures (pinch distance and angle, centroid). The
// desktop reports no touches, so the count stays 0; a platform with touch input
// fills the slots through setTouch before each update.
#pragma once
#include "app/Stopwatch.h"
#include "app/Vec2.h"

#include <cstdint>

class TouchTracker
{
public:
    static constexpr int32_t maxTouches = 4;

    TouchTracker() = default;

    int32_t touchCount() const { return numTouches; }
    // Marks a slot as touched at a position, or released; the count follows.
    void setTouch(int32_t slot, bool active, const Vec2& position);

    // Remeasures the pinch (two or more touches) and the centroid (one or more),
    // keeping the previous values, and updates both stopwatches.
    void update();

    // Change of the pinch distance over the last update; 0 with fewer than two touches.
    float pinchDelta() const;
    // Between the first two active slots in slot order; -1 with fewer than two.
    float twoTouchDistance() const;
    // Mean of the active slots; (0, 0) when none is active.
    Vec2 centroid() const;
    // Degrees: minus the direction of the first active slot seen from the midpoint
    // of the first two (pi taken as 3.14159); -1 with fewer than two.
    float twoTouchAngle() const;

private:
    bool firstTwoActive(int32_t& a, int32_t& b) const;

    int32_t numTouches = 0;
    int32_t reserved = 0;   // kept at 0: nothing on any platform uses it
    bool touchActive[maxTouches] = {};
    Vec2 touchPos[maxTouches];
    float pinchDistance = 0.0f;
    float prevPinchDistance = 0.0f;
    float pinchAngle = 0.0f;        // degrees
    float prevPinchAngle = 0.0f;
    Vec2 touchCentroid;
    Vec2 prevTouchCentroid;
    Stopwatch touchTimer;
    Stopwatch gestureTimer;
};
