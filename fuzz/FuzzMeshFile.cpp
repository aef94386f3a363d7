// FuzzMeshFile.cpp: a mesh file loaded the way the game loads the figure's, the face's and
// the pointer's meshes, through loadCheckedMesh on the null driver; one that passes is
// then made ready as the game makes a part mesh ready (white vertex colours, a mirrored
// copy, a scene node) and drawn once. The input is the OBJ text and, after its first zero
// byte (a byte the check refuses in an OBJ file), the material file "data/fuzzmesh.mtl",
// which the text may name with "mtllib fuzzmesh.mtl".
#include "FuzzSupport.h"

#include "scene/MeshBuilders.h"
#include "scene/MeshFileCheck.h"

#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

using namespace irr;

namespace
{
IrrlichtDevice* device = nullptr;

// Every index of every buffer points at a vertex of that buffer: what the check promises
// the engine's own code and ours that run on the mesh.
bool indicesInRange(scene::IMesh* mesh)
{
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        const scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (buffer->getIndexType() != video::EIT_16BIT)
            return false;
        const u16* indices = buffer->getIndices();
        for (u32 i = 0; i < buffer->getIndexCount(); ++i)
            if (indices[i] >= buffer->getVertexCount())
                return false;
    }
    return true;
}

// -write_mesh_seeds=DIR (before libFuzzer reads its flags): writes the game's own meshes in
// the harness's form into DIR, each with the material file it names, then ends.
void writeMeshSeeds(const std::string& folder)
{
    device = fuzzsupport::startWithNullDevice();
    io::IFileSystem* files = device->getFileSystem();
    for (const char* archive : {"data/ragdoll.zip", "data/misc.zip"})
        if (!files->addFileArchive(archive, false, false, io::EFAT_ZIP))
            fuzzsupport::fail("the game's mesh archives are missing");
    auto readAll = [files](const io::path& path) {
        std::string bytes;
        if (io::IReadFile* file = files->createAndOpenFile(path))
        {
            bytes.resize(size_t(file->getSize()));
            if (!bytes.empty() && file->read(&bytes[0], u32(bytes.size())) != s32(bytes.size()))
                bytes.clear();
            file->drop();
        }
        return bytes;
    };
    int written = 0;
    // Each OBJ file, its "mtllib" name turned into the harness's, and that material file.
    auto writeSeed = [&](const io::path& name) {
        std::string obj = readAll(name);
        std::string material;
        const size_t line = obj.find("mtllib ");
        if (line != std::string::npos)
        {
            const size_t end = obj.find('\n', line);
            const std::string mtl = obj.substr(line + 7, end - line - 7);
            material = readAll(files->getFileDir(name) + "/" + mtl.c_str());
            obj.replace(line + 7, end - line - 7, "fuzzmesh.mtl");
        }
        std::ofstream(folder + "/" + files->getFileBasename(name, false).c_str(), std::ios::binary)
            << obj << std::string(1, '\0') << material;
        ++written;
    };
    writeSeed("data/qmx_face.obj");
    for (u32 a = 0; a < files->getFileArchiveCount(); ++a)
    {
        const io::IFileList* list = files->getFileArchive(a)->getFileList();
        for (u32 i = 0; i < list->getFileCount(); ++i)
            if (core::hasFileExtension(list->getFullFileName(i), "obj"))
                writeSeed(list->getFullFileName(i));
    }
    if (written < 2)
        fuzzsupport::fail("no mesh in the game's data");
    std::exit(0);
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* const seedFlag = "-write_mesh_seeds=";
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], seedFlag, std::strlen(seedFlag)) == 0)
            writeMeshSeeds((*argv)[i] + std::strlen(seedFlag));
    device = fuzzsupport::startWithNullDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t objSize = zero ? size_t(zero - data) : size;
    fuzzsupport::writeInput("data/fuzzmesh.obj", data, objSize);
    if (zero)
        fuzzsupport::writeInput("data/fuzzmesh.mtl", zero + 1, size - objSize - 1);
    else
        std::remove("data/fuzzmesh.mtl");

    scene::ISceneManager* manager = device->getSceneManager();
    scene::IAnimatedMesh* loaded = loadCheckedMesh(manager, "data/fuzzmesh.obj");
    if (loaded)
    {
        scene::IMesh* mesh = loaded->getMesh(0);
        if (!mesh || !indicesInRange(mesh))
            fuzzsupport::fail("a mesh that passed the check has an index past its vertices");
        scene::IMeshManipulator* manipulator = manager->getMeshManipulator();
        manipulator->setVertexColors(mesh, video::SColor(255, 255, 255, 255));
        scene::IMesh* mirrored = createMirroredMesh(manipulator, loaded);
        scene::IMeshSceneNode* node = manager->addMeshSceneNode(mirrored ? mirrored : mesh);
        device->getVideoDriver()->beginScene(true, true, video::SColor(255, 0, 0, 0));
        manager->drawAll();
        device->getVideoDriver()->endScene();
        if (node)
            node->remove();
        if (mirrored)
            mirrored->drop();
        manager->getMeshCache()->removeMesh(loaded);
        device->getVideoDriver()->removeAllTextures();
    }
    return 0;
}
