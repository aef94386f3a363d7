// SoundManagerTest.cpp: which samples an impact picks, when it stays silent, and the
// music switch, through a device that records every call.
#include "app/CasualRandom.h"
#include "app/NullSoundDevice.h"
#include "app/SoundManager.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
// source links a play to the later setPitch call for the same sound.
struct PlayCall
{
    std::string sample;   // the sample's name without folder and extension
    float volume;
    int32_t source;
};

// Hands out one handle per loaded file and remembers what was played and retuned.
class RecordingDevice : public ISoundDevice
{
public:
    // The handle is the file's position counted from 1, and 0 means failure. A failing file is
    // recorded too, so later handles still match their entries.
    uint32_t load(const char* fileName) override
    {
        files.push_back(fileName);
        return failing == fileName || failingToo == fileName ? 0u : uint32_t(files.size());
    }
    int32_t play(uint32_t handle, float volume, bool loop) override
    {
        // The manager plays only one-shot sounds through this call; music has its own functions.
        EXPECT_FALSE(loop);
        // at() throws for handle 0, so playing a sample that failed to load cannot go unnoticed.
        std::string name = files.at(handle - 1);
        // "data/sounds/Push.caf" becomes "Push". The prefix has to go first, since the next line
        // counts from the end of what is left.
        name = name.substr(std::string("data/sounds/").size());
        name = name.substr(0, name.size() - std::string(".caf").size());
        plays.push_back({ name, volume, nextSource });
        // Sources start at 100, clear of the 66 sample handles, so passing a handle where a source
        // belongs shows up in the pitch checks.
        return nextSource++;
    }
    void setPitch(int32_t source, float pitch) override { pitches.push_back({ source, pitch }); }
    // std::to_string prints six decimals, so 0.25 is logged as "effects 0.250000".
    void setEffectsVolume(float volume) override { log.push_back("effects " + std::to_string(volume)); }
    void setMusicVolume(float volume) override { log.push_back("music " + std::to_string(volume)); }
    void setMusicFile(const char* fileName) override { log.push_back(std::string("file ") + fileName); }
    void stopMusic() override { log.push_back("stop"); }
    void startMusic() override { log.push_back("start"); }
    // Counted apart from the log, so the call made during init does not appear in the music and
    // volume checks.
    void stopEffects() override { ++effectStops; }

    std::vector<std::string> files;
    std::vector<PlayCall> plays;
    std::vector<std::pair<int32_t, float>> pitches;
    std::vector<std::string> log;
    int effectStops = 0;
    int32_t nextSource = 100;
    std::string failing, failingToo;
};

// A sound manager on a recording device, with its clock and draws in the test's hands.
struct SoundFixture
{
    // Both functions given to the manager capture this, so a fixture must stay where it was built
    // and not be copied or moved.
    SoundFixture()
        : sound([this] { return nowMs; },
                [this] {
                    // Counts scripted and unscripted draws alike, so a test can check exactly how
                    // many were used.
                    ++drawsTaken;
                    if (script.empty())
                        return int(drawsTaken * 7919 % 32768);   // varied once the script runs out
                    const int value = script.front();
                    script.pop_front();
                    return value;
                })
    {
        auto recording = std::make_unique<RecordingDevice>();
        // The raw pointer is taken before ownership moves to the manager. It is valid only as long
        // as the manager keeps the device.
        device = recording.get();
        EXPECT_TRUE(sound.init(std::move(recording)));
    }

    // The breakage and thump names of the impact, or empty when it was silent.
    std::pair<std::string, std::string> impact(float strength, int32_t channel, std::optional<float> threshold)
    {
        // Silence is recognised by the play list not growing. An impact that is heard adds exactly
        // two entries, breakage first and thump second.
        const size_t before = device->plays.size();
        sound.playImpact(strength, channel, threshold);
        if (device->plays.size() == before)
            return {};
        EXPECT_EQ(device->plays.size(), before + 2);
        return { device->plays[before].sample, device->plays[before + 1].sample };
    }

    uint32_t nowMs = 1000;
    std::deque<int> script;
    int drawsTaken = 0;
    SoundManager sound;
    RecordingDevice* device = nullptr;
};

// "BreakageHard12" -> "BreakageHard".
std::string setOf(const std::string& sample)
{
    // Cuts at the first digit; a name without one comes back whole.
    return sample.substr(0, sample.find_first_of("0123456789"));
}
}

TEST(SoundManager, InitLoadsEverySampleInOrder)
{
    SoundFixture f;
    const std::vector<std::string>& files = f.device->files;
    // 16 soft and 16 hard breakages, 6 chest and 6 limb extras, 8 soft and 8 hard thumps, and 6
    // interface sounds make 66.
    ASSERT_EQ(files.size(), 66u);
    EXPECT_EQ(files[0], "data/sounds/BreakageSoft1.caf");
    EXPECT_EQ(files[15], "data/sounds/BreakageSoft16.caf");
    EXPECT_EQ(files[16], "data/sounds/BreakageHard1.caf");
    EXPECT_EQ(files[32], "data/sounds/ChestXtra1.caf");
    EXPECT_EQ(files[38], "data/sounds/LimbXtra1.caf");
    EXPECT_EQ(files[43], "data/sounds/LimbXtra6.caf");
    EXPECT_EQ(files[44], "data/sounds/ThumpSoft1.caf");
    EXPECT_EQ(files[52], "data/sounds/ThumpHard1.caf");
    EXPECT_EQ(files[59], "data/sounds/ThumpHard8.caf");
    // This order defines the index that playUi takes: 0 is UIClick and 5 is camera1.
    const char* ui[] = { "UIClick", "ClickFwd", "ClickBack", "Result", "Push", "camera1" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(files[size_t(60 + i)], std::string("data/sounds/") + ui[i] + ".caf");
    EXPECT_EQ(f.device->effectStops, 1);   // the channels start cleared
    EXPECT_EQ(f.sound.getMusicType(), 0);
}

TEST(SoundManager, InitFailsAtTheFirstMissingSampleThumpsFirst)
{
    SoundManager sound;
    auto recording = std::make_unique<RecordingDevice>();
    // The number printed is the index within the sample's own group: 16 soft breakages come before
    // the hard ones, so BreakageHard2 is 16 + 1 = 17, and ThumpSoft3 is 2.
    recording->failing = "data/sounds/BreakageHard2.caf";   // breakage 17
    recording->failingToo = "data/sounds/ThumpSoft3.caf";   // thump 2: checked first
    testing::internal::CaptureStdout();
    EXPECT_FALSE(sound.init(std::move(recording)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error loading sound 2\n");

    SoundManager onlyBreakage;
    // The first device was moved into the other manager, so this one needs its own.
    recording = std::make_unique<RecordingDevice>();
    recording->failing = "data/sounds/BreakageHard2.caf";
    testing::internal::CaptureStdout();
    EXPECT_FALSE(onlyBreakage.init(std::move(recording)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error loading sound 17\n");
}

TEST(SoundManager, ChoosesSetsByStrengthHardnessAndChannel)
{
    // Without a threshold, strength up to 0.55 is soft and the extra sets begin at 0.8. With a
    // threshold t, strength up to t is soft and the rows place the extras from halfway between t
    // and 1: 0.95 for 0.9, 0.65 for 0.3, 0.6 for 0.2. Channel 1 uses the chest extras and the
    // others the limb extras; thumps have no extra set.
    const std::optional<float> none;
    const struct
    {
        const char* name;
        float strength;
        std::optional<float> threshold;
        int32_t channel;
        const char* breakageSet;
        const char* thumpSet;
    } cases[] =
    {
        //  name                                  s      part   ch  breakage         thump
        { "soft, no part",                        0.5f,  none,  0, "BreakageSoft", "ThumpSoft" },
        { "exactly at 0.55 is still soft",        0.55f, none,  2, "BreakageSoft", "ThumpSoft" },
        { "hard, no part",                        0.6f,  none,  2, "BreakageHard", "ThumpHard" },
        { "just under 0.8 on the chest",          0.79f, none,  1, "BreakageHard", "ThumpHard" },
        { "0.8 on the head: limb extra",          0.8f,  none,  0, "LimbXtra",     "ThumpHard" },
        { "0.8 on the chest: chest extra",        0.8f,  none,  1, "ChestXtra",    "ThumpHard" },
        { "0.8 on a limb: limb extra",            0.8f,  none,  2, "LimbXtra",     "ThumpHard" },
        { "threshold 0.9: 0.9 is soft",           0.9f,  0.9f,  1, "BreakageSoft", "ThumpSoft" },
        { "threshold 0.9: 0.92 is hard",          0.92f, 0.9f,  1, "BreakageHard", "ThumpHard" },
        { "threshold 0.9: 0.95 is extra",         0.95f, 0.9f,  1, "ChestXtra",    "ThumpHard" },
        { "threshold 0.3: 0.5 is hard",           0.5f,  0.3f,  2, "BreakageHard", "ThumpHard" },
        { "threshold 0.3: 0.65 is extra",         0.65f, 0.3f,  0, "LimbXtra",     "ThumpHard" },
        { "threshold 0.2: even 0.6 is extra",     0.6f,  0.2f,  1, "ChestXtra",    "ThumpHard" },
        { "above 1",                              1.7f,  none,  2, "LimbXtra",     "ThumpHard" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new fixture for each row, because an impact on the same channel at the same clock time
        // could be silenced by the one before.
        SoundFixture f;
        const auto played = f.impact(c.strength, c.channel, c.threshold);
        ASSERT_FALSE(played.first.empty());
        EXPECT_EQ(setOf(played.first), c.breakageSet);
        EXPECT_EQ(setOf(played.second), c.thumpSet);
    }
}

TEST(SoundManager, DrawsIndicesAndPitchesFromTheRandomSource)
{
    SoundFixture f;
    // 21 % 16 is 5 and 11 % 8 is 3; file names count from 1, so these are BreakageSoft6 and
    // ThumpSoft4.
    f.script = { 21, 11, 63, 1 };   // breakage 21 % 16, thump 11 % 8, then the two pitches
    const auto played = f.impact(0.4f, 2, std::nullopt);
    EXPECT_EQ(played.first, "BreakageSoft6");
    EXPECT_EQ(played.second, "ThumpSoft4");
    ASSERT_EQ(f.device->plays.size(), 2u);
    // The breakage plays at 0.8 of the strength, 0.32 here, and the thump at the full 0.4.
    EXPECT_FLOAT_EQ(f.device->plays[0].volume, 0.4f * 0.8f);
    EXPECT_FLOAT_EQ(f.device->plays[1].volume, 0.4f);
    ASSERT_EQ(f.device->pitches.size(), 2u);
    EXPECT_EQ(f.device->pitches[0].first, f.device->plays[0].source);
    // The pitch rises by 1/320 for each step of the draw: 63 / 320 = 0.196875 above 1, and the
    // draw of 1 below gives 0.003125.
    EXPECT_FLOAT_EQ(f.device->pitches[0].second, 1.196875f);
    EXPECT_EQ(f.device->pitches[1].first, f.device->plays[1].source);
    EXPECT_FLOAT_EQ(f.device->pitches[1].second, 1.003125f);
    // Drawing more or fewer would shift the values that later users of a shared generator receive.
    EXPECT_EQ(f.drawsTaken, 4);
}

TEST(SoundManager, StrengthAboveOnePlaysAtFullVolume)
{
    SoundFixture f;
    // The volume is capped at 1 before the 0.8 factor applies; scaling first would leave the
    // breakage at 1.0.
    f.impact(3.0f, 0, std::nullopt);
    ASSERT_EQ(f.device->plays.size(), 2u);
    EXPECT_FLOAT_EQ(f.device->plays[0].volume, 0.8f);
    EXPECT_FLOAT_EQ(f.device->plays[1].volume, 1.0f);
}

TEST(SoundManager, RepeatGuardPerChannel)
{
    // The rule under test: less than 150 ms after the last impact heard on a channel, a new one
    // plays only if the old strength is below half the new. 0.4 against 0.9 plays, as 0.4 < 0.45;
    // 0.4 against 0.8 does not. In the wrap case the gaps are 16 + 16 = 32 ms, then 16 + 160 = 176
    // ms.
    struct Step { uint32_t timeMs; float strength; int32_t channel; bool plays; };
    const struct { const char* name; std::vector<Step> steps; } cases[] =
    {
        { "a second equal impact within 100 ms is silent",
          { {1000, 0.4f, 2, true}, {1100, 0.4f, 2, false} } },
        { "more than twice as strong plays (0.4 < 0.45)",
          { {1000, 0.4f, 2, true}, {1050, 0.9f, 2, true} } },
        { "exactly twice as strong is silent",
          { {1000, 0.4f, 2, true}, {1149, 0.8f, 2, false} } },
        { "150 ms later anything plays",
          { {1000, 0.9f, 2, true}, {1150, 0.2f, 2, true} } },
        { "a silenced impact does not restart the window",
          { {1000, 0.4f, 2, true}, {1100, 0.3f, 2, false}, {1160, 0.3f, 2, true} } },
        { "channels never silence each other",
          { {1000, 0.9f, 2, true}, {1001, 0.2f, 0, true}, {1002, 0.2f, 1, true}, {1003, 0.2f, 2, false} } },
        { "the gap is measured across a clock wrap",
          { {0xFFFFFFF0u, 0.5f, 1, true}, {0x00000010u, 0.5f, 1, false}, {0x000000A0u, 0.5f, 1, true} } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // One fixture for all steps of a case, since the channel's memory from step to step is
        // what is being tested.
        SoundFixture f;
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& s = c.steps[i];
            f.nowMs = s.timeMs;
            EXPECT_EQ(!f.impact(s.strength, s.channel, std::nullopt).first.empty(), s.plays) << "step " << i;
        }
    }
}

TEST(SoundManager, NoPairPlaysTwiceInARowOnAChannel)
{
    SoundFixture f;
    // The second impact draws (2, 3) twice, rejects both as the pair just heard, and accepts (2,
    // 4). Only the combination counts, so the same breakage may return with another thump. That is
    // 4 draws, then 6 for the pairs and 2 for pitch: 12.
    f.script = { 2, 3, 0, 0,          // breakage 2, thump 3, two pitches
                 2, 3, 2, 3, 2, 4,    // the same pair twice, then the same breakage with thump 4
                 0, 0 };
    EXPECT_EQ(f.impact(0.3f, 1, std::nullopt), std::make_pair(std::string("BreakageSoft3"), std::string("ThumpSoft4")));
    // Past the 150 ms window, so the repeat guard cannot silence the next impact.
    f.nowMs += 200;
    EXPECT_EQ(f.impact(0.3f, 1, std::nullopt), std::make_pair(std::string("BreakageSoft3"), std::string("ThumpSoft5")));
    EXPECT_EQ(f.drawsTaken, 12);
    f.nowMs += 200;
    f.script = { 2, 3, 0, 0 };        // another channel has its own memory
    EXPECT_EQ(f.impact(0.3f, 0, std::nullopt), std::make_pair(std::string("BreakageSoft3"), std::string("ThumpSoft4")));
}

TEST(SoundManager, NoPairRepeatsOverManyImpactsFromTheGameGenerator)
{
    seedCasualRandom(77);
    uint32_t nowMs = 0;
    // The clock function reads nowMs by reference, so advancing the variable advances the
    // manager's time.
    SoundManager sound([&] { return nowMs; }, casualRand);
    auto recording = std::make_unique<RecordingDevice>();
    RecordingDevice* device = recording.get();
    ASSERT_TRUE(sound.init(std::move(recording)));
    std::string previous[3];
    for (int i = 0; i < 3000; ++i)
    {
        // Channels take turns, so each hears an impact every 453 ms and none is silenced.
        nowMs += 151;
        const int32_t channel = i % 3;
        const size_t before = device->plays.size();
        // A soft impact chooses from 16 * 8 = 128 pairs, so without the check some of the 3000
        // impacts would be expected to repeat by chance.
        sound.playImpact(0.3f, channel, std::nullopt);   // one pair of sets: 128 pairs
        ASSERT_EQ(device->plays.size(), before + 2);
        const std::string pair = device->plays[before].sample + "+" + device->plays[before + 1].sample;
        ASSERT_NE(pair, previous[channel]) << "impact " << i;
        previous[channel] = pair;
    }
}

TEST(SoundManager, StuckRandomSourceNeitherHangsNorRepeats)
{
    uint32_t nowMs = 0;
    // Each clock reading jumps a second, which rules out the repeat guard, and each draw is 0, so
    // redrawing alone could never find a different pair.
    SoundManager sound([&] { return nowMs += 1000; }, [] { return 0; });
    auto recording = std::make_unique<RecordingDevice>();
    RecordingDevice* device = recording.get();
    ASSERT_TRUE(sound.init(std::move(recording)));
    sound.playImpact(0.3f, 1, std::nullopt);
    sound.playImpact(0.3f, 1, std::nullopt);
    sound.playImpact(0.3f, 1, std::nullopt);
    ASSERT_EQ(device->plays.size(), 6u);
    EXPECT_EQ(device->plays[0].sample, "BreakageSoft1");
    // After redrawing in vain the manager moves the breakage to the next index and keeps the
    // thump. The third impact can use the first pair again, because only the latest pair is
    // remembered.
    EXPECT_EQ(device->plays[2].sample, "BreakageSoft2");   // the breakage steps on
    EXPECT_EQ(device->plays[3].sample, "ThumpSoft1");
    EXPECT_EQ(device->plays[4].sample, "BreakageSoft1");
}

TEST(SoundManager, InterfaceSounds)
{
    SoundFixture f;
    const struct { int32_t index; const char* sample; float volume; } cases[] =
    {
        { 0, "UIClick", 0.5f }, { 1, "ClickFwd", 0.85f }, { 2, "ClickBack", 0.85f },
        { 3, "Result", 0.85f }, { 4, "Push", 0.85f },     { 5, "camera1", 0.85f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sample);
        // Clearing both lists lets each row check index 0 and a count of exactly one.
        f.device->plays.clear();
        f.device->pitches.clear();
        f.sound.playUi(c.index);
        ASSERT_EQ(f.device->plays.size(), 1u);
        EXPECT_EQ(f.device->plays[0].sample, c.sample);
        EXPECT_FLOAT_EQ(f.device->plays[0].volume, c.volume);
        ASSERT_EQ(f.device->pitches.size(), 1u);
        // Interface sounds set the pitch to exactly 1, with none of the random variation that
        // impacts get.
        EXPECT_EQ(f.device->pitches[0].second, 1.0f);
    }
    f.device->plays.clear();
    // One below and one above the valid range 0 to 5: both are ignored.
    f.sound.playUi(-1);
    f.sound.playUi(6);
    EXPECT_TRUE(f.device->plays.empty());
}

TEST(SoundManager, MusicSwitch)
{
    // Old music is stopped before the new file is set and started.
    const std::vector<std::string> start = { "stop", "file data/sounds/music.m4a", "start" };
    // 2 asks for music without restarting it: it starts the music from 0, does nothing from 1, and
    // is remembered as 1 in both cases.
    const struct { const char* name; std::vector<int32_t> types; std::vector<std::string> calls; int32_t finalType; } cases[] =
    {
        { "1 twice starts once",     { 1, 1 },    start,    1 },
        { "0 at the start: nothing", { 0 },       {},       0 },
        { "2 after 0 starts",        { 2 },       start,    1 },
        { "2 after 1 does nothing",  { 1, 2 },    start,    1 },
        { "1 then 0 stops",          { 1, 0 },    { "stop", "file data/sounds/music.m4a", "start", "stop" }, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SoundFixture f;
        for (int32_t type : c.types)
            f.sound.setMusic(type);
        EXPECT_EQ(f.device->log, c.calls);
        EXPECT_EQ(f.sound.getMusicType(), c.finalType);
    }

    SoundFixture f;
    testing::internal::CaptureStdout();
    f.sound.setMusic(7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unknown music type!\n");
    EXPECT_TRUE(f.device->log.empty());
    // An unknown type makes no device call, but it is still stored as the current type.
    EXPECT_EQ(f.sound.getMusicType(), 7);
}

TEST(SoundManager, VolumesReachTheDevice)
{
    SoundFixture f;
    f.sound.setEffectsVolume(0.25f);
    f.sound.setMusicVolume(1.0f);
    // Comparing the whole log also shows that init sends no volume of its own.
    EXPECT_EQ(f.device->log, (std::vector<std::string>{ "effects 0.250000", "music 1.000000" }));
}

TEST(SoundManager, SilentWithoutADeviceAndOnTheNullDevice)
{
    SoundManager idle;   // never initialised; no application: its clock reads 0
    idle.playImpact(0.5f, 0, std::nullopt);
    idle.playUi(0);
    idle.setMusic(1);
    idle.setEffectsVolume(0.5f);

    SoundManager null;
    // init without an argument supplies a NullSoundDevice, which the cast below confirms.
    ASSERT_TRUE(null.init());
    ASSERT_NE(dynamic_cast<NullSoundDevice*>(null.getDevice()), nullptr);
    null.playImpact(0.5f, 2, 0.9f);
    null.playImpact(0.5f, 3, std::nullopt);    // no such channel: ignored
    null.playImpact(0.5f, -1, std::nullopt);
    null.playUi(3);
    null.setMusic(2);
    // The switch keeps its state on the null device as well: 2 is stored as 1.
    EXPECT_EQ(null.getMusicType(), 1);
    // Releases the device, so pointers obtained from getDevice end here. The manager then ignores
    // impacts as it did before init.
    null.shutdown();
    EXPECT_EQ(null.getDevice(), nullptr);
    null.playImpact(0.5f, 2, std::nullopt);
}
