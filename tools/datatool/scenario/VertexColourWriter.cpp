// VertexColourWriter.cpp: writes ".vao" files byte by byte, independent of the host's endianness.
#include "scenario/VertexColourWriter.h"

namespace
{
void putU32(std::string& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += char((value >> shift) & 0xFF);
}

constexpr uint8_t formatRgb = 1;
}

std::string vertexColourFileBytes(const std::vector<ColourRecord>& records)
{
    std::string out = "KSVC";
    putU32(out, 1);
    putU32(out, uint32_t(records.size()));
    for (const ColourRecord& record : records)
    {
        putU32(out, uint32_t(record.nodeId));
        putU32(out, 0);   // flag
        putU32(out, 1);   // one mesh buffer
        out += char(formatRgb);
        putU32(out, uint32_t(record.rgb.size() / 3));
        out.append(reinterpret_cast<const char*>(record.rgb.data()), record.rgb.size());
    }
    return out;
}
