// MeshFileCheck.h: the check that stands between a mesh file and the engine's OBJ loader,
// which takes what it reads unchecked: a face index past the vertices read so far, a face
// without corners or an index of 16 digits crash it, and a file that ends without a line
// break makes it read past its buffer. Every mesh the game asks the engine for comes
// through loadCheckedMesh.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace irr { namespace scene { class IAnimatedMesh; class ISceneManager; } }

// The mesh at `path` from the manager's mesh cache, loaded when it is not there yet. The
// file is read whole through the manager's file system (archives included) and the engine
// loads exactly the bytes checked, under the same name. Null when the file cannot be
// opened (silently: the game treats that as a missing mesh) or when it, or a material file
// it names, is refused, after one line on standard error naming the mesh and the fault.
// Only OBJ files are loaded: they are the only kind the check knows.
irr::scene::IAnimatedMesh* loadCheckedMesh(irr::scene::ISceneManager* manager, const char* path);

// What the OBJ check found: the fault (empty when the text passes) and the material files
// its "mtllib" lines name, in their order, as written.
struct ObjTextCheck
{
    std::string fault;
    std::vector<std::string> materialFiles;
};

// The checks on the text of an OBJ file and of a material file. They pass a strict subset
// of the formats, line by line as the engine reads them: words of at most 255 bytes
// separated by blanks, without control bytes, on lines that end in a line break (the last
// one too: a file cut short fails); only the statements the engine knows, each with the
// number of values it reads; numbers of plain decimal form, at most 15 characters and 1e6
// in size; face corners "v", "v/t", "v//n" or "v/t/n" whose indices (from 1, or negative
// from the end) point at what was read before them; and counts that fit the engine's
// 16-bit mesh buffers. Material files may name only PNG pictures, as one word.
ObjTextCheck checkObjText(const char* bytes, size_t size);
std::string mtlTextFault(const char* bytes, size_t size);

// Limits of a checked mesh: far above the game's own meshes (under 50 KB and 500 vertices).
constexpr size_t maxMeshFileBytes = size_t(4) << 20;
constexpr unsigned maxMeshElements = 65535;    // vertices, texture coordinates, normals, face corners
constexpr unsigned maxFaceCorners = 256;
