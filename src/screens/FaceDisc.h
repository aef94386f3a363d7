// FaceDisc.h: the figure's face texture as a small disc with a soft rim, over the head of
// the results body diagram: fixed points, built in place and drawn with one call.
#pragma once
#include <S3DVertex.h>

#include <cstdint>

namespace irr { namespace video { class IVideoDriver; class ITexture; struct SMaterial; } }

// An offset from the disc's centre in pixels and an opacity 0..255.
struct FaceDiscPoint
{
    float x, y;
    float alpha;
};

constexpr int32_t faceDiscPointCount = 21;
constexpr int32_t faceDiscTriangleCount = 30;

// Point 0 is the centre, 1..10 an opaque inner ring, 11..20 a transparent outer ring, each
// outer point beyond the inner point numbered ten less. The rings are irregular on purpose.
extern const FaceDiscPoint FaceDiscTable[faceDiscPointCount];
// Ten centre triangles (0, i, next i), then two per ring segment.
extern const irr::u16 faceDiscIndices[faceDiscTriangleCount * 3];
extern irr::video::S3DVertex faceDiscVertices[faceDiscPointCount];

// Places the disc's vertices around (x, y) with opacity alpha (0..1) times each point's:
// the face texture centred on the disc, 0.025 of it per screen pixel.
void buildFaceDisc(float x, float y, float alpha);

// Draws the last build with a copy of base (the 2-D drawer's material), the face texture
// and bilinear filtering.
void drawFaceDisc(irr::video::IVideoDriver* driver, const irr::video::SMaterial& base,
                  irr::video::ITexture* faceTexture);
