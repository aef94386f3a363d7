// MeshBuilders.cpp: face grids and tiled boxes on the engine's standard vertex buffers.
#include "scene/MeshBuilders.h"

#include <irrlicht.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace
{
struct FaceAxes
{
    core::vector3df u, v, normal;
};

const FaceAxes faceAxes[6] = {
    {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},     // +X
    {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}},   // -X
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},     // +Y
    {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},     // -Y
    {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // +Z
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},    // -Z
};

const FaceAxes& axesOf(uint32_t face)
{
    return faceAxes[face > 5 ? FacePosY : face];
}

// Extents of a face along its U and V axes in a box of the given size.
core::dimension2df faceExtents(uint32_t face, const core::vector3df& size)
{
    switch (face)
    {
    case FacePosX:
    case FaceNegX:
        return {size.Z, size.Y};
    case FacePosY:
    case FaceNegY:
        return {size.X, size.Z};
    default:
        return {size.X, size.Y};
    }
}

// Build order of the faces; the ".vao" files depend on it.
const uint32_t faceOrder[6] = {FaceNegZ, FacePosZ, FaceNegX, FacePosX, FacePosY, FaceNegY};

uint32_t gridVertices(const core::dimension2du& count)
{
    return (count.Width + 1) * (count.Height + 1);
}
}

scene::IMeshBuffer* buildFaceMeshBuffer(const core::dimension2df& tileSize, const core::dimension2du& tileCount,
                                        uint32_t face, const core::vector3df& centre,
                                        const video::SMaterial* material, const video::SColor& colour,
                                        bool repeatOverFace, const core::dimension2df& textureRepeat,
                                        const core::vector2df& textureOffset)
{
    const FaceAxes& axes = axesOf(face);
    const u32 cw = tileCount.Width;
    const u32 ch = tileCount.Height;
    const f32 halfW = cw * tileSize.Width / 2.0f;
    const f32 halfH = ch * tileSize.Height / 2.0f;
    const core::vector2df step = repeatOverFace
        ? core::vector2df(textureRepeat.Width / cw, textureRepeat.Height / ch)
        : core::vector2df(tileSize.Width / textureRepeat.Width, tileSize.Height / textureRepeat.Height);

    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    buffer->Vertices.reallocate((cw + 1) * (ch + 1));
    core::vector3df column = centre - axes.u * halfW - axes.v * halfH;
    for (u32 i = 0; i <= cw; ++i)
    {
        core::vector3df position = column;
        for (u32 j = 0; j <= ch; ++j)
        {
            buffer->Vertices.push_back(video::S3DVertex(
                position, axes.normal, colour,
                core::vector2df(textureOffset.X + i * step.X, textureOffset.Y + j * step.Y)));
            position += axes.v * tileSize.Height;
        }
        column += axes.u * tileSize.Width;
    }

    const u32 rowStride = ch + 1;
    buffer->Indices.reallocate(cw * ch * 6);
    for (u32 i = 0; i < cw; ++i)
    {
        for (u32 j = 0; j < ch; ++j)
        {
            const u32 k = i * rowStride + j;
            const u16 triangles[6] = {u16(k), u16(k + rowStride), u16(k + rowStride + 1),
                                      u16(k), u16(k + rowStride + 1), u16(k + 1)};
            for (u16 index : triangles)
                buffer->Indices.push_back(index);
        }
    }

    // Flat shading: every vertex of a triangle carries the triangle's own normal.
    for (u32 t = 0; t + 2 < buffer->Indices.size(); t += 3)
    {
        video::S3DVertex& a = buffer->Vertices[buffer->Indices[t]];
        video::S3DVertex& b = buffer->Vertices[buffer->Indices[t + 1]];
        video::S3DVertex& c = buffer->Vertices[buffer->Indices[t + 2]];
        core::vector3df normal = (b.Pos - a.Pos).crossProduct(c.Pos - a.Pos);
        if (normal.getLengthSQ() > 0.0f)
        {
            normal.normalize();
            a.Normal = b.Normal = c.Normal = normal;
        }
    }

    if (material)
        buffer->Material = *material;
    buffer->recalculateBoundingBox();
    return buffer;
}

uint32_t BoxTiling::vertexCount() const
{
    uint32_t total = 0;
    for (const core::dimension2du& count : counts)
        total += gridVertices(count);
    return total;
}

BoxTiling boxTiling(const core::vector3df& size, float subdivision, bool subdivisionIsCount, uint32_t faceMask)
{
    BoxTiling tiling;
    const int rounded = int(subdivision + 0.5f);
    // A size guide of zero or less would divide by zero: it means the default spacing.
    const float spacing = subdivision > 0.0f ? subdivision : 0.5f;
    for (uint32_t face = 0; face < 6; ++face)
    {
        core::dimension2du count(1, 1);
        if (faceMask & (1u << face))
        {
            if (subdivisionIsCount)
            {
                const u32 n = u32(std::max(rounded, 1));
                count.set(n, n);
            }
            else
            {
                const core::dimension2df extents = faceExtents(face, size);
                const double cu = std::ceil(std::fabs(extents.Width) / spacing);
                const double cv = std::ceil(std::fabs(extents.Height) / spacing);
                count.set(u32(std::min(cu, 65535.0)), u32(std::min(cv, 65535.0)));
            }
        }
        tiling.counts[face] = count;
    }

    // One buffer holds at most 65535 vertices with 16-bit indices: thin the tiled faces
    // until the whole box fits.
    while (tiling.vertexCount() > maxBufferVertices)
    {
        for (core::dimension2du& count : tiling.counts)
        {
            count.Width = count.Width > 1 ? std::max(1u, count.Width * 9 / 10) : count.Width;
            count.Height = count.Height > 1 ? std::max(1u, count.Height * 9 / 10) : count.Height;
        }
    }
    return tiling;
}

scene::IAnimatedMesh* buildTiledBoxMesh(const core::vector3df& size, float subdivision, bool subdivisionIsCount,
                                        const video::SMaterial* material, uint32_t faceMask,
                                        const video::SColor& colour, bool repeatOverFace,
                                        const core::dimension2df& textureRepeat,
                                        const core::vector2df& textureOffset)
{
    const BoxTiling tiling = boxTiling(size, subdivision, subdivisionIsCount, faceMask);
    scene::SMeshBuffer* combined = new scene::SMeshBuffer();
    for (uint32_t face : faceOrder)
    {
        const core::dimension2du& count = tiling.counts[face];
        const core::dimension2df extents = faceExtents(face, size);
        const core::dimension2df tile(extents.Width / count.Width, extents.Height / count.Height);
        const FaceAxes& axes = axesOf(face);
        const core::vector3df centre(axes.normal.X * size.X / 2, axes.normal.Y * size.Y / 2,
                                     axes.normal.Z * size.Z / 2);
        scene::IMeshBuffer* part = buildFaceMeshBuffer(tile, count, face, centre, material, colour,
                                                       repeatOverFace, textureRepeat, textureOffset);
        combined->append(part->getVertices(), part->getVertexCount(), part->getIndices(), part->getIndexCount());
        part->drop();
    }
    if (material)
        combined->Material = *material;
    combined->recalculateBoundingBox();

    scene::SMesh* mesh = new scene::SMesh();
    mesh->addMeshBuffer(combined);
    combined->drop();
    mesh->recalculateBoundingBox();
    scene::SAnimatedMesh* animated = new scene::SAnimatedMesh(mesh);
    mesh->drop();
    animated->recalculateBoundingBox();
    return animated;
}
