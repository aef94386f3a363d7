// MeshBuilders.cpp: face grids, tiled boxes, the ground and mirrored limbs on the engine's
// standard vertex buffers, and the screen quad and image helpers beside them.
#include "scene/MeshBuilders.h"

#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using namespace irr;

namespace
{
// Generates flat tiled geometry for 16-bit indexed buffers and turns it into meshes or scene
// nodes. One grid builder makes a single face from an axis table; the box builder settles its tile
// counts first and then joins six such faces, while the ground builder joins a centre grid and up
// to four rings of blocks. Because joined parts share one index range, both add up their vertices
// in 64 bits and compare the total with the limit before making geometry. New meshes and buffers
// carry a reference the caller must drop, but the ground node belongs to its scene manager.
struct FaceAxes
{
    core::vector3df u, v, normal;
};

// In each row the normal equals u x v, for example (0,0,1) x (0,-1,0) = (1,0,0) for +X.
// buildFaceMeshBuffer relies on this: its triangles run along u and then v, so their cross
// products point out of the box. The rows are picked by face number, so their order must not
// change.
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
    // A face number above 5 falls back to the upward face instead of reading past the table.
    return faceAxes[face > 5 ? FacePosY : face];
}

// Extents of a face along its U and V axes in a box of the given size.
core::dimension2df faceExtents(uint32_t face, const core::vector3df& size)
{
    // Width goes with the u axis and height with the v axis of the face table: the X faces have u
    // along Z and v along Y, so a box of size (1, 2, 3) gives 3 by 2 there.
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

uint64_t gridVertices(const core::dimension2du& count)
{
    // A grid has one more vertex than tiles along each edge, so 4 x 2 tiles need 5 * 3 = 15. The
    // sum is done in 64 bits because two large counts would overflow 32.
    return (uint64_t(count.Width) + 1) * (uint64_t(count.Height) + 1);
}

// A zero tile count or texture repeat gives a zero step instead of an infinity.
f32 ratio(f32 numerator, f32 denominator)
{
    return denominator != 0.0f ? numerator / denominator : 0.0f;
}

// Float tile counts to integers: negative and NaN give 0, and no count exceeds what one
// 16-bit buffer could hold along an edge.
u32 countFrom(double value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
    if (!(value > 0.0))
        return 0;
    return value >= 65535.0 ? 65535u : u32(value);
}
}

// Starts with all faces tiled and clears the bit of each position holding '0' or '.'. "1.1" clears
// bit 1 only: the scan ends with the string, and positions beyond it stay tiled. A null string
// leaves all faces tiled, and characters after the sixth are ignored.
uint32_t faceSubdivisionMask(const char* faces)
{
    uint32_t mask = allBoxFaces;
    for (uint32_t face = 0; face < 6 && faces && faces[face]; ++face)
        if (faces[face] == '0' || faces[face] == '.')
            mask &= ~(1u << face);
    return mask;
}

video::SMaterial litLevelMaterial()
{
    video::SMaterial material;
    // The vertex colour stands in for the material's diffuse and ambient colours, so colours
    // stored in the vertices show under lighting.
    material.ColorMaterial = video::ECM_DIFFUSE_AND_AMBIENT;
    return material;
}

scene::IMeshBuffer* buildFaceMeshBuffer(const core::dimension2df& tileSize, const core::dimension2du& tileCount,
                                        uint32_t face, const core::vector3df& centre,
                                        const video::SMaterial* material, const video::SColor& colour,
                                        bool repeatOverFace, const core::dimension2df& textureRepeat,
                                        const core::vector2df& textureOffset)
{
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    if (material)
        buffer->Material = *material;
    // The highest index is one less than the vertex count, so a lone grid may hold one vertex more
    // than the limit. A larger grid gives an empty buffer, not null, and the caller still has to
    // drop it.
    if (gridVertices(tileCount) > uint64_t(maxBufferVertices) + 1)
    {
        std::printf("buildFaceMeshBuffer: a %u x %u grid needs more than 16-bit indices\n", tileCount.Width,
                    tileCount.Height);
        return buffer;
    }

    const FaceAxes& axes = axesOf(face);
    const u32 cw = tileCount.Width;
    const u32 ch = tileCount.Height;
    const f32 halfW = cw * tileSize.Width / 2.0f;
    const f32 halfH = ch * tileSize.Height / 2.0f;
    // With repeatOverFace, textureRepeat counts repeats across the whole face: 2 repeats over 4
    // tiles give steps of 0.5. Otherwise it is the size one texture covers: tiles of 0.5 with a
    // texture size of 2 give steps of 0.25, one repeat every 4 tiles.
    const core::vector2df step = repeatOverFace
        ? core::vector2df(ratio(textureRepeat.Width, f32(cw)), ratio(textureRepeat.Height, f32(ch)))
        : core::vector2df(ratio(tileSize.Width, textureRepeat.Width), ratio(tileSize.Height, textureRepeat.Height));

    buffer->Vertices.reallocate(u32(gridVertices(tileCount)));
    // The first vertex is the corner at the low end of u and v. Starting half the extent back
    // along both axes is what puts the middle of the grid at centre.
    core::vector3df column = centre - axes.u * halfW - axes.v * halfH;
    for (u32 i = 0; i <= cw; ++i)
    {
        core::vector3df position = column;
        for (u32 j = 0; j <= ch; ++j)
        {
            // Vertices are laid down column by column along v, so vertex (i, j) has the index i *
            // (ch + 1) + j. The index loop below depends on this order.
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
            // The tile's two triangles share the diagonal from k to k + rowStride + 1 and wind the
            // same way. With 2 tiles along v the stride is 3, so the first tile gives 0, 3, 4 and
            // 0, 4, 1.
            const u16 triangles[6] = {u16(k), u16(k + rowStride), u16(k + rowStride + 1),
                                      u16(k), u16(k + rowStride + 1), u16(k + 1)};
            for (u16 index : triangles)
                buffer->Indices.push_back(index);
        }
    }

    // Flat shading: every vertex of a triangle carries the triangle's own normal. A face of
    // zero extent has no area to take a normal from; it keeps the face's outward normal.
    for (u32 t = 0; t + 2 < buffer->Indices.size(); t += 3)
    {
        video::S3DVertex& a = buffer->Vertices[buffer->Indices[t]];
        video::S3DVertex& b = buffer->Vertices[buffer->Indices[t + 1]];
        video::S3DVertex& c = buffer->Vertices[buffer->Indices[t + 2]];
        core::vector3df normal = (b.Pos - a.Pos).crossProduct(c.Pos - a.Pos);
        // Neighbouring triangles share vertices, so the last one to write decides the normal. That
        // does no harm while the whole grid lies in one plane.
        if (normal.getLengthSQ() > 0.0f)
        {
            normal.normalize();
            a.Normal = b.Normal = c.Normal = normal;
        }
    }

    buffer->recalculateBoundingBox();
    return buffer;
}

uint32_t BoxTiling::vertexCount() const
{
    uint64_t total = 0;
    for (const core::dimension2du& count : counts)
        total += gridVertices(count);
    // The total is capped instead of cut to 32 bits. One face of 65535 x 65535 tiles has exactly
    // 2^32 vertices, which would come out as 0 and pass the limit check in boxTiling.
    return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(total);
}

BoxTiling boxTiling(const core::vector3df& size, float subdivision, bool subdivisionIsCount, uint32_t faceMask)
{
    BoxTiling tiling;
    // Rounds to the nearest whole count, at least 1: 3.4 gives 3, 3.5 gives 4, and a negative
    // number gives 1.
    const u32 rounded = std::max(countFrom(double(subdivision + 0.5f)), 1u);
    // A size guide of zero or less would divide by zero: it means the default spacing.
    const float spacing = (std::isfinite(subdivision) && subdivision > 0.0f) ? subdivision : 0.5f;
    for (uint32_t face = 0; face < 6; ++face)
    {
        // A face left out of the mask still gets one tile, so the box stays closed.
        core::dimension2du count(1, 1);
        if (faceMask & (1u << face))
        {
            if (subdivisionIsCount)
            {
                count.set(rounded, rounded);
            }
            else
            {
                const core::dimension2df extents = faceExtents(face, size);
                // Rounding up keeps tiles no larger than the spacing: an edge of 2.1 at 0.5 gives
                // 5 tiles of 0.42. An edge of zero length gives no tiles, so that face has
                // vertices but no triangles.
                count.set(countFrom(std::ceil(std::fabs(extents.Width) / spacing)),
                          countFrom(std::ceil(std::fabs(extents.Height) / spacing)));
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
            // Integer division makes any count above 1 shrink by at least one (2 becomes 1), so
            // the loop comes to an end, while counts of 0 and 1 stay. A count of 200 on all six
            // faces goes through 180, 162, 145, 130, 117 and 105 to 94, where 6 * 95 * 95 = 54150
            // vertices fit.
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
        // The tile size comes from the final count, not from the spacing asked for, so a thinned
        // face still covers its full extent with larger tiles.
        const core::dimension2df tile(ratio(extents.Width, f32(count.Width)), ratio(extents.Height, f32(count.Height)));
        const FaceAxes& axes = axesOf(face);
        // Half the box size along the normal puts each face on the surface of a box centred on the
        // origin.
        const core::vector3df centre(axes.normal.X * size.X / 2, axes.normal.Y * size.Y / 2,
                                     axes.normal.Z * size.Z / 2);
        scene::IMeshBuffer* part = buildFaceMeshBuffer(tile, count, face, centre, material, colour,
                                                       repeatOverFace, textureRepeat, textureOffset);
        // append copies the vertices and shifts the indices by the number already in the buffer,
        // so the part can be dropped right after it.
        combined->append(part->getVertices(), part->getVertexCount(), part->getIndices(), part->getIndexCount());
        part->drop();
    }
    if (material)
        combined->Material = *material;
    combined->recalculateBoundingBox();

    scene::SMesh* mesh = new scene::SMesh();
    mesh->addMeshBuffer(combined);
    // The mesh holds its own reference to the buffer, as the animated mesh does to the mesh below.
    // Dropping the local ones leaves the returned object as sole owner, with one reference for the
    // caller to drop.
    combined->drop();
    mesh->recalculateBoundingBox();
    scene::SAnimatedMesh* animated = new scene::SAnimatedMesh(mesh);
    mesh->drop();
    animated->recalculateBoundingBox();
    return animated;
}

void addGroundTileRing(scene::IMeshBuffer* buffer, const core::dimension2df& tileSize,
                       const core::dimension2du& tileCount, const video::SColor& colour, bool repeatOverFace,
                       const core::dimension2df& textureRepeat)
{
    if (!buffer)
        return;
    const f32 w = tileCount.Width * tileSize.Width;
    const f32 h = tileCount.Height * tileSize.Height;
    // The centres lie one block extent apart, so eight blocks surround an empty middle of w by h
    // and the whole reaches 3w by 3h. The middle is left for what the buffer already holds.
    const core::vector3df centres[8] = {
        {-w, 0, -h}, {0, 0, -h}, {w, 0, -h},
        {-w, 0, 0},              {w, 0, 0},
        {-w, 0, h},  {0, 0, h},  {w, 0, h},
    };
    for (const core::vector3df& centre : centres)
    {
        scene::IMeshBuffer* block = buildFaceMeshBuffer(tileSize, tileCount, FacePosY, centre, nullptr, colour,
                                                        repeatOverFace, textureRepeat, core::vector2df(0, 0));
        buffer->append(block->getVertices(), block->getVertexCount(), block->getIndices(), block->getIndexCount());
        block->drop();
    }
}

scene::IMeshSceneNode* buildGroundTiles(scene::ISceneManager* sceneManager, uint32_t extent, float tileSize,
                                        float ringSize1, float ringSize2, float ringSize3, float ringSize4,
                                        const video::SMaterial& material, const core::vector2df& centre,
                                        const video::SColor& colour, video::ITexture* texture)
{
    // The negated comparison also refuses a NaN tile size.
    if (!sceneManager || extent == 0 || !(tileSize > 0.0f))
        return nullptr;

    // Counts first, so that a ground too large for 16-bit indices is refused before any
    // geometry is made.
    const u32 centreCount = countFrom(double(extent) / tileSize);
    const float ringSizes[4] = {ringSize1, ringSize2, ringSize3, ringSize4};
    u32 ringCounts[4] = {0, 0, 0, 0};
    uint64_t total = gridVertices(core::dimension2du(centreCount, centreCount));
    double reach = extent;
    for (int k = 0; k < 4; ++k)
    {
        if (ringSizes[k] > 0.0f)
        {
            // Each ring's blocks are as wide as everything inside it. With an extent of 40, ring
            // tiles of 2 give 20 per edge, so its eight blocks add 8 * 21 * 21 = 3528 vertices.
            ringCounts[k] = countFrom(reach / ringSizes[k]);
            total += 8 * gridVertices(core::dimension2du(ringCounts[k], ringCounts[k]));
        }
        // The reach grows even when a ring is left out, so later rings keep their distance and the
        // skipped band stays empty. It goes 40, 120, 360, 1080 for an extent of 40.
        reach *= 3.0;
    }
    if (total > maxBufferVertices)
    {
        std::printf("buildGroundTiles: %llu vertices do not fit one 16-bit indexed buffer\n",
                    static_cast<unsigned long long>(total));
        return nullptr;
    }

    const core::dimension2df repeat(2, 2);
    scene::IMeshBuffer* buffer = buildFaceMeshBuffer(core::dimension2df(tileSize, tileSize),
                                                     core::dimension2du(centreCount, centreCount), FacePosY,
                                                     core::vector3df(0, 0, 0), &material, colour, true, repeat,
                                                     core::vector2df(0, 0));
    buffer->setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_VERTEX_AND_INDEX);
    for (int k = 0; k < 4; ++k)
    {
        if (ringSizes[k] > 0.0f)
            addGroundTileRing(buffer, core::dimension2df(ringSizes[k], ringSizes[k]),
                              core::dimension2du(ringCounts[k], ringCounts[k]), colour, true, repeat);
    }
    // The blocks were appended after the centre grid's box was computed, so it is worked out again
    // over the full ground before the mesh takes it over.
    buffer->recalculateBoundingBox();

    scene::SMesh* mesh = new scene::SMesh();
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    scene::IMeshSceneNode* node = sceneManager->addMeshSceneNode(mesh, nullptr, groundTilesNodeId,
                                                                 core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                                                                 core::vector3df(1, 1, 1));
    // The scene node keeps its own reference to the mesh, so this one is given up whether or not
    // the node was made.
    mesh->drop();
    if (!node)
        return nullptr;
    video::SMaterial& shown = node->getMaterial(0);
    // Replaces the colour source of the material passed in, so that the vertex colours take part
    // in the lighting.
    shown.ColorMaterial = litLevelMaterial().ColorMaterial;
    shown.setTexture(0, texture);
    // The ground is built around the origin and moved through its node; the second component of
    // centre is the world Z.
    node->setPosition(core::vector3df(centre.X, 0, centre.Y));
    return node;
}

scene::IMesh* createMirroredMesh(scene::IMeshManipulator* manipulator, scene::IAnimatedMesh* mesh)
{
    if (!manipulator || !mesh)
        return nullptr;
    // Frame 0 at full detail. Only this one pose is mirrored, so the result is a static mesh.
    scene::IMesh* frame = mesh->getMesh(0, 255);
    if (!frame)
        return nullptr;
    // Works on a copy, so the source mesh and whatever else draws it stay unchanged. The caller
    // owns the copy and has to drop it.
    scene::SMesh* mirrored = manipulator->createMeshCopy(frame);
    manipulator->scale(mirrored, core::vector3df(-1, 1, 1));
    // A mirror turns every triangle inside out; flipping the winding turns it back.
    manipulator->flipSurfaces(mirrored);
    // scale moves positions only: the normals are mirrored here.
    for (u32 b = 0; b < mirrored->getMeshBufferCount(); ++b)
    {
        scene::IMeshBuffer* buffer = mirrored->getMeshBuffer(b);
        // A reflection across the YZ plane changes only the X part of a normal, so its length
        // stays the same.
        for (u32 i = 0; i < buffer->getVertexCount(); ++i)
            buffer->getNormal(i).X = -buffer->getNormal(i).X;
        buffer->recalculateBoundingBox();
        // Marks the changed vertices and indices so that copies in hardware buffers are uploaded
        // again.
        buffer->setDirty(scene::EBT_VERTEX_AND_INDEX);
    }
    mirrored->recalculateBoundingBox();
    return mirrored;
}

// Returns the Euler angles in degrees that turn a node's +Z axis from one point towards the other.
// The view matrix takes the world into the viewer's space, so its inverse holds the viewer's own
// orientation.
core::vector3df lookAtRotation(const core::vector3df& from, const core::vector3df& to)
{
    core::matrix4 view;
    view.buildCameraLookAtMatrixLH(from, to, core::vector3df(0, 1, 0));
    core::matrix4 inverse;
    // Looking straight up or down is parallel to the up vector, and equal points give no
    // direction; in both cases the matrix has no inverse. From (0,1,0) to (0,0,0) the height
    // falls, giving a pitch of 90, straight down. Equal points get -90.
    if (!view.getInverse(inverse))
        return to.Y - from.Y < 0 ? core::vector3df(90, 0, 0) : core::vector3df(-90, 0, 0);
    return inverse.getRotationDegrees();
}

ColoredQuad makeColoredQuad(const core::dimension2du& screenSize, const video::SColor* colours,
                            const video::SMaterial* material, const core::rectf* textureRect, s32 colourCount)
{
    // The count is ignored without an array, and a negative one is taken as 0, so the loops below
    // do not read past what was given.
    const s32 count = colours ? std::max(colourCount, 0) : 0;
    ColoredQuad quad;
    if (material)
    {
        quad.material = *material;
    }
    else
    {
        quad.material.Lighting = false;
        int64_t alphaSum = 0;
        for (s32 i = 0; i < count; ++i)
            alphaSum += colours[i].getAlpha();
        // No alpha exceeds 255, so the sum matches only when every colour is opaque. Two colours
        // with alphas 255 and 128 give 383 instead of 510 and turn blending on; with no colours
        // both sides are 0 and the quad stays opaque. A material from the caller is used as it is,
        // without this choice.
        if (alphaSum != int64_t(count) * 255)
        {
            quad.material.MaterialType = video::EMT_ONETEXTURE_BLEND;
            // The fade is in the vertex alpha: the default alpha source (the texture) would ignore it.
            quad.material.MaterialTypeParam =
                video::pack_textureBlendFunc(video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA,
                                             video::EMFN_MODULATE_1X, video::EAS_VERTEX_COLOR | video::EAS_TEXTURE);
        }
        if (count > 0)
            quad.material.DiffuseColor = colours[0];
    }

    const f32 w = f32(screenSize.Width);
    const f32 h = f32(screenSize.Height);
    const core::vector3df corners[4] = {{0, 0, 0}, {w, 0, 0}, {0, h, 0}, {w, h, 0}};
    core::vector2df uv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (textureRect)
    {
        const core::vector2df& a = textureRect->UpperLeftCorner;
        const core::vector2df& b = textureRect->LowerRightCorner;
        uv[0].set(a.X, a.Y);
        uv[1].set(b.X, a.Y);
        uv[2].set(a.X, b.Y);
        uv[3].set(b.X, b.Y);
    }
    for (s32 i = 0; i < 4; ++i)
    {
        // Corners beyond the given colours repeat the last one: a single colour fills the quad,
        // and two colour the first corner with one and the other three with the second. Without
        // colours the quad is white.
        const video::SColor colour = i < count ? colours[i] : (count > 0 ? colours[count - 1] : video::SColor(0xFFFFFFFF));
        quad.vertices[i] = video::S3DVertex(corners[i], core::vector3df(0, 0, -1), colour, uv[i]);
    }
    // The two triangles share the diagonal between corners 1 and 2. Starting the second one at
    // corner 3 gives it the same winding as the first, so culling treats both alike.
    const u16 indices[6] = {0, 1, 2, 3, 2, 1};
    std::copy(indices, indices + 6, quad.indices);
    return quad;
}

// Builds the quad anew on each call, so it follows changes of the screen size. The corners are in
// pixels and no transform is set here: the driver's current matrices must already map pixels to
// the screen.
void drawColoredQuad(video::IVideoDriver* driver, const video::SColor* colours, const video::SMaterial* material,
                     const core::rectf* textureRect, s32 colourCount)
{
    if (!driver)
        return;
    const ColoredQuad quad = makeColoredQuad(driver->getScreenSize(), colours, material, textureRect, colourCount);
    driver->setMaterial(quad.material);
    driver->drawVertexPrimitiveList(quad.vertices, 4, quad.indices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                    video::EIT_16BIT);
}

void swapRedBlue(video::IImage* image)
{
    if (!image)
        return;
    const video::ECOLOR_FORMAT format = image->getColorFormat();
    // Other formats are turned away before the lock, so each successful lock is matched by the
    // unlock at the end.
    if (format != video::ECF_A8R8G8B8 && format != video::ECF_R8G8B8 && format != video::ECF_A1R5G5B5 &&
        format != video::ECF_R5G6B5)
        return;
    u8* rows = static_cast<u8*>(image->lock());
    if (!rows)
        return;
    const core::dimension2du size = image->getDimension();
    const u32 pitch = image->getPitch();
    for (u32 y = 0; y < size.Height; ++y)
    {
        // Rows are stepped by the pitch, which may be larger than the width times the pixel size
        // when rows are padded.
        u8* row = rows + size_t(y) * pitch;
        for (u32 x = 0; x < size.Width; ++x)
        {
            switch (format)
            {
            case video::ECF_A8R8G8B8:   // a u32 0xAARRGGBB: bytes B, G, R, A in memory
                std::swap(row[x * 4], row[x * 4 + 2]);
                break;
            case video::ECF_R8G8B8:     // bytes R, G, B in memory
                std::swap(row[x * 3], row[x * 3 + 2]);
                break;
            case video::ECF_A1R5G5B5:   // 1-5-5-5 in a u16: red in bits 10-14, blue in 0-4
            {
                u16 p;
                std::memcpy(&p, row + x * 2, 2);
                // 0x83E0 keeps the alpha bit and the green bits in place while the two outer
                // fields trade places. Opaque red 0xFC00 becomes 0x801F, opaque blue.
                p = u16((p & 0x83E0) | ((p & 0x7C00) >> 10) | ((p & 0x001F) << 10));
                std::memcpy(row + x * 2, &p, 2);
                break;
            }
            default:                    // ECF_R5G6B5: red in bits 11-15, blue in 0-4
            {
                u16 p;
                std::memcpy(&p, row + x * 2, 2);
                // Green has six bits here, kept by 0x07E0, so red and blue move by 11 instead of
                // 10: 0xF800 becomes 0x001F.
                p = u16((p & 0x07E0) | ((p & 0xF800) >> 11) | ((p & 0x001F) << 11));
                std::memcpy(row + x * 2, &p, 2);
                break;
            }
            }
        }
    }
    image->unlock();
}
