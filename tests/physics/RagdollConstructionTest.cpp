// RagdollConstructionTest.cpp: bodies, masses, geometries, joint axes and stops, rebuilds.
#include "PhysicsTestSupport.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollConstruction.h"
#include "physics/ScenarioObjects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

// The hinge axis as a closed formula of the joint's yaw Y, pitch P and roll R.
irr::core::vector3df expectedAxis(float yawDegrees, float pitchDegrees, float rollDegrees)
{
    const double y = yawDegrees * pi / 180.0, p = pitchDegrees * pi / 180.0, r = rollDegrees * pi / 180.0;
    // The result has length 1 for any angles. With all three at zero it is (0, -1, 0), the vector
    // that the hinges start from before turning.
    return { float(std::sin(r) * std::sin(p) - std::sin(y) * std::cos(r) * std::cos(p)),
             float(-std::cos(y) * std::cos(r)),
             float(-std::sin(y) * std::cos(r) * std::sin(p) - std::sin(r) * std::cos(p)) };
}

// dVector3 has four elements, the last of them padding, so three are compared.
void expectNear(const dVector3 actual, const irr::core::vector3df& expected, float tolerance)
{
    EXPECT_NEAR(actual[0], expected.X, tolerance);
    EXPECT_NEAR(actual[1], expected.Y, tolerance);
    EXPECT_NEAR(actual[2], expected.Z, tolerance);
}
}

TEST(RotateByAngles, TurnsAsTheClosedFormula)
{
    // Each row is yaw, pitch, roll. The single quarter turns show a wrong sign or axis plainly;
    // the mixed rows also depend on the order of the turns.
    const float triples[][3] = { { 0, 0, 0 }, { 90, 0, 0 }, { 0, 90, 0 }, { 0, 0, 90 }, { 30, 20, 10 },
                                 { -75, 140, 33 }, { 200, -45, -120 } };
    for (const auto& t : triples)
    {
        SCOPED_TRACE(::testing::Message() << t[0] << " " << t[1] << " " << t[2]);
        irr::core::vector3df axis(0, -1, 0);
        const float angles[3] = { t[0], -t[2], t[1] };   // as the hinges use it
        rotateByAngles(axis, angles);
        const irr::core::vector3df expected = expectedAxis(t[0], t[1], t[2]);
        EXPECT_NEAR(axis.X, expected.X, 1e-5f);
        EXPECT_NEAR(axis.Y, expected.Y, 1e-5f);
        EXPECT_NEAR(axis.Z, expected.Z, 1e-5f);
    }
    // The all-zero row above cannot show this half turn, because (0, -1, 0) lies on the Y axis and
    // stays where it is. A vector along X comes out reversed.
    irr::core::vector3df half(1, 0, 0);
    const float none[3] = { 0, 0, 0 };
    rotateByAngles(half, none);
    EXPECT_NEAR(half.X, -1.0f, 1e-6f);   // (0, 0, 0) turns half round Y
    irr::core::vector3df first(1, 0, 0), second(1, 0, 0);
    const float a1[3] = { 0, 0, 90 }, a2[3] = { 90, 0, 90 };
    rotateByAngles(first, a1);
    rotateByAngles(second, a2);
    EXPECT_NEAR(first.Z, -1.0f, 1e-6f);  // the universal joints' fixed axes
    EXPECT_NEAR(second.Y, 1.0f, 1e-6f);
}

TEST(RagdollConstruction, HingeAxesAndStops)
{
    // One hinge as the file gives it, followed by what ODE should report after the build.
    struct Case
    {
        const char* name;
        float rotation[3];   // yaw, pitch, roll
        float lo, hi;
        // A flag of 0 leaves that stop unset, whatever angle stands in lo or hi.
        int loFlag, hiFlag;
        irr::core::vector3df axis;
        double expectLo, expectHi;   // degrees; +-inf when unset
    };
    const double inf = dInfinity;
    // With no rotation, or one below 0.001, the axis is (0, 0, 1), not the (0, -1, 0) that the
    // formula gives for zero angles. Pitch -90 has the same axis as pitch 90, but its stops are
    // negated and swapped: -30 to 45 becomes -45 to 30, the same range counted the other way
    // round.
    const Case cases[] = {
        { "no rotation",           { 0, 0, 0 },       -30, 45, 1, 1, { 0, 0, 1 },  -30, 45 },
        { "rotation below 0.001",  { 0, 0.0005f, 0 }, -30, 45, 1, 1, { 0, 0, 1 },  -30, 45 },
        { "yaw 90",                { 90, 0, 0 },      -30, 45, 1, 1, { -1, 0, 0 }, -30, 45 },
        { "pitch 90",              { 0, 90, 0 },      -30, 45, 1, 1, { 0, -1, 0 }, -30, 45 },
        { "roll 90",               { 0, 0, 90 },      -30, 45, 1, 1, { 0, 0, -1 }, -30, 45 },
        { "pitch -90 mirrors",     { 0, -90, 0 },     -30, 45, 1, 1, { 0, -1, 0 }, -45, 30 },
        { "only the high stop",    { 90, 0, 0 },      -30, 45, 0, 1, { -1, 0, 0 }, -inf, 45 },
        { "no stops",              { 90, 0, 0 },      -30, 45, 0, 0, { -1, 0, 0 }, -inf, inf },
        { "a general turn",        { 30, 20, 10 },    -10, 10, 1, 1, expectedAxis(30, 20, 10), -10, 10 },
    };
    FixtureModel fixture = scatteredFigure();
    // The ids run from 400 in table order, so the checking loop can find each joint again by
    // counting the same way.
    int32_t id = 400;
    for (const Case& c : cases)
        fixture.joints.push_back({ false, c.name, id++, { 0, 0, 0 }, { c.rotation[0], c.rotation[1], c.rotation[2] },
                                   1, 2, c.lo, c.hi, c.loFlag, c.hiFlag });
    FigureRig rig(fixture);
    // The figure is built but not stepped, so nine hinges between the same two bodies need not
    // agree with each other.
    rig.physics.resetRagdoll(0, 0);

    id = 400;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        dJointID joint = rig.physics.getWorld()->findFigureJoint(modelKey(id++));
        ASSERT_NE(joint, nullptr);
        EXPECT_EQ(dJointGetType(joint), dJointTypeHinge);
        // Body ids 1 and 2 of this fixture. The order matters: swapping the two bodies of a hinge
        // reverses the sense of its angle and so the meaning of its stops.
        EXPECT_EQ(dJointGetBody(joint, 0), rig.body("Head"));
        EXPECT_EQ(dJointGetBody(joint, 1), rig.body("Neck"));
        dVector3 axis;
        dJointGetHingeAxis(joint, axis);
        expectNear(axis, c.axis, 1e-5f);
        // ODE keeps stops in radians. The 1e-9 tolerance below is finer than a float can hold near
        // 0.785 (45 degrees), so the conversion from degrees has to be done in double.
        const double lo = dJointGetHingeParam(joint, dParamLoStop);
        const double hi = dJointGetHingeParam(joint, dParamHiStop);
        // Infinite stops are compared for equality, because the difference of two infinities is
        // not a number and tells nothing about nearness.
        if (std::isinf(c.expectLo))
            EXPECT_EQ(lo, c.expectLo);
        else
            EXPECT_NEAR(lo, c.expectLo * pi / 180.0, 1e-9);
        if (std::isinf(c.expectHi))
            EXPECT_EQ(hi, c.expectHi);
        else
            EXPECT_NEAR(hi, c.expectHi * pi / 180.0, 1e-9);
        if (c.loFlag || c.hiFlag)
        {
            // ERP is the share of a stop's error corrected in each step, and CFM lets the stop
            // give a little. They are checked where at least one stop is set.
            EXPECT_DOUBLE_EQ(dJointGetHingeParam(joint, dParamStopERP), 0.95);
            EXPECT_DOUBLE_EQ(dJointGetHingeParam(joint, dParamStopCFM), 0.1);
        }
    }
}

TEST(RagdollConstruction, UniversalJointsAndMissingBodies)
{
    FixtureModel fixture = standingFigure();
    fixture.joint("LeftHip").rotation[0] = 45;   // the file's rotation is not used
    // Body 1 is the pelvis in this fixture, and no body has the id 99. Both stop flags are 0, so
    // the joint turns freely.
    fixture.joints.push_back({ false, "ToTheWorld", 500, { 0, 1, 0 }, { 0, 0, 0 }, 1, 99, 0, 0, 0, 0 });
    FigureRig rig(fixture);
    rig.physics.setRagdollOffset(1, 2, 3);
    rig.physics.resetRagdoll(0, 0);

    dJointID hip = rig.physics.getWorld()->findFigureJoint(modelKey(203));
    ASSERT_NE(hip, nullptr);
    EXPECT_EQ(dJointGetType(hip), dJointTypeUniversal);
    dVector3 axis1, axis2, anchor;
    dJointGetUniversalAxis1(hip, axis1);
    dJointGetUniversalAxis2(hip, axis2);
    dJointGetUniversalAnchor(hip, anchor);
    // Both axes are the same for any universal joint and match what rotateByAngles yields for (0,
    // 0, 90) and (90, 0, 90). Had the 45 degrees set above been used, they would differ.
    expectNear(axis1, { 0, 0, -1 }, 1e-9f);
    expectNear(axis2, { 0, 1, 0 }, 1e-9f);
    // Less the offset of (1, 2, 3), the anchor is (0.1, 0.92, 0), its place in the model.
    expectNear(anchor, { 1.1f, 2.92f, 3.0f }, 1e-6f);   // the offset moves anchors too

    // A joint that names no body on one side holds that side to the world.
    dJointID toWorld = rig.physics.getWorld()->findFigureJoint(modelKey(500));
    ASSERT_NE(toWorld, nullptr);
    EXPECT_EQ(dJointGetBody(toWorld, 0), rig.body("Pelvis"));
    // ODE takes a null body as the fixed surroundings, so the pelvis hangs from a point in space.
    EXPECT_EQ(dJointGetBody(toWorld, 1), nullptr);
    // The standing figure's own 16 joints and the one added here.
    EXPECT_EQ(rig.physics.getWorld()->getFigureJoints().size(), 17u);
}

TEST(RagdollConstruction, BodiesTakeThePoseMassAndShapeOfTheirSet)
{
    FigureRig rig(standingFigure());
    rig.physics.setRagdollOffset(0, 5, 0);
    rig.physics.resetRagdoll(0, 0);

    // Shape set 0: the file's shapes.
    EXPECT_EQ(dGeomGetClass(rig.geom("Thorax")), dBoxClass);
    dVector3 lengths;
    dGeomBoxGetLengths(rig.geom("Thorax"), lengths);
    EXPECT_NEAR(lengths[0], 0.36, 1e-6);
    // Has to stop the test on failure, as the parameters read next exist for a capsule alone.
    ASSERT_EQ(dGeomGetClass(rig.geom("Neck")), dCapsuleClass);
    dReal radius, length;
    dGeomCapsuleGetParams(rig.geom("Neck"), &radius, &length);
    EXPECT_NEAR(radius, 0.05, 1e-7);
    // ODE's capsule length leaves out the round ends: with a radius of 0.05 the neck is 0.15 long
    // from tip to tip.
    EXPECT_NEAR(length, 0.05, 1e-7);
    dMass mass;
    dBodyGetMass(rig.body("Neck"), &mass);
    EXPECT_NEAR(mass.mass, 1.0, 1e-6);
    // The inertia matrix is stored in rows of four, so I[0] is the moment about X and I[5] the one
    // about Y. The smallest moment belongs to the long axis.
    EXPECT_LT(mass.I[0], mass.I[5]);   // the capsule's mass lies along X, its geometry along Z
    const dReal* at = dBodyGetPosition(rig.body("Neck"));
    // The offset of 5 on top of the neck's own height of 1.585.
    EXPECT_NEAR(at[1], 6.585, 1e-6);
    dMatrix3 expectedRotation;
    // A capsule lies along its own Z axis, so a quarter turn about X stands the neck upright.
    dRFromEulerAngles(expectedRotation, -90.0 * pi / 180.0, 0.0, 0.0);
    const dReal* rotation = dBodyGetRotation(rig.body("Neck"));
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(rotation[i], expectedRotation[i], 1e-12) << i;
    EXPECT_EQ(dGeomGetBody(rig.geom("Neck")), rig.body("Neck"));
    // The cast matters: ODE stores a void pointer, which loses its type. Code reading it back as a
    // SceneObject needs the address of that base, which can differ from the address of the
    // ModelBody.
    EXPECT_EQ(dGeomGetData(rig.geom("Neck")), static_cast<SceneObject*>(&rig.part("Neck")));
    EXPECT_EQ(dBodyGetData(rig.body("Neck")), static_cast<SceneObject*>(&rig.part("Neck")));

    // Shape set 1: the torso stands as spheres of its ball radius.
    rig.physics.resetRagdoll(0, 1);
    for (const char* name : { "Thorax", "Abdomen", "Pelvis" })
    {
        SCOPED_TRACE(name);
        ASSERT_EQ(dGeomGetClass(rig.geom(name)), dSphereClass);
        EXPECT_NEAR(dGeomSphereGetRadius(rig.geom(name)), rig.part(name).ballRadius, 1e-7);
        dBodyGetMass(rig.body(name), &mass);
        EXPECT_NEAR(mass.mass, rig.part(name).Mass, 1e-5);
        const double r = rig.part(name).ballRadius;
        // A solid sphere's moment of inertia is 2/5 of m * r * r, so the mass must be spread over
        // the ball and not over the part's first shape.
        EXPECT_NEAR(mass.I[0], 0.4 * mass.mass * r * r, 1e-6);
    }
    // The other parts keep the file's shape in either set.
    EXPECT_EQ(dGeomGetClass(rig.geom("Neck")), dCapsuleClass);
    EXPECT_EQ(dGeomGetClass(rig.geom("LeftFoot")), dBoxClass);
}

// A part's yaw turns it about the world Z axis, its pitch (negated) about X and its roll
// (negated) about Y; the rows give where its own X and Z axes then point.
TEST(RagdollConstruction, BodyAnglesTurnThePartsAxes)
{
    struct Case
    {
        float yaw, pitch, roll;
        irr::core::vector3df axisX, axisZ;
    };
    // The last row fixes the order of the turns. Yaw 30 first takes the part's X axis to (0.866,
    // -0.5, 0); roll 60 then turns it about Y to (0.433, -0.5, -0.75). Rolling first would give
    // (0.433, -0.25, -0.866).
    const Case cases[] = {
        {0, 0, 0, {1, 0, 0}, {0, 0, 1}},
        {90, 0, 0, {0, -1, 0}, {0, 0, 1}},
        {0, 90, 0, {1, 0, 0}, {0, -1, 0}},
        {0, 0, 90, {0, 0, -1}, {1, 0, 0}},
        {30, 0, 60, {0.4330127f, -0.5f, -0.75f}, {0.8660254f, 0, 0.5f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch << " roll " << c.roll);
        FixtureModel fixture = standingFigure();
        FixtureBody& foot = fixture.body("LeftFoot");
        foot.rotation[0] = c.yaw;
        foot.rotation[1] = c.pitch;
        foot.rotation[2] = c.roll;
        // Each case needs its own rig, because the rotation is read from the model file by init.
        FigureRig rig(fixture);
        ASSERT_TRUE(rig.initialised);
        rig.physics.resetRagdoll(0, 0);
        dVector3 x, z;
        // Turns a direction without moving it, so where the foot stands does not matter.
        dBodyVectorToWorld(rig.body("LeftFoot"), 1, 0, 0, x);
        dBodyVectorToWorld(rig.body("LeftFoot"), 0, 0, 1, z);
        expectNear(x, c.axisX, 1e-6f);
        expectNear(z, c.axisZ, 1e-6f);
    }
}

TEST(RagdollConstruction, SlotsFollowTheNames)
{
    FigureRig rig(standingFigure());
    rig.physics.resetRagdoll(0, 0);
    for (int32_t i = 0; i < bodyPartCount; ++i)
    {
        const BodyPart part = BodyPart(i);
        SCOPED_TRACE(bodyPartName(part));
        ModelBody* slot = rig.physics.getWorld()->getBodyPart(part);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->Name, bodyPartName(part));
        EXPECT_EQ(slot->partIndex, i);
        // The shoulders are bodies like the rest and have slots, but take no part in the damage.
        EXPECT_EQ(slot->countsForDamage, part != BodyPart::LeftShoulder && part != BodyPart::RightShoulder);
    }
}

TEST(RagdollConstruction, RebuildAfterARunRestoresTheScenario)
{
    FigureRig rig(standingFigure());
    rig.physics.addObject(std::make_unique<GroundPlaneObject>(&rig.physics, 0, 1, 0, 0));
    auto owned = std::make_unique<BoxObject>(&rig.physics, 0.5f, 0.5f, 0.5f);
    BoxObject* crate = owned.get();
    crate->setPosition(0, 0.25f, -1.0f);
    crate->setDynamic(true);
    rig.physics.addObject(std::move(owned));
    auto ray = std::make_unique<RaySensor>(&rig.physics, 0, 100, 0, 0, -1, 0, 1000);
    RaySensor* sensor = ray.get();
    rig.physics.addSensor(std::move(ray));
    rig.physics.setRagdollOffset(0, 0.01f, 0);
    rig.physics.resetRagdoll(0, 0);

    // The figure's 17 geometries and one each for the plane, the crate and the ray.
    const int geomsInSpace = dSpaceGetNumGeoms(rig.physics.getWorld()->getSpaceId());
    EXPECT_EQ(geomsInSpace, 17 + 3);

    // Knock the figure into the crate.
    rig.part("Thorax").getShape()->addForceAtPos(0, 0, -3000, 0, 1.4f, 0.1f);
    // Nothing in the run pushes the sensor, so it is moved by hand. applyPosition changes its
    // present pose but not the starting pose that a rebuild goes back to.
    sensor->applyPosition(5, 100, 5);
    for (int i = 0; i < 400; ++i)
        rig.physics.step(0);
    // Without damage and a displaced crate, the checks after the rebuild would pass with nothing
    // restored.
    ASSERT_GT(rig.model().totalDamage(), 0.0f);
    ASSERT_GT(crate->getPosition().getDistanceFrom(irr::core::vector3df(0, 0.25f, -1.0f)), 0.05f);

    // Alternating the shape sets makes each rebuild replace the torso's boxes with spheres or the
    // reverse. One geometry, body or joint left behind per round would add up to 50. The loop ends
    // on set 1, so one more reset returns to set 0 before counting.
    for (int rebuild = 0; rebuild < 50; ++rebuild)
        rig.physics.resetRagdoll(0, rebuild % 2);
    rig.physics.resetRagdoll(0, 0);
    EXPECT_EQ(dSpaceGetNumGeoms(rig.physics.getWorld()->getSpaceId()), geomsInSpace);
    EXPECT_EQ(rig.physics.getWorld()->getFigureBodies().size(), 17u);
    EXPECT_EQ(rig.physics.getWorld()->getFigureGeomCount(), 17u);
    EXPECT_EQ(rig.physics.getWorld()->getFigureJoints().size(), 16u);

    EXPECT_EQ(rig.physics.getStepCounter(), 0);
    EXPECT_EQ(rig.model().totalDamage(), 0.0f);
    for (const auto& entry : rig.model().bodies)
    {
        EXPECT_EQ(entry.second->hitTint, 0.0f);
        // Far before step 0, where the counter starts again, so a rebuilt part does not seem to
        // have just been hit.
        EXPECT_EQ(entry.second->lastHitStep, -1000);
    }
    EXPECT_EQ(crate->getPosition(), irr::core::vector3df(0, 0.25f, -1.0f));
    ASSERT_TRUE(crate->getShape()->hasBody());
    // Putting the crate back is not enough: a leftover velocity would carry it off again in the
    // next run.
    EXPECT_EQ(dBodyGetLinearVel(crate->getShape()->getBody())[2], 0.0);
    EXPECT_EQ(sensor->getPosition(), irr::core::vector3df(0, 100, 0));
    // The head's height of 1.74 in the model and the offset of 0.01, which outlasts the rebuilds.
    EXPECT_NEAR(rig.part("Head").getPosition().Y, 1.75f, 1e-6f);
}

TEST(RagdollConstruction, TheOffsetPlacesOnlyTheNextBuild)
{
    FigureRig rig(standingFigure());
    rig.physics.resetRagdoll(0, 0);
    rig.physics.setRagdollOffset(10, 0, 0);
    // Setting the offset stores it for later; the figure already built stays where it is.
    EXPECT_NEAR(rig.part("Head").getPosition().X, 0.0f, 1e-6f);
    rig.physics.resetRagdoll(0, 0);
    EXPECT_NEAR(rig.part("Head").getPosition().X, 10.0f, 1e-6f);
}
