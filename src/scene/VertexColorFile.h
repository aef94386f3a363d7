// VertexColorFile.h: the ".vao" files beside scenario scenes: lighting baked offline into one
// colour per vertex, matched to the scene's mesh buffers by vertex order alone.
#pragma once
#include <ESceneNodeTypes.h>
#include <irrTypes.h>

#include <cstdint>
#include <vector>

namespace irr
{
namespace io { class IReadFile; }
namespace scene { class IMesh; class IMeshBuffer; class ISceneManager; }
}

// File layout, little-endian, no padding:
//   header  "?SVC" tag (byte 0 not examined), u32 version 1, u32 record count
//   record  u32 node id, u32 flag (0 or 1), u32 buffer count, the buffers
//   buffer  u8 format (0 grey: 1 byte a vertex; 1 RGB: 3 bytes a vertex), u32 vertex count, the bytes
// The file is outside input: every count is checked against the bytes left before anything
// is allocated for it.

struct VertexRGB
{
    irr::u8 r, g, b;
};

class VertexColorBuffer
{
public:
    // One buffer record from the file's current position.
    bool read(irr::io::IReadFile* file);
    // Writes the colours into `buffer` when it holds standard vertices, exactly as many as the
    // record. Replaces red, green and blue, or with `modulate` multiplies them into the
    // vertex colour (255 x 255 stays 255); alpha is kept.
    void applyTo(irr::scene::IMeshBuffer* buffer, bool modulate) const;

    const std::vector<VertexRGB>& colours() const { return rgb; }

private:
    std::vector<VertexRGB> rgb;
};

class VertexColorMesh
{
public:
    bool read(irr::io::IReadFile* file);
    // Applies buffer record j to mesh buffer j, for every j both have.
    void applyTo(irr::scene::IMesh* mesh, bool modulate) const;

    irr::u32 nodeId = 0xFFFFFFFFu;   // compared with the node's signed id
    irr::u32 flag = 0;
    std::vector<VertexColorBuffer> buffers;
};

class VertexColorFile
{
public:
    // Reads the whole file. On failure returns false at once, printing one line; the records
    // read before the failure stay.
    bool read(irr::io::IReadFile* file);

    // Pairs the nodes of `type` (the engine's depth-first order) with the records from
    // `firstRecord` on; a pair whose ids match gets the record's colours. Returns the number of
    // nodes of that type.
    irr::u32 applyToNodesOfType(irr::scene::ISceneManager* sceneManager, irr::u32 firstRecord,
                                irr::scene::ESCENE_NODE_TYPE type, bool modulate) const;

    irr::u32 getMeshCount() const { return irr::u32(meshes.size()); }
    const VertexColorMesh& getMesh(irr::u32 index) const { return meshes[index]; }

private:
    std::vector<VertexColorMesh> meshes;
};
