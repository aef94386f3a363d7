// DeviceSettingsTest.cpp: "config.xml" fixtures and the device settings each one gives.
#include "app/DeviceSettings.h"
#include "support/TestSupport.h"

#include <IAttributes.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace
{
// One row pairs the bytes of a config.xml with the result of reading and applying them. The rows
// below fill the fields by position, so a field added or moved here must be added or moved in each
// row too.
struct ConfigCase
{
    const char* name;
    const char* xml;   // null: no config.xml at all
    size_t length;     // of xml, which may hold zero bytes
    // True for a file that exists, even an empty one; whether it could be parsed is listRead.
    bool found;
    bool listRead;     // false for a file that is not well-formed XML
    // An index into driverNames, or uint32_t(-1) when the stored name is not in that table.
    uint32_t driverType;
    int32_t width, height;
    uint32_t bits;
    bool fullscreen, stencil, vsync;
    bool creatable;    // on a screen of 640 x 480
};

// Puts entries into a complete document, so that a case built with it differs only in its entries.
// The malformed fixtures are spelled out instead, or add to its result.
std::string wrap(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<attributes>\n" + body + "</attributes>\n";
}

// Each value differs from its default (5 against 6, 640 x 400 against 320 x 480, 24 against 32,
// and all three switches flipped), so a key that is ignored makes the case fail.
const std::string openGlFull = wrap(
    "  <enum name=\"video_driver\" value=\"OpenGL\" />\n"
    "  <int name=\"resolution_width\" value=\"640\" />\n"
    "  <int name=\"resolution_height\" value=\"400\" />\n"
    "  <int name=\"resolution_bits\" value=\"24\" />\n"
    "  <bool name=\"full_screen\" value=\"true\" />\n"
    "  <bool name=\"stencil_buffer\" value=\"false\" />\n"
    "  <bool name=\"vertical_sync\" value=\"false\" />\n");
// Width and height count only as a pair: the expected size is 320 x 480, not 800 x 480.
const std::string widthOnly = wrap("  <int name=\"resolution_width\" value=\"800\" />\n");
const std::string nullDriver = wrap("  <enum name=\"video_driver\" value=\"Null\" />\n");
// An unknown name does not fall back to the default driver 6; it gives uint32_t(-1), which
// isCreatable then refuses.
const std::string unknownDriver = wrap("  <enum name=\"video_driver\" value=\"Vulkan\" />\n");
// The bits entry is complete before the text breaks off, yet 32 is expected, not 16: nothing is
// taken from a file that fails part way.
const std::string truncated = "<?xml version=\"1.0\"?>\n<attributes>\n  <int name=\"resolution_bits\" value=\"16\" />\n  <bool name=\"full_scr";

// Hand-edited files that made the engine's XML reader run past its buffer: they must
// never reach it, and leave every setting at its default.
const std::string bangOnly = "<!>";
const std::string endsInAttribute = "<a b";
const std::string endsInLongTag = "<a " + std::string(4000, 'q');
// Well-formed but for the zero byte, which is all that must keep the key from being read.
const char zeroInTagBytes[] = "<attributes><int name=\"resolution_bits\"\0 value=\"16\"/></attributes>";
// The explicit length keeps the zero byte, and the - 1 drops only the literal's own terminator.
// Built from the pointer alone, the string would stop at the zero. sizeof needs the array here; on
// a pointer it would give the pointer's size.
const std::string zeroInTag(zeroInTagBytes, sizeof zeroInTagBytes - 1);
// The entry follows the closed root element, so the document is not well-formed and bits stays at
// 32.
const std::string keyAfterTheEnd = wrap("") + "<int name=\"resolution_bits\" value=\"16\" />";
// Sizes that ended the process with an X error, or took 2.34 GB for a window no screen
// shows: a stored setting that fails, so the defaults follow.
const std::string wideBeyondX = wrap("  <int name=\"resolution_width\" value=\"100000\" />\n"
                                     "  <int name=\"resolution_height\" value=\"480\" />\n");
const std::string largerThanTheScreen = wrap("  <int name=\"resolution_width\" value=\"16384\" />\n"
                                             "  <int name=\"resolution_height\" value=\"16384\" />\n");
// The limit itself: a window exactly as large as the screen still fits.
const std::string theWholeScreen = wrap("  <int name=\"resolution_width\" value=\"640\" />\n"
                                        "  <int name=\"resolution_height\" value=\"480\" />\n");

// Fills two fields, xml and length. The pointer goes into the string's own buffer, so the strings
// must outlive the table and be defined above it: objects in one file are initialised in order of
// definition.
#define TEXT(s) s.c_str(), s.size()
const ConfigCase cases[] = {
    //  name                  xml                     found  list   driver        w    h    bits full   stencil vsync  fits
    {"absent",              nullptr, 0,                 false, false, 6,            320, 480, 32, false, true,  true, true},
    {"openGlAndEveryKey",   TEXT(openGlFull),           true,  true,  5,            640, 400, 24, true,  false, false, true},
    {"widthWithoutHeight",  TEXT(widthOnly),            true,  true,  6,            320, 480, 32, false, true,  true, true},
    {"null",                TEXT(nullDriver),           true,  true,  0,            320, 480, 32, false, true,  true, true},
    {"unknownDriver",       TEXT(unknownDriver),        true,  true,  uint32_t(-1), 320, 480, 32, false, true,  true, false},
    {"truncated",           TEXT(truncated),            true,  false, 6,            320, 480, 32, false, true,  true, true},
    {"empty",               "", 0,                      true,  false, 6,            320, 480, 32, false, true,  true, true},
    {"bangOnly",            TEXT(bangOnly),             true,  false, 6,            320, 480, 32, false, true,  true, true},
    {"endsInAttribute",     TEXT(endsInAttribute),      true,  false, 6,            320, 480, 32, false, true,  true, true},
    {"endsInLongTag",       TEXT(endsInLongTag),        true,  false, 6,            320, 480, 32, false, true,  true, true},
    {"zeroInTag",           TEXT(zeroInTag),            true,  false, 6,            320, 480, 32, false, true,  true, true},
    {"keyAfterTheEnd",      TEXT(keyAfterTheEnd),       true,  false, 6,            320, 480, 32, false, true,  true, true},
    {"wideBeyondX",         TEXT(wideBeyondX),          true,  true,  6,         100000, 480, 32, false, true,  true, false},
    {"largerThanTheScreen", TEXT(largerThanTheScreen),  true,  true,  6,          16384, 16384, 32, false, true, true, false},
    {"theWholeScreen",      TEXT(theWholeScreen),       true,  true,  6,            640, 480, 32, false, true,  true, true},
};
#undef TEXT

// Failures name the case, not the bytes of the record.
void PrintTo(const ConfigCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConfigFixture : public ::testing::TestWithParam<ConfigCase> {};
}

TEST_P(ConfigFixture, GivesItsSettings)
{
    const ConfigCase& c = GetParam();
    testsupport::ScratchDir scratch;
    // The "empty" case has a non-null pointer and length 0, so it still writes a file; only
    // "absent" goes without one.
    if (c.xml)
        scratch.writeFile("config.xml", std::string(c.xml, c.length));

    DeviceSettings settings;
    const StoredConfig config = readConfigAttributes();
    EXPECT_EQ(config.found, c.found);
    EXPECT_EQ(config.attributes != nullptr, c.listRead);
    // Called with a null list as well, which must leave the defaults in place.
    applyConfig(settings, config.attributes);
    // The list is reference counted and this caller holds the reference, so it is released only
    // after applyConfig has read from it.
    if (config.attributes)
        config.attributes->drop();

    EXPECT_EQ(settings.driverType, c.driverType);
    EXPECT_EQ(settings.size.Width, c.width);
    EXPECT_EQ(settings.size.Height, c.height);
    EXPECT_EQ(settings.bits, c.bits);
    EXPECT_EQ(settings.fullscreen, c.fullscreen);
    EXPECT_EQ(settings.stencil, c.stencil);
    EXPECT_EQ(settings.vsync, c.vsync);
    EXPECT_EQ(isCreatable(settings, irr::core::dimension2du(640, 480)), c.creatable);
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(ConfigXml, ConfigFixture, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<ConfigCase>& info) { return info.param.name; });

TEST(DeviceSettings, DefaultsAndLowSpec)
{
    DeviceSettings settings;
    EXPECT_EQ(settings.driverType, 6u);
    EXPECT_STREQ(driverNames[settings.driverType], "OGLES1");
    // The null entry follows the last usable index, 6; the table in the next test has driver 7
    // refused.
    EXPECT_EQ(driverNames[7], nullptr);
    // Low spec goes from 32 to 16 bits and turns stencil and vertical sync off; the size stays 320
    // x 480.
    settings.setDefaults(true);
    EXPECT_EQ(settings.bits, 16u);
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_FALSE(settings.stencil);
    EXPECT_FALSE(settings.vsync);
    EXPECT_EQ(settings.size.Width, 320);
    EXPECT_EQ(settings.size.Height, 480);
}

TEST(DeviceSettings, SettingsThatWouldKillTheProcessAreNotCreatable)
{
    struct Case
    {
        int32_t width, height;
        uint32_t bits, driver;
        uint32_t screenWidth, screenHeight;   // 0 x 0: no screen known
        bool creatable;
    };
    // The rows stand on both sides of each limit: sides of 1 and 16384 pass, 0 and 16385 fail; 16,
    // 24 and 32 bits pass, 0 and 8 fail. With a screen of 640 x 480, 641 x 480 and 320 x 481 each
    // exceed it on one side only.
    const Case table[] = {
        {320, 480, 32, 6, 0, 0, true},        {1, 1, 16, 5, 0, 0, true},
        {16384, 16384, 24, 0, 0, 0, true},    {0, 480, 32, 6, 0, 0, false},
        {320, -5, 32, 6, 0, 0, false},        {16385, 480, 32, 6, 0, 0, false},
        {100000, 480, 32, 5, 0, 0, false},    {320, 480, 8, 6, 0, 0, false},
        {320, 480, 0, 6, 0, 0, false},        {320, 480, 32, 7, 0, 0, false},
        {320, 480, 32, uint32_t(-1), 0, 0, false},
        // A window must fit on the screen; the null driver opens none.
        {320, 480, 32, 6, 640, 480, true},    {640, 480, 32, 5, 640, 480, true},
        {16384, 16384, 32, 5, 640, 480, false}, {641, 480, 32, 6, 640, 480, false},
        {320, 481, 32, 2, 640, 480, false},   {16384, 16384, 32, 0, 640, 480, true},
    };
    for (const Case& c : table)
    {
        // Made anew for each row, so nothing carries over from the row before; the fields not set
        // here keep their defaults.
        DeviceSettings settings;
        settings.size.Width = c.width;
        settings.size.Height = c.height;
        settings.bits = c.bits;
        settings.driverType = c.driver;
        // The rows have no names, so the message spells out the values; EXPECT lets the remaining
        // rows run after a failure.
        EXPECT_EQ(isCreatable(settings, irr::core::dimension2du(c.screenWidth, c.screenHeight)), c.creatable)
            << c.width << "x" << c.height << "x" << c.bits << " driver " << c.driver << " on a screen of "
            << c.screenWidth << "x" << c.screenHeight;
    }
}
