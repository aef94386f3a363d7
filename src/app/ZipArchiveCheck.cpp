// ZipArchiveCheck.cpp: walks a zip archive the way the engine's zip reader does, checks
// every entry against the central directory and unpacks it with zlib before the engine
// may mount it.
#include "app/ZipArchiveCheck.h"

#include "app/WholeFile.h"

#include <irrlicht.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace irr;

namespace
{
constexpr uint32_t localHeaderSignature = 0x04034b50;
constexpr uint32_t centralHeaderSignature = 0x02014b50;
constexpr uint32_t endRecordSignature = 0x06054b50;
constexpr size_t localHeaderBytes = 30;
constexpr size_t centralHeaderBytes = 46;
constexpr size_t endRecordBytes = 22;
constexpr uint16_t flagEncrypted = 0x0001;
constexpr uint16_t flagDataDescriptor = 0x0008;
constexpr uint16_t methodStored = 0;
constexpr uint16_t methodDeflated = 8;

uint16_t read16(const unsigned char* at)
{
    return uint16_t(at[0] | (at[1] << 8));
}

uint32_t read32(const unsigned char* at)
{
    return uint32_t(at[0]) | (uint32_t(at[1]) << 8) | (uint32_t(at[2]) << 16) | (uint32_t(at[3]) << 24);
}

// The fields that the local header and the central directory both give.
struct EntryFields
{
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t packedSize = 0;
    uint32_t size = 0;
    uint16_t nameLength = 0;
    uint16_t extraLength = 0;
};

struct CentralEntry
{
    EntryFields fields;
    uint32_t localOffset = 0;
    const unsigned char* name = nullptr;
};

// Fields at `at`, laid out from the flags on as a local header has them; the central
// header has the same run of fields two bytes further on.
EntryFields readFields(const unsigned char* at)
{
    EntryFields f;
    f.flags = read16(at);
    f.method = read16(at + 2);
    f.crc = read32(at + 8);
    f.packedSize = read32(at + 12);
    f.size = read32(at + 16);
    f.nameLength = read16(at + 20);
    f.extraLength = read16(at + 22);
    return f;
}

std::string quoted(const unsigned char* name, size_t length)
{
    std::string text(reinterpret_cast<const char*>(name), length);
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7F)
            c = '?';
    return "'" + text + "'";
}

// The end record: the last one whose comment runs exactly to the end of the file.
bool findEndRecord(const unsigned char* bytes, size_t size, size_t& at)
{
    if (size < endRecordBytes)
        return false;
    const size_t lowest = size - endRecordBytes > 0xFFFF ? size - endRecordBytes - 0xFFFF : 0;
    for (size_t pos = size - endRecordBytes + 1; pos-- > lowest;)
    {
        if (read32(bytes + pos) == endRecordSignature && pos + endRecordBytes + read16(bytes + pos + 20) == size)
        {
            at = pos;
            return true;
        }
    }
    return false;
}

// Unpacks one entry's data into `out` (its stated size) and checks its CRC-32.
std::string entryDataFault(const EntryFields& f, const unsigned char* data, std::vector<unsigned char>& out)
{
    out.resize(size_t(f.size) + 1);   // one byte more shows a stream that runs long
    if (f.method == methodStored)
    {
        if (f.packedSize != f.size)
            return "is stored with two different sizes";
        std::memcpy(out.data(), data, f.size);
    }
    else
    {
        z_stream stream{};
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = f.packedSize;
        stream.next_out = out.data();
        stream.avail_out = uInt(out.size());
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return "cannot be unpacked (no memory for zlib)";
        const int result = inflate(&stream, Z_FINISH);
        const uLong produced = stream.total_out;
        const uInt left = stream.avail_in;
        inflateEnd(&stream);
        if (result != Z_STREAM_END)
            return produced >= f.size ? "unpacks to more than its size" : "is cut short or damaged";
        if (produced != f.size)
            return "unpacks to " + std::to_string(produced) + " bytes, not " + std::to_string(f.size);
        if (left != 0)
            return "has bytes after its packed data";
    }
    if (uint32_t(crc32(0L, out.data(), uInt(f.size))) != f.crc)
        return "fails its CRC-32";
    return std::string();
}
}

std::string zipArchiveFault(const unsigned char* bytes, size_t size)
{
    if (size > maxZipArchiveBytes)
        return "is larger than " + std::to_string(maxZipArchiveBytes >> 20) + " MiB";
    // The engine walks local headers from the first byte on; a file that starts otherwise
    // it takes for another kind of archive (a gzip file) or none.
    if (size < localHeaderBytes || read32(bytes) != localHeaderSignature)
        return "does not start with a zip entry";
    size_t end = 0;
    if (!findEndRecord(bytes, size, end))
        return "has no end of central directory (cut short?)";

    const unsigned char* record = bytes + end;
    const uint16_t disk = read16(record + 4), directoryDisk = read16(record + 6);
    const uint16_t entriesHere = read16(record + 8), entryCount = read16(record + 10);
    const uint32_t directorySize = read32(record + 12), directoryOffset = read32(record + 16);
    if (entryCount == 0xFFFF || directorySize == 0xFFFFFFFFu || directoryOffset == 0xFFFFFFFFu)
        return "is a zip64 archive";
    if (disk != 0 || directoryDisk != 0 || entriesHere != entryCount)
        return "spans several disks";
    if (entryCount == 0)
        return "holds no entries";
    if (uint64_t(directoryOffset) + directorySize != end)
        return "has a central directory that does not end where its end record starts";

    std::vector<CentralEntry> entries(entryCount);
    size_t pos = directoryOffset;
    for (CentralEntry& entry : entries)
    {
        if (end - pos < centralHeaderBytes || read32(bytes + pos) != centralHeaderSignature)
            return "has a damaged central directory";
        entry.fields = readFields(bytes + pos + 8);
        entry.localOffset = read32(bytes + pos + 42);
        const size_t variable = size_t(entry.fields.nameLength) + entry.fields.extraLength + read16(bytes + pos + 32);
        if (end - pos - centralHeaderBytes < variable)
            return "has a damaged central directory";
        entry.name = bytes + pos + centralHeaderBytes;
        pos += centralHeaderBytes + variable;
    }
    if (pos != end)
        return "has bytes in its central directory beyond its entries";

    // The local headers, walked as the engine walks them: each entry's data is followed
    // at once by the next header, and the first thing that is no local header ends the
    // walk. So the entries must lie back to back from byte 0 and end where the central
    // directory starts; anything between them would be read as an entry nobody checked.
    size_t unpacked = 0;
    std::vector<unsigned char> scratch;
    pos = 0;
    for (const CentralEntry& entry : entries)
    {
        const EntryFields& c = entry.fields;
        const std::string name = quoted(entry.name, c.nameLength);
        if (entry.localOffset != pos)
            return "has entry " + name + " away from where the one before it ends";
        if (directoryOffset - pos < localHeaderBytes || read32(bytes + pos) != localHeaderSignature)
            return "has no local header for entry " + name;
        const EntryFields local = readFields(bytes + pos + 6);
        if ((local.flags | c.flags) & flagEncrypted)
            return "has the encrypted entry " + name;
        if ((local.flags | c.flags) & flagDataDescriptor)
            return "has entry " + name + " with its sizes after its data";
        if (c.method != methodStored && c.method != methodDeflated)
            return "has entry " + name + " packed with method " + std::to_string(c.method);
        if (c.nameLength == 0 || std::memchr(entry.name, 0, c.nameLength))
            return "has an entry without a proper name";
        if (local.method != c.method || local.crc != c.crc || local.packedSize != c.packedSize ||
            local.size != c.size || local.nameLength != c.nameLength ||
            directoryOffset - pos - localHeaderBytes < local.nameLength ||
            std::memcmp(bytes + pos + localHeaderBytes, entry.name, c.nameLength) != 0)
            return "has entry " + name + " whose local header and central directory differ";
        const size_t dataStart = pos + localHeaderBytes + local.nameLength + local.extraLength;
        if (dataStart > directoryOffset || directoryOffset - dataStart < c.packedSize)
            return "has entry " + name + " cut short";
        if (c.size > maxZipEntryBytes)
            return "has entry " + name + " of " + std::to_string(c.size) + " bytes unpacked";
        unpacked += c.size;
        if (unpacked > maxZipUnpackedBytes)
            return "unpacks to more than " + std::to_string(maxZipUnpackedBytes >> 20) + " MiB";
        const std::string dataFault = entryDataFault(c, bytes + dataStart, scratch);
        if (!dataFault.empty())
            return "has entry " + name + " that " + dataFault;
        pos = dataStart + c.packedSize;
    }
    if (pos != directoryOffset)
        return "has bytes between its last entry and its central directory";
    return std::string();
}

bool addCheckedZipArchive(io::IFileSystem* files, const char* path)
{
    c8* bytes = nullptr;
    long size = 0;
    std::string fault;
    if (!readWholeFile(files, path, maxZipArchiveBytes, bytes, size, fault))
        return false;
    if (fault.empty())
        fault = zipArchiveFault(reinterpret_cast<const unsigned char*>(bytes), size_t(size));
    if (!fault.empty())
    {
        std::fprintf(stderr, "addCheckedZipArchive: '%s' is refused: it %s\n", path, fault.c_str());
        delete[] bytes;
        return false;
    }
    // The engine reads its entries from these very bytes: nothing changes between the
    // check and the reading. The memory file deletes them when the archive lets it go.
    io::IReadFile* checked = files->createMemoryReadFile(bytes, s32(size), path, true);
    if (!checked)
    {
        delete[] bytes;
        return false;
    }
    const bool added = files->addFileArchive(checked, false, false, io::EFAT_ZIP);
    checked->drop();
    return added;
}
