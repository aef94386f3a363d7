// PowerMeter.cpp: the arc band over the launch button, built in place in fixed arrays.
#include "screens/PowerMeter.h"

#include <IVideoDriver.h>
#include <SMaterial.h>

#include <cmath>

using namespace irr;

// Turns a strength into a band of textured triangles that is kept between frames: building fills
// the global arrays and the segment count, and drawing only reads them. Each addPair call lays an
// inner and an outer vertex at one angle, so consecutive pairs form a triangle strip. A build has
// to come before a draw, and it overwrites the previous arc.
video::S3DVertex powerMeterVertices[powerMeterVertexCount];
u16 powerMeterIndices[powerMeterVertexCount];
int32_t powerMeterSegments = 0;
float powerMeterOffset = 0.0f;

namespace
{
constexpr float innerRadius = 56.0f;
constexpr float outerRadius = 79.0f;
constexpr float centreBelowOffset = 407.0f;
constexpr float startAngle = 3.281219f;                 // 188 degrees
constexpr float stepAngle = 0.28623399732707f;          // 16.4 degrees
constexpr float fullSweep = 2.86234f;                   // 164 degrees: full strength ends at 352
constexpr float tipAngle = 0.05f;
// (24 - 4) / 2 = 10: two vertices per step, with four held back for the end pair and the tip pair.
constexpr int32_t maxSteps = (powerMeterVertexCount - 4) / 2;
// The ring's centre lies below the picture: at half its width and 13/12 of its height.
constexpr float textureCentreDown = 1.0833334f;

struct Ring
{
    float centreX, centreY;
    float uCentre, vCentre;
    float uInner, vInner, uOuter, vOuter;   // texture units per unit of cos / sin at each radius
};

// Writes the inner vertex, then the outer one, and returns the next free index; the strip relies
// on this alternation. Screen y grows downward, so rising angles run clockwise.
int32_t addPair(int32_t n, const Ring& ring, float angle, video::SColor colour)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float radii[2] = {innerRadius, outerRadius};
    const float uScale[2] = {ring.uInner, ring.uOuter};
    const float vScale[2] = {ring.vInner, ring.vOuter};
    for (int i = 0; i < 2 && n < powerMeterVertexCount; ++i, ++n)
    {
        video::S3DVertex& v = powerMeterVertices[n];
        v.Pos.set(ring.centreX + c * radii[i], ring.centreY + s * radii[i], 0.0f);
        v.Color = colour;
        v.TCoords.set(ring.uCentre + c * uScale[i], ring.vCentre + s * vScale[i]);
        powerMeterIndices[n] = u16(n);
    }
    return n;
}
}

void buildPowerMeterStrip(float strength, float offset, float screenWidth, const PowerMeterPicture& picture)
{
    powerMeterOffset = offset;
    if (!(picture.width > 0.0f) || !(picture.height > 0.0f))
    {
        powerMeterSegments = 0;
        return;
    }
    const float S = strength > 1.0f ? 1.0f : (strength >= 0.0f ? strength : 0.0f);

    const UvRect& uv = picture.uv;
    const float du = uv.bottomRight.x - uv.topLeft.x;
    const float dv = uv.bottomRight.y - uv.topLeft.y;
    Ring ring;
    ring.centreX = screenWidth * 0.5f;
    ring.centreY = offset + centreBelowOffset;
    ring.uCentre = uv.topLeft.x + du * 0.5f;
    ring.vCentre = uv.topLeft.y + dv * textureCentreDown;
    // A 160-pixel picture spanning 0.625 of its texture gives 0.625 x 56 / 160 = 0.21875, which is
    // 56 texels of 256.
    ring.uInner = du * innerRadius / picture.width;
    ring.vInner = dv * innerRadius / picture.height;
    ring.uOuter = du * outerRadius / picture.width;
    ring.vOuter = dv * outerRadius / picture.height;

    const video::SColor opaque(0xFFFFFFFF);
    float a = startAngle;
    float t = 0.0f;
    int32_t steps = 0;
    int32_t n = 0;
    // Ten single-precision additions of 0.1 end just above 1, so full strength makes ten
    // steps; the step cap keeps the strip inside its array whatever the float arithmetic.
    while (steps < maxSteps && t < S)
    {
        n = addPair(n, ring, a, opaque);
        t += 0.1f;
        a += stepAngle;
        ++steps;
    }
    // The end comes from the strength, not from the last step, so the band grows smoothly: 0.25
    // puts pairs at 188, 204.4 and 220.8 degrees, then ends at 229.
    a = S * fullSweep + startAngle;
    n = addPair(n, ring, a, opaque);
    a += tipAngle;
    // White with zero alpha: blending from the opaque end pair fades the band out without shifting
    // its colour.
    addPair(n, ring, a, video::SColor(0x00FFFFFF));
    // Steps + 2 pairs make 2 x (steps + 1) triangles: strength 0.25 gives 3 steps, 10 vertices and
    // 8 triangles. Strength 0 still leaves one segment, the fading tip.
    powerMeterSegments = steps + 1;
}

void drawPowerMeterStrip(video::IVideoDriver* driver, const video::SMaterial& base, video::ITexture* texture)
{
    if (!driver || powerMeterSegments <= 0)
        return;
    video::SMaterial material = base;
    material.TextureLayer[0].TextureWrapU = video::ETC_CLAMP_TO_EDGE;
    material.TextureLayer[0].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
    material.setTexture(0, texture);
    driver->setMaterial(material);
    // The whole vertex array is passed, but the primitive count limits the indices read to 2 x
    // segments + 2, so leftovers of a longer arc stay out of the picture.
    driver->drawVertexPrimitiveList(powerMeterVertices, powerMeterVertexCount, powerMeterIndices,
                                    u32(2 * powerMeterSegments), video::EVT_STANDARD, scene::EPT_TRIANGLE_STRIP,
                                    video::EIT_16BIT);
}
