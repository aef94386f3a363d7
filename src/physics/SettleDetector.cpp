// SettleDetector.cpp: the still count over two alternating position buffers.
#include "physics/SettleDetector.h"

// Counts consecutive still steps by comparing two position buffers that take turns as the newest.
// Each step calls beginSample, then addSample in an unchanging order, then endSample; values added
// outside an open sample are dropped.
void SettleDetector::reset(float newThreshold, float fill)
{
    lastSum = 0.0f;
    threshold = newThreshold;
    stillCount = 0;
    for (int32_t b = 0; b < 2; ++b)
        for (int32_t i = 0; i < capacity; ++i)
            samples[b][i] = fill;
}

void SettleDetector::beginSample()
{
    current = 1 - current;
    sampleCount = 0;
}

void SettleDetector::addSample(float value)
{
    if (sampleCount < 0 || sampleCount >= capacity)
        return;
    samples[current][sampleCount] = value;
    ++sampleCount;
}

int32_t SettleDetector::endSample(float* sum)
{
    float total = 0.0f;
    for (int32_t i = 0; i < sampleCount; ++i)
    {
        // Squaring makes it irrelevant which buffer is newer: 2.01 against 2.00 adds about 0.0001
        // either way.
        const float change = samples[1][i] - samples[0][i];
        total += change * change;
    }
    if (total <= threshold)
        ++stillCount;
    else
        stillCount = 0;
    sampleCount = -1;
    lastSum = total;
    if (sum)
        *sum = total;
    return stillCount;
}
