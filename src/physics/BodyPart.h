// BodyPart.h: the 17 parts of the figure and what each one is worth in a run.
#pragma once
#include <cstdint>

// Index of a part in the world's slots and in every per-part table of the game. The
// values are fixed: the results panel and the event feed index their own tables by them.
enum class BodyPart : int32_t
{
    Head = 0,
    Neck,
    RightArm,
    LeftArm,
    Thorax,
    RightForearm,
    LeftForearm,
    RightThigh,
    LeftThigh,
    RightCalf,
    LeftCalf,
    RightFoot,
    LeftFoot,
    Abdomen,
    Pelvis,
    LeftShoulder,
    RightShoulder,
    Count
};

constexpr int32_t bodyPartCount = int32_t(BodyPart::Count);

// Sound channels of SoundManager::playImpact.
enum ImpactSoundChannel : int32_t
{
    SoundChannelHead = 0,    // head and neck
    SoundChannelTrunk = 1,
    SoundChannelLimbs = 2,
};

struct BodyPartInfo
{
    const char* name;           // the body's Name in the model file
    float damageFactor;         // damage per unit of impact speed (speed capped at 5)
    int32_t soundChannel;       // ImpactSoundChannel
    float hardHitThreshold;     // impact strength (0.2..1) from which a hit is hard
    bool sphereAlternative;     // stands as a sphere in the alternative shape set
};

// One row per BodyPart, in enum order.
extern const BodyPartInfo bodyPartTable[bodyPartCount];

inline const BodyPartInfo& bodyPartInfo(BodyPart part) { return bodyPartTable[int32_t(part)]; }
inline const char* bodyPartName(BodyPart part) { return bodyPartTable[int32_t(part)].name; }

// The part whose name matches, compared without regard to case; false for any other name.
bool findBodyPart(const char* name, BodyPart& part);

// Pairs of parts that overlap at rest and must never collide with each other (the
// jointed pairs among them are excluded by ODE's connection test anyway).
struct BodyPartPair
{
    BodyPart a;
    BodyPart b;
};
constexpr int32_t adjacentPartPairCount = 18;
extern const BodyPartPair adjacentPartPairs[adjacentPartPairCount];

// The colour a part's mesh takes for a hit tint: white at 0, orange-red (255, 64, 0)
// from 1 on. Returned as 0xAARRGGBB.
uint32_t hitTintColor(float hitTint);
