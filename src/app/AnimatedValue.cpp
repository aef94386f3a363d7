// AnimatedValue.cpp: the global registry of self-updating values.
#include "app/AnimatedValue.h"

AnimatedValueRegistry& AnimatedValueRegistry::instance()
{
    // Deliberately never deleted: values held by statics leave it during exit.
    static AnimatedValueRegistry* registry = new AnimatedValueRegistry;
    return *registry;
}

void AnimatedValueRegistry::add(AnimatedValue* value)
{
    values.push(value);
}

void AnimatedValueRegistry::remove(AnimatedValue* value)
{
    const int32_t index = values.find(value);
    if (index >= 0)
        values.removeAt(index);
}

void AnimatedValueRegistry::updateAll(int32_t timeMs)
{
    for (int32_t i = 0; i < values.count(); ++i)
        values.get(i)->update(timeMs);
}
