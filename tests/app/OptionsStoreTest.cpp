// OptionsStoreTest.cpp: the options file byte for byte, what load ignores, and that a
// failed save never harms the file already there. Every test runs in a scratch
// working directory, where the save folder is created.
#include "app/FixedSeeds.h"
#include "app/OptionsStore.h"
#include "app/SaveFolder.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// Relative to the working directory, so a test needs a live ScratchDir before it touches this
// path.
const char* const optionsPath = "AppData/Kelvarro/qvoptions.dat";

// Low byte first, whatever the machine's own order: 1 becomes 01 00. The braced list makes a
// string of exactly two chars, so zero bytes survive.
std::string u16(uint16_t v)
{
    return std::string{ char(v & 0xFF), char(v >> 8) };
}

// Low half first, so 77 becomes 4D 00 00 00. A negative setting must be cast to uint32_t by the
// caller and is then written in two's complement.
std::string u32(uint32_t v)
{
    return u16(uint16_t(v)) + u16(uint16_t(v >> 16));
}

// Eight bytes: four of magic, two of version, then one for each volume. Two 16-bit counts follow
// in a complete file, which is where the 12 in the size checks comes from.
std::string header(uint8_t effects, uint8_t music, uint16_t version = 1)
{
    return std::string("QVTO") + u16(version) + char(effects) + char(music);
}

// Builds the key independently of the store, so the byte comparisons also prove which seed and
// which bytes the store hashes. The terminating zero is left out.
uint32_t scoreKey(const char* name)
{
    return hashBytesFrom(programSeed, name, std::strlen(name));
}

// Same hash from another starting value, so a setting and a score with the same name get different
// keys.
uint32_t settingKey(const char* name)
{
    return hashBytesFrom(settingsKeySeed, name, std::strlen(name));
}

// Saves with the process's file size capped, as a nearly full disk would cap it.
bool saveUnderFileSizeLimit(const OptionsStore& store, rlim_t bytes)
{
    // By default SIGXFSZ ends the process. Ignored, it turns a write past the limit into an
    // ordinary error that save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Lowering the hard limit too means an ordinary process cannot raise it again, and nothing
    // here restores it, so call this only in a child process that is about to exit.
    const rlimit limit{ bytes, bytes };
    setrlimit(RLIMIT_FSIZE, &limit);
    return store.save();
}

// The bytes that the current store saves, read back from the file.
std::string savedBytes(const OptionsStore& store)
{
    // ASSERT_TRUE cannot be used here because it returns void from the enclosing function. After a
    // failed save the read still happens and returns whatever is there.
    EXPECT_TRUE(store.save());
    return testsupport::readFile(optionsPath);
}
}

TEST(Fnv1, KnownVectors)
{
    EXPECT_EQ(hashBytesFrom(0u, "a", 1), 0x61u);          // 0 times the prime is still 0
    // 2166136261 is the standard 32-bit FNV offset basis, so published test vectors apply. The
    // variant is FNV-1, which multiplies before it xors.
    EXPECT_EQ(hashBytesFrom(2166136261u, "a", 1), 0x050c5d7eu);
    EXPECT_EQ(hashBytesFrom(2166136261u, "foobar", 6), 0x31f0b262u);
    EXPECT_EQ(hashBytesFrom(0x1234u, "", 0), 0x1234u);
    const uint8_t high[] = { 0xE9 };                      // bytes are taken unsigned
    EXPECT_EQ(hashBytesFrom(0u, high, 1), 0xE9u);

    // hashBytes carries its state in the first argument, so "foo" then "bar" must end where
    // "foobar" in one call does.
    uint32_t pieces = 2166136261u;
    hashBytes(pieces, "foo", 3);
    hashBytes(pieces, "bar", 3);
    EXPECT_EQ(pieces, 0x31f0b262u);
    // Equal seeds would give a score and a setting of the same name the same key.
    EXPECT_NE(programSeed, settingsKeySeed);
}

TEST(SaveFolder, PathsAndFolders)
{
    testsupport::ScratchDir scratch;
    // A null name and an empty one mean the same: the top folder alone, with no subfolder made.
    for (const char* none : { "", static_cast<const char*>(nullptr) })
    {
        // The call creates the folder as well as naming it. The string belongs to the caller and
        // is released with std::free, not delete.
        char* path = makeSaveFolderPath(none);
        ASSERT_NE(path, nullptr);
        EXPECT_STREQ(path, "AppData/");
        std::free(path);
    }
    EXPECT_TRUE(fs::is_directory("AppData"));
    EXPECT_TRUE(fs::is_empty("AppData"));

    char* path = makeSaveFolderPath("Kelvarro");
    ASSERT_NE(path, nullptr);
    EXPECT_STREQ(path, "AppData/Kelvarro/");
    std::free(path);
    EXPECT_TRUE(fs::is_directory("AppData/Kelvarro"));

    char file[savePathSize];
    ASSERT_TRUE(optionsFilePath(file, sizeof(file)));
    // The folder path already ends in a slash and the file name brings a second. POSIX reads the
    // pair as one, so this is the same file as optionsPath.
    EXPECT_STREQ(file, "AppData/Kelvarro//qvoptions.dat");
    // A buffer that is too small yields false and an empty string, not a shortened path that could
    // name some other file.
    char tiny[8];
    EXPECT_FALSE(optionsFilePath(tiny, sizeof(tiny)));
    EXPECT_STREQ(tiny, "");

    // Longer than the 255 bytes that common file systems allow for one name. The result is null,
    // so there is nothing to free.
    const std::string longName(300, 'x');
    EXPECT_EQ(makeSaveFolderPath(longName.c_str()), nullptr);
}

TEST(OptionsStore, EmptyStoreSavesTwelveBytes)
{
    testsupport::ScratchDir scratch;
    OptionsStore store;
    // A new store has volumes 9 and 3 and two empty tables: 8 + 2 + 2 = 12 bytes.
    EXPECT_EQ(savedBytes(store), header(9, 3) + u16(0) + u16(0));
    // save writes under the .tmp name first; after a success that name must be gone.
    EXPECT_FALSE(fs::exists(std::string(optionsPath) + ".tmp"));
}

TEST(OptionsStore, RoundTripInAscendingKeyOrder)
{
    testsupport::ScratchDir scratch;
    OptionsStore store;
    // The accessors return references into the store, so assigning to the call is how a value is
    // set.
    store.getEffectsVolume() = 4;
    store.getMusicVolume() = 0;
    store.highScore("data/scene2") = 123456;
    store.highScore("data/scene1") = 77;
    store.highScore("data/never-played");          // inserted with 0, and saved
    store.setting("LastScen", 1) = 0;
    store.setting("NoHelp", 0) = 1;
    // The default 5 is inserted first and then overwritten through the reference, so only -3
    // reaches the file.
    store.setting("OFs02", 5) = -3;

    // Entries are ordered by hash, which has nothing to do with the order of the names, so the
    // expected order is left to a sorted map.
    std::map<uint32_t, uint32_t> scores = {
        { scoreKey("data/scene2"), 123456 }, { scoreKey("data/scene1"), 77 },
        { scoreKey("data/never-played"), 0 } };
    std::map<uint32_t, int32_t> settings = {
        { settingKey("LastScen"), 0 }, { settingKey("NoHelp"), 1 }, { settingKey("OFs02"), -3 } };
    std::string expected = header(4, 0) + u16(3);
    for (const auto& e : scores)                      // std::map walks keys ascending
        expected += u32(e.first) + u32(e.second);
    expected += u16(3);
    for (const auto& e : settings)
        expected += u32(e.first) + u32(uint32_t(e.second));
    const std::string bytes = savedBytes(store);
    // 12 fixed bytes plus six pairs of 8 make 60. Checking the size first gives a readable failure
    // before the binary comparison.
    ASSERT_EQ(bytes.size(), 12u + 8u * 6u);
    EXPECT_EQ(bytes, expected);

    OptionsStore loaded;
    ASSERT_TRUE(loaded.load());
    EXPECT_EQ(loaded.getEffectsVolume(), 4u);
    EXPECT_EQ(loaded.getMusicVolume(), 0u);
    EXPECT_EQ(loaded.highScore("data/scene2"), 123456u);
    EXPECT_EQ(loaded.highScore("data/scene1"), 77u);
    EXPECT_EQ(loaded.setting("NoHelp", 0), 1);
    // The default passed here differs from the saved -3, so the value can only have come from the
    // file.
    EXPECT_EQ(loaded.setting("OFs02", 0), -3);
    // Holds only because the reads above used names that were already stored; looking up a new one
    // would insert it and lengthen the file.
    EXPECT_EQ(savedBytes(loaded), expected);
}

TEST(OptionsStore, NamedEntriesAndTheNoNameSlots)
{
    OptionsStore store;
    // A first lookup stores the default it was given, even when the caller only reads.
    EXPECT_EQ(store.setting("LastScen", 1), 1);
    EXPECT_EQ(store.setting("LastScen", 5), 1);   // stored now: the new default is ignored
    store.setting("LastScen", 0) = 0;
    EXPECT_EQ(store.setting("LastScen", 1), 0);
    EXPECT_EQ(store.highScore("data/scene1"), 0u);

    // Scores without a name share a dummy slot that is set back to 0xFFFFFFFF on each lookup: the
    // 5 written below is gone by the next call.
    uint32_t& noScore = store.highScore("");
    EXPECT_EQ(noScore, 0xFFFFFFFFu);
    noScore = 5;
    EXPECT_EQ(store.highScore(nullptr), 0xFFFFFFFFu);
    OptionsStore other;
    EXPECT_EQ(&other.highScore(""), &store.highScore(nullptr));   // one slot for the program

    // Nameless settings behave alike, but read as INT32_MIN and ignore the default of 7.
    store.setting(nullptr, 7) = 42;
    EXPECT_EQ(store.setting("", 7), INT32_MIN);

    testsupport::ScratchDir scratch;
    // The two pairs are LastScen and data/scene1, which the lookup above inserted with 0.
    EXPECT_EQ(savedBytes(store).size(), 12u + 8u * 2u);   // the no-name writes were not kept
}

TEST(OptionsStore, IgnoresFilesThatAreNotVersionOneOptions)
{
    // The two rows with wrong magic are otherwise complete version 1 files, and the two with a
    // wrong version have the right magic, so each of these rows has a single reason to be refused.
    const struct { const char* name; std::string bytes; } cases[] =
    {
        { "empty file",          "" },
        { "three bytes",         "QVT" },
        { "fourth magic byte",   std::string("QVTX") + u16(1) + "\x05\x05" + u16(0) + u16(0) },
        { "lower-case magic",    std::string("qvto") + u16(1) + "\x05\x05" + u16(0) + u16(0) },
        { "version 2",           header(5, 5, 2) + u16(0) + u16(0) },
        { "version 0",           header(5, 5, 0) + u16(0) + u16(0) },
        { "no version",          "QVTO" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir scratch;
        scratch.writeFile(optionsPath, c.bytes);
        OptionsStore store;
        // Values unlike both the defaults and the files' 5s, so a load that resets or half-applies
        // before refusing would show.
        store.getEffectsVolume() = 2;
        store.highScore("data/scene1") = 900;
        EXPECT_FALSE(store.load());
        EXPECT_EQ(store.getEffectsVolume(), 2u);
        // Never set here, so it must still be the default 3.
        EXPECT_EQ(store.getMusicVolume(), 3u);
        EXPECT_EQ(store.highScore("data/scene1"), 900u);
    }
    testsupport::ScratchDir noFile;
    OptionsStore store;
    EXPECT_FALSE(store.load());
    EXPECT_EQ(store.getEffectsVolume(), 9u);
}

TEST(OptionsStore, FileCutShortKeepsOnlyCompletePairs)
{
    const std::string pairA = u32(10) + u32(100);
    const std::string pairB = u32(20) + u32(200);
    // 36 bytes: header 0 to 7, score count 8 to 9, pairs at 10 and 18, settings count 26 to 27,
    // one setting at 28. The cuts below are measured against these offsets.
    const std::string full = header(5, 6) + u16(2) + pairA + pairB + u16(1) + u32(30) + u32(300);
    // Saving again shows what load kept. With 25 bytes, pair B has only 7 of its 8, so it is
    // dropped and the count is written as 1, not the 2 the file claimed. With 6 bytes the volumes
    // are missing and come back as 0, not as the defaults 9 and 3.
    const struct { const char* name; size_t keep; std::string expected; } cases[] =
    {
        { "whole file",            full.size(),
          header(5, 6) + u16(2) + pairA + pairB + u16(1) + u32(30) + u32(300) },
        { "inside the last pair",  full.size() - 3,
          header(5, 6) + u16(2) + pairA + pairB + u16(0) },
        { "before the settings",   12 + 16,
          header(5, 6) + u16(2) + pairA + pairB + u16(0) },
        { "inside a score pair",   12 + 8 + 5,
          header(5, 6) + u16(1) + pairA + u16(0) },
        { "inside the score count", 9,
          header(5, 6) + u16(0) + u16(0) },
        { "after the version",     6,
          header(0, 0) + u16(0) + u16(0) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir scratch;
        scratch.writeFile(optionsPath, full.substr(0, c.keep));
        OptionsStore store;
        store.highScore("data/scene1") = 1;   // replaced: the file's table wins
        // A valid magic and version are enough for success; a cut after them is not an error.
        ASSERT_TRUE(store.load());
        EXPECT_EQ(savedBytes(store), c.expected);
    }
}

TEST(OptionsStore, VolumesFromTheFileAreClamped)
{
    // The byte is read as signed and then limited to 0 to 9. So 127 comes down to 9, while 128 is
    // -128 and 200 is -56, and both go up to 0.
    const struct { uint8_t stored; uint32_t loaded; } cases[] =
    {
        { 0, 0 }, { 9, 9 }, { 10, 9 }, { 127, 9 }, { 128, 0 }, { 200, 0 }, { 255, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.stored));
        testsupport::ScratchDir scratch;
        scratch.writeFile(optionsPath, header(c.stored, c.stored) + u16(0) + u16(0));
        OptionsStore store;
        ASSERT_TRUE(store.load());
        EXPECT_EQ(store.getEffectsVolume(), c.loaded);
        EXPECT_EQ(store.getMusicVolume(), c.loaded);
    }
}

TEST(OptionsStore, CountsAreSignedAndLaterDuplicatesWin)
{
    testsupport::ScratchDir scratch;
    const uint32_t key = scoreKey("data/scene2");
    // The same key appears with 5 and later with 6, and the later pair replaces the earlier.
    // 0x8001 as a signed count is -32767, so no setting is read although a pair follows it.
    scratch.writeFile(optionsPath, header(1, 1) + u16(3) + u32(key) + u32(5) + u32(7) + u32(70)
                                       + u32(key) + u32(6) + u16(0x8001) + u32(1) + u32(2));
    OptionsStore store;
    // Must disappear: load replaces the whole settings table, even with an empty one.
    store.setting("NoHelp", 0) = 1;
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.highScore("data/scene2"), 6u);
    EXPECT_EQ(store.setting("NoHelp", 0), 0);   // the settings table came back empty
}

TEST(OptionsStore, SaveThatCannotCreateItsFileLeavesTheOldOne)
{
    testsupport::ScratchDir scratch;
    OptionsStore store;
    store.highScore("data/scene1") = 4242;
    const std::string old = savedBytes(store);

    // A directory cannot be opened for writing, and the child inside it keeps a plain remove from
    // clearing it away.
    fs::create_directories(std::string(optionsPath) + ".tmp/blocker");   // the temporary name is taken
    store.highScore("data/scene1") = 1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.save());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testsupport::readFile(optionsPath), old);
    EXPECT_NE(err.find("OptionsStore::save: cannot create"), std::string::npos) << err;
    // One newline means one message per failed save, with no second report from a later step.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(OptionsStore, SaveFailsWhenTheSaveFolderCannotBeMade)
{
    testsupport::ScratchDir scratch;
    // A plain file holding the folder's name makes creating the folder fail, and the options path
    // below it cannot be opened either.
    scratch.writeFile("AppData", "a file where the folder should be");
    OptionsStore store;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_FALSE(store.load());
}

TEST(OptionsStoreDeathTest, FullDiskMidWriteLeavesTheOldFileByteIdentical)
{
    testsupport::ScratchDir scratch;
    OptionsStore store;
    store.highScore("data/scene1") = 31337;
    // One score, so 20 bytes, which is what has to survive.
    const std::string old = savedBytes(store);

    // 400 pairs need 12 + 3200 bytes, well over the limit of 1024, so the write breaks off part
    // way. data/scene1 also changes from 31337 to 1, so old and new contents differ.
    for (int i = 0; i < 400; ++i)
        store.highScore(("data/scene" + std::to_string(i)).c_str()) = uint32_t(i);
    // The "fast" death-test style forks right here, so the child saves into this
    // scratch folder.
    EXPECT_EXIT(std::_Exit(saveUnderFileSizeLimit(store, 1024) ? 0 : 3), testing::ExitedWithCode(3), "OptionsStore::save: cannot write .*qvoptions.dat.tmp");
    // The child worked on the same disk folder, so the parent can inspect what it left: the old
    // file whole and no partial temporary.
    EXPECT_EQ(testsupport::readFile(optionsPath), old);
    EXPECT_FALSE(fs::exists(std::string(optionsPath) + ".tmp"));

    // The limit and the ignored signal were set in the child only, so this process can still write
    // all 3212 bytes.
    ASSERT_TRUE(store.save());   // without the limit the same store saves
    EXPECT_EQ(testsupport::readFile(optionsPath).size(), 12u + 8u * 400u);   // scene1 is among the 400
}
