// PowerMeter.h: the arc band over the launch button that fills clockwise with the push
// strength: a triangle strip built in place in fixed arrays and drawn with one call.
#pragma once
#include "ui/UvRect.h"

#include <S3DVertex.h>

#include <cstdint>

namespace irr { namespace video { class IVideoDriver; class ITexture; struct SMaterial; } }

// The strip holds at most ten full steps, their end pair and the feathered tip pair.
constexpr int32_t powerMeterVertexCount = 24;

// Screen pixels of the 2-D pass, z 0. They keep the last build: drawing without a rebuild
// shows the previous arc.
extern irr::video::S3DVertex powerMeterVertices[powerMeterVertexCount];
extern irr::u16 powerMeterIndices[powerMeterVertexCount];
// Full steps of the last build plus 1 (the strip draws twice as many triangles); 0 until
// the first build, and after a build that had no picture to map.
extern int32_t powerMeterSegments;
// The vertical offset the meter was last built for.
extern float powerMeterOffset;

// The picture the band is textured from: where it lies in its padded texture and its size
// in pixels. One texel maps to one screen pixel.
struct PowerMeterPicture
{
    UvRect uv;
    float width = 0.0f;
    float height = 0.0f;
};

// Rebuilds the strip for a strength (clamped to 0..1; NaN counts as 0) around the point
// (screenWidth / 2, offset + 407): inner radius 56, outer 79, from 188 degrees clockwise to
// 188 + 164 x strength degrees, then a transparent tip 0.05 rad further. A picture without
// a size leaves nothing to draw.
void buildPowerMeterStrip(float strength, float offset, float screenWidth, const PowerMeterPicture& picture);

// Draws the last build with a copy of base (the 2-D drawer's material) textured with
// texture, clamped at its edges. Draws nothing before the first build.
void drawPowerMeterStrip(irr::video::IVideoDriver* driver, const irr::video::SMaterial& base,
                         irr::video::ITexture* texture);
