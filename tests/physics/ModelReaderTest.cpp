// ModelReaderTest.cpp: the model file's format, its scrambled form and every fatal path.
#include "FixtureModel.h"
#include "app/Platform.h"
#include "physics/ModelKeystream.h"
#include "physics/ModelReader.h"
#include "physics/RagdollModel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

namespace
{
using testsupport::ScratchDir;

// INT32_MIN has the bits 0x80000000, the same value modelKey(0) gives. The tests expect it in Twin
// fields, so a Twin that holds no other ID reads as -2147483648 and not as 0.
constexpr int32_t topBit = INT32_MIN;

// The base document with its first `from` replaced by `to`.
std::string changed(const std::string& from, const std::string& to)
{
    // Each call starts from a fresh fixture text, so edits do not add up: a case that needs two
    // changes must put both into one replacement.
    std::string text = standingFigure().xml();
    const size_t at = text.find(from);
    if (at == std::string::npos)
    {
        // ADD_FAILURE marks the test failed but carries on, which a function returning a string
        // needs, as the ASSERT macros only work where the return type is void. Without it, a
        // needle that no longer matches the fixture would quietly test the unchanged document.
        ADD_FAILURE() << "fixture has no '" << from << "'";
        return text;
    }
    // Only the first match changes, so the needle decides which body or joint is hit.
    // "<Mass>4</Mass>" picks out the head by its value, while a bare "<Mass>" hits whichever body
    // the fixture writes first.
    return text.replace(at, from.size(), to);
}

// For documents that should load. A rejected document does not come back as null here:
// loadModelFile ends the process, and the whole test run with it, so bad documents belong in
// expectFatal.
std::unique_ptr<RagdollModel> loadText(const std::string& bytes)
{
    // Has to stay alive until the load returns, because the file is written through dir and then
    // opened by the same bare name. The bytes travel as a std::string with its length, so a
    // scrambled file keeps its leading 0 byte and any later ones.
    ScratchDir dir;
    dir.writeFile("model.bin", bytes);
    return loadModelFile("model.bin", nullptr);
}

// The forked child of a death test writes what it shows here; the parent reads it back.
std::string messagePath;

// Writes one message as "caption|text", for example "Loading Error|Body without Name". The path
// comes from a global because the sink's signature has no room for it. Appending means that a
// second message would lengthen the file and fail the comparison in expectFatal, and binary mode
// keeps the newlines of the parse errors as they are.
void fileSink(const char* caption, const char* text)
{
    if (FILE* file = std::fopen(messagePath.c_str(), "ab"))
    {
        std::fprintf(file, "%s|%s", caption, text);
        std::fclose(file);
    }
}

// Checks both that the load ends the process with exit code 1 and that exactly one message, the
// given one, was shown. The bytes always go to model.bin; passing another path makes the load look
// for a file that was not written.
void expectFatal(const std::string& bytes, const std::string& caption, const std::string& text,
                 const char* path = "model.bin")
{
    ScratchDir dir;
    dir.writeFile("model.bin", bytes);
    // Set before EXPECT_EXIT so that the child inherits the path. It is built from dir.path(), a
    // directory fresh for this call, so no message from an earlier case can be read by mistake.
    messagePath = dir.path() + "/message.txt";
    // The sink is installed inside the statement, so only the child gets it and the parent's stays
    // as it was. If the load returns, std::exit(0) ends the child with the wrong code and the
    // check fails. The empty pattern accepts whatever the child prints to stderr.
    EXPECT_EXIT(
        {
            setMessageSink(fileSink);
            (void)loadModelFile(path, nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "");
    // Compares the whole text, so a changed word, a missing trailing newline or an extra message
    // all fail. A child that showed nothing leaves no text to match.
    EXPECT_EQ(testsupport::readFile(messagePath), caption + "|" + text);
}

// Wraps the head's body, ID 5, in an element the reader does not know, giving
// <Behaviors><Unknown/><Body>...</Body></Behaviors>. The head is a required part, so the document
// loads only if bodies are still picked up in there.
std::string headInsideIgnoredElement()
{
    std::string text = standingFigure().xml();
    const size_t start = text.find("<Body><ID>5</ID>");
    // The search starts at the head's own opening tag, so it finds that body's end and not an
    // earlier one. The 7 is the length of "</Body>" and puts end just behind the tag.
    const size_t end = text.find("</Body>", start) + 7;
    // The closing tag goes in first: inserting at start would shift the text behind it and leave
    // end pointing inside the body.
    text.insert(end, "</Behaviors>");
    text.insert(start, "<Behaviors><Unknown/>");
    return text;
}

// Gives the 1-based line of the first occurrence by counting the newlines before it, the way the
// XML parser numbers lines in its errors. The text must contain what is searched for.
int lineOf(const std::string& text, const std::string& what)
{
    const size_t at = text.find(what);
    int line = 1;
    for (size_t i = 0; i < at; ++i)
        line += text[i] == '\n';
    return line;
}
}

TEST(ModelKeystream, MatchesTheIndependentVectors)
{
    uint8_t key[16] = {};
    applyModelKeystream(key, sizeof(key), 5489u);
    const uint8_t expectedKey[16] = { 0xd7, 0x92, 0x81, 0x86, 0xb5, 0x2e, 0x73, 0x00,
                                      0x16, 0x47, 0xe3, 0x70, 0xbd, 0xa1, 0x73, 0xf8 };
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(key[i], expectedKey[i]) << "byte " << i;

    std::string text = "<?xml version=\"1.0\"?>";
    applyModelKeystream(reinterpret_cast<uint8_t*>(text.data()), text.size(), 5489u);
    const uint8_t expectedText[] = { 0xeb, 0xad, 0xf9, 0xeb, 0xd9, 0x0e, 0x05, 0x65, 0x64, 0x34, 0x8a,
                                     0x1f, 0xd3, 0x9c, 0x51, 0xc9, 0x2e, 0x09, 0xde, 0x26, 0xbb };
    // Fatal on purpose: the loop below indexes expectedText by the text's length, so the two must
    // both be 21 bytes long before it runs.
    ASSERT_EQ(text.size(), sizeof(expectedText));
    // The cast matters where char is signed: 0xeb would otherwise be compared as -21 and never
    // equal the expected byte.
    for (size_t i = 0; i < text.size(); ++i)
        EXPECT_EQ(uint8_t(text[i]), expectedText[i]) << "byte " << i;
}

TEST(ModelReader, ReadsThePlainFile)
{
    std::unique_ptr<RagdollModel> model = loadText(standingFigure().xml());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->bodies.size(), 17u);
    EXPECT_EQ(model->revoluteJoints.size(), 12u);
    EXPECT_EQ(model->sphericalJoints.size(), 4u);
    EXPECT_FLOAT_EQ(model->Gravity, -9.81f);
    EXPECT_FLOAT_EQ(model->CFM, 1e-5f);

    // ID 5 with the top bit set is -2147483643; the key, ID and object id agree.
    const ModelBody& head = *model->bodies.at(modelKey(5));
    EXPECT_EQ(head.ID, -2147483643);
    EXPECT_EQ(head.getId(), head.ID);
    EXPECT_STREQ(head.getName(), "Head");
    EXPECT_EQ(head.Twin, topBit);
    EXPECT_FLOAT_EQ(head.ballRadius, 0.11f);
    EXPECT_EQ(head.Shape, ShapeSphere);
    EXPECT_FLOAT_EQ(head.Mass, 4.0f);
    EXPECT_FLOAT_EQ(head.Position.Y, 1.74f);

    // Diameters are halved, box sizes are not.
    const ModelBody& neck = *model->bodies.at(modelKey(4));
    // The neck's TubeDiameter is 0.1 in the file, so the radius is 0.05. TubeLength is 0.05 as
    // written, not halved; that the two agree is a coincidence of the fixture.
    EXPECT_FLOAT_EQ(neck.tubeRadius, 0.05f);
    EXPECT_FLOAT_EQ(neck.TubeLength, 0.05f);
    // Rotation is stored as yaw, pitch, roll, so index 1 is the file's P value.
    EXPECT_FLOAT_EQ(neck.Rotation[1], 90.0f);
    EXPECT_FLOAT_EQ(model->bodies.at(modelKey(1))->BoxDimensions.X, 0.32f);

    const ModelJoint& knee = *model->revoluteJoints.at(modelKey(109));
    EXPECT_STREQ(knee.getName(), "LeftKnee");
    // Body references get the same top bit as the bodies' own keys, so Body1 and Body2 can be
    // looked up in the bodies map directly. File ID 12 alone would find nothing.
    EXPECT_EQ(knee.Body1, modelKey(12));
    EXPECT_EQ(knee.Body2, modelKey(14));
    EXPECT_FLOAT_EQ(knee.LoStopValue, -140.0f);
    EXPECT_EQ(knee.LoStopFlag, 1);
    EXPECT_FLOAT_EQ(knee.Length, 0.1f);
    EXPECT_FLOAT_EQ(knee.Diameter, 0.05f);   // a joint's diameter stays as given
    EXPECT_EQ(model->sphericalJoints.at(modelKey(203))->Body1, modelKey(1));
}

TEST(ModelReader, ScrambledFileReadsLikeThePlainOne)
{
    const std::string text = standingFigure().xml();
    const std::string scrambled = scrambledModelFile(text);
    // The leading 0 byte tells the two forms apart, since XML text cannot start with one. It is
    // not part of the scrambled text, which is why the checks below take the string from index 1.
    ASSERT_EQ(scrambled[0], '\0');
    EXPECT_NE(scrambled.substr(1, 20), text.substr(0, 20));

    // Scrambling twice gives the text back.
    std::string twice = scrambled.substr(1);
    applyModelKeystream(reinterpret_cast<uint8_t*>(twice.data()), twice.size());
    EXPECT_EQ(twice, text);

    std::unique_ptr<RagdollModel> plain = loadText(text);
    std::unique_ptr<RagdollModel> descrambled = loadText(scrambled);
    ASSERT_TRUE(plain && descrambled);
    // Equal sizes, together with the lookup of every plain key in the descrambled model, show that
    // both hold the same set of bodies. The values are compared exactly, as both loads parse the
    // same digits.
    ASSERT_EQ(descrambled->bodies.size(), plain->bodies.size());
    for (const auto& entry : plain->bodies)
    {
        const ModelBody& a = *entry.second;
        const ModelBody& b = *descrambled->bodies.at(entry.first);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.Position, b.Position);
        EXPECT_EQ(a.Mass, b.Mass);
    }
    EXPECT_EQ(descrambled->revoluteJoints.size(), 12u);
}

TEST(ModelReader, AcceptsTheseChanges)
{
    struct Case
    {
        const char* name;
        std::string document;
        // A plain function pointer, so the lambdas in the table cannot capture anything; each one
        // must rebuild its keys from constants.
        void (*check)(const RagdollModel& model);
    };
    // 255 characters is the longest text accepted. The fatal cases use 256 for the other side of
    // the limit.
    const std::string longName(255, 'x');
    const Case cases[] = {
        { "Gravity inside a Body is ignored",
          changed("<Mass>4</Mass>", "<Gravity>3</Gravity><Mass>4</Mass>"),
          [](const RagdollModel& m) { EXPECT_FLOAT_EQ(m.Gravity, -9.81f); } },
        { "Y inside Rotation is the yaw",
          changed("<Rotation><Y>0</Y><P>0</P><R>0</R></Rotation><BoxDimensions><X>0</X><Y>0</Y><Z>0</Z></BoxDimensions>"
                  "<TubeLength>0</TubeLength><TubeDiameter>0</TubeDiameter><BallDiameter>0.22</BallDiameter>",
                  "<Rotation><Y>12.5</Y><P>0</P><R>0</R></Rotation><BoxDimensions><X>0</X><Y>0</Y><Z>0</Z></BoxDimensions>"
                  "<TubeLength>0</TubeLength><TubeDiameter>0</TubeDiameter><BallDiameter>0.22</BallDiameter>"),
          [](const RagdollModel& m) { EXPECT_FLOAT_EQ(m.findBody("Head")->Rotation[0], 12.5f); } },
        { "a wrong version in a later attribute of the root passes",
          changed("<PultraFile FileVersion=\"1\">", "<PultraFile Author=\"x\" FileVersion=\"2\">"),
          [](const RagdollModel& m) { EXPECT_EQ(m.bodies.size(), 17u); } },
        { "an empty value takes the next text in its element",
          changed("<Gain>1</Gain>", "<Gain></Gain> 42"),
          [](const RagdollModel& m) { EXPECT_FLOAT_EQ(m.revoluteJoints.at(modelKey(101))->Gain, 42.0f); } },
        { "a pending value is dropped when the next joint starts",
          changed("</RevoluteJoint>\n<RevoluteJoint>", "<Twin></Twin></RevoluteJoint>\n<RevoluteJoint>77"),
          [](const RagdollModel& m) {
              // The empty Twin at the end of joint 101 leaves a value pending, and 77 is the first
              // text inside joint 102. Had the pending state survived the boundary, one of the two
              // joints would hold modelKey(77).
              EXPECT_EQ(m.revoluteJoints.at(modelKey(101))->Twin, topBit);
              EXPECT_EQ(m.revoluteJoints.at(modelKey(102))->Twin, topBit);
          } },
        { "a later body with the same ID replaces the earlier",
          changed("</Bodies>", "<Body><ID>50</ID><Name>ExtraA</Name><Shape>3</Shape><BallDiameter>1</BallDiameter><Mass>1</Mass></Body>"
                               "<Body><ID>50</ID><Name>ExtraB</Name><Shape>3</Shape><BallDiameter>1</BallDiameter><Mass>1</Mass></Body></Bodies>"),
          [](const RagdollModel& m) {
              // The 17 fixture bodies plus one: both extra bodies share ID 50 and so one key, and
              // the second takes the slot.
              EXPECT_EQ(m.bodies.size(), 18u);
              EXPECT_EQ(m.bodies.at(modelKey(50))->Name, "ExtraB");
          } },
        { "a body inside an ignored element is still read", headInsideIgnoredElement(),
          [](const RagdollModel& m) { EXPECT_TRUE(m.findBody("Head")); } },
        { "a text of 255 characters",
          changed("</Bodies>", "<Body><ID>60</ID><Name>" + longName + "</Name><Shape>3</Shape><BallDiameter>1</BallDiameter><Mass>1</Mass></Body></Bodies>"),
          [](const RagdollModel& m) { EXPECT_EQ(m.bodies.at(modelKey(60))->Name.size(), 255u); } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<RagdollModel> model = loadText(c.document);
        ASSERT_TRUE(model);
        c.check(*model);
    }
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the child processes
// are started before other tests could leave threads running.
TEST(ModelReaderDeathTest, EndsTheProcessOnBadFiles)
{
    struct Case
    {
        const char* name;
        std::string document;
        const char* caption;
        std::string text;
    };
    // Kept in a variable because the case needs it twice, as the document and to work out the
    // expected line number, which then follows the fixture if its layout changes.
    const std::string misnamedEnd = changed("</Model>", "</Modl>");
    // Several cases also pin the order of checks. Renaming Thorax to "head" leaves the thorax
    // missing and the head doubled, and the expected message is the doubled one; it also shows
    // that part names match regardless of case. A mass of nan fails because the rule is "above 0",
    // which nan never is, and 1e300 is too large for a float and counts as infinite.
    const Case cases[] = {
        { "root version 2", changed("<PultraFile FileVersion=\"1\">", "<PultraFile FileVersion=\"2\">"),
          "XML Parser Error", "Invalid model file version" },
        { "model version 2", changed("<Model FileVersion=\"1\">", "<Model fileversion=\"2\">"),
          "XML Parser Error", "Invalid model file version" },
        { "X inside Rotation", changed("<Rotation><Y>", "<Rotation><X>1</X><Y>"),
          "XML Parser Error", "Unexpected X outside Position/BoxDimensions" },
        { "Z inside Rotation", changed("<Rotation><Y>", "<Rotation><Z>1</Z><Y>"),
          "XML Parser Error", "Unexpected Z outside Position/BoxDimensions" },
        { "Y directly in a Body", changed("<Mass>", "<Y>1</Y><Mass>"),
          "XML Parser Error", "Unexpected Y/Yaw outside Position/BoxDimensions/Rotation" },
        { "P inside Position", changed("<Position><X>", "<Position><P>1</P><X>"),
          "XML Parser Error", "Unexpected Pitch outside Rotation" },
        { "R in a Body", changed("<Mass>", "<R>1</R><Mass>"),
          "XML Parser Error", "Unexpected Roll outside Rotation" },
        { "Mass inside a RevoluteJoint", changed("<Gain>", "<Mass>1</Mass><Gain>"),
          "XML Parser Error", "Unexpected Mass outside Body" },
        { "Length inside a SphericalJoint", changed("<SphericalJoint><ID>", "<SphericalJoint><Length>1</Length><ID>"),
          "XML Parser Error", "Unexpected Length" },
        { "StandardSpeed inside a Body", changed("<Mass>", "<StandardSpeed>1</StandardSpeed><Mass>"),
          "XML Parser Error", "Unexpected StandardSpeed outside Model" },
        { "Bodies inside a Body", changed("<Mass>", "<Bodies/><Mass>"),
          "XML Parser Error", "Unexpected Bodies" },
        { "BoxDimensions inside a joint", changed("<Gain>", "<BoxDimensions/><Gain>"),
          "XML Parser Error", "Unexpected BoxDimensions outside Body" },
        { "ID directly in Model", changed("<Gravity>", "<ID>3</ID><Gravity>"),
          "XML Parser Error", "Unexpected ID" },
        { "Position directly in Model", changed("<Gravity>", "<Position/><Gravity>"),
          "XML Parser Error", "Unexpected Position" },
        { "text over 255 characters", changed("<Name>Head</Name>", "<Name>" + std::string(256, 'x') + "</Name>"),
          "XML Parser Error", "Too long character data string" },
        { "blank text over 255 characters", changed("<Gravity>", std::string(300, ' ') + "<Gravity>"),
          "XML Parser Error", "Too long character data string" },
        { "malformed XML", misnamedEnd, "Loading Error",
          "Parse error at line " + std::to_string(lineOf(misnamedEnd, "</Modl>")) + ":\nmismatched tag\n" },
        { "marker byte alone", std::string(1, '\0'), "Loading Error", "Parse error at line 1:\nno element found\n" },
        { "empty file", "", "Loading Error", "Empty model file. 'model.bin'" },
        { "no Model", "<?xml version=\"1.0\"?>\n<PultraFile FileVersion=\"1\"><Other/></PultraFile>\n",
          "Loading Error", "No Model element in the model data." },
        { "Body after the Model", changed("</Model>", "</Model><Body><ID>99</ID></Body>"),
          "Loading Error", "Unexpected Body outside Model" },
        { "joint before the Model", changed("<Model FileVersion=\"1\">", "<RevoluteJoint/><Model FileVersion=\"1\">"),
          "Loading Error", "Unexpected RevoluteJoint outside Model" },
        { "Body inside a Body", changed("<Mass>4</Mass></Body>", "<Body><ID>98</ID></Body><Mass>4</Mass></Body>"),
          "Loading Error", "Unexpected Body inside Body" },
        { "joint inside a Body", changed("<Mass>4</Mass></Body>", "<SphericalJoint/><Mass>4</Mass></Body>"),
          "Loading Error", "Unexpected SphericalJoint inside Body" },
        { "Body inside a joint", changed("<Gain>", "<Body/><Gain>"),
          "Loading Error", "Unexpected Body inside RevoluteJoint" },
        { "Model inside a Body", changed("<Position><X>", "<Position><Model/><X>"),
          "Loading Error", "Unexpected Model inside Body" },
        { "Body without Name", changed("<Name>Head</Name>", ""), "Loading Error", "Body without Name" },
        { "joint without Name", changed("<Name>NeckHead</Name>", ""), "Loading Error", "RevoluteJoint without Name" },
        { "a part missing", changed("<Name>Neck</Name>", "<Name>Nack</Name>"),
          "Loading Error", "Missing body part Neck" },
        { "a part twice", changed("<Name>Thorax</Name>", "<Name>head</Name>"),
          "Loading Error", "Body part Head given twice" },
        { "shape 4", changed("<Shape>3</Shape>", "<Shape>4</Shape>"), "Loading Error", "Invalid Shape of body Head" },
        { "shape 0", changed("<Shape>1</Shape>", "<Shape>0</Shape>"), "Loading Error", "Invalid Shape of body Pelvis" },
        // Shape codes that do not fit their byte are unknown codes, not their low bits.
        { "shape 257", changed("<Shape>3</Shape>", "<Shape>257</Shape>"), "Loading Error", "Invalid Shape of body Head" },
        { "shape -253", changed("<Shape>3</Shape>", "<Shape>-253</Shape>"), "Loading Error", "Invalid Shape of body Head" },
        { "mass 0", changed("<Mass>4</Mass>", "<Mass>0</Mass>"), "Loading Error", "Mass of body Head is not above 0" },
        { "mass -1", changed("<Mass>4</Mass>", "<Mass>-1</Mass>"), "Loading Error", "Mass of body Head is not above 0" },
        { "mass nan", changed("<Mass>4</Mass>", "<Mass>nan</Mass>"), "Loading Error", "Mass of body Head is not above 0" },
        { "box edge 0", changed("<X>0.32</X>", "<X>0</X>"), "Loading Error", "Zero or negative size of body Pelvis" },
        { "sphere alternative of the thorax 0", changed("<BallDiameter>0.34</BallDiameter>", "<BallDiameter>0</BallDiameter>"),
          "Loading Error", "Zero or negative size of body Thorax" },
        { "capsule radius negative", changed("<TubeDiameter>0.1</TubeDiameter>", "<TubeDiameter>-0.1</TubeDiameter>"),
          "Loading Error", "Zero or negative size of body Neck" },
        { "capsule length 0", changed("<TubeLength>0.05</TubeLength>", "<TubeLength>0</TubeLength>"),
          "Loading Error", "Zero or negative size of body Neck" },
        { "sphere of diameter 0", changed("<BallDiameter>0.22</BallDiameter>", "<BallDiameter>0</BallDiameter>"),
          "Loading Error", "Zero or negative size of body Head" },
        { "a joint on one body", changed("<Body1>4</Body1><Body2>5</Body2>", "<Body1>5</Body1><Body2>5</Body2>"),
          "Loading Error", "Joint NeckHead joins a body to itself" },
        { "a position that is not a number", changed("<Y>1.74</Y>", "<Y>nan</Y>"),
          "Loading Error", "Invalid number in body Head" },
        { "an infinite joint rotation", changed("<Rotation><Y>90</Y>", "<Rotation><Y>inf</Y>"),
          "Loading Error", "Invalid number in joint ThoraxNeck" },
        { "an infinite stop", changed("<LoStopValue>-30</LoStopValue>", "<LoStopValue>1e300</LoStopValue>"),
          "Loading Error", "Invalid number in joint NeckHead" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Uses EXPECT checks only, so a failing case does not stop the rest, and the trace above
        // names the one that failed.
        expectFatal(c.document, c.caption, c.text);
    }
}

// The reader behind loadModelFile reports what loadModelFile would show, and returns.
TEST(ModelReader, ReportsTheFailureTheGameWouldShow)
{
    ScratchDir dir;
    // 259 is 256 + 3, so cut down to a byte it would pass as 3, a valid sphere. The error shows
    // that the full number is checked.
    dir.writeFile("model.bin", changed("<Shape>3</Shape>", "<Shape>259</Shape>"));
    ModelLoadError error;
    EXPECT_EQ(readModelFile("model.bin", nullptr, error), nullptr);
    EXPECT_EQ(error.caption, "Loading Error");
    EXPECT_EQ(error.text, "Invalid Shape of body Head");
    // The same file name and error object are used again, so the second pair of checks also shows
    // that a new failure replaces the caption and text of the one before.
    dir.writeFile("model.bin", changed("<Rotation><Y>", "<Rotation><X>1</X><Y>"));
    EXPECT_EQ(readModelFile("model.bin", nullptr, error), nullptr);
    EXPECT_EQ(error.caption, "XML Parser Error");
    EXPECT_EQ(error.text, "Unexpected X outside Position/BoxDimensions");
}

TEST(ModelReaderDeathTest, NamesAFileItCannotOpen)
{
    // An empty model.bin is written but a different name is opened. A file that cannot be opened
    // has its own caption, "Disk Loading Error", whereas one that opens but is empty gives
    // "Loading Error".
    expectFatal("", "Disk Loading Error", "Unable to load model data. 'no-such-file.bin'", "no-such-file.bin");
}
