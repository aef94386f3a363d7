// SceneFileMeshes.cpp: every "Mesh" attribute of a scene file, loaded through the mesh
// check ahead of the engine's scene loader.
#include "scene/SceneFileMeshes.h"

#include "scene/MeshFileCheck.h"

#include <irrlicht.h>

using namespace irr;

void checkSceneFileMeshes(scene::ISceneManager* manager, io::IReadFile* sceneFile)
{
    if (!manager || !sceneFile)
        return;
    io::IXMLReader* reader = manager->getFileSystem()->createXMLReader(sceneFile);
    if (!reader)
        return;
    while (reader->read())
    {
        if (reader->getNodeType() != io::EXN_ELEMENT)
            continue;
        const wchar_t* name = reader->getAttributeValue(L"name");
        if (!name || core::stringw(name) != L"Mesh")
            continue;
        // The same narrowing as the engine's attributes make of the wide text.
        const io::path file = core::stringc(core::stringw(reader->getAttributeValueSafe(L"value")));
        if (file.empty() || manager->getMeshCache()->getMeshByName(file))
            continue;
        if (loadCheckedMesh(manager, file.c_str()))
            continue;
        scene::SAnimatedMesh* empty = new scene::SAnimatedMesh();
        manager->getMeshCache()->addMesh(file, empty);
        empty->drop();
    }
    reader->drop();
    sceneFile->seek(0);
}
