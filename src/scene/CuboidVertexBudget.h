// CuboidVertexBudget.h: the vertices that the cuboids of one scene may hold at once. A
// scene file names each cuboid's tiling, up to 65535 vertices a box; without a bound a
// file of a few hundred boxes could make the game allocate gigabytes.
#pragma once
#include <cstdint>

class CuboidVertexBudget
{
public:
    // Far above the shipped scenes (about 16 000 vertices each), far below harm.
    static constexpr uint64_t sceneVertexLimit = 300000;

    explicit CuboidVertexBudget(uint64_t limit = sceneVertexLimit) : limit(limit) {}

    // Takes `count` vertices when they fit in what is left; false, taking nothing, when not.
    bool take(uint32_t count)
    {
        if (inUse + count > limit)
            return false;
        inUse += count;
        return true;
    }
    // Takes `count` vertices past the limit if need be: the coarsest box every cuboid gets.
    void charge(uint32_t count) { inUse += count; }
    void giveBack(uint32_t count) { inUse -= count <= inUse ? count : inUse; }

    uint64_t used() const { return inUse; }
    uint64_t getLimit() const { return limit; }

private:
    uint64_t limit;
    uint64_t inUse = 0;
};
