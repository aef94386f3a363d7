// FuzzVertexColorFile.cpp: a ".vao" file, read and applied to a scene of the game's boxes
// and mesh nodes, both replacing and modulating the colours.
#include "FuzzSupport.h"

#include "scene/MeshBuilders.h"
#include "scene/VertexColorFile.h"

#include <irrlicht.h>

using namespace irr;

namespace
{
IrrlichtDevice* device = nullptr;
scene::IAnimatedMesh* box = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device = fuzzsupport::startWithNullDevice();
    // Boxes whose vertex counts the generated files name (a tiled unit box and a single
    // quad box), as mesh nodes with the ids 1 to 3.
    scene::ISceneManager* scene = device->getSceneManager();
    box = buildTiledBoxMesh(core::vector3df(1, 1, 1), 0.5f, false, nullptr, 0x3B, video::SColor(0xFFFFFFFF), false,
                            core::dimension2df(5, 5), core::vector2df(0, 0));
    scene::IAnimatedMesh* plain = buildTiledBoxMesh(core::vector3df(2, 1, 3), 1.0f, true, nullptr, 0, video::SColor(0xFF808080),
                                                    false, core::dimension2df(1, 1), core::vector2df(0, 0));
    scene->addMeshSceneNode(box->getMesh(0), nullptr, 1);
    scene->addMeshSceneNode(plain->getMesh(0), nullptr, 2);
    scene->addMeshSceneNode(box->getMesh(0), nullptr, 3);
    plain->drop();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    io::IReadFile* file = device->getFileSystem()->createMemoryReadFile(const_cast<uint8_t*>(data), s32(size),
                                                                         "fuzz.vao", false);
    VertexColorFile colours;
    colours.read(file);
    file->drop();
    for (u32 i = 0; i < colours.getMeshCount(); ++i)
        colours.getMesh(i).applyTo(box->getMesh(0), (i & 1) != 0);
    scene::ISceneManager* scene = device->getSceneManager();
    colours.applyToNodesOfType(scene, 0, scene::ESNT_MESH, true);
    colours.applyToNodesOfType(scene, 1, scene::ESNT_MESH, false);
    colours.applyToNodesOfType(scene, colours.getMeshCount() + 5, scene::ESNT_MESH, true);
    return 0;
}
