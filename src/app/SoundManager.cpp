// SoundManager.cpp: sample tables, the impact selection and the music switch.
#include "app/SoundManager.h"

#include "app/Application.h"
#include "app/CasualRandom.h"
#include "app/NullSoundDevice.h"

#include <cstdio>

namespace
{
// A run of numbered samples, "data/sounds/<prefix><1..size>.caf", that forms one set.
struct SampleSet
{
    const char* prefix;
    uint32_t first;   // index in its list
    // Also the modulus when a sample is drawn, so it must stay above 0.
    uint32_t size;
};

// These values index the rows of breakageSets, so both must keep the same order; the static_assert
// below compares only the counts.
enum BreakageSet { BreakageSoft, BreakageHard, BreakageChestExtra, BreakageLimbExtra, BreakageSetCount };
enum ThumpSet { ThumpSoft, ThumpHard, ThumpSetCount };

// Sets are loaded in row order into one list, so each first must equal the sum of the sizes above
// it: 16, then 16 + 16 = 32, then 32 + 6 = 38.
const SampleSet breakageSets[] =
{
    //  prefix           first  size
    { "BreakageSoft",    0,     16 },
    { "BreakageHard",    16,    16 },
    { "ChestXtra",       32,    6  },
    { "LimbXtra",        38,    6  },
};
static_assert(sizeof(breakageSets) / sizeof(breakageSets[0]) == BreakageSetCount, "one row per set");

const SampleSet thumpSets[] =
{
    { "ThumpSoft",       0,     8 },
    { "ThumpHard",       8,     8 },
};
static_assert(sizeof(thumpSets) / sizeof(thumpSets[0]) == ThumpSetCount, "one row per set");

// The sum of the row sizes, 16 + 16 + 6 + 6. ready() compares the loaded list with it, so resizing
// a set without changing this silences impacts and interface sounds alike.
constexpr int32_t breakageCount = 44;
constexpr int32_t thumpCount = 16;

// In the order of UiSound, because playUi uses its index directly on the list loaded from these
// names.
const char* const uiSampleNames[] = { "UIClick", "ClickFwd", "ClickBack", "Result", "Push", "camera1" };
static_assert(sizeof(uiSampleNames) / sizeof(uiSampleNames[0]) == UiSoundCount, "one name per interface sound");

const char* const musicFile = "data/sounds/music.m4a";

constexpr float breakageVolume = 0.8f;
constexpr float thumpVolume = 1.0f;
constexpr float uiClickVolume = 0.5f;
constexpr float uiVolume = 0.85f;

// Redraws that may still repeat the last pair are astronomically unlikely from a real
// generator; the bound only keeps a degenerate source from hanging the game.
constexpr int maxPairRedraws = 64;

std::unique_ptr<ISoundDevice> makeNullSoundDevice()
{
    return std::make_unique<NullSoundDevice>();
}

SoundDeviceMaker soundDeviceMaker = makeNullSoundDevice;

// Appends the set to the list. A sample that did not load is stored as 0, which keeps later
// indices in place and lets firstFailed find it; false means only that a push failed.
bool loadSet(ISoundDevice& device, const SampleSet& set, TypedArray<uint32_t>& list)
{
    for (uint32_t i = 1; i <= set.size; ++i)
    {
        char fileName[64];
        // File numbers start at 1 but list places at 0: "BreakageHard3" lands at 16 + 2 = 18.
        std::snprintf(fileName, sizeof(fileName), "data/sounds/%s%u.caf", set.prefix, unsigned(i));
        if (!list.push(device.load(fileName)))
            return false;
    }
    return true;
}

// The first 0 handle in a list, or -1.
int32_t firstFailed(const TypedArray<uint32_t>& list)
{
    for (int32_t i = 0; i < list.count(); ++i)
    {
        if (list.get(i) == 0)
            return i;
    }
    return -1;
}

uint32_t applicationTime()
{
    const Application* application = Application::instance();
    return application ? application->getTime() : 0u;
}
}

SoundManager::SoundManager() : SoundManager(applicationTime, casualRand)
{
}

// Inside the initializers the names mean the parameters, not the members. An empty function is
// replaced here because calling one would throw.
SoundManager::SoundManager(Clock clock, RandomSource random)
    : clock(clock ? std::move(clock) : Clock(applicationTime)),
      random(random ? std::move(random) : RandomSource(casualRand))
{
}

SoundManager::~SoundManager()
{
    shutdown();
}

void setSoundDeviceMaker(SoundDeviceMaker maker)
{
    soundDeviceMaker = maker ? maker : makeNullSoundDevice;
}

bool SoundManager::init(std::unique_ptr<ISoundDevice> soundDevice)
{
    // Loading appends, so lists left from an earlier init would push every sample away from its
    // set's index.
    shutdown();
    device = soundDevice ? std::move(soundDevice) : soundDeviceMaker();
    if (!device)
        return false;

    bool stored = true;
    for (const SampleSet& set : breakageSets)
        stored = stored && loadSet(*device, set, breakages);
    for (const SampleSet& set : thumpSets)
        stored = stored && loadSet(*device, set, thumps);
    for (const char* name : uiSampleNames)
    {
        char fileName[64];
        std::snprintf(fileName, sizeof(fileName), "data/sounds/%s.caf", name);
        stored = stored && uiSounds.push(device->load(fileName));
    }
    if (!stored)
    {
        std::printf("SoundManager::init: out of memory for the sample lists\n");
        shutdown();
        return false;
    }

    // The number printed is a place within one list, so the same number can mean a thump, a
    // breakage or an interface sound.
    for (const TypedArray<uint32_t>* list : { &thumps, &breakages, &uiSounds })
    {
        const int32_t failed = firstFailed(*list);
        if (failed >= 0)
        {
            std::printf("Error loading sound %d\n", int(failed));
            return false;
        }
    }
    // Set directly, so that a following setMusic(1) counts as a change and starts the music on the
    // new device.
    musicType = 0;
    resetChannels();
    return true;
}

void SoundManager::shutdown()
{
    thumps.clear();
    breakages.clear();
    uiSounds.clear();
    device.reset();
}

void SoundManager::resetChannels()
{
    if (device)
        device->stopEffects();
    for (int c = 0; c < channelCount; ++c)
    {
        // With 0 here any impact of positive strength passes the repeat test, even when the clock
        // still reads less than 150.
        lastStrength[c] = 0.0f;
        lastTime[c] = 0;
        // The largest real pair is 15 * 256 + 43 = 3883, so noPair never matches a draw.
        lastPair[c] = noPair;
    }
}

bool SoundManager::ready() const
{
    return device && breakages.count() == breakageCount && thumps.count() == thumpCount
           && uiSounds.count() == UiSoundCount;
}

void SoundManager::setEffectsVolume(float volume)
{
    if (device)
        device->setEffectsVolume(volume);
}

void SoundManager::setMusicVolume(float volume)
{
    if (device)
        device->setMusicVolume(volume);
}

void SoundManager::setMusic(int32_t type)
{
    if (type == musicType)
        return;
    const int32_t previous = musicType;
    musicType = type;
    switch (type)
    {
    case 0:
        if (device)
            device->stopMusic();
        break;
    case 1:
        if (device)
        {
            device->stopMusic();
            device->setMusicFile(musicFile);
            device->startMusic();
        }
        break;
    case 2:
        // Undoing the assignment lets the nested call compare with the real selection: music 1
        // already selected carries on, otherwise it starts. The stored type ends as 1, never 2.
        musicType = previous;
        setMusic(1);
        break;
    default:
        std::printf("Unknown music type!\n");
        break;
    }
}

uint32_t SoundManager::drawIndex(uint32_t first, uint32_t size)
{
    // Unsigned, so an injected source with negative draws still lands in the set.
    return first + uint32_t(random()) % size;
}

float SoundManager::drawPitch()
{
    return 1.0f + float(uint32_t(random()) & 63u) / 64.0f * 0.2f;
}

void SoundManager::playImpact(float strength, int32_t channel, std::optional<float> partHardThreshold)
{
    if (!ready() || channel < 0 || channel >= channelCount)
        return;
    const uint32_t now = clock();
    // Within the window only an impact more than twice as strong as the last one
    // sounds. Unsigned, so a clock that wrapped still measures the gap.
    if (now - lastTime[channel] < repeatWindowMs && lastStrength[channel] >= strength * 0.5f)
        return;

    const float volume = strength > 1.0f ? 1.0f : strength;
    const float hardThreshold = partHardThreshold ? *partHardThreshold : defaultHardThreshold;
    // Halfway between the part's hard threshold and 1: 0.6 gives 0.8.
    const float extraThreshold = partHardThreshold ? hardThreshold + (1.0f - hardThreshold) * 0.5f
                                                   : defaultExtraThreshold;
    const bool hard = strength > hardThreshold;
    int breakageSet = hard ? BreakageHard : BreakageSoft;
    const int thumpSet = hard ? ThumpHard : ThumpSoft;
    // Only the breakage changes to an extra set; the thump stays with the soft or hard choice.
    if (strength >= extraThreshold)
        breakageSet = channel == 1 ? BreakageChestExtra : BreakageLimbExtra;

    const SampleSet& breakageRange = breakageSets[breakageSet];
    const SampleSet& thumpRange = thumpSets[thumpSet];
    uint32_t breakage = 0;
    uint32_t thump = 0;
    // Starting equal to the last pair makes the loop draw at least once.
    uint32_t pair = lastPair[channel];
    for (int attempt = 0; attempt < maxPairRedraws && pair == lastPair[channel]; ++attempt)
    {
        breakage = drawIndex(breakageRange.first, breakageRange.size);
        thump = drawIndex(thumpRange.first, thumpRange.size);
        // Breakage indices stay below 256, so each combination has its own number: thump 9 with
        // breakage 20 is 2324. A change in either sample is enough to end the redraws.
        pair = thump * 256 + breakage;
    }
    if (pair == lastPair[channel])
    {
        // Steps to the next breakage of the same set, wrapping at its end: in the limb set 43
        // becomes 38 + (5 + 1) % 6 = 38. With more than one sample in a set the pair must then
        // differ.
        breakage = breakageRange.first + (breakage - breakageRange.first + 1) % breakageRange.size;
        pair = thump * 256 + breakage;
    }

    lastStrength[channel] = strength;
    lastTime[channel] = now;
    lastPair[channel] = pair;

    const int32_t breakageSource = device->play(breakages.get(int32_t(breakage)), volume * breakageVolume, false);
    // The pitch belongs to the source, which is known only once play has returned it; each layer
    // gets its own draw.
    device->setPitch(breakageSource, drawPitch());
    const int32_t thumpSource = device->play(thumps.get(int32_t(thump)), volume * thumpVolume, false);
    device->setPitch(thumpSource, drawPitch());
}

void SoundManager::playUi(int32_t index)
{
    if (!ready() || index < 0 || index >= uiSounds.count())
        return;
    const float volume = index == UiSoundClick ? uiClickVolume : uiVolume;
    const int32_t source = device->play(uiSounds.get(index), volume, false);
    device->setPitch(source, 1.0f);   // a real back end reuses sources an impact retuned
}
