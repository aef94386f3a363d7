// FigureModelTest.cpp: the generated model file as a file: its scrambled form, its lines,
// its parts and joints, read by a strict reader of our own and by the game's reader.
#include "data/FigureModelFile.h"

#include "physics/BodyPart.h"
#include "physics/ModelKeystream.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>

using namespace figuretest;

namespace
{
// Checks the generated model file at three levels: its raw bytes and text lines, the records the
// strict reader makes of it, and the model the game's PhysicsManager loads from it. The plain
// tests start from modelBytes and descramble it themselves where they need text, while the
// fixture's tests start from a parsed ModelRecord. The last test ties the levels together by
// loading the same content scrambled and plain and comparing the results.
std::string modelBytes() { return testsupport::readFile(std::string(testsupport::gameDataDir()) + "/tesk-camo.bin"); }

// Each test gets its own freshly parsed model. If the parse fails, the fatal assertion in SetUp
// keeps the test body from running on an empty record.
class FigureModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(loadGeneratedModel(model, error)) << error;
    }
    ModelRecord model;
};

// Puts a pair in alphabetical order, so a joint matches whichever body it lists first: Thorax with
// Abdomen and Abdomen with Thorax both give (Abdomen, Thorax).
std::pair<std::string, std::string> ordered(std::string a, std::string b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}
}

TEST(FigureModelFile, IsStoredScrambledAndDescramblesToTheXmlText)
{
    const std::string bytes = modelBytes();
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes[0], '\0') << "the marker byte of a scrambled file";
    EXPECT_EQ(bytes.find("PultraFile"), std::string::npos) << "the stored file must not be readable as it is";
    const std::string text = modelFileText(bytes);
    EXPECT_EQ(text.compare(0, 5, "<?xml"), 0);
    EXPECT_NE(text.find("<PultraFile FileVersion=\"1\">"), std::string::npos);

    // The same keystream call works in both directions, so applying it to the plain text must
    // restore the file, apart from the marker that substr(1) skips.
    std::string again = text;
    applyModelKeystream(reinterpret_cast<uint8_t*>(&again[0]), again.size());
    EXPECT_EQ(again, bytes.substr(1)) << "scrambling the text must give the stored bytes";
}

TEST(FigureModelFile, EveryLineIsShorterThan256Characters)
{
    std::istringstream lines(modelFileText(modelBytes()));
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        EXPECT_LT(line.size(), 256u) << "line " << number;
    }
    EXPECT_GT(number, 100);
}

TEST_F(FigureModel, HasTheSeventeenPartsByTheirNames)
{
    ASSERT_EQ(model.bodies.size(), 17u);
    std::set<int> ids;
    for (const BodyPartInfo& info : bodyPartTable)   // the names the game looks for
    {
        SCOPED_TRACE(info.name);
        const BodyRecord* b = model.body(info.name);
        ASSERT_NE(b, nullptr);
        EXPECT_GT(b->id, 0);
        EXPECT_TRUE(ids.insert(b->id).second) << "ids must be unique";
        EXPECT_GT(b->mass, 0);
        // Twins must point at each other: if body 5 names 6 as its twin, body 6 must name 5. A
        // part that is its own twin also passes.
        const BodyRecord* twin = model.bodyById(b->twin);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->twin, b->id);
        // Only the measurements that belong to the part's shape are required here; those of the
        // other shapes may be zero.
        switch (b->shape)
        {
        case 1: EXPECT_TRUE(b->box[0] > 0 && b->box[1] > 0 && b->box[2] > 0); break;
        case 2: EXPECT_TRUE(b->tubeDiameter > 0 && b->tubeLength > 0); break;
        case 3: EXPECT_GT(b->ballDiameter, 0); break;
        default: ADD_FAILURE() << "shape " << b->shape;
        }
    }
}

TEST_F(FigureModel, TorsoPartsAreBoxesWithASphereAlternative)
{
    for (const char* name : {"Thorax", "Abdomen", "Pelvis"})
    {
        SCOPED_TRACE(name);
        const BodyRecord* b = model.body(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->shape, 1);
        // The ball must be wider than half the box's smaller horizontal side: with sides of 0.3
        // and 0.2 it needs a diameter above 0.1. A missing diameter would read as 0 and fail.
        EXPECT_GT(b->ballDiameter, 0.5 * std::min(b->box[0], b->box[2]));
    }
}

TEST_F(FigureModel, JointsFormTheFigureTree)
{
    const std::set<std::pair<std::string, std::string>> tree = {
        ordered("Head", "Neck"), ordered("Neck", "Thorax"), ordered("Thorax", "Abdomen"), ordered("Abdomen", "Pelvis"),
        ordered("Thorax", "LeftShoulder"), ordered("LeftShoulder", "LeftArm"), ordered("LeftArm", "LeftForearm"),
        ordered("Thorax", "RightShoulder"), ordered("RightShoulder", "RightArm"), ordered("RightArm", "RightForearm"),
        ordered("Pelvis", "LeftThigh"), ordered("LeftThigh", "LeftCalf"), ordered("LeftCalf", "LeftFoot"),
        ordered("Pelvis", "RightThigh"), ordered("RightThigh", "RightCalf"), ordered("RightCalf", "RightFoot"),
    };
    // Sixteen joints must yield the sixteen different pairs of the tree, so a pair joined twice
    // would leave another one missing and fail the comparison below.
    ASSERT_EQ(model.joints.size(), 16u);
    std::set<std::pair<std::string, std::string>> found;
    std::set<int> ids;
    int hinges = 0;
    for (const JointRecord& j : model.joints)
    {
        SCOPED_TRACE(j.name);
        EXPECT_TRUE(ids.insert(j.id).second);
        const BodyRecord* a = model.bodyById(j.body1);
        const BodyRecord* b = model.bodyById(j.body2);
        ASSERT_TRUE(a && b);
        found.insert(ordered(a->name, b->name));
        if (j.hinge)
        {
            ++hinges;
            EXPECT_TRUE(j.loStopFlag && j.hiStopFlag) << "every hinge of the figure is limited";
            EXPECT_LT(j.loStop, j.hiStop);
            // Zero must lie between the stops, and either stop may itself be zero: -10 to 0
            // passes, 5 to 40 doesn't.
            EXPECT_LE(j.loStop, 0);
            EXPECT_GE(j.hiStop, 0) << "the start pose lies within the limits";
        }
    }
    EXPECT_EQ(found, tree);
    EXPECT_GT(hinges, 0);
    EXPECT_LT(hinges, 16) << "hinges and universal joints";
}

TEST(FigureModelFile, GameReaderReadsItScrambledAndPlainAlike)
{
    testsupport::ScratchDir scratch;
    const std::string stored = modelBytes();
    // Both files hold the same model, so a difference between the two loads can only come from how
    // the scrambled form is read.
    scratch.writeFile("scrambled.bin", stored);
    scratch.writeFile("plain.bin", modelFileText(stored));
    PhysicsManager scrambled, plain;
    ASSERT_TRUE(scrambled.init("scrambled.bin"));
    ASSERT_TRUE(plain.init("plain.bin"));
    const RagdollModel& a = *scrambled.getModel();
    const RagdollModel& b = *plain.getModel();
    EXPECT_EQ(a.bodies.size(), 17u);
    EXPECT_EQ(a.revoluteJoints.size() + a.sphericalJoints.size(), 16u);
    EXPECT_FALSE(a.revoluteJoints.empty());
    EXPECT_FALSE(a.sphericalJoints.empty());
    for (const BodyPartInfo& info : bodyPartTable)
    {
        SCOPED_TRACE(info.name);
        const ModelBody* x = a.findBody(info.name);
        const ModelBody* y = b.findBody(info.name);
        ASSERT_TRUE(x && y);
        EXPECT_EQ(x->Name, info.name) << "the exact name";
        EXPECT_EQ(x->getId(), y->getId());
        EXPECT_EQ(x->Position, y->Position);
        EXPECT_EQ(x->BoxDimensions, y->BoxDimensions);
        EXPECT_EQ(x->ballRadius, y->ballRadius);
        EXPECT_EQ(x->Mass, y->Mass);
        EXPECT_EQ(x->Shape, y->Shape);
        // A part without a sphere alternative must have its own shape as the alternative.
        EXPECT_EQ(x->alternativeShape, info.sphereAlternative ? uint8_t(ShapeSphere) : x->Shape);
        EXPECT_EQ(x->damageFactor, info.damageFactor) << "the per-part table ran";
    }
    for (const auto* joints : {&a.revoluteJoints, &a.sphericalJoints})
        for (const auto& [key, joint] : *joints)
        {
            SCOPED_TRACE(joint->Name);
            // Joints refer to bodies by their key in the bodies map, so both ends must be found
            // there.
            EXPECT_NE(a.bodies.find(joint->Body1), a.bodies.end());
            EXPECT_NE(a.bodies.find(joint->Body2), a.bodies.end());
        }
}
