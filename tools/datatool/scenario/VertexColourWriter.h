// VertexColourWriter.h: the ".vao" baked vertex-colour file the scenario loader reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One node's colours: a single mesh buffer, three bytes (r, g, b) per vertex in vertex order.
struct ColourRecord
{
    int nodeId = -1;
    std::vector<uint8_t> rgb;
};

// Little-endian: tag "KSVC" (the reader checks only 'S', 'V', 'C'), version 1, the record
// count, then per record its node id, flag 0, one buffer in the RGB format.
std::string vertexColourFileBytes(const std::vector<ColourRecord>& records);
