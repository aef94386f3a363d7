// FaceDisc.cpp: the face disc of the results body diagram.
#include "screens/FaceDisc.h"

#include "app/NumericHelpers.h"

#include <IVideoDriver.h>
#include <SMaterial.h>

using namespace irr;

// The index arrays rely on this order: inner point i and outer point i + 10 belong together. Alpha
// falls from 255 on the inner ring to 0 on the outer one, which gives the disc its soft edge.
const FaceDiscPoint FaceDiscTable[faceDiscPointCount] = {
    //     x      y  alpha
    {  0.0f,   0.0f, 255.0f},   //  0 centre
    { 11.1f,   0.6f, 255.0f},   //  1 inner ring
    {  7.0f,  14.4f, 255.0f},
    {  2.3f,  15.7f, 255.0f},
    { -3.1f,  15.7f, 255.0f},
    { -7.1f,  14.9f, 255.0f},
    {-11.5f,   1.2f, 255.0f},
    {-11.3f, -10.3f, 255.0f},
    { -3.0f, -14.9f, 255.0f},
    {  2.9f, -14.9f, 255.0f},
    { 10.8f, -11.5f, 255.0f},   // 10
    { 15.0f,   1.6f,   0.0f},   // 11 outer ring
    {  9.4f,  17.5f,   0.0f},
    {  3.2f,  19.4f,   0.0f},
    { -3.8f,  19.4f,   0.0f},
    { -9.9f,  17.7f,   0.0f},
    {-15.2f,   1.9f,   0.0f},
    {-14.6f, -12.2f,   0.0f},
    { -4.0f, -18.5f,   0.0f},
    {  3.9f, -18.5f,   0.0f},
    { 14.2f, -13.7f,   0.0f},   // 20
};

// Ten triangles fan from the centre to the inner ring, then each inner edge gets two that join it
// to the outer ring, 30 in all. The last ones wrap back to points 11 and 1.
const u16 faceDiscIndices[faceDiscTriangleCount * 3] = {
    0, 1, 2,    0, 2, 3,    0, 3, 4,    0, 4, 5,    0, 5, 6,
    0, 6, 7,    0, 7, 8,    0, 8, 9,    0, 9, 10,   0, 10, 1,
    1, 11, 12,  1, 12, 2,   2, 12, 13,  2, 13, 3,   3, 13, 14,
    3, 14, 4,   4, 14, 15,  4, 15, 5,   5, 15, 16,  5, 16, 6,
    6, 16, 17,  6, 17, 7,   7, 17, 18,  7, 18, 8,   8, 18, 19,
    8, 19, 9,   9, 19, 20,  9, 20, 10,  10, 20, 11, 10, 11, 1,
};

// Shared state: buildFaceDisc overwrites it and drawFaceDisc draws what the last build left, so
// build first.
video::S3DVertex faceDiscVertices[faceDiscPointCount];

namespace
{
// One texture width spans 40 pixels, centred on the disc. The largest offset in the table, 19.4,
// maps to 0.985, so no point reaches the texture's border.
constexpr float texturePerPixel = 0.025f;
}

void buildFaceDisc(float x, float y, float alpha)
{
    for (int32_t i = 0; i < faceDiscPointCount; ++i)
    {
        const FaceDiscPoint& p = FaceDiscTable[i];
        video::S3DVertex& v = faceDiscVertices[i];
        v.Pos.set(x + p.x, y + p.y, 0.0f);
        // An alpha of 0.5 gives 127 at the centre and inner ring; the outer ring stays at 0 for
        // any alpha.
        v.Color = video::SColor(truncatedByte(p.alpha * alpha), 255, 255, 255);
        v.TCoords.set(0.5f + texturePerPixel * p.x, 0.5f + texturePerPixel * p.y);
    }
}

void drawFaceDisc(video::IVideoDriver* driver, const video::SMaterial& base, video::ITexture* faceTexture)
{
    if (!driver)
        return;
    // Changes go to a copy, so the caller's material keeps its own texture and filter.
    video::SMaterial material = base;
    material.setTexture(0, faceTexture);
    material.setFlag(video::EMF_BILINEAR_FILTER, true);
    driver->setMaterial(material);
    driver->drawVertexPrimitiveList(faceDiscVertices, faceDiscPointCount, faceDiscIndices, faceDiscTriangleCount,
                                    video::EVT_STANDARD, scene::EPT_TRIANGLES, video::EIT_16BIT);
}
