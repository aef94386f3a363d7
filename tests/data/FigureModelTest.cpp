// FigureModelTest.cpp: the generated model file: its scrambled form, its lines, its
// parts and joints, and the figure's start pose (overlaps, floor, first pick).
#include "data/FigureModelFile.h"
#include "data/FigureSimulation.h"

#include "physics/ModelKeystream.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>

using namespace figuretest;

namespace
{
const char* const partNames[] = {
    "Head", "Neck", "RightArm", "LeftArm", "Thorax", "RightForearm", "LeftForearm",
    "RightThigh", "LeftThigh", "RightCalf", "LeftCalf", "RightFoot", "LeftFoot",
    "Abdomen", "Pelvis", "LeftShoulder", "RightShoulder",
};

std::string modelBytes() { return testsupport::readFile(std::string(testsupport::gameDataDir()) + "/tesk-camo.bin"); }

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

std::pair<std::string, std::string> ordered(std::string a, std::string b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Pairs of parts that may overlap: the game's adjacent pairs and the jointed ones.
std::set<std::pair<std::string, std::string>> relatedPairs(const ModelRecord& model)
{
    std::set<std::pair<std::string, std::string>> related;
    for (const auto& [a, b] : adjacentPairs())
        related.insert(ordered(a, b));
    for (const JointRecord& j : model.joints)
        related.insert(ordered(model.bodyById(j.body1)->name, model.bodyById(j.body2)->name));
    return related;
}

void aabb(dGeomID geom, double box[6]) { dGeomGetAABB(geom, box); }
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
    for (const char* name : partNames)
    {
        SCOPED_TRACE(name);
        const BodyRecord* b = model.body(name);
        ASSERT_NE(b, nullptr);
        EXPECT_GT(b->id, 0);
        EXPECT_TRUE(ids.insert(b->id).second) << "ids must be unique";
        EXPECT_GT(b->mass, 0);
        const BodyRecord* twin = model.bodyById(b->twin);
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->twin, b->id);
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
            EXPECT_LE(j.loStop, 0);
            EXPECT_GE(j.hiStop, 0) << "the start pose lies within the limits";
        }
    }
    EXPECT_EQ(found, tree);
    EXPECT_GT(hinges, 0);
    EXPECT_LT(hinges, 16) << "hinges and universal joints";
}

TEST_F(FigureModel, JointAnchorsLieInBothOfTheirParts)
{
    FigureWorld world(model, {0, 0, 0}, 0);
    for (const JointRecord& j : model.joints)
    {
        SCOPED_TRACE(j.name);
        for (int id : {j.body1, j.body2})
        {
            // A tiny sphere at the anchor must touch the part's shape (inside counts).
            dGeomID probe = dCreateSphere(nullptr, 0.05);
            dGeomSetPosition(probe, j.position[0], j.position[1], j.position[2]);
            dContactGeom contact;
            EXPECT_GT(dCollide(probe, world.geom(model.bodyById(id)->name), 1, &contact, sizeof(contact)), 0)
                << model.bodyById(id)->name;
            dGeomDestroy(probe);
        }
    }
}

TEST_F(FigureModel, NoUnrelatedPartsOverlapAtTheStartPose)
{
    const auto related = relatedPairs(model);
    for (int shapeSet : {0, 1})
    {
        SCOPED_TRACE(shapeSet == 0 ? "the file's shapes" : "the torso as spheres");
        FigureWorld world(model, {1.5, 6.0, -2.0}, shapeSet);
        const std::vector<std::string>& names = world.partNames();
        for (size_t i = 0; i < names.size(); ++i)
            for (size_t k = i + 1; k < names.size(); ++k)
            {
                if (related.count(ordered(names[i], names[k])))
                    continue;
                dContactGeom contacts[4];
                const int n = dCollide(world.geom(names[i]), world.geom(names[k]), 4, contacts, sizeof(dContactGeom));
                EXPECT_EQ(n, 0) << names[i] << " overlaps " << names[k];
            }
    }
}

TEST_F(FigureModel, StandsWithItsSolesOnTheFloorOfTheSpawnPoint)
{
    const Vec3 offset{3.0, 7.5, -2.0};
    for (int shapeSet : {0, 1})
    {
        FigureWorld world(model, offset, shapeSet);
        double lowest = 1e9, highest = -1e9;
        for (const std::string& name : world.partNames())
        {
            double box[6];
            aabb(world.geom(name), box);
            lowest = std::min(lowest, box[2]);
            highest = std::max(highest, box[3]);
            if (name != "LeftFoot" && name != "RightFoot")
            {
                EXPECT_GT(box[2], offset.y + 0.1) << name << " reaches down to the floor";
            }
        }
        for (const char* foot : {"LeftFoot", "RightFoot"})
        {
            double box[6];
            aabb(world.geom(foot), box);
            EXPECT_NEAR(box[2], offset.y, 1e-6) << foot << "'s sole";
        }
        EXPECT_NEAR(lowest, offset.y, 1e-6);
        EXPECT_NEAR(highest - offset.y, 4.4, 0.3) << "a person's height, in the game's units";
    }
}

TEST_F(FigureModel, FirstPickLineOfAScenarioMeetsTheTorso)
{
    // Scenario loading picks along (o.x, o.y + 3, o.z + 10) to (o.x, o.y + 3, o.z - 10).
    for (const Vec3 offset : {Vec3{0, 0, 0}, Vec3{-4.0, 12.25, 30.0}})
        for (int shapeSet : {1, 0})
        {
            FigureWorld world(model, offset, shapeSet);
            RayHit hit;
            ASSERT_TRUE(world.pick({offset.x, offset.y + 3, offset.z + 10}, {offset.x, offset.y + 3, offset.z - 10}, hit));
            EXPECT_TRUE(hit.part == "Thorax" || hit.part == "Abdomen" || hit.part == "Pelvis") << hit.part;
            EXPECT_FALSE(std::fabs(hit.normal.x) <= 0.01 && std::fabs(hit.normal.z) <= 0.01 && hit.normal.y > 0.9)
                << "a surface facing straight up is refused";
            EXPECT_GT(hit.normal.z, 0.5) << "the line meets the figure's back";
        }
}

namespace
{
// Turns a body about a world axis through a point.
void turnBody(dBodyID body, Vec3 pivot, Vec3 axis, double degrees)
{
    dMatrix3 turn, result;
    dRFromAxisAndAngle(turn, axis.x, axis.y, axis.z, degrees * 3.14159265358979323846 / 180);
    dMultiply0(result, turn, dBodyGetRotation(body), 3, 3, 3);
    dBodySetRotation(body, result);
    const dReal* p = dBodyGetPosition(body);
    dVector3 offset = {p[0] - pivot.x, p[1] - pivot.y, p[2] - pivot.z}, moved;
    dMultiply0(moved, turn, offset, 3, 3, 1);
    dBodySetPosition(body, pivot.x + moved[0], pivot.y + moved[1], pivot.z + moved[2]);
}
}

TEST_F(FigureModel, HingesBendTheWayTheBodyDoes)
{
    // The child part turned against its parent about the joint's world axis; the figure
    // faces -z, so a positive turn about +x swings a hanging limb forwards.
    struct BendCase
    {
        const char* joint;
        const char* child;
        Vec3 axis;
        double degrees;
        bool allowed;
    };
    const BendCase cases[] = {
        //  joint          child            axis         degrees allowed
        {"LeftKnee",     "LeftCalf",     {1, 0, 0},   -90,   true },   // the calf folds back
        {"LeftKnee",     "LeftCalf",     {1, 0, 0},    20,   false},   // never forwards
        {"RightKnee",    "RightCalf",    {1, 0, 0},  -120,   true },
        {"RightKnee",    "RightCalf",    {1, 0, 0},    20,   false},
        {"LeftHip",      "LeftThigh",    {1, 0, 0},    90,   true },   // the leg lifts forwards
        {"LeftHip",      "LeftThigh",    {1, 0, 0},   -45,   false},   // but hardly backwards
        {"RightElbow",   "RightForearm", {1, 0, 0},   100,   true },
        {"RightElbow",   "RightForearm", {1, 0, 0},   -20,   false},
        {"LeftArmSwing", "LeftArm",      {1, 0, 0},   150,   true },   // the arm raised forwards
        {"LeftArmSwing", "LeftArm",      {1, 0, 0},   -70,   false},
        {"LeftAnkle",    "LeftFoot",     {1, 0, 0},    20,   true },   // toes up a little
        {"LeftAnkle",    "LeftFoot",     {1, 0, 0},   -40,   true },   // pointed further
        {"LeftAnkle",    "LeftFoot",     {1, 0, 0},    40,   false},
        {"HeadNod",      "Head",         {1, 0, 0},   -30,   true },   // chin down
        {"HeadNod",      "Head",         {1, 0, 0},    45,   false},
        {"WaistBend",    "Abdomen",      {1, 0, 0},   -30,   true },   // bending forwards
        {"WaistBend",    "Abdomen",      {1, 0, 0},    30,   false},
        {"NeckTilt",     "Neck",         {0, 0, 1},    15,   true },
        {"NeckTilt",     "Neck",         {0, 0, 1},   -30,   false},
    };
    for (const BendCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.joint) + " " + std::to_string(c.degrees));
        const JointRecord* record = model.joint(c.joint);
        ASSERT_NE(record, nullptr);
        ASSERT_TRUE(record->hinge);
        FigureWorld world(model, {0, 0, 0}, 0);
        // The world makes its joints in the file's order.
        const dJointID hinge = world.joints()[size_t(record - &model.joints[0])];
        turnBody(world.body(c.child), {record->position[0], record->position[1], record->position[2]}, c.axis, c.degrees);
        const double angle = dJointGetHingeAngle(hinge) * 180 / 3.14159265358979323846;
        const bool inside = angle >= record->loStop - 0.5 && angle <= record->hiStop + 0.5;
        EXPECT_EQ(inside, c.allowed) << "hinge angle " << angle << " against " << record->loStop << ".."
                                     << record->hiStop;
    }
}
