// AnimatedValue.h: values that move by themselves every tick, and the one registry
// through which the game screen advances all of them at once.
#pragma once
#include "app/TypedArray.h"

#include <cstdint>

class AnimatedValue
{
public:
    virtual ~AnimatedValue() = default;
    // Brings the value to the given tick time (the game screen's clock, in ms).
    virtual void update(int32_t timeMs) = 0;
    // Ends any movement at once, at its target.
    virtual void snapToTarget() = 0;
};

// Lists every live AnimatedValue in order of registration; owns none of them.
// The registry is made on first use and never destroyed, so values that outlive
// main() (statics) can still leave it safely.
class AnimatedValueRegistry
{
public:
    static AnimatedValueRegistry& instance();

    void add(AnimatedValue* value);
    // Removes the value (found by pointer); later entries move down. Nothing when
    // it is not listed.
    void remove(AnimatedValue* value);
    // Updates every listed value in list order. The count is read afresh for each
    // index, so a value registered during the pass is updated in the same pass.
    void updateAll(int32_t timeMs);

    int32_t count() const { return values.count(); }
    AnimatedValue* at(int32_t index) const { return values.get(index); }

    AnimatedValueRegistry(const AnimatedValueRegistry&) = delete;
    AnimatedValueRegistry& operator=(const AnimatedValueRegistry&) = delete;

private:
    AnimatedValueRegistry() = default;

    TypedArray<AnimatedValue*> values;   // capacity 8, growing by 100 percent
};
