// BodyPart.cpp: the per-part table, the adjacent pairs and the hit tint colour.
#include "physics/BodyPart.h"

#include <strings.h>

// Holds the constant data of the figure's parts and of the pairs that must not collide, with two
// helpers on top. findBodyPart turns a name from the model file into the index that the part
// tables share, and hitTintColor turns a hit strength into a mesh colour. The table is indexed
// directly by BodyPart, so its rows must stay in enum order.
const BodyPartInfo bodyPartTable[bodyPartCount] =
{
    //  name              damage  sound channel       hard hit  sphere alternative
    { "Head",             2.0f,   SoundChannelHead,   0.4f,     false },
    { "Neck",             4.0f,   SoundChannelHead,   0.35f,    false },
    { "RightArm",         0.9f,   SoundChannelLimbs,  0.9f,     false },
    { "LeftArm",          0.9f,   SoundChannelLimbs,  0.9f,     false },
    { "Thorax",           1.4f,   SoundChannelTrunk,  0.5f,     true  },
    { "RightForearm",     0.7f,   SoundChannelLimbs,  0.95f,    false },
    { "LeftForearm",      0.7f,   SoundChannelLimbs,  0.95f,    false },
    { "RightThigh",       1.1f,   SoundChannelLimbs,  0.8f,     false },
    { "LeftThigh",        1.1f,   SoundChannelLimbs,  0.8f,     false },
    { "RightCalf",        0.8f,   SoundChannelLimbs,  0.9f,     false },
    { "LeftCalf",         0.8f,   SoundChannelLimbs,  0.9f,     false },
    { "RightFoot",        0.3f,   SoundChannelLimbs,  0.96f,    false },
    { "LeftFoot",         0.3f,   SoundChannelLimbs,  0.96f,    false },
    { "Abdomen",          3.0f,   SoundChannelTrunk,  0.45f,    true  },
    { "Pelvis",           1.6f,   SoundChannelTrunk,  0.5f,     true  },
    { "LeftShoulder",     0.0f,   SoundChannelTrunk,  100.0f,   false },
    { "RightShoulder",    0.0f,   SoundChannelTrunk,  100.0f,   false },
};

// Each pair stands here once, in one order, so a lookup has to try both. The thorax is paired with
// the arms as well as with the shoulders.
const BodyPartPair adjacentPartPairs[adjacentPartPairCount] =
{
    { BodyPart::Head,          BodyPart::Neck },
    { BodyPart::Neck,          BodyPart::Thorax },
    { BodyPart::Thorax,        BodyPart::Abdomen },
    { BodyPart::Thorax,        BodyPart::LeftShoulder },
    { BodyPart::Thorax,        BodyPart::RightShoulder },
    { BodyPart::Thorax,        BodyPart::LeftArm },
    { BodyPart::Thorax,        BodyPart::RightArm },
    { BodyPart::RightShoulder, BodyPart::RightArm },
    { BodyPart::LeftShoulder,  BodyPart::LeftArm },
    { BodyPart::RightArm,      BodyPart::RightForearm },
    { BodyPart::LeftArm,       BodyPart::LeftForearm },
    { BodyPart::Abdomen,       BodyPart::Pelvis },
    { BodyPart::Pelvis,        BodyPart::RightThigh },
    { BodyPart::Pelvis,        BodyPart::LeftThigh },
    { BodyPart::RightThigh,    BodyPart::RightCalf },
    { BodyPart::LeftThigh,     BodyPart::LeftCalf },
    { BodyPart::RightCalf,     BodyPart::RightFoot },
    { BodyPart::LeftCalf,      BodyPart::LeftFoot },
};

bool findBodyPart(const char* name, BodyPart& part)
{
    // A null name matches nothing. On false, part keeps the value the caller gave it.
    if (!name)
        return false;
    for (int32_t i = 0; i < bodyPartCount; ++i)
    {
        if (strcasecmp(bodyPartTable[i].name, name) == 0)
        {
            part = BodyPart(i);
            return true;
        }
    }
    return false;
}

uint32_t hitTintColor(float hitTint)
{
    // Clamps to 0..1, so the bytes below cannot wrap. A NaN fails the first comparison and shows
    // as the full tint.
    const float shown = hitTint < 1.0f ? (hitTint > 0.0f ? hitTint : 0.0f) : 1.0f;
    const uint32_t t = uint32_t(int32_t(shown * 255.0f));
    // Green falls three quarters as fast as blue. A tint of 0.5 gives t = 127, green 255 - 95 =
    // 160 and blue 128; a tint of 1 gives green 64 and blue 0.
    const uint32_t green = 255u - (3u * t) / 4u;
    const uint32_t blue = 255u - t;
    return 0xFF000000u | 0x00FF0000u | (green << 8) | blue;
}
