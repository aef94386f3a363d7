// SceneFileMeshes.h: the meshes a scene file names, checked before the engine's scene
// loader asks its mesh loaders for them. A scene's mesh node names its file in an
// attribute "Mesh", and the engine would load that file unchecked; once the checked mesh,
// or an empty one in place of a refused file, sits in the mesh cache under that name, the
// loader takes it from there.
#pragma once

namespace irr { namespace io { class IReadFile; } namespace scene { class ISceneManager; } }

// Reads the scene file (already checked to be well-formed) with the engine's own XML
// reader, so that every name is decoded exactly as the scene loader will decode it, and
// puts each named mesh into the manager's mesh cache through loadCheckedMesh, or an empty
// mesh when that refuses it or the file is missing. The file is left at its start.
void checkSceneFileMeshes(irr::scene::ISceneManager* manager, irr::io::IReadFile* sceneFile);
