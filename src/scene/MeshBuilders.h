// MeshBuilders.h: the game's procedural geometry: box face grids and tiled boxes.
#pragma once
#include <SColor.h>
#include <dimension2d.h>
#include <vector2d.h>
#include <vector3d.h>

#include <cstdint>

namespace irr
{
namespace video { class SMaterial; }
namespace scene { class IMeshBuffer; class IAnimatedMesh; }
}

// Box faces: 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z; bit i of a face mask stands for face i.
enum BoxFace : uint32_t { FacePosX = 0, FaceNegX, FacePosY, FaceNegY, FacePosZ, FaceNegZ };
constexpr uint32_t allBoxFaces = 0x3F;

// The largest vertex count one 16-bit indexed buffer can address.
constexpr uint32_t maxBufferVertices = 65535;

// A grid of cw x ch quads on one box face, centred on `centre`; one reference for the caller.
irr::scene::IMeshBuffer* buildFaceMeshBuffer(const irr::core::dimension2df& tileSize,
                                             const irr::core::dimension2du& tileCount, uint32_t face,
                                             const irr::core::vector3df& centre,
                                             const irr::video::SMaterial* material,
                                             const irr::video::SColor& colour, bool repeatOverFace,
                                             const irr::core::dimension2df& textureRepeat,
                                             const irr::core::vector2df& textureOffset);

// A box centred on the origin in one buffer; faces in the mask are tiled, the others are
// single quads. The vertex order is fixed: the ".vao" colour files are matched to it.
// One reference for the caller.
irr::scene::IAnimatedMesh* buildTiledBoxMesh(const irr::core::vector3df& size, float subdivision,
                                             bool subdivisionIsCount, const irr::video::SMaterial* material,
                                             uint32_t faceMask, const irr::video::SColor& colour,
                                             bool repeatOverFace, const irr::core::dimension2df& textureRepeat,
                                             const irr::core::vector2df& textureOffset);

// The tile counts buildTiledBoxMesh uses for each face, in face-number order.
struct BoxTiling
{
    irr::core::dimension2du counts[6];
    uint32_t vertexCount() const;
};
BoxTiling boxTiling(const irr::core::vector3df& size, float subdivision, bool subdivisionIsCount, uint32_t faceMask);
