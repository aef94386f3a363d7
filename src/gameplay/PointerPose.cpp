// PointerPose.cpp: the pointer's transformation, size and colours.
#include "gameplay/PointerPose.h"

#include "app/NumericHelpers.h"

#include <quaternion.h>

#include <cstdint>

using namespace irr;

core::matrix4 pointerTransform(const core::vector3df& pickPoint, const core::vector3df& pushDirection)
{
    core::matrix4 transform;
    transform.makeIdentity();
    transform.setTranslation(pickPoint);
    core::quaternion turn;
    turn.rotationFromTo(core::vector3df(0, 1, 0), -pushDirection);
    // getMatrix already maps the up axis onto the reverse of the push; its inverse would
    // mirror the pointer to the far side.
    transform *= turn.getMatrix();
    return transform;
}

core::vector3df pointerArrowScale(float strength)
{
    return core::vector3df(0.6f + 0.2f * strength, 0.7f + 0.4f * strength, 0.6f + 0.2f * strength);
}

video::SColor pointerGlowColour(float strength)
{
    const u32 fade = truncatedByte(255.0f - 255.0f * strength);
    return video::SColor(255, 255, fade, fade);
}

video::SColor pointerCursorColour(float strength)
{
    return video::SColor(truncatedByte(48.0f * strength + 8.0f), truncatedByte(128.0f * strength), 0, 0);
}
