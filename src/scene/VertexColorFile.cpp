// VertexColorFile.cpp: reading ".vao" files and laying their colours on mesh buffers.
#include "scene/VertexColorFile.h"

#include <irrlicht.h>

#include <algorithm>
#include <cstdio>

using namespace irr;

namespace
{
// Loading and applying are two separate passes over the same three levels. Loading goes from file
// to record to buffer, all sharing one file position, so each level must consume exactly its own
// bytes before the next starts. Applying goes from scene node to mesh to buffer and changes the
// engine's vertices in place. Nodes and records are paired by position and then checked by id,
// while colours and vertices are paired by position alone.
const uint64_t meshRecordBytes = 12;   // before its buffers
const uint64_t bufferRecordBytes = 5;  // before its colours

// Gives 0 when the position is at or past the end, or negative, so the unsigned subtraction cannot
// wrap into a huge allowance.
uint64_t bytesLeft(io::IReadFile* file)
{
    const long size = file->getSize();
    const long pos = file->getPos();
    return (size > pos && pos >= 0) ? uint64_t(size - pos) : 0;
}

bool readBytes(io::IReadFile* file, void* out, uint64_t count)
{
    // The engine reads at most a signed 32-bit count at once.
    if (count > 0x7FFFFFFFu)
        return false;
    // A short read is a failure even though the file position has moved; callers give up and do
    // not retry.
    return uint64_t(file->read(out, u32(count))) == count;
}

bool readU32(io::IReadFile* file, u32& value)
{
    u8 bytes[4];
    if (!readBytes(file, bytes, 4))
        return false;
    // Built byte by byte, so the result does not depend on the host's byte order: 01 02 00 00
    // gives 513.
    value = u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
    return true;
}

// The rounded product over 255: 255 x 255 stays 255, 0 x anything is 0.
u8 modulated(u32 a, u32 b)
{
    // Divides by 255 without a division. For 200 x 100, p is 20128, p >> 8 is 78, and (78 + 20128)
    // >> 8 is 78, the rounding of 78.43.
    const u32 p = a * b + 128;
    return u8(((p >> 8) + p) >> 8);
}
}

bool VertexColorBuffer::read(io::IReadFile* file)
{
    u8 format = 0;
    u32 count = 0;
    if (!readBytes(file, &format, 1) || !readU32(file, count))
        return false;
    if (format > 1)
    {
        std::printf("VertexColorFile: unknown colour format %u in '%s'\n", format, file->getFileName().c_str());
        return false;
    }
    // Widened before multiplying: a count near the 32-bit limit times 3 would wrap and slip under
    // the size check.
    const uint64_t bytes = uint64_t(count) * (format == 0 ? 1 : 3);
    if (bytes > bytesLeft(file))
    {
        std::printf("VertexColorFile: %u colours run past the end of '%s'\n", count, file->getFileName().c_str());
        return false;
    }
    std::vector<u8> raw(bytes);
    if (bytes > 0 && !readBytes(file, raw.data(), bytes))
        return false;
    // The old colours are replaced only from here on, once all bytes are in, so an earlier failure
    // leaves them as they were.
    rgb.resize(count);
    for (u32 i = 0; i < count; ++i)
    {
        if (format == 0)
            rgb[i] = {raw[i], raw[i], raw[i]};
        else
            rgb[i] = {raw[i * 3], raw[i * 3 + 1], raw[i * 3 + 2]};
    }
    return true;
}

void VertexColorBuffer::applyTo(scene::IMeshBuffer* buffer, bool modulate) const
{
    // The type test protects the cast below, since other vertex types have a different stride. A
    // different vertex count means position no longer identifies a vertex, so the whole buffer is
    // left untouched.
    if (!buffer || buffer->getVertexType() != video::EVT_STANDARD || buffer->getVertexCount() != rgb.size())
        return;
    video::S3DVertex* vertices = static_cast<video::S3DVertex*>(buffer->getVertices());
    for (size_t i = 0; i < rgb.size(); ++i)
    {
        video::SColor& colour = vertices[i].Color;
        if (modulate)
        {
            // A baked 128 over a vertex value of 200 gives 100, so modulating can darken a channel
            // but never brighten it.
            colour.setRed(modulated(rgb[i].r, colour.getRed()));
            colour.setGreen(modulated(rgb[i].g, colour.getGreen()));
            colour.setBlue(modulated(rgb[i].b, colour.getBlue()));
        }
        else
        {
            colour.setRed(rgb[i].r);
            colour.setGreen(rgb[i].g);
            colour.setBlue(rgb[i].b);
        }
    }
    // Tells the engine the vertices changed; a copy held in a hardware buffer would otherwise keep
    // the old colours.
    buffer->setDirty(scene::EBT_VERTEX);
}

bool VertexColorMesh::read(io::IReadFile* file)
{
    u32 bufferCount = 0;
    if (!readU32(file, nodeId) || !readU32(file, flag) || !readU32(file, bufferCount))
        return false;
    if (flag > 1)
    {
        std::printf("VertexColorFile: record flag %u in '%s'\n", flag, file->getFileName().c_str());
        return false;
    }
    // An empty buffer still takes 5 bytes, one for the format and four for the count, so 10
    // buffers need at least 50. The colours themselves are checked by each buffer's own read.
    if (uint64_t(bufferCount) * bufferRecordBytes > bytesLeft(file))
    {
        std::printf("VertexColorFile: %u buffers run past the end of '%s'\n", bufferCount, file->getFileName().c_str());
        return false;
    }
    buffers.clear();
    buffers.reserve(bufferCount);
    for (u32 i = 0; i < bufferCount; ++i)
    {
        VertexColorBuffer buffer;
        if (!buffer.read(file))
            return false;
        buffers.push_back(std::move(buffer));
    }
    return true;
}

void VertexColorMesh::applyTo(scene::IMesh* mesh, bool modulate) const
{
    if (!mesh)
        return;
    const u32 count = std::min(mesh->getMeshBufferCount(), u32(buffers.size()));
    for (u32 j = 0; j < count; ++j)
        buffers[j].applyTo(mesh->getMeshBuffer(j), modulate);
}

bool VertexColorFile::read(io::IReadFile* file)
{
    if (!file)
        return false;
    u8 tag[4];
    u32 version = 0;
    u32 count = 0;
    if (!readBytes(file, tag, 4) || !readU32(file, version) || !readU32(file, count))
    {
        std::printf("VertexColorFile: '%s' is shorter than its header\n", file->getFileName().c_str());
        return false;
    }
    // Byte 0 of the tag is not examined: it differs between files that are otherwise alike.
    if (tag[1] != 'S' || tag[2] != 'V' || tag[3] != 'C' || version != 1)
    {
        std::printf("VertexColorFile: '%s' is no version 1 colour file\n", file->getFileName().c_str());
        return false;
    }
    if (uint64_t(count) * meshRecordBytes > bytesLeft(file))
    {
        std::printf("VertexColorFile: %u records run past the end of '%s'\n", count, file->getFileName().c_str());
        return false;
    }

    meshes.clear();
    meshes.reserve(count);
    for (u32 i = 0; i < count; ++i)
    {
        // The record is parsed in place inside the vector, so a failed one has to be popped again
        // or a half-filled record would remain.
        meshes.emplace_back();
        if (!meshes.back().read(file))
        {
            meshes.pop_back();
            return false;
        }
    }
    return true;
}

u32 VertexColorFile::applyToNodesOfType(scene::ISceneManager* sceneManager, u32 firstRecord,
                                        scene::ESCENE_NODE_TYPE type, bool modulate) const
{
    if (!sceneManager)
        return 0;
    core::array<scene::ISceneNode*> nodes;
    sceneManager->getSceneNodesFromType(type, nodes, sceneManager->getRootSceneNode());
    // Starting past the end gives 0 instead of wrapping: with 5 records, a start of 3 leaves 2 and
    // a start of 7 leaves none.
    const u32 records = firstRecord < meshes.size() ? u32(meshes.size()) - firstRecord : 0;
    const u32 pairs = std::min(nodes.size(), records);
    for (u32 i = 0; i < pairs; ++i)
    {
        scene::ISceneNode* node = nodes[i];
        const VertexColorMesh& record = meshes[firstRecord + i];
        // A mismatch skips both the node and its record; there is no search for a better partner.
        // The cast lets a stored 0xFFFFFFFF match a node id of -1.
        if (s32(record.nodeId) != node->getID())
            continue;
        scene::IMesh* mesh = nullptr;
        // The node's own type decides the cast, not the requested one. Other node types leave mesh
        // null, which applyTo() ignores.
        if (node->getType() == scene::ESNT_MESH)
            mesh = static_cast<scene::IMeshSceneNode*>(node)->getMesh();
        else if (node->getType() == scene::ESNT_ANIMATED_MESH)
        {
            scene::IAnimatedMesh* animated = static_cast<scene::IAnimatedMeshSceneNode*>(node)->getMesh();
            mesh = animated ? animated->getMesh(0, 255, -1, -1) : nullptr;
        }
        record.applyTo(mesh, modulate);
    }
    // Counts nodes whether or not they were coloured: 5 nodes against 3 records return 5.
    return nodes.size();
}
