// ZipArchiveCheckTest.cpp: zip archives made by the data tool's own writer, damaged the
// ways a cut download or a hand edit damages them, and what the check says of each; and
// what the engine's file system then holds.
#include "app/ZipArchiveCheck.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include "ZipWriter.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace irr;

namespace
{
uint32_t read32(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 |
           uint32_t(uint8_t(bytes[at + 2])) << 16 | uint32_t(uint8_t(bytes[at + 3])) << 24;
}

uint16_t read16(const std::string& bytes, size_t at)
{
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

void write32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

void write16(std::string& bytes, size_t at, uint16_t value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

// Where the parts of an archive without a comment lie.
struct Layout
{
    size_t endRecord;     // the end of central directory record
    size_t directory;     // the first central directory header
    size_t secondLocal;   // the second entry's local header
};

Layout layoutOf(const std::string& zip)
{
    Layout at;
    at.endRecord = zip.size() - 22;
    at.directory = read32(zip, at.endRecord + 16);
    at.secondLocal = 30 + read16(zip, 26) + read16(zip, 28) + read32(zip, 18);
    return at;
}

// Two entries, one that packs well and one that does not, written as the game's archives
// are written: first "data/a/first.txt", then "data/a/second.bin".
const std::string firstBytes = std::string(600, 'a') + "the first entry\n";
const std::string secondBytes = [] {
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += char((i * 7919) % 251);
    return bytes;
}();

std::string dataToolZip()
{
    testsupport::ScratchDir scratch;
    if (!writeZip("made.zip", {{"data/a/second.bin", secondBytes}, {"data/a/first.txt", firstBytes}}))
        return std::string();
    return testsupport::readFile("made.zip");
}

// The first entry's field at `localOffset` of its local header, changed in the local header
// and (when `both`) at the same field of its central directory header.
std::string withFirstEntryField(size_t localOffset, uint32_t value, bool wide, bool both = true)
{
    std::string zip = dataToolZip();
    const size_t centralOffset = layoutOf(zip).directory + localOffset + 2;   // the same field there
    for (size_t at : {localOffset, centralOffset})
    {
        if (wide)
            write32(zip, at, value);
        else
            write16(zip, at, uint16_t(value));
        if (!both)
            break;
    }
    return zip;
}

constexpr size_t localFlags = 6, localMethod = 8, localCrc = 14, localPackedSize = 18, localSize = 22;

// Four bytes put in at `at`, with every offset behind them moved to match.
std::string withGapAt(size_t at)
{
    std::string zip = dataToolZip();
    const Layout layout = layoutOf(zip);
    zip.insert(at, "JUNK");
    const size_t directory = layout.directory + 4;
    write32(zip, zip.size() - 22 + 16, uint32_t(directory));
    // The second central header's local offset, when the gap lies before that entry.
    const size_t second = directory + 46 + read16(zip, directory + 28) + read16(zip, directory + 30) +
                          read16(zip, directory + 32);
    if (at <= layout.secondLocal)
        write32(zip, second + 42, read32(zip, second + 42) + 4);
    return zip;
}

struct ArchiveCase
{
    const char* name;
    std::function<std::string()> bytes;
    const char* fault;   // a part of what the check must say; "" when the archive passes
};

const ArchiveCase archiveCases[] = {
    {"the data tool's archive", dataToolZip, ""},
    {"a comment after the end record",
     [] {
         std::string zip = dataToolZip();
         write16(zip, zip.size() - 2, 7);
         return zip + "comment";
     },
     ""},
    {"the game's misc.zip cut to its first half",
     [] {
         const std::string zip = testsupport::readFile(std::string(testsupport::gameDataDir()) + "/misc.zip");
         return zip.substr(0, zip.size() / 2);
     },
     "no end of central directory"},
    {"cut by its last byte", [] { std::string zip = dataToolZip(); zip.pop_back(); return zip; },
     "no end of central directory"},
    {"junk after the end record", [] { return dataToolZip() + "junk"; }, "no end of central directory"},
    {"not a zip at all", [] { return std::string("hello, this is text\n"); }, "does not start with a zip entry"},
    {"empty", [] { return std::string(); }, "does not start with a zip entry"},
    {"a gzip file", [] { return std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + std::string(40, 'x'); },
     "does not start with a zip entry"},
    {"a wrong CRC", [] { return withFirstEntryField(localCrc, 0x12345678, true); },
     "entry 'data/a/first.txt' that fails its CRC-32"},
    {"a packed byte flipped",
     [] {
         std::string zip = dataToolZip();
         zip[30 + read16(zip, 26) + read16(zip, 28) + 2] ^= 0x55;
         return zip;
     },
     "has entry 'data/a/first.txt' that"},
    {"an unpacked size of 4 GB", [] { return withFirstEntryField(localSize, 0xFFFFFFF0u, true); },
     "of 4294967280 bytes unpacked"},
    {"a size one byte short", [] { return withFirstEntryField(localSize, uint32_t(firstBytes.size() - 1), true); },
     "unpacks to 616 bytes, not 615"},
    {"a packed size past the central directory", [] { return withFirstEntryField(localPackedSize, 100000, true); },
     "cut short"},
    {"local header and central directory differ",
     [] { return withFirstEntryField(localCrc, 0x12345678, true, false); },
     "whose local header and central directory differ"},
    {"packed with bzip2", [] { return withFirstEntryField(localMethod, 12, false); }, "packed with method 12"},
    {"stored under two sizes", [] { return withFirstEntryField(localMethod, 0, false); },
     "stored with two different sizes"},
    {"encrypted", [] { return withFirstEntryField(localFlags, 1, false); }, "encrypted entry"},
    {"sizes after the data", [] { return withFirstEntryField(localFlags, 8, false); }, "sizes after its data"},
    {"bytes between two entries, where the engine would look for a header",
     [] { return withGapAt(layoutOf(dataToolZip()).secondLocal); }, "away from where the one before it ends"},
    {"bytes before the central directory", [] { return withGapAt(layoutOf(dataToolZip()).directory); },
     "between its last entry and its central directory"},
    {"a zip64 end record",
     [] {
         std::string zip = dataToolZip();
         write16(zip, zip.size() - 22 + 8, 0xFFFF);
         write16(zip, zip.size() - 22 + 10, 0xFFFF);
         return zip;
     },
     "zip64"},
    {"one entry fewer in the end record than in the directory",
     [] {
         std::string zip = dataToolZip();
         write16(zip, zip.size() - 22 + 8, 1);
         write16(zip, zip.size() - 22 + 10, 1);
         return zip;
     },
     "beyond its entries"},
    {"no entries",
     [] {
         std::string zip = dataToolZip();
         write16(zip, zip.size() - 22 + 8, 0);
         write16(zip, zip.size() - 22 + 10, 0);
         return zip;
     },
     "holds no entries"},
};
}

TEST(ZipArchiveCheck, SaysWhatIsWrongWithEachArchive)
{
    ASSERT_FALSE(dataToolZip().empty());
    for (const ArchiveCase& c : archiveCases)
    {
        SCOPED_TRACE(c.name);
        const std::string zip = c.bytes();
        const std::string fault = zipArchiveFault(reinterpret_cast<const unsigned char*>(zip.data()), zip.size());
        if (*c.fault)
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        else
            EXPECT_EQ(fault, "");
    }
}

TEST(ZipArchiveCheck, TheGamesOwnArchivesPass)
{
    for (const char* name : {"images.zip", "ragdoll.zip", "misc.zip"})
    {
        SCOPED_TRACE(name);
        const std::string zip = testsupport::readFile(std::string(testsupport::gameDataDir()) + "/" + name);
        ASSERT_FALSE(zip.empty());
        EXPECT_EQ(zipArchiveFault(reinterpret_cast<const unsigned char*>(zip.data()), zip.size()), "");
    }
}

// A checked archive is mounted with its inner paths, and what the engine reads from it is
// each entry whole.
TEST(ZipArchiveCheck, AnArchiveThatPassesIsMountedWithItsPaths)
{
    testsupport::ScratchDir scratch;
    scratch.writeFile("data/good.zip", dataToolZip());
    testsupport::EngineDevice device(testsupport::createNullDevice());
    io::IFileSystem* files = device.get()->getFileSystem();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(addCheckedZipArchive(files, "data/good.zip"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    for (const auto& entry : {std::make_pair("data/a/first.txt", firstBytes), std::make_pair("data/a/second.bin", secondBytes)})
    {
        SCOPED_TRACE(entry.first);
        io::IReadFile* file = files->createAndOpenFile(entry.first);
        ASSERT_NE(file, nullptr);
        std::string read(size_t(file->getSize()), '\0');
        EXPECT_EQ(file->read(&read[0], u32(read.size())), s32(entry.second.size()));
        file->drop();
        EXPECT_EQ(read, entry.second);
    }
    EXPECT_FALSE(files->existFile("first.txt"));   // paths are kept
}

// A refused archive is not mounted and one line names it; a missing one says nothing.
TEST(ZipArchiveCheck, ARefusedArchiveIsNotMountedAndNamed)
{
    testsupport::ScratchDir scratch;
    const std::string zip = dataToolZip();
    scratch.writeFile("data/cut.zip", zip.substr(0, zip.size() / 2));
    testsupport::EngineDevice device(testsupport::createNullDevice());
    io::IFileSystem* files = device.get()->getFileSystem();
    const u32 archives = files->getFileArchiveCount();

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(addCheckedZipArchive(files, "data/cut.zip"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "addCheckedZipArchive: 'data/cut.zip' is refused: it has no end of central directory (cut short?)\n");
    EXPECT_EQ(files->getFileArchiveCount(), archives);
    EXPECT_FALSE(files->existFile("data/a/first.txt"));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(addCheckedZipArchive(files, "data/absent.zip"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(files->getFileArchiveCount(), archives);
}
