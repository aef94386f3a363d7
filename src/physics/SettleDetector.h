// SettleDetector.h: counts the physics steps in which the figure has not moved.
#pragma once
#include <cstdint>

// After every step the world samples the positions of the parts that carry meshes and
// compares them with the previous step's sample. Two fixed buffers, no allocation.
class SettleDetector
{
public:
    // 15 meshed parts x 3 coordinates; values beyond this are not kept.
    static constexpr int32_t capacity = 45;

    void reset(float newThreshold, float fill);
    void beginSample();
    void addSample(float value);
    // Compares the sample just taken with the previous one: a summed squared change at
    // most the threshold counts one more still step, anything else starts again at 0.
    // The sum goes to *sum when it is given. Returns the still count.
    int32_t endSample(float* sum = nullptr);

    int32_t getStillCount() const { return stillCount; }
    float getLastSum() const { return lastSum; }

private:
    int32_t sampleCount = -1;   // -1 while no sample is open
    int32_t current = 0;
    float samples[2][capacity] = {};
    float threshold = 0.0f;
    int32_t stillCount = 0;
    float lastSum = 0.0f;
};
