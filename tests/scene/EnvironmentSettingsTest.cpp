// EnvironmentSettingsTest.cpp: lighting files (what is read, what is rejected, both colour
// forms) and applying them to the level's and the figure's scene managers, lights that
// follow body parts included.
#include "scene/EnvironmentSettings.h"

#include "scene/MeshBuilders.h"

#include "NullDevice.h"
#include "support/TestSupport.h"

#include <tinyxml.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <strings.h>

using namespace irr;

namespace
{
// Goes straight from text to read(), skipping load(). TinyXML's parse error is not looked at here:
// read() gets whatever part of the tree was built, so malformed text has to be tested through
// load() instead.
bool readText(EnvironmentSettings& settings, const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(xml.c_str());
    return settings.read(document);
}

// A lighting document with the given elements inside its root.
std::string lighting(const std::string& inner, int version = 2)
{
    // The inner text is pasted in unescaped, so callers must pass well-formed elements. Passing 3
    // as the version gives a root that read() is expected to refuse.
    return "<lighting version=\"" + std::to_string(version) + "\">" + inner + "</lighting>";
}

// The shortest light that is accepted. A document without a light is rejected, so tests about sky,
// fog or particles append this one to get a successful read. It is a plain char pointer, so
// joining it to a literal needs a std::string on one side.
const char* const pointLight = "<light type=\"Point\"/>";

// Compares by straight-line distance, not per component. A NaN in either vector makes the
// comparison false, so it counts as a mismatch.
bool near(const core::vector3df& a, const core::vector3df& b)
{
    return a.getDistanceFrom(b) < 1e-4f;
}

// The tolerance is far below one byte step of a colour (1/255 is about 0.0039), so a channel that
// is off by a single step still fails. Alpha is compared as well.
bool near(const video::SColorf& a, const video::SColorf& b)
{
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
           std::fabs(a.a - b.a) < 1e-4f;
}

// The search starts at the scene root and goes through all descendants, so a light hanging under
// the foot node is counted along with those directly under the root.
u32 countOfType(scene::ISceneManager* sceneManager, scene::ESCENE_NODE_TYPE type)
{
    core::array<scene::ISceneNode*> nodes;
    sceneManager->getSceneNodesFromType(type, nodes);
    return nodes.size();
}
}

// ---- reading ----

TEST(LightingRead, AcceptsAndRejectsDocuments)
{
    struct Case
    {
        const char* name;
        std::string xml;
        bool accepted;
        // The count is checked after rejected reads too, which pins how far reading got before it
        // gave up.
        u32 lights;
    };
    // Only versions above 2 are refused for their number: -4 passes, 3 does not, and 3 leaves no
    // lights behind. A failure among the lights is different. With one good light followed by a
    // light without a type, the read returns false but the first record stays, so the expected
    // count is 1. A caller must not take false to mean an empty list.
    const Case cases[] = {
        {"version 2",                      lighting(pointLight, 2), true, 1},
        {"version 1",                      lighting(pointLight, 1), true, 1},
        {"versions below 1 are read",      lighting(pointLight, -4), true, 1},
        {"version 3 rejected",             lighting(pointLight, 3), false, 0},
        {"no version",                     std::string("<lighting>") + pointLight + "</lighting>", false, 0},
        {"version not a number",           std::string("<lighting version=\"two\">") + pointLight + "</lighting>", false, 0},
        {"no lighting root",               std::string("<lights version=\"1\">") + pointLight + "</lights>", false, 0},
        {"no light",                       lighting("<fog/>"), false, 0},
        {"light without type",             lighting("<light name=\"a\"/>"), false, 0},
        {"light of an unlisted type",      lighting("<light type=\"Laser\"/>"), false, 0},
        {"bad second light keeps the first", lighting(std::string(pointLight) + "<light/>"), false, 1},
        {"types without regard to case",   lighting("<light type=\"DIRECTIONAL\"/><light type=\"spot\"/><light type=\"pOiNt\"/>"), true, 3},
        {"other elements among lights skipped", lighting(std::string(pointLight) + "<fog/><note/>" + pointLight), true, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object for each row, so a count left by the row before cannot make a rejected
        // document look right.
        EnvironmentSettings settings;
        EXPECT_EQ(readText(settings, c.xml), c.accepted);
        EXPECT_EQ(settings.getLightCount(), c.lights);
    }
}

TEST(LightingRead, LightTypesMapToTheEngines)
{
    EnvironmentSettings settings;
    ASSERT_TRUE(readText(settings, lighting("<light type=\"DIRECTIONAL\"/><light type=\"Spot\"/><light type=\"point\"/>")));
    EXPECT_EQ(settings.getLight(0)->light.Type, video::ELT_DIRECTIONAL);
    EXPECT_EQ(settings.getLight(1)->light.Type, video::ELT_SPOT);
    EXPECT_EQ(settings.getLight(2)->light.Type, video::ELT_POINT);
    // Three lights have indices 0 to 2. Index 3 is one past the end and must give null, so callers
    // can test the pointer instead of the count.
    EXPECT_EQ(settings.getLight(3), nullptr);
}

TEST(LightingRead, EveryLightField)
{
    EnvironmentSettings settings;
    // The first light leaves some attributes out on purpose: target has no y, diffuse has no g or
    // a. Those must take the defaults while their neighbours are read. The second light has
    // nothing but a type and so shows every default at once.
    ASSERT_TRUE(readText(settings, lighting(
        "<light name=\"sun\" type=\"Spot\" radius=\"250\" castShadows=\"1\">"
        "  <position x=\"1\" y=\"2\" z=\"3\"/>"
        "  <target x=\"4\" z=\"6\"/>"
        "  <ambient color=\"#204060\"/>"
        "  <diffuse r=\"0.5\" b=\"0.25\"/>"
        "  <specular r=\"0.1\" g=\"0.2\" b=\"0.3\" a=\"0.5\"/>"
        "  <attenuation constant=\"0.5\" linear=\"0.01\" quadratic=\"0.001\"/>"
        "  <cone outerAngle=\"60\" innerAngle=\"20\" falloff=\"3\"/>"
        "  <parent ragdollBody=\"LeftFoot\"/>"
        "</light>"
        "<light type=\"Point\"/>")));
    ASSERT_EQ(settings.getLightCount(), 2u);

    const LightRecord& sun = *settings.getLight(0);
    EXPECT_STREQ(sun.name.c_str(), "sun");
    EXPECT_FLOAT_EQ(sun.light.Radius, 250.0f);
    EXPECT_TRUE(sun.light.CastShadows);
    EXPECT_TRUE(near(sun.position, core::vector3df(1, 2, 3)));
    EXPECT_TRUE(near(sun.target, core::vector3df(4, 0, 6)));
    // Each pair of hex digits becomes a byte divided by 255, so 0x20 gives 32 / 255, about 0.125.
    // Six digits carry no alpha, which then becomes 1.
    EXPECT_TRUE(near(sun.light.AmbientColor, video::SColorf(0x20 / 255.0f, 0x40 / 255.0f, 0x60 / 255.0f, 1.0f)));
    EXPECT_TRUE(near(sun.light.DiffuseColor, video::SColorf(0.5f, 1.0f, 0.25f, 1.0f)));   // g and a keep the defaults
    EXPECT_TRUE(near(sun.light.SpecularColor, video::SColorf(0.1f, 0.2f, 0.3f, 1.0f)));  // specular alpha is always 1
    EXPECT_TRUE(near(sun.light.Attenuation, core::vector3df(0.5f, 0.01f, 0.001f)));
    EXPECT_FLOAT_EQ(sun.light.OuterCone, 60.0f);
    EXPECT_FLOAT_EQ(sun.light.InnerCone, 20.0f);
    EXPECT_FLOAT_EQ(sun.light.Falloff, 3.0f);
    EXPECT_TRUE(sun.attached);
    EXPECT_STREQ(sun.bodyName.c_str(), "LeftFoot");

    const LightRecord& plain = *settings.getLight(1);
    EXPECT_STREQ(plain.name.c_str(), "");
    EXPECT_FLOAT_EQ(plain.light.Radius, 100.0f);
    EXPECT_FALSE(plain.light.CastShadows);   // off unless the file says so
    EXPECT_TRUE(near(plain.position, core::vector3df(0, 1, 0)));
    EXPECT_TRUE(near(plain.target, core::vector3df(0, 0, 0)));
    EXPECT_TRUE(near(plain.light.AmbientColor, video::SColorf(0, 0, 0, 1)));
    EXPECT_TRUE(near(plain.light.DiffuseColor, video::SColorf(1, 1, 1, 1)));
    EXPECT_TRUE(near(plain.light.Attenuation, core::vector3df(1, 0, 0)));
    EXPECT_FLOAT_EQ(plain.light.OuterCone, 45.0f);
    EXPECT_FLOAT_EQ(plain.light.InnerCone, 0.0f);
    EXPECT_FLOAT_EQ(plain.light.Falloff, 2.0f);
    EXPECT_FALSE(plain.attached);
}

TEST(LightingRead, CastShadowsNeedsANonZeroInteger)
{
    struct Case
    {
        const char* attribute;
        bool on;
    };
    // Any non-zero integer switches shadows on, so 7 counts like 1. Text that is not a number,
    // such as yes, is treated like a missing attribute and leaves them off.
    const Case cases[] = {{" castShadows=\"1\"", true}, {" castShadows=\"7\"", true}, {" castShadows=\"0\"", false},
                          {" castShadows=\"yes\"", false}, {"", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        EnvironmentSettings settings;
        ASSERT_TRUE(readText(settings, lighting(std::string("<light type=\"Point\"") + c.attribute + "/>")));
        EXPECT_EQ(settings.getLight(0)->light.CastShadows, c.on);
    }
}

TEST(LightingRead, ParticleColoursAndDivisor)
{
    EnvironmentSettings settings;
    // The first read names no particles or ground plane, so the four checks after it pin the
    // defaults: puff alpha 0xA0, black tiny parts, divisor 4 and a white ground.
    ASSERT_TRUE(readText(settings, lighting(pointLight)));
    EXPECT_TRUE(near(settings.getPuffColor(), video::SColorf(1, 1, 1, 0xA0 / 255.0f)));
    EXPECT_TRUE(near(settings.getTinyPartColor(), video::SColorf(0, 0, 0, 1)));
    EXPECT_EQ(settings.getBottomPartDivisor(), 4);
    EXPECT_EQ(settings.getGroundColor().color, 0xFFFFFFFFu);

    // Read into the same object, so these values replace the defaults. The puff colour has eight
    // digits with alpha first: 80 is alpha 128 / 255 and ff0000 is red. Tiny parts give just r,
    // and g and b stay 0.
    ASSERT_TRUE(readText(settings, lighting(std::string("<particles bottompartdivisor=\"7\"><puff color=\"#80ff0000\"/>"
                                                        "<tinyparts r=\"0.5\"/></particles>"
                                                        "<groundplane color=\"#336699\"/>") + pointLight)));
    EXPECT_TRUE(near(settings.getPuffColor(), video::SColorf(1, 0, 0, 0x80 / 255.0f)));
    EXPECT_TRUE(near(settings.getTinyPartColor(), video::SColorf(0.5f, 0, 0, 1)));
    EXPECT_EQ(settings.getBottomPartDivisor(), 7);
    EXPECT_EQ(settings.getGroundColor().color, 0xFF336699u);

    // The defaults come back at every read.
    for (const char* divisor : {"0", "-3", "abc"})
    {
        SCOPED_TRACE(divisor);
        ASSERT_TRUE(readText(settings, lighting(std::string("<particles bottompartdivisor=\"") + divisor + "\"/>" + pointLight)));
        EXPECT_EQ(settings.getBottomPartDivisor(), 4);
        EXPECT_TRUE(near(settings.getPuffColor(), video::SColorf(1, 1, 1, 0xA0 / 255.0f)));
        EXPECT_EQ(settings.getGroundColor().color, 0xFFFFFFFFu);
    }
}

// ---- colour forms ----

TEST(LightingColours, ByteColoursFromTextOrFloats)
{
    struct Case
    {
        const char* name;
        const char* element;
        u32 argb;   // starting from 0x11223344
    };
    // Bytes are ordered alpha, red, green, blue. A float is multiplied by 255, cut to an integer
    // and reduced to its low byte: 0.5 gives 127.5, then 127, which is 7F. 1.5 gives 382, or
    // 0x17E, leaving 7E. -0.5 gives -127, whose low byte is 81. The huge values need their own row
    // because converting a float outside the integer range is undefined in C++; the results must
    // be FF and 00.
    const Case cases[] = {
        {"#fff",                          "<c color=\"#fff\"/>",              0xFFFFFFFF},
        {"8 digits",                      "<c color=\"8000ff00\"/>",          0x8000FF00},
        {"5 digits",                      "<c color=\"12345\"/>",             0xFFFFFF00},
        {"empty text",                    "<c color=\"\"/>",                  0xFFFF0000},
        {"text wins over floats",         "<c color=\"#000\" r=\"1\"/>",      0xFF000000},
        {"floats set what is present",    "<c r=\"1\" g=\"0.5\"/>",           0x11FF7F44},
        {"alpha alone",                   "<c a=\"0\"/>",                     0x00223344},
        {"above 1 wraps",                 "<c r=\"1.5\"/>",                   0x117E3344},
        {"below 0 wraps",                 "<c r=\"-0.5\"/>",                  0x11813344},
        {"huge stays defined",            "<c r=\"1e30\" g=\"-1e30\"/>",       0x11FF0044},
        {"not a number is 0",             "<c r=\"nan\"/>",                   0x11003344},
        {"unreadable float is absent",    "<c r=\"red\"/>",                   0x11223344},
        {"no element: unchanged",         "<other color=\"#fff\"/>",          0x11223344},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TiXmlDocument document;
        document.Parse((std::string("<root>") + c.element + "</root>").c_str());
        // The four bytes all differ, so a channel that was left alone can be told from one that
        // was overwritten, and swapped channels show up.
        video::SColor colour(0x11223344);
        readColorElement(document.RootElement(), "c", colour);
        EXPECT_EQ(colour.color, c.argb) << std::hex << colour.color;
    }
}

TEST(LightingColours, FloatColoursFromTextOrFloats)
{
    // With text, the eight digits set all four channels: 80 is alpha, ff is red, 80 is green and
    // 00 is blue. With floats, just g and a are present, so r stays 0.1 and b stays 0.3.
    TiXmlDocument document;
    document.Parse("<root><text color=\"#80ff8000\"/><floats g=\"0.25\" a=\"0.5\"/></root>");
    video::SColorf colour(0.1f, 0.2f, 0.3f, 0.4f);
    readColorfElement(document.RootElement(), "text", colour);
    EXPECT_TRUE(near(colour, video::SColorf(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f)));
    colour = video::SColorf(0.1f, 0.2f, 0.3f, 0.4f);
    readColorfElement(document.RootElement(), "floats", colour);
    EXPECT_TRUE(near(colour, video::SColorf(0.1f, 0.25f, 0.3f, 0.5f)));
    // There is no element of this name, so the colour from the call before must come through
    // untouched.
    readColorfElement(document.RootElement(), "absent", colour);
    EXPECT_TRUE(near(colour, video::SColorf(0.1f, 0.25f, 0.3f, 0.5f)));

    // The starting values differ from each other and from the file's 2, so a component written to
    // the wrong place would be noticed. The attribute names are arguments of the reader, and the
    // missing x and z leave 7 and 9 alone.
    f32 x = 7, y = 8, z = 9;
    TiXmlDocument vector;
    vector.Parse("<root><v y=\"2\"/></root>");
    readVector3Element(vector.RootElement(), "v", "x", "y", "z", x, y, z);
    EXPECT_FLOAT_EQ(x, 7.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_FLOAT_EQ(z, 9.0f);
}

// ---- applying ----

class LightingApply : public NullDeviceTest
{
protected:
    // The base class must run first because it provides smgr, from which the second scene manager
    // is made. Passing false creates that scene without copying the content of the first. The
    // foot's absolute position is a cached value in Irrlicht, so it is refreshed by hand; no frame
    // is drawn here to do it.
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        figure = smgr->createNewSceneManager(false);
        foot = figure->addEmptySceneNode();
        foot->setPosition(core::vector3df(2, 0.5f, 1));
        foot->updateAbsolutePosition();
    }
    // The figure scene came from a create call, so the reference is owned here and must be
    // dropped. That happens before the base class takes down what the scene was built on.
    void TearDown() override
    {
        figure->drop();
        NullDeviceTest::TearDown();
    }

    // The lambda captures the fixture, not the node, so it returns whatever foot holds at the time
    // of the call. A test that destroys the node must set foot to null first. Names match without
    // regard to case, and any other name gives null. The lookup must not outlive the fixture.
    BodyNodeLookup footLookup()
    {
        return [this](const char* name) { return strcasecmp(name, "LeftFoot") == 0 ? foot : nullptr; };
    }

    // A small image the null driver can load as a texture.
    void writeSkyImage(const char* path)
    {
        // The path is relative, so the tests create a ScratchDir before calling this. A bare name
        // such as sky.png has an empty parent path, and there is then no folder to create.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder);
        // ASSERT_TRUE returns from this helper alone. The calling test carries on, with the
        // failure recorded.
        ASSERT_TRUE(testsupport::writeImage(driver, path, core::dimension2du(8, 4), video::SColor(0xFF4080C0)));
    }

    // The dome's resolution and percentages are read by serializing the node into an attribute
    // list. The list comes from a create call, so the caller must drop it.
    io::IAttributes* attributesOf(scene::ISceneNode* node)
    {
        io::IAttributes* out = device->getFileSystem()->createEmptyAttributes(driver);
        node->serializeAttributes(out);
        return out;
    }

    // Owned by the fixture, unlike foot, which belongs to this scene and dies when the scene is
    // cleared or dropped.
    scene::ISceneManager* figure = nullptr;
    scene::ISceneNode* foot = nullptr;
};

TEST_F(LightingApply, SkyDomeTakesTheFilesShape)
{
    testsupport::ScratchDir scratch;
    writeSkyImage("data/sky.png");
    EnvironmentSettings settings;
    ASSERT_TRUE(readText(settings, lighting(std::string("<skydome texture=\"data/sky.png\" hres=\"20\" vres=\"7\" hrepeats=\"3\""
                                                        " textureAmount=\"0.5\" sphereAmount=\"1.5\" bilinear=\"0\"/>") +
                                            pointLight)));
    // The last argument selects the kind of scene: false for the level, true for the figure. The
    // two are lit differently, so the same settings are applied once to each.
    settings.apply(driver, smgr, false);
    ASSERT_EQ(countOfType(smgr, scene::ESNT_SKY_DOME), 1u);
    scene::ISceneNode* dome = smgr->getSceneNodeFromType(scene::ESNT_SKY_DOME);
    io::IAttributes* shape = attributesOf(dome);
    EXPECT_EQ(shape->getAttributeAsInt("HorizontalResolution"), 20);
    EXPECT_EQ(shape->getAttributeAsInt("VerticalResolution"), 7);
    EXPECT_FLOAT_EQ(shape->getAttributeAsFloat("TexturePercentage"), 0.5f);
    EXPECT_FLOAT_EQ(shape->getAttributeAsFloat("SpherePercentage"), 1.5f);
    shape->drop();
    const video::SMaterial& material = dome->getMaterial(0);
    EXPECT_FALSE(material.TextureLayer[0].BilinearFilter);
    EXPECT_EQ(material.TextureLayer[0].TextureWrapU, video::ETC_REPEAT);
    EXPECT_EQ(material.TextureLayer[0].TextureWrapV, video::ETC_REPEAT);
    EXPECT_FLOAT_EQ(material.getTextureMatrix(0)[0], 3.0f);   // three repeats around the dome
    // Checked before the comparison below, because two null pointers would compare equal and hide
    // a dome without a texture.
    EXPECT_NE(settings.getSkyTexture(), nullptr);
    EXPECT_EQ(material.getTexture(0), settings.getSkyTexture());

    // The figure scene gets no sky.
    settings.apply(driver, figure, true);
    EXPECT_EQ(countOfType(figure, scene::ESNT_SKY_DOME), 0u);
}

TEST_F(LightingApply, SkyDomeSettingsByVersionAndRange)
{
    testsupport::ScratchDir scratch;
    writeSkyImage("data/sky.png");
    struct Case
    {
        const char* name;
        int version;
        const char* attributes;
        s32 hres, vres;
        f32 repeats;
    };
    // Resolutions are held to 3..128: 100000 and 129 both become 128, while 0 and -5 become 3.
    // Without attributes both are 10 with one repeat. The repeat count is honoured from version 2
    // on, so the same hrepeats="4" gives 1 in the first row and 4 in the second.
    const Case cases[] = {
        {"version 1 ignores hrepeats",     1, "hrepeats=\"4\"",              10, 10, 1},
        {"version 2 reads hrepeats",       2, "hrepeats=\"4\"",              10, 10, 4},
        {"vres leaves hres alone",         2, "vres=\"20\"",                 10, 20, 1},
        {"resolutions above the range",    2, "hres=\"100000\" vres=\"129\"", 128, 128, 1},
        {"resolutions below the range",    2, "hres=\"0\" vres=\"-5\"",       3, 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnvironmentSettings settings;
        ASSERT_TRUE(readText(settings, lighting(std::string("<skydome texture=\"data/sky.png\" ") + c.attributes + "/>" + pointLight,
                                                c.version)));
        // The level scene is shared by all rows. Each apply must remove the dome of the row
        // before, or the lookup below would find the old node with the old shape.
        settings.apply(driver, smgr, false);
        scene::ISceneNode* dome = smgr->getSceneNodeFromType(scene::ESNT_SKY_DOME);
        ASSERT_NE(dome, nullptr);
        io::IAttributes* shape = attributesOf(dome);
        EXPECT_EQ(shape->getAttributeAsInt("HorizontalResolution"), c.hres);
        EXPECT_EQ(shape->getAttributeAsInt("VerticalResolution"), c.vres);
        shape->drop();
        EXPECT_FLOAT_EQ(dome->getMaterial(0).getTextureMatrix(0)[0], c.repeats);
        EXPECT_TRUE(dome->getMaterial(0).TextureLayer[0].BilinearFilter);
    }
}

TEST_F(LightingApply, ApplyingAgainLeavesOneSkyAndOneSetOfLights)
{
    testsupport::ScratchDir scratch;
    writeSkyImage("data/sky.png");
    EnvironmentSettings settings(footLookup());
    ASSERT_TRUE(readText(settings, lighting("<skydome texture=\"data/sky.png\"/>"
                                            "<light type=\"Point\"><parent ragdollBody=\"LeftFoot\"/></light>"
                                            "<light type=\"Spot\"/>")));
    smgr->addSkyBoxSceneNode(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);   // a sky from the scene file
    // A node that was not removed would add up over the passes: the level's light count would go
    // 1, 2, 3 instead of staying at 1.
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE(pass);
        settings.apply(driver, smgr, false);
        settings.apply(driver, figure, true);
        EXPECT_EQ(countOfType(smgr, scene::ESNT_SKY_DOME), 1u);
        EXPECT_EQ(countOfType(smgr, scene::ESNT_SKY_BOX), 0u);
        EXPECT_EQ(countOfType(smgr, scene::ESNT_LIGHT), 1u);     // the attached light only
        // Both lights stand at the root of the figure scene, and the attached one has a second
        // node as a child of the foot: 2 + 1 = 3.
        EXPECT_EQ(countOfType(figure, scene::ESNT_LIGHT), 3u);   // both, and one under the foot
    }

    // A file without a sky dome takes the sky away; a texture that cannot load gives none.
    ASSERT_TRUE(readText(settings, lighting(pointLight)));
    settings.apply(driver, smgr, false);
    EXPECT_EQ(countOfType(smgr, scene::ESNT_SKY_DOME), 0u);
    EXPECT_EQ(settings.getSkyTexture(), nullptr);
    // Reading succeeds, since the texture is not opened until apply. The missing image shows up
    // there as no dome and a null sky texture.
    ASSERT_TRUE(readText(settings, lighting(std::string("<skydome texture=\"data/missing.png\"/>") + pointLight)));
    settings.apply(driver, smgr, false);
    EXPECT_EQ(countOfType(smgr, scene::ESNT_SKY_DOME), 0u);
    EXPECT_EQ(settings.getSkyTexture(), nullptr);
}

TEST_F(LightingApply, AmbientShadowAndFog)
{
    EnvironmentSettings settings;
    ASSERT_TRUE(readText(settings, lighting(std::string("<ambient r=\"0.2\" g=\"0.3\" b=\"0.4\" a=\"0.5\"/>"
                                                        "<shadow color=\"#80402010\"/>"
                                                        "<fog color=\"#102030\" start=\"5\" end=\"50\"/>") +
                                            pointLight)));
    settings.apply(driver, smgr, false);
    // For the level the file's r, g and b are replaced by 1 and its alpha is kept. The figure
    // scene below gets all four values as written.
    EXPECT_TRUE(near(smgr->getAmbientLight(), video::SColorf(1, 1, 1, 0.5f)));   // the level's shading is baked
    EXPECT_EQ(smgr->getShadowColor().color, 0x80402010u);
    settings.apply(driver, figure, true);
    EXPECT_TRUE(near(figure->getAmbientLight(), video::SColorf(0.2f, 0.3f, 0.4f, 0.5f)));

    // Reads the driver's fog back and checks the parts that do not come from the file: linear
    // type, density 0.01, and neither per-pixel nor range fog. Colour, start and end go to the
    // caller, as they change from step to step.
    auto fogNow = [this](video::SColor& colour, f32& start, f32& end) {
        video::E_FOG_TYPE type;
        f32 density;
        bool pixel, range;
        driver->getFog(colour, type, start, end, density, pixel, range);
        EXPECT_EQ(type, video::EFT_FOG_LINEAR);
        EXPECT_FLOAT_EQ(density, 0.01f);
        EXPECT_FALSE(pixel);
        EXPECT_FALSE(range);
    };
    video::SColor colour;
    f32 start = 0, end = 0;
    fogNow(colour, start, end);
    EXPECT_EQ(colour.color, 0xFF102030u);
    EXPECT_FLOAT_EQ(start, 5.0f);
    EXPECT_FLOAT_EQ(end, 50.0f);

    // A file without fog keeps fog on with the earlier values.
    ASSERT_TRUE(readText(settings, lighting(pointLight)));
    // Overwrites the driver's fog with quite different values. Without this the driver would still
    // hold the earlier fog, and the checks would pass even if apply did nothing.
    driver->setFog(video::SColor(0xFFFFFFFF), video::EFT_FOG_EXP, 1, 2, 0.5f, true, true);
    settings.apply(driver, smgr, false);
    fogNow(colour, start, end);
    EXPECT_EQ(colour.color, 0xFF102030u);
    EXPECT_FLOAT_EQ(end, 50.0f);

    // A bare fog element resets start and end.
    ASSERT_TRUE(readText(settings, lighting(std::string("<fog/>") + pointLight)));
    settings.apply(driver, smgr, false);
    fogNow(colour, start, end);
    EXPECT_FLOAT_EQ(start, 0.0f);
    EXPECT_FLOAT_EQ(end, 100.0f);
    EXPECT_EQ(colour.color, 0xFF102030u);
}

TEST_F(LightingApply, LightNodesCarryTheRecordsData)
{
    EnvironmentSettings settings;
    ASSERT_TRUE(readText(settings, lighting("<light name=\"key\" type=\"Spot\" radius=\"40\">"
                                            "<position x=\"0\" y=\"10\" z=\"-10\"/><target x=\"0\" y=\"0\" z=\"0\"/>"
                                            "<diffuse color=\"#ff8000\"/></light>")));
    settings.apply(driver, smgr, false);
    EXPECT_EQ(countOfType(smgr, scene::ESNT_LIGHT), 0u);   // not attached: the level has its shading baked
    settings.apply(driver, figure, true);
    // The cast is sound because the node was looked up by the light type. A null result passes
    // through it and is caught by the assertion that follows.
    scene::ILightSceneNode* light = static_cast<scene::ILightSceneNode*>(figure->getSceneNodeFromType(scene::ESNT_LIGHT));
    ASSERT_NE(light, nullptr);
    EXPECT_STREQ(light->getName(), "key");
    EXPECT_EQ(light->getLightData().Type, video::ELT_SPOT);
    EXPECT_FLOAT_EQ(light->getLightData().Radius, 40.0f);
    EXPECT_TRUE(near(light->getLightData().DiffuseColor, video::SColorf(1, 128 / 255.0f, 0, 1)));
    EXPECT_TRUE(near(light->getPosition(), core::vector3df(0, 10, -10)));
    EXPECT_TRUE(near(light->getRotation(), lookAtRotation(core::vector3df(0, 10, -10), core::vector3df(0, 0, 0))));
    // The level made no node for this unattached light, so the record points at the one in the
    // figure scene. For an attached light it points at the level's node instead.
    EXPECT_EQ(settings.getLight(0)->node, light);
}

TEST_F(LightingApply, AttachedLightFollowsItsBodyPart)
{
    EnvironmentSettings settings(footLookup());
    ASSERT_TRUE(readText(settings, lighting("<light type=\"Point\"><position x=\"0\" y=\"1\" z=\"0\"/>"
                                            "<parent ragdollBody=\"leftfoot\"/></light>"
                                            "<light type=\"Point\"><parent ragdollBody=\"Tail\"/></light>")));
    // Level first, then figure. The second call must not redirect the record of an attached light
    // to a figure node, which the scene manager check below confirms.
    settings.apply(driver, smgr, false);
    settings.apply(driver, figure, true);

    // Level scene: both attached lights; the one whose part exists sits on the part.
    core::array<scene::ISceneNode*> lights;
    smgr->getSceneNodesFromType(scene::ESNT_LIGHT, lights);
    ASSERT_EQ(lights.size(), 2u);
    scene::ISceneNode* onFoot = settings.getLight(0)->node;
    EXPECT_EQ(onFoot->getSceneManager(), smgr);
    // The level light sits exactly on the foot. The file's position (0, 1, 0) is not added, or y
    // would be 1.5 instead of 0.5. The figure scene's child light does use it, as an offset.
    EXPECT_TRUE(near(onFoot->getPosition(), core::vector3df(2, 0.5f, 1)));
    EXPECT_EQ(settings.getLight(0)->bodyNode, foot);
    EXPECT_EQ(settings.getLight(1)->bodyNode, nullptr);

    // Figure scene: every light at its file position, and a second one under the foot.
    EXPECT_EQ(countOfType(figure, scene::ESNT_LIGHT), 3u);
    ASSERT_EQ(foot->getChildren().size(), 1u);
    scene::ISceneNode* child = *foot->getChildren().begin();
    EXPECT_EQ(child->getType(), scene::ESNT_LIGHT);
    EXPECT_TRUE(near(child->getPosition(), core::vector3df(0, 1, 0)));   // an offset from the foot

    foot->setPosition(core::vector3df(-3, 2, 5));
    // Moving a node changes just its relative position. The cached absolute one has to be
    // refreshed before the lights are told to follow.
    foot->updateAbsolutePosition();
    settings.updateAttachedLights();
    EXPECT_TRUE(near(onFoot->getPosition(), core::vector3df(-3, 2, 5)));
    EXPECT_TRUE(near(settings.getLight(1)->node->getPosition(), core::vector3df(0, 1, 0)));   // not found: stays put
}

TEST_F(LightingApply, WithoutALookupAttachedLightsStayWhereTheFilePutsThem)
{
    EnvironmentSettings settings;
    ASSERT_TRUE(readText(settings, lighting("<light type=\"Point\"><position x=\"4\" y=\"5\" z=\"6\"/>"
                                            "<parent ragdollBody=\"LeftFoot\"/></light>")));
    settings.apply(driver, smgr, false);
    // With no lookup there is no body part to follow, so the update must leave the light at (4, 5,
    // 6).
    settings.updateAttachedLights();
    EXPECT_TRUE(near(settings.getLight(0)->node->getPosition(), core::vector3df(4, 5, 6)));
    EXPECT_EQ(foot->getChildren().size(), 0u);
}

// The scenario loader clears the level scene, then reads a lighting file that may be missing
// and applies whatever it holds. The records' nodes must not be the freed ones; under
// AddressSanitizer a dangling node would show here.
TEST_F(LightingApply, ClearedSceneLeavesNoDanglingLightNodes)
{
    testsupport::ScratchDir scratch;
    scratch.writeFile("follow.xml", lighting("<light type=\"Point\"><parent ragdollBody=\"LeftFoot\"/></light>"));
    EnvironmentSettings settings(footLookup());
    ASSERT_TRUE(settings.load("follow.xml"));
    settings.apply(driver, smgr, false);
    settings.apply(driver, figure, true);

    // Deletes the level's nodes behind the settings' back, while the record was pointing at one of
    // them.
    smgr->clear();
    settings.updateAttachedLights();               // a frame between the clear and the next apply
    // A failed load keeps the records already held, so the next two calls apply the old light
    // again and build new nodes for it.
    EXPECT_FALSE(settings.load("missing.xml"));    // the next scenario's lighting file is gone
    settings.apply(driver, smgr, false);
    settings.apply(driver, figure, true);

    foot->setPosition(core::vector3df(7, 0, 7));
    foot->updateAbsolutePosition();
    // The foot was moved after the apply, so the light can reach (7, 0, 7) only if these updates
    // reach the new node.
    for (int frame = 0; frame < 3; ++frame)
        settings.updateAttachedLights();
    scene::ISceneNode* light = smgr->getSceneNodeFromType(scene::ESNT_LIGHT);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(settings.getLight(0)->node, light);   // the new level light is the one that moves
    EXPECT_TRUE(near(light->getPosition(), core::vector3df(7, 0, 7)));

    // The figure's nodes going away is no danger either.
    figure->clear();
    // Clearing the figure scene destroyed the foot. The lookup reads this member at each call and
    // would otherwise hand out a pointer to a deleted node.
    foot = nullptr;
    settings.updateAttachedLights();
}

// A sky texture is named by a path; like every path from a data file it stays inside data/,
// even where the file it points at exists.
TEST_F(LightingApply, SkyTextureStaysInsideTheDataFolder)
{
    testsupport::ScratchDir scratch;
    writeSkyImage("data/sky.png");
    writeSkyImage("data/skies/sky.png");
    writeSkyImage("sky.png");
    struct Case
    {
        const char* texture;
        bool sky;
    };
    // The images behind these paths exist, so a refusal comes from the form of the path, not from
    // a failed load. Form alone decides: data/skies/../sky.png would end up inside data/ and is
    // still refused, as are a doubled slash, a backslash, a colon and a leading dot.
    const Case cases[] = {
        {"data/sky.png", true},         {"data/skies/sky.png", true},   {"sky.png", false},
        {"data/../sky.png", false},     {"data/skies/../sky.png", false}, {"data\\sky.png", false},
        {"data/skies\\sky.png", false}, {"C:data/sky.png", false},     {"data/C:sky.png", false},
        {"./data/sky.png", false},      {"data//sky.png", false},       {"data/", false},
    };
    // The table rows hold plain char pointers. This string has to outlive the vector below, which
    // stores its c_str().
    const std::string absolute = scratch.path() + "/data/sky.png";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({absolute.c_str(), false});
    for (const Case& c : all)
    {
        SCOPED_TRACE(c.texture);
        EnvironmentSettings settings;
        ASSERT_TRUE(readText(settings, lighting(std::string("<skydome texture=\"") + c.texture + "\"/>" + pointLight)));
        // The scene keeps the dome of the row before, so a refused path must also take that one
        // away for the count to be 0.
        settings.apply(driver, smgr, false);
        EXPECT_EQ(countOfType(smgr, scene::ESNT_SKY_DOME), c.sky ? 1u : 0u);
        EXPECT_EQ(settings.getSkyTexture() != nullptr, c.sky);
    }
}

// ---- loading ----

// Lighting files that made TinyXML read past their end (they end inside a UTF-8
// sequence): each loads as far as TinyXML gets, giving the result below.
TEST_F(LightingApply, HostileFilesLoadWithinTheirBytes)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        bool loads;
    };
    // The game's lighting files declare UTF-8, which is what makes TinyXML step over
    // whole sequences.
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // The root is left open on purpose. The rows built on it fail to load because the document
    // never ends properly, whatever happens to the cut sequence.
    const std::string open = utf8 + "<lighting version=\"2\">" + pointLight;
    // The row with the cut after the root is the one that loads, since the root element is
    // complete by then. In the last row substr(0, 30) keeps the 22 characters of the root tag and
    // 8 more, ending inside the light tag. It has no declaration; the byte-order mark tells
    // TinyXML that the text is UTF-8.
    const Case cases[] = {
        {"cut two-byte sequence in text", open + "\xC3", false},
        {"cut three-byte sequence in text", open + "\xE2\x82", false},
        {"cut four-byte sequence in text", open + "\xF0\x9F\x98", false},
        {"lead byte alone in text", open + "\xF0", false},
        {"cut sequence in a light's name", open + "<light type=\"Point\" name=\"\xF0\x9F", false},
        {"cut sequence in a tag name", open + "<light\xE2", false},
        {"cut sequence after the root", utf8 + lighting(pointLight) + "\xE2\x82", true},
        {"cut sequence after a byte-order mark", "\xEF\xBB\xBF" + lighting(pointLight).substr(0, 30) + "\xE2", false},
    };
    testsupport::ScratchDir scratch;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        scratch.writeFile("hostile.xml", c.bytes);
        EnvironmentSettings settings;
        EXPECT_EQ(settings.load("hostile.xml"), c.loads);
    }
}

TEST_F(LightingApply, LoadFailuresChangeNothing)
{
    testsupport::ScratchDir scratch;
    scratch.writeFile("good.xml", lighting("<groundplane color=\"#123456\"/><light type=\"Point\"/><light type=\"Spot\"/>"));
    // The version is accepted, and both the ground colour and one light come before the break. If
    // any of it were taken over, the colour would turn white or the count would drop from 2 to 1.
    scratch.writeFile("broken.xml", "<lighting version=\"1\"><groundplane color=\"#ffffff\"/><light type=\"Point\">");
    scratch.writeFile("empty.xml", "");
    EnvironmentSettings settings;
    ASSERT_TRUE(settings.load("good.xml"));
    EXPECT_EQ(settings.getLightCount(), 2u);

    // A parse error counts as a failed read even though TinyXML keeps what it parsed.
    EXPECT_FALSE(settings.load("broken.xml"));
    // An empty file, a missing file, an empty name and a null name are all ordinary failures that
    // return false.
    EXPECT_FALSE(settings.load("empty.xml"));
    EXPECT_FALSE(settings.load("missing.xml"));
    EXPECT_FALSE(settings.load(""));
    EXPECT_FALSE(settings.load(nullptr));
    // Checked once after all five failures, against the state from good.xml. The ground colour had
    // six digits, so its alpha is FF.
    EXPECT_EQ(settings.getLightCount(), 2u);
    EXPECT_EQ(settings.getGroundColor().color, 0xFF123456u);
}
