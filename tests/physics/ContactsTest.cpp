// ContactsTest.cpp: the near callback: which pairs touch, how they touch, what scores.
#include "PhysicsTestSupport.h"
#include "physics/PhysicsWorld.h"
#include "physics/ScenarioObjects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The scattered figure 10 above a ground plane: every part hangs free until a test
// moves it. Radius of every part: 0.1.
struct ImpactRig : FigureRig
{
    // The offset is set ahead of the reset so that the reset places the figure with it: the
    // fixture's parts lie at y = 0 and end up at y = 10, clear of the plane. Without the ground,
    // parts can only meet each other or what the test adds.
    explicit ImpactRig(const FixtureModel& fixture = scatteredFigure(), bool withGround = true)
        : FigureRig(fixture)
    {
        if (withGround)
            physics.addObject(std::make_unique<GroundPlaneObject>(&physics, 0.0f, 1.0f, 0.0f, 0.0f));
        physics.setRagdollOffset(0.0f, 10.0f, 0.0f);
        physics.resetRagdoll(0, 0);
    }

    // The part just touching the ground at its x, falling at the speed.
    void dropOnGround(const char* name, float speed)
    {
        // Keeping the part's own x leaves it in its own column, so two parts dropped in one test
        // reach the ground without meeting each other.
        const float x = float(dBodyGetPosition(body(name))[0]);
        // With radius 0.1, a centre at 0.099 is 0.001 deep in the plane, so the contact is there
        // from the start of the next step and the impact speed is the one given here.
        place(name, x, 0.099f, 0.0f, 0.0f, -speed, 0.0f);
    }

    // Ends the contact, so that the steps that follow pass without this part touching the ground.
    void lift(const char* name)
    {
        const float x = float(dBodyGetPosition(body(name))[0]);
        place(name, x, 10.0f, 0.0f);
    }

    // A moving slab of 1 x 0.1 x 1 (0.5 kg) resting flat on the ground plane, or on a long
    // static box away from the figure.
    BoxObject* addSlab(bool onGround)
    {
        if (!onGround)
        {
            auto floor = std::make_unique<BoxObject>(&physics, 40.0f, 1.0f, 4.0f);
            floor->setPosition(0.0f, 5.0f, 20.0f);
            physics.addObject(std::move(floor));
        }
        auto owned = std::make_unique<BoxObject>(&physics, 1.0f, 0.1f, 1.0f);
        BoxObject* slab = owned.get();
        slab->setPosition(-10.0f, onGround ? 0.049f : 5.549f, 20.0f);
        slab->setDynamic(true);
        physics.addObject(std::move(owned));
        return slab;
    }
};

float distance(dBodyID a, dBodyID b)
{
    const dReal* pa = dBodyGetPosition(a);
    const dReal* pb = dBodyGetPosition(b);
    return float(std::sqrt((pa[0] - pb[0]) * (pa[0] - pb[0]) + (pa[1] - pb[1]) * (pa[1] - pb[1])
                           + (pa[2] - pb[2]) * (pa[2] - pb[2])));
}
}

// The table pins down the scoring arithmetic. Speed is capped at 5 and strength is the capped
// speed over 5, so 2.5 gives 0.5. Damage is the capped speed times the part's factor: the head's
// is 2, so a hit at 12 gives 5 * 2 = 10, while the neck's 4 reaches 10 at only 2.5.
TEST(Impacts, ScoreBySpeedAndPart)
{
    struct Case
    {
        const char* name;
        const char* part;
        float speed;
        float tintBefore;        // before the step's update takes 0.02 off
        bool counts;
        float damage;
        float strength;
        float tintAfter;
    };
    // The tints after a hit on a dark part fit 0.8667 plus a fifteenth of the damage: 0.8 gives
    // 0.92 and 10 gives 1.5333. A glow of 0.52 fades to 0.50 first and ends at 0.50 + 1.5333 =
    // 2.0333. From 1.22, faded to 1.20, the result is half the sum: (1.20 + 1.5333) / 2 = 1.3667.
    // A part at 0 that takes no hit stays at 0 and does not fade below it.
    const Case cases[] = {
        //  name                         part            speed  tint   counts damage strength tint after
        { "calf at 1.0 with factor 0.8", "LeftCalf",     1.0f,  0.0f,  true,  0.8f,  0.2f,    0.92f },
        { "just below the threshold",    "LeftCalf",     0.99f, 0.0f,  false, 0.0f,  0.0f,    0.0f },
        { "head at 2 is strength 0.4",   "Head",         2.0f,  0.0f,  true,  4.0f,  0.4f,    1.1333333f },
        { "head at 12, capped at 5",     "Head",         12.0f, 0.0f,  true,  10.0f, 1.0f,    1.5333333f },
        { "strong hit on a glowing part","Head",         12.0f, 1.22f, true,  10.0f, 1.0f,    1.3666667f },
        { "strong hit below full glow",  "Head",         12.0f, 0.52f, true,  10.0f, 1.0f,    2.0333333f },
        { "shoulder never scores",       "LeftShoulder", 3.0f,  0.0f,  false, 0.0f,  0.0f,    0.0f },
        { "neck, the highest factor",    "Neck",         2.5f,  0.0f,  true,  10.0f, 0.5f,    1.5333333f },
    };
    // A new rig per case keeps damage, tint and the last hit step of one row out of the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImpactRig rig;
        ASSERT_TRUE(rig.initialised);
        ModelBody& part = rig.part(c.part);
        part.hitTint = c.tintBefore;
        rig.dropOnGround(c.part, c.speed);
        rig.physics.step(0);

        EXPECT_NEAR(part.damage, c.damage, 1e-5f);
        // The part's damage must also be the model's total, which shows that no other part scored
        // in the same step.
        EXPECT_NEAR(rig.model().totalDamage(), c.damage, 1e-5f);
        EXPECT_NEAR(part.hitTint, c.tintAfter, 1e-5f);
        // These two stop the test on a wrong count, because the checks further down read the first
        // element of each list.
        ASSERT_EQ(rig.listener.impacts.size(), c.counts ? 1u : 0u);
        ASSERT_EQ(rig.listener.sounds.size(), c.counts ? 1u : 0u);
        if (!c.counts)
            continue;
        // The step counter already reads 1 while the first step handles its contacts.
        EXPECT_EQ(part.lastHitStep, 1);
        const RecordedImpact& impact = rig.listener.impacts[0];
        EXPECT_EQ(impact.strength, c.strength);   // f32 all the way: exact
        EXPECT_EQ(impact.part, BodyPart(part.partIndex));
        EXPECT_STREQ(bodyPartName(impact.part), c.part);
        EXPECT_NEAR(impact.position.X, float(dBodyGetPosition(rig.body(c.part))[0]), 0.05f);
        EXPECT_NEAR(impact.position.Y, 0.0f, 0.01f);
        // Either sign will do: the normal only has to be vertical, whichever way it points.
        EXPECT_NEAR(std::fabs(impact.normal.Y), 1.0f, 1e-5f);
        const RecordedSound& sound = rig.listener.sounds[0];
        EXPECT_EQ(sound.strength, c.strength);
        EXPECT_EQ(sound.channel, part.soundChannel);
        EXPECT_EQ(sound.threshold, part.hardHitThreshold);
    }
}

// A hit at speed 3 (strength 0.6) on each part in turn: the damage its factor gives, and
// the channel and hard-hit threshold its sound is played with. The shoulders never
// score, so they report nothing.
TEST(Impacts, EveryPartScoresAndSoundsByItsOwnValues)
{
    const float speed = 3.0f;
    const float strength = 0.6f;
    for (const ExpectedPart& expected : expectedParts)
    {
        SCOPED_TRACE(expected.name);
        ImpactRig rig;
        ASSERT_TRUE(rig.initialised);
        rig.dropOnGround(expected.name, speed);
        rig.physics.step(0);

        EXPECT_NEAR(rig.part(expected.name).damage, speed * expected.damageFactor, 1e-5f);
        const bool scores = expected.damageFactor > 0.0f;
        ASSERT_EQ(rig.listener.impacts.size(), scores ? 1u : 0u);
        ASSERT_EQ(rig.listener.sounds.size(), scores ? 1u : 0u);
        if (!scores)
            continue;
        EXPECT_STREQ(bodyPartName(rig.listener.impacts[0].part), expected.name);
        const RecordedSound& sound = rig.listener.sounds[0];
        EXPECT_NEAR(sound.strength, strength, 1e-6f);
        EXPECT_EQ(sound.channel, expected.soundChannel);
        EXPECT_EQ(sound.threshold, expected.hardHitThreshold);   // hard from this strength on
    }
}

// A speed of 2.0 gives strength 2 / 5 = 0.4, right on the limit. The comparison includes equality,
// so a strength rounded just under 0.4 would turn this hit soft and fail here.
TEST(Impacts, HitOfExactlyTheHeadsThresholdIsHard)
{
    ImpactRig rig;
    rig.dropOnGround("Head", 2.0f);
    rig.physics.step(0);
    ASSERT_EQ(rig.listener.sounds.size(), 1u);
    EXPECT_GE(rig.listener.sounds[0].strength, rig.listener.sounds[0].threshold);
    EXPECT_GE(rig.listener.impacts[0].strength, bodyPartInfo(BodyPart::Head).hardHitThreshold);
}

TEST(Impacts, ReportTheImpactThenItsSound)
{
    ImpactRig rig;
    rig.dropOnGround("LeftCalf", 2.0f);
    rig.physics.step(0);
    // The whole log is compared, so a swapped order fails and so does a repeated or additional
    // call.
    EXPECT_EQ(rig.listener.calls, "Is");
    EXPECT_EQ(rig.listener.impacts[0].part, BodyPart::LeftCalf);
    EXPECT_EQ(rig.listener.sounds[0].channel, int(SoundChannelLimbs));
}

TEST(Impacts, APartScoresAtMostOnceIn30Steps)
{
    ImpactRig rig;
    ModelBody& calf = rig.part("LeftCalf");
    rig.dropOnGround("LeftCalf", 2.0f);
    rig.physics.step(0);                       // step 1 counts
    ASSERT_EQ(calf.lastHitStep, 1);
    rig.lift("LeftCalf");
    // Leaves the counter at 29, so the step after the next drop is number 30. The calf hangs in
    // the air meanwhile and cannot score early.
    while (rig.physics.getStepCounter() < 29)
        rig.physics.step(0);

    rig.dropOnGround("LeftCalf", 2.0f);
    rig.physics.step(0);                       // step 30: 29 after the hit
    EXPECT_EQ(rig.listener.impacts.size(), 1u);
    // Still the 2.0 * 0.8 = 1.6 of the first hit: 30 - 1 = 29 steps is one too few.
    EXPECT_NEAR(calf.damage, 1.6f, 1e-5f);

    // The contact in step 30 changed the calf's motion although it did not score, so the part is
    // put back with its full speed before the next try.
    rig.dropOnGround("LeftCalf", 2.0f);
    rig.physics.step(0);                       // step 31: 30 after the hit
    EXPECT_EQ(rig.listener.impacts.size(), 2u);
    EXPECT_NEAR(calf.damage, 3.2f, 1e-5f);
    // The counted hit becomes the new start of the guard; the ignored one in step 30 did not move
    // it.
    EXPECT_EQ(calf.lastHitStep, 31);
}

// Both parts land in the same step, so a guard shared by the figure would let only one through.
// Expected damages are 2.0 * 0.8 = 1.6 and 2.0 * 1.1 = 2.2.
TEST(Impacts, TheGuardIsPerPart)
{
    ImpactRig rig;
    rig.dropOnGround("LeftCalf", 2.0f);
    rig.dropOnGround("RightThigh", 2.0f);
    rig.physics.step(0);
    EXPECT_EQ(rig.listener.impacts.size(), 2u);
    EXPECT_NEAR(rig.part("LeftCalf").damage, 1.6f, 1e-5f);
    EXPECT_NEAR(rig.part("RightThigh").damage, 2.2f, 1e-5f);
}

TEST(Impacts, CountWithoutAListener)
{
    ImpactRig rig;
    // Damage belongs to the model and must not depend on somebody listening. The rig's recorder
    // still exists, so its empty log shows that it was really detached.
    rig.physics.setListener(nullptr);
    rig.dropOnGround("LeftCalf", 2.0f);
    rig.physics.step(0);
    EXPECT_NEAR(rig.part("LeftCalf").damage, 1.6f, 1e-5f);
    EXPECT_TRUE(rig.listener.calls.empty());
}

TEST(Impacts, APartHittingAPartNeverScores)
{
    ImpactRig rig(scatteredFigure(), false);
    // Two non-adjacent parts collide at speed: contacts push them apart, nothing scores.
    rig.place("Head", 100.0f, 20.0f, 0.0f, 0.0f, -3.0f, 0.0f);
    // The centres are 0.19 apart and the radii add up to 0.2, so the spheres overlap by 0.01 while
    // closing at 6. At x = 100 they are far from the other parts, the last of which is at x = 48.
    rig.place("LeftFoot", 100.0f, 19.81f, 0.0f, 0.0f, 3.0f, 0.0f);
    rig.physics.step(0);
    EXPECT_EQ(rig.model().totalDamage(), 0.0f);
    EXPECT_TRUE(rig.listener.impacts.empty());
    EXPECT_GT(dBodyGetLinearVel(rig.body("LeftFoot"))[1], -3.0 + 1.0);   // the hit turned it round
    // Together with the line before, this bounds the foot's velocity to between -2 and 2. It
    // started at 3, so the contact must have taken away at least 1 without flinging the part back.
    EXPECT_LT(dBodyGetLinearVel(rig.body("LeftFoot"))[1], 3.0 - 1.0);
}

// Each pair starts with centres 0.05 apart, which is 0.15 of overlap for spheres of radius 0.1. A
// pair that collides is pushed apart; a pair that is left out keeps its distance.
TEST(Contacts, AdjacentAndJointedPartsDoNotTouch)
{
    FixtureModel fixture = scatteredFigure();
    // A hinge between two parts that are not adjacent, built overlapping.
    fixture.body("LeftFoot").position[0] = fixture.body("Head").position[0] + 0.05f;
    // The anchor at x = 0.025 lies halfway between the two centres at 0 and 0.05. Body IDs are the
    // part index plus 1, and both stop flags are 0, so the hinge swings freely.
    fixture.joints.push_back({ false, "Odd", 300, { 0.025f, 0.0f, 0.0f }, { 0, 0, 0 }, 1, 13, 0, 0, 0, 0 });
    ImpactRig rig(fixture, false);

    struct Pair { const char* a; const char* b; bool touch; };
    const Pair pairs[] = {
        { "Thorax", "LeftArm", false },    // adjacent, no joint
        { "Head", "LeftFoot", false },     // jointed, not adjacent
        { "Neck", "RightCalf", true },     // neither
    };
    float x = 100.0f;
    for (const Pair& p : pairs)
    {
        // The head and the foot already overlap through the fixture and stay where the hinge was
        // built.
        if (std::string(p.a) != "Head")
        {
            rig.place(p.a, x, 20.0f, 0.0f);
            rig.place(p.b, x + 0.05f, 20.0f, 0.0f);
        }
        // Ten units between pairs keep one pair's contacts from disturbing another.
        x += 10.0f;
    }
    for (int i = 0; i < 5; ++i)
        rig.physics.step(0);
    for (const Pair& p : pairs)
    {
        SCOPED_TRACE(std::string(p.a) + "-" + p.b);
        const float apart = distance(rig.body(p.a), rig.body(p.b));
        if (p.touch)
            EXPECT_GT(apart, 0.06f);
        else
            EXPECT_NEAR(apart, 0.05f, 1e-3f);
    }
}

TEST(Contacts, ABoxOnThePlaneGivesDistinctContacts)
{
    ImpactRig rig;
    auto owned = std::make_unique<BoxObject>(&rig.physics, 1.0f, 1.0f, 1.0f);
    // Ownership moves to the world below, so a plain pointer is kept for the later checks.
    BoxObject* box = owned.get();
    // Half of the unit box is 0.5, so a centre at 0.49 puts the bottom face 0.01 under the plane,
    // the depth expected below. At z = 20 the box is clear of the figure.
    box->setPosition(0.0f, 0.49f, 20.0f);
    rig.physics.addObject(std::move(owned));
    // Relies on the ground plane being the first entry of the object map. An object that sorts
    // ahead of it would be measured instead.
    dGeomID plane = rig.physics.getWorld()->getObjects().begin()->second->getShape()->getGeom();

    dContact contacts[PhysicsWorld::maxContactsPerPair];
    const int count = PhysicsWorld::collidePair(box->getShape()->getGeom(), plane, contacts);
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i)
    {
        const dReal* p = contacts[i].geom.pos;
        EXPECT_NEAR(std::fabs(p[0]), 0.5, 1e-6) << i;
        EXPECT_NEAR(std::fabs(p[2] - 20.0), 0.5, 1e-6) << i;
        EXPECT_NEAR(contacts[i].geom.depth, 0.01, 1e-6) << i;
        // Every contact lies on a corner of the bottom face, so four contacts that differ in x or
        // z must be the four different corners.
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(p[0] == contacts[j].geom.pos[0] && p[2] == contacts[j].geom.pos[2]) << i << " " << j;
    }

    // And a dynamic box left on the plane settles level where it stands.
    box->setDynamic(true);
    for (int i = 0; i < 120; ++i)
        rig.physics.step(0);
    const irr::core::vector3df at = box->getPosition();
    EXPECT_NEAR(at.X, 0.0f, 1e-3f);
    EXPECT_NEAR(at.Y, 0.5f, 0.01f);
    EXPECT_NEAR(at.Z, 20.0f, 1e-3f);
    // ODE stores the rotation as rows of four values, so index 5 is row 1, column 1: the Y part of
    // the box's own Y axis.
    const dReal* r = dBodyGetRotation(box->getShape()->getBody());
    EXPECT_NEAR(r[5], 1.0, 1e-4);   // the box's Y axis still points up
}

TEST(Contacts, GroundGripsAndBoxesUseTheScenarioFriction)
{
    struct Case { const char* name; bool onGround; float friction; bool slides; };
    const Case cases[] = {
        { "on the ground plane",            true,  0.0f,   false },
        { "on a box, scenario friction 0",  false, 0.0f,   true  },
        { "on a box, default friction 500", false, 500.0f, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImpactRig rig;
        rig.physics.setFriction(c.friction);
        // A flat slab, too slow to tip over its front edge.
        BoxObject* slider = rig.addSlab(c.onGround);
        dBodySetLinearVel(slider->getShape()->getBody(), 0.5, 0.0, 0.0);
        for (int i = 0; i < 20; ++i)
            rig.physics.step(0);
        const double vx = dBodyGetLinearVel(slider->getShape()->getBody())[0];
        if (c.slides)
            EXPECT_GT(vx, 0.45);
        else
            EXPECT_LT(std::fabs(vx), 0.1);
    }
}

// ODE takes a contact's friction as a force limit (no pyramid flag is set), so one step of
// a slab skidding far too fast to stop loses 4 corner contacts x friction x 0.035 s over
// its 0.5 kg: 280 m/s on the ground (friction 1000, whatever the scenario says) and 140
// on a box at the default scenario friction of 500.
TEST(Contacts, OneStepOfAFastSlabLosesTheSpeedItsFrictionTakes)
{
    struct Case { const char* name; bool onGround; float friction; double loss; };
    const Case cases[] = {
        { "on the ground, scenario friction 0", true,  0.0f,   280.0 },
        { "on a box, scenario friction 500",    false, 500.0f, 140.0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImpactRig rig;
        rig.physics.setFriction(c.friction);
        dBodyID body = rig.addSlab(c.onGround)->getShape()->getBody();
        dMass mass;
        dBodyGetMass(body, &mass);
        ASSERT_NEAR(mass.mass, 0.5, 1e-6);
        rig.physics.step(0);   // settles on its four corners
        dBodySetLinearVel(body, 400.0, 0.0, 0.0);
        rig.physics.step(0);
        EXPECT_NEAR(400.0 - dBodyGetLinearVel(body)[0], c.loss, 0.5);
    }
}

TEST(Sensors, RecordWhatTheRayMeetsAndKeepItOverEmptySpace)
{
    ImpactRig rig(scatteredFigure(), false);
    auto box = std::make_unique<BoxObject>(&rig.physics, 2.0f, 2.0f, 2.0f);
    box->setPosition(20.0f, 1.0f, 20.0f);
    SceneObject* boxObject = box.get();
    rig.physics.addObject(std::move(box));
    // The ray starts at y = 50 and points straight down at the box, whose top is at 1 + 1 = 2. The
    // expected hit depth is therefore 50 - 2 = 48.
    auto owned = std::make_unique<RaySensor>(&rig.physics, 20.0f, 50.0f, 20.0f, 0.0f, -1.0f, 0.0f, 1000.0f);
    RaySensor* sensor = owned.get();
    rig.physics.addSensor(std::move(owned));

    // An empty filter handles no pair.
    rig.physics.collideOnly(true);
    EXPECT_EQ(sensor->hitObject, nullptr);

    rig.physics.addCollideOnlyObject(sensor);
    rig.physics.collideOnly(true);
    EXPECT_EQ(sensor->hitObject, boxObject);
    EXPECT_NEAR(sensor->hitPosition.Y, 2.0f, 1e-5f);
    EXPECT_NEAR(sensor->hitNormal.Y, 1.0f, 1e-5f);
    EXPECT_NEAR(sensor->hitDepth, 48.0f, 1e-4f);

    // Nothing lies under x = 200, so this pass finds no hit. The sensor must keep the box and the
    // old point at x = 20 and not clear them.
    sensor->applyPosition(200.0f, 50.0f, 20.0f);
    rig.physics.collideOnly(true);
    EXPECT_EQ(sensor->hitObject, boxObject);
    EXPECT_NEAR(sensor->hitPosition.X, 20.0f, 1e-5f);

    // Deleting what it saw leaves no dangling pointer behind.
    rig.physics.deleteAllObjects();
    EXPECT_EQ(sensor->hitObject, nullptr);
}

TEST(CollideOnly, FilteredPassesScoreNothingUnfilteredScoreWithoutMotion)
{
    ImpactRig rig;
    // The ray goes down at x = 200, far from the calf, so only the ground can be what it meets.
    auto owned = std::make_unique<RaySensor>(&rig.physics, 200.0f, 50.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1000.0f);
    RaySensor* sensor = owned.get();
    rig.physics.addSensor(std::move(owned));
    rig.dropOnGround("LeftCalf", 2.0f);
    const double yBefore = dBodyGetPosition(rig.body("LeftCalf"))[1];

    rig.physics.addCollideOnlyObject(sensor);
    rig.physics.collideOnly(true);
    // The filter outlives a pass, so it is emptied by hand once the sensor has been served.
    rig.physics.clearCollideOnlyObjects();
    EXPECT_NE(sensor->hitObject, nullptr);     // the sensor saw the ground
    EXPECT_EQ(rig.model().totalDamage(), 0.0f);

    rig.physics.collideOnly(false);
    EXPECT_NEAR(rig.part("LeftCalf").damage, 1.6f, 1e-5f);
    EXPECT_EQ(rig.listener.impacts.size(), 1u);
    // Exact comparisons are right here: a collide-only pass scores the hit but does not integrate,
    // so position and velocity keep the very same values.
    EXPECT_EQ(dBodyGetPosition(rig.body("LeftCalf"))[1], yBefore);
    EXPECT_EQ(dBodyGetLinearVel(rig.body("LeftCalf"))[1], -2.0);
}

