// OptionsStore.cpp: the FNV-1 keys, the byte layout of the options file and its
// crash-safe save.
#include "app/OptionsStore.h"

#include "app/FixedSeeds.h"
#include "app/SaveFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr uint32_t fnvPrime = 16777619u;
constexpr uint8_t fileMagic[4] = { 'Q', 'V', 'T', 'O' };
constexpr uint16_t fileVersion = 1;
constexpr size_t headerSize = 12;   // magic, version, two volumes, two counts
constexpr size_t pairSize = 8;
constexpr size_t maxFileSize = headerSize + pairSize * 2 * OptionsStore::maxEntriesPerTable;

// Program-wide slots for calls without a name; reset on every such call.
uint32_t noNameHighScore = 0xFFFFFFFFu;
int32_t noNameSetting = INT32_MIN;

// Little-endian reads over the file's bytes. Missing bytes read as 0, as the format
// always allowed; the pair loops look at remaining() so they never invent entries.
class ByteReader
{
public:
    ByteReader(const uint8_t* data, size_t size) : data(data), size(size) {}

    size_t remaining() const { return size - pos; }
    uint8_t readU8() { return pos < size ? data[pos++] : 0; }
    uint16_t readU16()
    {
        const uint16_t low = readU8();
        return uint16_t(low | (uint16_t(readU8()) << 8));
    }
    uint32_t readU32()
    {
        const uint32_t low = readU16();
        return low | (uint32_t(readU16()) << 16);
    }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

void writeU16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void writeU32(std::vector<uint8_t>& out, uint32_t value)
{
    writeU16(out, uint16_t(value));
    writeU16(out, uint16_t(value >> 16));
}

uint32_t volumeFromFile(uint8_t byte)
{
    // The byte was always read as signed; without the clamp 0x80..0xFF became
    // values near 2^32.
    const int widened = int8_t(byte);
    if (widened < 0)
        return 0;
    return widened > int(OptionsStore::maxVolume) ? OptionsStore::maxVolume : uint32_t(widened);
}

template <typename Value>
void readPairs(ByteReader& reader, std::map<uint32_t, Value>& table)
{
    table.clear();
    const int16_t count = int16_t(reader.readU16());   // above 32767 reads as none
    for (int i = 0; i < count && reader.remaining() >= pairSize; ++i)
    {
        const uint32_t key = reader.readU32();
        table[key] = Value(reader.readU32());   // a repeated key keeps the later value
    }
}

template <typename Value>
void writePairs(std::vector<uint8_t>& out, const std::map<uint32_t, Value>& table)
{
    // More entries than the count can say would make the whole table unreadable;
    // keep the lowest keys. No caller comes near it: one entry per scenario.
    const size_t count = table.size() < size_t(OptionsStore::maxEntriesPerTable)
                             ? table.size() : size_t(OptionsStore::maxEntriesPerTable);
    writeU16(out, uint16_t(count));
    size_t written = 0;
    for (const auto& entry : table)
    {
        if (written++ == count)
            break;
        writeU32(out, entry.first);
        writeU32(out, uint32_t(entry.second));
    }
}

bool writeAll(int fd, const uint8_t* bytes, size_t length)
{
    while (length > 0)
    {
        const ssize_t done = ::write(fd, bytes, length);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
        {
            if (done == 0)
                errno = EIO;
            return false;
        }
        bytes += done;
        length -= size_t(done);
    }
    return true;
}

// Makes the rename itself durable. Best effort: the data is already on disk.
void syncFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// One line naming the step, the file and the cause; the old file was not touched.
bool reportSaveFailure(const char* step, const std::string& temp, const std::string& path, int cause)
{
    std::fprintf(stderr, "OptionsStore::save: cannot %s '%s': %s; '%s' is unchanged\n",
                 step, temp.c_str(), std::strerror(cause), path.c_str());
    return false;
}

// Replaces the file at `path` with `bytes`, or leaves it as it was. The bytes go to
// a temporary file beside it first and reach the disk before the rename, so a crash
// or a full disk mid-write can never cost the stored high scores.
bool replaceFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return reportSaveFailure("create", temp, path, errno);

    const char* failedStep = nullptr;
    if (!writeAll(fd, bytes.data(), bytes.size()))
        failedStep = "write";
    else if (::fsync(fd) != 0)
        failedStep = "flush";
    int cause = errno;
    if (::close(fd) != 0 && !failedStep)
    {
        failedStep = "close";
        cause = errno;
    }
    if (!failedStep && std::rename(temp.c_str(), path.c_str()) != 0)
    {
        failedStep = "rename";
        cause = errno;
    }
    if (failedStep)
    {
        ::unlink(temp.c_str());
        return reportSaveFailure(failedStep, temp, path, cause);
    }
    syncFolderOf(path);
    return true;
}
}

void fnv1Step(uint32_t& hash, uint8_t byte)
{
    hash = (hash * fnvPrime) ^ byte;
}

void hashBytes(uint32_t& hash, const void* bytes, size_t length)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < length; ++i)
        fnv1Step(hash, p[i]);
}

uint32_t hashBytesFrom(uint32_t start, const void* bytes, size_t length)
{
    uint32_t hash = start;
    hashBytes(hash, bytes, length);
    return hash;
}

OptionsStore::OptionsStore() = default;

uint32_t& OptionsStore::highScore(const char* name)
{
    if (!name || !*name)
    {
        noNameHighScore = 0xFFFFFFFFu;
        return noNameHighScore;
    }
    const uint32_t key = hashBytesFrom(programSeed, name, std::strlen(name));
    return highScores.emplace(key, 0u).first->second;
}

int32_t& OptionsStore::setting(const char* name, int32_t defaultValue)
{
    if (!name || !*name)
    {
        noNameSetting = INT32_MIN;
        return noNameSetting;
    }
    const uint32_t key = hashBytesFrom(settingsKeySeed, name, std::strlen(name));
    return settings.emplace(key, defaultValue).first->second;
}

bool OptionsStore::load()
{
    char path[savePathSize];
    if (!optionsFilePath(path, sizeof(path)))
        return false;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    // Nothing past the largest valid file can matter; a huge file is not read whole.
    std::vector<uint8_t> bytes(maxFileSize);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError)
        return false;

    ByteReader reader(bytes.data(), got);
    for (uint8_t expected : fileMagic)
    {
        if (reader.readU8() != expected)
            return false;
    }
    if (reader.readU16() != fileVersion)
        return false;
    effectsVolume = volumeFromFile(reader.readU8());
    musicVolume = volumeFromFile(reader.readU8());
    readPairs(reader, highScores);
    readPairs(reader, settings);
    return true;
}

bool OptionsStore::save() const
{
    char path[savePathSize];
    if (!optionsFilePath(path, sizeof(path)))
    {
        std::fprintf(stderr, "OptionsStore::save: the save folder's path does not fit\n");
        return false;
    }
    std::vector<uint8_t> bytes(fileMagic, fileMagic + sizeof(fileMagic));
    writeU16(bytes, fileVersion);
    bytes.push_back(uint8_t(effectsVolume));
    bytes.push_back(uint8_t(musicVolume));
    writePairs(bytes, highScores);
    writePairs(bytes, settings);
    return replaceFile(path, bytes);
}
