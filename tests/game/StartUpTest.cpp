// StartUpTest.cpp: the device fallback chain, its messages and the exit status.
#include "app/DeviceSettings.h"
#include "game/StartUp.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using namespace irr;

namespace
{
// The settings of one device request, copied at the time of the call, so the tests can check
// afterwards what was asked for and in which order.
struct Attempt
{
    uint32_t bits;
    bool stencil, vsync;
    int32_t width;
};

// Records every device the program asks for; fails all but the attempt numbered `succeedAt`.
struct FakeCreator
{
    // Points at the test's own vector, so copies of the creator record into the same list. The
    // vector must outlive the call that uses the creator.
    std::vector<Attempt>* attempts;
    // Counts from zero. The default, -1, matches no attempt, so every request fails.
    int succeedAt = -1;

    IrrlichtDevice* operator()(const DeviceSettings& settings) const
    {
        // Recorded before the check below, so the size less one is the number of this attempt.
        // With succeedAt 3, three calls return null and the fourth makes a device.
        attempts->push_back({settings.bits, settings.stencil, settings.vsync, settings.size.Width});
        if (int(attempts->size()) - 1 != succeedAt)
            return nullptr;
        // The device has the game's screen size whatever the settings say, so the tests read the
        // requested width from the recorded attempts and not from the device.
        return testsupport::createNullDevice(testsupport::gameScreenSize());
    }
};

// A stored configuration that can be read. Its width of 800 differs from the 320 of the defaults,
// which lets the tests tell which settings an attempt came from. The attribute list is not dropped
// here, so it outlives the probe device that made it.
StoredConfig storedConfig()
{
    testsupport::EngineDevice probe(testsupport::createNullDevice());
    io::IAttributes* list = probe.get()->getFileSystem()->createEmptyAttributes(nullptr);
    list->addInt("resolution_width", 800);
    list->addInt("resolution_height", 600);
    return StoredConfig{true, list};
}

StoredConfig noConfig()
{
    return StoredConfig();
}

// The flag says there is a configuration, the null list that nothing could be read from it. That
// is a different case from noConfig, which must give no warning.
StoredConfig malformedConfig()
{
    return StoredConfig{true, nullptr};
}

// Compared as a whole, line break included, so a change of wording in the game has to be made here
// too.
const char* const warningText = "Couldn't initialize using stored configuration.\nTrying default detection...";
const char* const errorText = "Couldn't initialize game using default settings.";
}

TEST(StartUp, EveryAttemptFailingWithoutConfig)
{
    std::vector<Attempt> attempts;
    testsupport::MessageCapture capture;
    const int status = runGame(FakeCreator{&attempts}, noConfig);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(attempts.size(), 5u);   // the first try, then defaults twice and low-spec twice
    // Attempts 0 to 2 ask for full quality; the low-spec pair, 3 and 4, must lower all three
    // settings together.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(attempts[i].bits, 32u);
        EXPECT_TRUE(attempts[i].stencil);
        EXPECT_TRUE(attempts[i].vsync);
    }
    for (int i = 3; i < 5; ++i)
    {
        EXPECT_EQ(attempts[i].bits, 16u);
        EXPECT_FALSE(attempts[i].stencil);
        EXPECT_FALSE(attempts[i].vsync);
    }
    // With no stored configuration there is nothing to warn about, so the final error is the only
    // message.
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].caption, "Error!");
    EXPECT_EQ(capture.messages()[0].text, errorText);
}

TEST(StartUp, StoredConfigThatFailsWarnsThenFallsBack)
{
    std::vector<Attempt> attempts;
    testsupport::MessageCapture capture;
    const int status = runGame(FakeCreator{&attempts}, storedConfig);
    EXPECT_EQ(status, 1);
    ASSERT_EQ(attempts.size(), 5u);
    // Only the first attempt uses the stored width; the second has already gone over to the
    // defaults.
    EXPECT_EQ(attempts[0].width, 800);
    EXPECT_EQ(attempts[1].width, 320);
    ASSERT_EQ(capture.messages().size(), 2u);
    EXPECT_EQ(capture.messages()[0].caption, "Warning!");
    EXPECT_EQ(capture.messages()[0].text, warningText);
    EXPECT_EQ(capture.messages()[1].caption, "Error!");
}

TEST(StartUp, ConfigThatIsNotWellFormedWarnsThenStartsFromTheDefaults)
{
    std::vector<Attempt> attempts;
    testsupport::MessageCapture capture;
    IrrlichtDevice* device = createDeviceWithFallbacks(FakeCreator{&attempts, 0}, malformedConfig);
    ASSERT_NE(device, nullptr);
    // The caller holds the reference to the returned device and has to drop it.
    device->drop();
    ASSERT_EQ(attempts.size(), 1u);   // nothing is tried from the file itself
    EXPECT_EQ(attempts[0].width, 320);
    EXPECT_EQ(attempts[0].bits, 32u);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].caption, "Warning!");
    EXPECT_EQ(capture.messages()[0].text, warningText);
}

// Attempt 0 is the stored configuration, 1 and 2 are the defaults, and 3 succeeds, so attempt 4
// must never be made. The warning stays, as the stored settings did fail, but no error follows.
TEST(StartUp, FallbackStopsAtTheFirstDeviceMade)
{
    std::vector<Attempt> attempts;
    testsupport::MessageCapture capture;
    IrrlichtDevice* device = createDeviceWithFallbacks(FakeCreator{&attempts, 3}, storedConfig);
    ASSERT_NE(device, nullptr);
    device->drop();
    EXPECT_EQ(attempts.size(), 4u);
    EXPECT_EQ(attempts[3].bits, 16u);   // the first low-spec attempt
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].caption, "Warning!");
}

TEST(StartUp, ConfigThatWorksShowsNoWarning)
{
    std::vector<Attempt> attempts;
    testsupport::MessageCapture capture;
    IrrlichtDevice* device = createDeviceWithFallbacks(FakeCreator{&attempts, 0}, storedConfig);
    ASSERT_NE(device, nullptr);
    device->drop();
    EXPECT_EQ(attempts.size(), 1u);
    EXPECT_TRUE(capture.messages().empty());
}

TEST(StartUp, GameThatCannotStartEndsWithStatusOne)
{
    // A device comes up and the game data is all there but for one font, which is
    // damaged: the model, the images and the first two fonts load, the third does not.
    testsupport::ScratchDir scratch;
    const fs::path data = fs::path(scratch.path()) / "data";
    fs::create_directory(data);
    // The font is left out of the links so that the damaged text becomes a file of its own instead
    // of being written through a link into the generated data.
    for (const fs::directory_entry& entry : fs::directory_iterator(testsupport::gameDataDir()))
        if (entry.path().filename() != "font_bloc15.fnt")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    scratch.writeFile("data/font_bloc15.fnt", "not a font\n");

    std::vector<Attempt> attempts;
    testsupport::MessageCapture capture;
    const int status = runGame(FakeCreator{&attempts, 0}, noConfig);
    // Not 0: a start that failed must not look like success.
    EXPECT_EQ(status, 1);
    // One attempt only: a failure after the device is up does not go back to the fallback
    // settings.
    EXPECT_EQ(attempts.size(), 1u);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].caption, "Error!");
    EXPECT_EQ(capture.messages()[0].text, "Couldn't initialize game app...");
}

// Runs the real executable, where no capture can take the messages: they are looked for on
// standard error, as the caption, a colon and the text. The quotes keep a path with spaces in one
// piece for the shell.
TEST(StartUp, GameBinaryWithoutDisplayEndsWithTheErrorMessage)
{
    testsupport::ScratchDir scratch;
    std::string out, err;
    const int status = testsupport::runCommand("env -u DISPLAY '" + std::string(testsupport::gameBinary()) + "'", &out, &err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find(std::string("Error!: ") + errorText), std::string::npos) << err;
}
