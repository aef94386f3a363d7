// MeshBuilders.h: the game's procedural geometry (box face grids, tiled boxes, the ground,
// mirrored limbs) and a few small helpers of the same kind.
#pragma once
#include <SColor.h>
#include <S3DVertex.h>
#include <SMaterial.h>
#include <dimension2d.h>
#include <irrTypes.h>
#include <rect.h>
#include <vector2d.h>
#include <vector3d.h>

#include <cstdint>

namespace irr
{
namespace video { class IImage; class ITexture; class IVideoDriver; }
namespace scene { class IMeshBuffer; class IAnimatedMesh; class IMesh; class IMeshManipulator; class IMeshSceneNode; class ISceneManager; }
}

// Box faces: 0 +X, 1 -X, 2 +Y, 3 -Y, 4 +Z, 5 -Z; bit i of a face mask stands for face i.
enum BoxFace : uint32_t { FacePosX = 0, FaceNegX, FacePosY, FaceNegY, FacePosZ, FaceNegZ };
constexpr uint32_t allBoxFaces = 0x3F;

// The face mask a box's face text stands for: bit i is set (face i tiled) unless character
// i is '0' or '.'; characters past the end leave their bits set, those past the sixth are
// ignored.
uint32_t faceSubdivisionMask(const char* faces);

// The largest vertex count one 16-bit indexed buffer can address.
constexpr uint32_t maxBufferVertices = 65535;

// Scene node id of the ground tiles' mesh node ('D', 'N', 'G', 0).
constexpr irr::s32 groundTilesNodeId = 0x444E4700;

// How a scenario's ground is tiled: a 30 x 30 block of 2-unit tiles and rings of 6-, 90- and
// 270-unit tiles (see buildGroundTiles). The scenario loader lays it, and the data tool bakes
// its colours vertex by vertex in the order the loader's tiles have.
struct GroundTiling
{
    uint32_t extent;
    float tileSize;
    float ringSizes[4];
};
constexpr GroundTiling scenarioGroundTiling = {30, 2.0f, {6.0f, 90.0f, 270.0f, 0.0f}};

// Level geometry carries its lighting in baked vertex colours. Under the scene's white
// ambient light the engine's default colour material (diffuse only) renders it pure white;
// diffuse-and-ambient keeps the colours. Use this for every lit level material.
irr::video::SMaterial litLevelMaterial();

// A grid of cw x ch quads on one box face, centred on `centre`; one reference for the caller.
// Vertex i x (ch + 1) + j sits at column i, row j. A grid of more than 65536 vertices cannot
// be indexed with 16 bits: it comes back empty.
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

// The tile counts buildTiledBoxMesh uses for each face, in face-number order. A size guide of
// zero or less (or not a number) means 0.5; the counts are thinned until the box fits
// maxBufferVertices.
struct BoxTiling
{
    irr::core::dimension2du counts[6];
    uint32_t vertexCount() const;   // saturates at 0xFFFFFFFF
};
BoxTiling boxTiling(const irr::core::vector3df& size, float subdivision, bool subdivisionIsCount, uint32_t faceMask);

// The ground: an extent x extent block of tiles around the origin and up to four rings of
// coarser blocks (ring k reaches 3^(k-1) x extent; a ring size of 0 skips it), in one flat
// buffer, shown by a new mesh node (id groundTilesNodeId) placed at (centre.X, 0, centre.Y)
// with `texture` on layer 0. Null for extent 0, a tile size not above 0, or a ground that
// would not fit one 16-bit indexed buffer. The scene manager holds the node.
irr::scene::IMeshSceneNode* buildGroundTiles(irr::scene::ISceneManager* sceneManager, uint32_t extent, float tileSize,
                                             float ringSize1, float ringSize2, float ringSize3, float ringSize4,
                                             const irr::video::SMaterial& material,
                                             const irr::core::vector2df& centre, const irr::video::SColor& colour,
                                             irr::video::ITexture* texture);

// Appends the eight blocks around a block of tileCount tiles at the origin (the 3 x 3
// arrangement without its middle) to `buffer`, as upward faces.
void addGroundTileRing(irr::scene::IMeshBuffer* buffer, const irr::core::dimension2df& tileSize,
                       const irr::core::dimension2du& tileCount, const irr::video::SColor& colour,
                       bool repeatOverFace, const irr::core::dimension2df& textureRepeat);

// A new mesh (one reference for the caller): frame 0 of `mesh` mirrored across x = 0, with its
// surfaces turned back outwards and its normals mirrored too. Null when either is null.
irr::scene::IMesh* createMirroredMesh(irr::scene::IMeshManipulator* manipulator, irr::scene::IAnimatedMesh* mesh);

// The rotation in degrees that turns a node's +Z axis from `from` towards `to`. Straight up
// or down (or from == to) it is (-90, 0, 0) or (90, 0, 0).
irr::core::vector3df lookAtRotation(const irr::core::vector3df& from, const irr::core::vector3df& to);

// The quad that drawColoredQuad draws: four corners (0,0) (W,0) (0,H) (W,H) in the caller's
// transforms, two triangles, and the material it is drawn with.
struct ColoredQuad
{
    irr::video::SMaterial material;
    irr::video::S3DVertex vertices[4];
    irr::u16 indices[6];
};
ColoredQuad makeColoredQuad(const irr::core::dimension2du& screenSize, const irr::video::SColor* colours,
                            const irr::video::SMaterial* material, const irr::core::rectf* textureRect,
                            irr::s32 colourCount);

// Draws a quad the size of the screen in pixels through the transforms the caller has set.
// Corner i takes colours[i], or the last colour given (white when none). Without a material,
// lighting is off and colours whose alphas are not all 255 blend by their alpha.
void drawColoredQuad(irr::video::IVideoDriver* driver, const irr::video::SColor* colours,
                     const irr::video::SMaterial* material, const irr::core::rectf* textureRect,
                     irr::s32 colourCount);

// Exchanges the red and blue channels of every pixel in place, in the image's own colour
// format (8-bit channels of 24- and 32-bit pixels, 5-bit ones of 16-bit pixels). Images of
// other formats are left alone.
void swapRedBlue(irr::video::IImage* image);
