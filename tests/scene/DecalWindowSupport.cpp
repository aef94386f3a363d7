// DecalWindowSupport.cpp: textures and scenery for the effect window tests.
#include "DecalWindowSupport.h"

#include "support/EngineDevices.h"

using namespace irr;

namespace effecttest
{
// Builds the inputs a rendered effect test needs: an image sampled from a colour function at pixel
// centres, and a flat, unlit quad whose node the scene manager owns.
bool writeTexture(video::IVideoDriver* driver, const std::string& path, u32 width, u32 height,
                  const std::function<video::SColor(float, float)>& colourAt)
{
    return testsupport::writeImage(driver, path, core::dimension2du(width, height), [&](u32 x, u32 y) {
        return colourAt((x + 0.5f) / width, (y + 0.5f) / height);
    });
}

scene::IMeshSceneNode* addColouredQuad(scene::ISceneManager* smgr, const core::vector3df corners[4],
                                       video::SColor colour)
{
    scene::SMeshBuffer* buffer = new scene::SMeshBuffer();
    const core::vector3df normal =
        (corners[1] - corners[0]).crossProduct(corners[2] - corners[0]).normalize();
    const core::vector2df uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        buffer->Vertices.push_back(video::S3DVertex(corners[i], normal, colour, uv[i]));
    const u16 indices[6] = {0, 1, 2, 0, 2, 3};
    for (u16 i : indices)
        buffer->Indices.push_back(i);
    // The buffer's box comes before the mesh's, because the mesh merges its buffers' boxes into
    // its own.
    buffer->recalculateBoundingBox();
    scene::SMesh* mesh = new scene::SMesh();
    mesh->addMeshBuffer(buffer);
    mesh->recalculateBoundingBox();
    // addMeshBuffer took its own reference, so this releases only the one from new; the mesh is
    // dropped likewise once the node holds it.
    buffer->drop();
    scene::IMeshSceneNode* node = smgr->addMeshSceneNode(mesh);
    mesh->drop();
    node->setMaterialFlag(video::EMF_LIGHTING, false);
    return node;
}
}
