// FigurePoseTest.cpp: the generated figure at its start pose, built by the game's physics:
// it stands on its soles at the spawn point, its joints sit in their parts, no two parts
// that may touch overlap, the first pick of a scenario meets its torso, and its hinges
// bend the way a body does.
#include "data/FigureRig.h"

#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cmath>

using namespace figuretest;
using irr::core::vector3df;

namespace
{
constexpr double pi = 3.14159265358979323846;

double lowestPoint(dGeomID geom)
{
    dReal box[6];
    dGeomGetAABB(geom, box);
    return box[2];
}

double highestPoint(dGeomID geom)
{
    dReal box[6];
    dGeomGetAABB(geom, box);
    return box[3];
}

// Turns a body about a world axis through a point.
void turnBody(dBodyID body, vector3df pivot, vector3df axis, double degrees)
{
    dMatrix3 turn, result;
    dRFromAxisAndAngle(turn, axis.X, axis.Y, axis.Z, degrees * pi / 180);
    dMultiply0(result, turn, dBodyGetRotation(body), 3, 3, 3);
    dBodySetRotation(body, result);
    const dReal* p = dBodyGetPosition(body);
    dVector3 offset = {p[0] - pivot.X, p[1] - pivot.Y, p[2] - pivot.Z}, moved;
    dMultiply0(moved, turn, offset, 3, 3, 1);
    dBodySetPosition(body, pivot.X + moved[0], pivot.Y + moved[1], pivot.Z + moved[2]);
}
}

TEST(FigurePose, StandsOnItsSolesAtTheSpawnPoint)
{
    FigureRig rig;
    ASSERT_TRUE(rig.ready());
    const vector3df spawn(2.5f, 6.0f, -4.0f);
    for (int shapeSet : {1, 0})
    {
        SCOPED_TRACE(shapeSet == 0 ? "the file's shapes" : "the torso as spheres");
        rig.build(spawn, shapeSet);
        ASSERT_EQ(rig.physics.getWorld()->getFigureBodies().size(), 17u);
        ASSERT_EQ(rig.physics.getWorld()->getFigureJoints().size(), 16u);
        double top = -1e9;
        for (const BodyPartInfo& info : bodyPartTable)
        {
            SCOPED_TRACE(info.name);
            const double lowest = lowestPoint(rig.geom(info.name));
            top = std::max(top, highestPoint(rig.geom(info.name)));
            if (std::string(info.name) == "LeftFoot" || std::string(info.name) == "RightFoot")
                EXPECT_NEAR(lowest, spawn.Y, 1e-4) << "the sole";
            else
                EXPECT_GT(lowest, spawn.Y + 0.1) << "only the feet reach the floor";
        }
        EXPECT_NEAR(top - spawn.Y, 4.4, 0.05) << "a person's height in the game's units";
        EXPECT_NEAR(rig.part("Head").getSceneNode()->getPosition().Y, spawn.Y + 4.14f, 1e-4f)
            << "the scene nodes show the start pose right after the build";
    }
}

TEST(FigurePose, StandsStillUntilItIsPushed)
{
    FigureRig rig;
    ASSERT_TRUE(rig.ready());
    rig.addGround();
    rig.build(vector3df(2.0f, 0, -3.0f), 0);
    std::vector<vector3df> start;
    for (const BodyPartInfo& info : bodyPartTable)
        start.push_back(rig.part(info.name).getPosition());
    rig.physics.step(0);
    for (const BodyPartInfo& info : bodyPartTable)
    {
        const dReal* v = dBodyGetLinearVel(rig.body(info.name));
        EXPECT_LT(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 0.1) << info.name << " jumps at the first step";
    }
    for (int i = 0; i < 9; ++i)
        rig.physics.step(0);
    for (int32_t i = 0; i < bodyPartCount; ++i)
        EXPECT_LT(rig.part(bodyPartTable[i].name).getPosition().getDistanceFrom(start[size_t(i)]), 0.05f)
            << bodyPartTable[i].name << " in the first ten steps";
    EXPECT_EQ(rig.listener.impacts, 0);
}

TEST(FigurePose, JointAnchorsLieInBothOfTheirParts)
{
    FigureRig rig;
    ASSERT_TRUE(rig.ready());
    rig.build(vector3df(0, 0, 0), 0);
    const RagdollModel& model = *rig.physics.getModel();
    for (const auto* joints : {&model.revoluteJoints, &model.sphericalJoints})
        for (const auto& [key, joint] : *joints)
        {
            SCOPED_TRACE(joint->Name);
            for (int32_t id : {joint->Body1, joint->Body2})
            {
                // A small ball at the anchor touches the part's shape (inside counts).
                dGeomID probe = dCreateSphere(nullptr, 0.05);
                dGeomSetPosition(probe, joint->Position.X, joint->Position.Y, joint->Position.Z);
                dContactGeom contact;
                const ModelBody& part = *model.bodies.at(id);
                EXPECT_GT(dCollide(probe, part.getShape()->getGeom(), 1, &contact, sizeof(contact)), 0) << part.Name;
                dGeomDestroy(probe);
            }
        }
}

TEST(FigurePose, NoPartsThatMayTouchOverlap)
{
    FigureRig rig;
    ASSERT_TRUE(rig.ready());
    for (int shapeSet : {0, 1})
    {
        SCOPED_TRACE(shapeSet == 0 ? "the file's shapes" : "the torso as spheres");
        rig.build(vector3df(1.5f, 6.0f, -2.0f), shapeSet);
        for (int32_t i = 0; i < bodyPartCount; ++i)
            for (int32_t k = i + 1; k < bodyPartCount; ++k)
            {
                const ModelBody& a = rig.part(BodyPart(i));
                const ModelBody& b = rig.part(BodyPart(k));
                // Adjacent parts and jointed parts never touch; every other pair would.
                if (a.adjacentIds.count(b.getId()) ||
                    dAreConnected(a.getShape()->getBody(), b.getShape()->getBody()))
                    continue;
                dContactGeom contacts[4];
                EXPECT_EQ(dCollide(a.getShape()->getGeom(), b.getShape()->getGeom(), 4, contacts, sizeof(dContactGeom)), 0)
                    << a.Name << " overlaps " << b.Name;
            }
    }
}

TEST(FigurePose, FirstPickOfAScenarioMeetsTheTorsoFromBehind)
{
    // Scenario loading picks along (o.x, o.y + 3, o.z + 10) to (o.x, o.y + 3, o.z - 10).
    FigureRig rig;
    ASSERT_TRUE(rig.ready());
    for (const vector3df& spawn : {vector3df(0, 0, 0), vector3df(-4.0f, 12.25f, 30.0f)})
        for (int shapeSet : {1, 0})
        {
            SCOPED_TRACE(shapeSet);
            rig.build(spawn, shapeSet);
            vector3df position, normal;
            float depth = 0;
            const ModelBody* picked = rig.physics.getModel()->pickBody(
                irr::core::line3df(spawn + vector3df(0, 3, 10), spawn + vector3df(0, 3, -10)), position, normal, depth);
            ASSERT_NE(picked, nullptr);
            EXPECT_TRUE(picked->Shape == ShapeBox && picked->alternativeShape == ShapeSphere) << picked->Name;
            EXPECT_FALSE(std::fabs(normal.X) <= 0.01f && std::fabs(normal.Z) <= 0.01f && normal.Y > 0.9f)
                << "a surface facing straight up is refused";
            EXPECT_GT(normal.Z, 0.5f) << "the line meets the figure's back";
            EXPECT_NEAR(position.Y, spawn.Y + 3, 1e-3f);
        }
}

TEST(FigurePose, HingesBendTheWayTheBodyDoes)
{
    // The child part turned against its parent about a world axis through the joint; the
    // figure faces -z, so a positive turn about +x swings a hanging limb forwards.
    struct BendCase
    {
        const char* joint;
        const char* child;
        vector3df axis;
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
        FigureRig rig;
        ASSERT_TRUE(rig.ready());
        rig.build(vector3df(0, 0, 0), 0);
        const ModelJoint* record = rig.jointRecord(c.joint);
        dJointID hinge = rig.joint(c.joint);
        ASSERT_TRUE(record && hinge);
        ASSERT_EQ(dJointGetType(hinge), dJointTypeHinge);
        turnBody(rig.body(c.child), record->Position, c.axis, c.degrees);
        // The game sets the file's stops on the hinge; inside them the hinge is free.
        const double angle = dJointGetHingeAngle(hinge);
        const bool inside = angle >= dJointGetHingeParam(hinge, dParamLoStop) - 0.01 &&
                            angle <= dJointGetHingeParam(hinge, dParamHiStop) + 0.01;
        EXPECT_EQ(inside, c.allowed) << "hinge angle " << angle * 180 / pi << " degrees";
    }
}
