// AimLaunchTest.cpp: picking the push point on the standing figure and the push a launch
// gives the picked part.
#include "GameplayWorld.h"

#include "game/GameApp.h"
#include "gameplay/LaunchRules.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/RagdollModel.h"

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <string>

using namespace irr;

namespace
{
// GoogleTest makes a new fixture, and so a new world, for each test. Picks, pushes and steps of
// one test therefore do not reach the next.
class AimLaunch : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the world
    // without asking again whether it is ready.
    void SetUp() override { ASSERT_TRUE(world.ready()); }

    GameScene& scene() { return world.scene(); }

    // Reads the force ODE has gathered for the body since its last step. A world step clears it,
    // so it must be read after the launch and before any step. The body is looked up on each call,
    // since a launch rebuilds the figure.
    core::vector3df bodyForce(ModelBody& part)
    {
        const dReal* f = dBodyGetForce(part.getShape()->getBody());
        return core::vector3df(float(f[0]), float(f[1]), float(f[2]));
    }
    // The gathered torque about the body's centre of mass. A force applied away from that centre
    // adds its lever arm crossed with the force, which is how a test can tell where the push was
    // applied.
    core::vector3df bodyTorque(ModelBody& part)
    {
        const dReal* t = dBodyGetTorque(part.getShape()->getBody());
        return core::vector3df(float(t[0]), float(t[1]), float(t[2]));
    }

    // A pick set directly: the part, a push along -z at the part's centre.
    void pickDirectly(ModelBody& part)
    {
        scene().pickedBody = &part;
        // Of length one, so the length of the resulting force is the push magnitude itself.
        scene().pushDirection = core::vector3df(0, 0, -1);
        scene().pickPoint = part.getPosition();
    }

    GameplayWorld world;
};
}

// A normal is refused when x and z both lie within 0.01 of zero, ends included, and y is above
// 0.9. The components are judged one by one, so the normals in the table need not have length one.
TEST(LaunchRules, RefusesSurfacesFacingStraightUp)
{
    struct Case
    {
        const char* name;
        core::vector3df normal;
        bool accepted;
    };
    const Case cases[] = {
        {"straight up", {0.0f, 1.0f, 0.0f}, false},
        {"inside the band", {0.01f, 0.95f, -0.01f}, false},
        {"band edges included", {-0.01f, 0.91f, 0.01f}, false},
        {"just outside the band in x", {0.02f, 0.95f, 0.0f}, true},
        {"just outside the band in z", {0.0f, 0.95f, -0.011f}, true},
        {"y exactly 0.9", {0.005f, 0.9f, 0.0f}, true},
        {"side", {1.0f, 0.0f, 0.0f}, true},
        {"straight down", {0.0f, -1.0f, 0.0f}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(acceptsPickNormal(c.normal), c.accepted);
    }
}

// The push is strength x 4500 + 200: half strength gives 2250 + 200 = 2450. A foot halves the
// whole sum, the fixed 200 included, so full strength gives 4700 / 2 = 2350. The names in other
// case show that the comparison is exact.
TEST(LaunchRules, PushMagnitudeHalvesOnlyOnTheFeetByExactName)
{
    struct Case
    {
        const char* part;
        float strength;
        float magnitude;
    };
    const Case cases[] = {
        {"Pelvis", 0.5f, 2450.0f}, {"Pelvis", 0.0f, 200.0f},    {"Head", 1.0f, 4700.0f},
        {"LeftFoot", 0.5f, 1225.0f}, {"RightFoot", 1.0f, 2350.0f}, {"leftfoot", 0.5f, 2450.0f},
        {"RIGHTFOOT", 0.5f, 2450.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.part) + " at " + std::to_string(c.strength));
        EXPECT_FLOAT_EQ(pushMagnitude(c.strength, c.part), c.magnitude);
    }
}

// Rays through the standing figure: the pick is the part the ray meets first, its point is
// the hit, moved into the part only for a box that stands as a sphere, and the push runs
// against the outward normal.
TEST_F(AimLaunch, PickStoresThePartThePointAndThePush)
{
    RagdollModel& model = world.model();
    bool sawSphereStandIn = false;
    bool sawOtherPart = false;
    // Each ray runs through a part's centre from one side to the other. Another part may stand in
    // its way, so the expected part comes from pickBody and not from the loop's own entry.
    const core::vector3df sides[] = {{0, 0, 10}, {0, 0, -10}, {10, 0, 0}, {-10, 0, 0}, {6, 3, 6}};
    for (const auto& entry : model.bodies)
    {
        const core::vector3df centre = entry.second->getPosition();
        for (const core::vector3df& side : sides)
        {
            const core::line3df ray(centre + side, centre - side);
            core::vector3df hit;
            core::vector3df normal;
            float depth = 0.0f;
            ModelBody* expected = model.pickBody(ray, hit, normal, depth);
            // A miss or a refused surface is no pick, and is left to the next test. As this could
            // skip many rays, the two flags checked at the end prove that both kinds of part were
            // met.
            if (!expected || !acceptsPickNormal(normal))
                continue;
            SCOPED_TRACE(expected->Name);
            ASSERT_EQ(scene().placePointer(ray), expected);
            EXPECT_EQ(scene().pickedBody, expected);
            const bool sphereStandIn = expected->Shape == ShapeBox && expected->alternativeShape == ShapeSphere;
            // Moves the hit against the outward normal: a ball radius of 0.5 puts the point 0.12
            // inside the surface.
            const core::vector3df point = sphereStandIn ? hit - normal * (0.24f * expected->ballRadius) : hit;
            EXPECT_NEAR(scene().pickPoint.getDistanceFrom(point), 0.0f, 1e-5f);
            EXPECT_NEAR(scene().pushDirection.getLength(), 1.0f, 1e-5f);
            // Two vectors of length one have a dot product of -1 only when they are opposite.
            // normalize changes normal in place, so the expected point is worked out before this
            // line.
            EXPECT_NEAR(scene().pushDirection.dotProduct(normal.normalize()), -1.0f, 1e-5f) << "into the part";
            if (sphereStandIn)
            {
                EXPECT_NEAR(scene().pickPoint.getDistanceFrom(hit), 0.24f * expected->ballRadius, 1e-5f);
            }
            (sphereStandIn ? sawSphereStandIn : sawOtherPart) = true;
        }
    }
    EXPECT_TRUE(sawSphereStandIn) << "no ray met a box part standing as a sphere";
    EXPECT_TRUE(sawOtherPart) << "no ray met a part that keeps its hit point";
}

// A ray into empty space, or onto a surface facing straight up, leaves the previous pick.
TEST_F(AimLaunch, MissAndUpwardSurfaceKeepThePreviousPick)
{
    ModelBody& head = world.part("Head");
    const core::vector3df top = head.getPosition();
    // Makes a real pick first, with a level ray through the head, so there are values that the
    // refused rays could spoil.
    ASSERT_NE(scene().placePointer(core::line3df(top + core::vector3df(0, 0, 10), top - core::vector3df(0, 0, 10))),
              nullptr);
    const ModelBody* picked = scene().pickedBody;
    const core::vector3df point = scene().pickPoint;
    const core::vector3df push = scene().pushDirection;

    const core::line3df fromAbove(top + core::vector3df(0, 20, 0), top - core::vector3df(0, 20, 0));
    core::vector3df hit;
    core::vector3df normal;
    float depth = 0.0f;
    // Shows that the ray from above does meet the figure and that its normal is the reason for
    // refusal. Otherwise the null from placePointer below could be a plain miss.
    ASSERT_NE(world.model().pickBody(fromAbove, hit, normal, depth), nullptr);
    ASSERT_FALSE(acceptsPickNormal(normal)) << "the top of the standing figure faces straight up";
    const core::line3df intoNothing(core::vector3df(50, 50, 50), core::vector3df(60, 50, 50));
    for (const core::line3df& ray : {fromAbove, intoNothing})
    {
        EXPECT_EQ(scene().placePointer(ray), nullptr);
        EXPECT_EQ(scene().pickedBody, picked);
        EXPECT_EQ(scene().pickPoint, point);
        EXPECT_EQ(scene().pushDirection, push);
    }
}

// The screen ray comes from the level's active camera, not the figure scene's own.
TEST_F(AimLaunch, ScreenPickUsesTheLevelCamera)
{
    scene::ISceneManager* level = world.level();
    const core::vector3df thorax = world.part("Thorax").getPosition();
    // A camera added this way becomes the level's active one. It stands 12 in front of the thorax
    // along z and looks straight at it.
    scene::ICameraSceneNode* view =
        level->addCameraSceneNode(nullptr, thorax + core::vector3df(0, 0, 12), thorax);
    // The figure scene's own camera is turned away from the figure, standing 40 to the side and
    // looking further out. A ray made from it would miss, so the pick can only succeed through the
    // level's camera.
    scene().overlayCamera->setPosition(thorax + core::vector3df(40, 0, 0));
    scene().overlayCamera->setTarget(thorax + core::vector3df(80, 0, 0));
    level->drawAll();   // the camera's matrices are set by its first draw
    scene().figureSceneManager->drawAll();
    // Projects the thorax through the same camera the pick should use, so the pixel leads back to
    // the thorax whatever the screen size.
    const core::position2di at =
        level->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(thorax, view);
    ModelBody* picked = scene().pickAtScreen(at.X, at.Y);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked, scene().pickedBody);
    // The hit lies on the surface and not at the centre, hence the wide tolerance.
    EXPECT_LT(scene().pickPoint.getDistanceFrom(thorax), 1.0f);
    EXPECT_LT(scene().pushDirection.Z, -0.5f) << "the camera looks along -z";
    EXPECT_EQ(scene().pickAtScreen(2, 2), nullptr) << "a corner of the screen misses the figure";
}

// The launch rebuilds the figure with the file's shapes and pushes the picked part once, at
// the pointer's place, with strength x 4500 + 200 (half on a foot named exactly so).
TEST_F(AimLaunch, LaunchPushesThePickedPartAtThePointer)
{
    struct Case
    {
        const char* part;
        const char* renamedTo;   // the part's name for this case, or null
        float magnitude;
    };
    const Case cases[] = {
        {"Pelvis", nullptr, 2450.0f},
        {"LeftFoot", nullptr, 1225.0f},
        {"LeftFoot", "leftfoot", 2450.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.renamedTo ? c.renamedTo : c.part);
        ModelBody& part = world.part(c.part);
        // Kept because the push goes by the part's name. It is put back right after the launch, so
        // the renaming holds for that one launch.
        const std::string name = part.Name;
        if (c.renamedTo)
            part.Name = c.renamedTo;
        pickDirectly(part);
        scene().state = scene().requestedState = GameState::Aim;
        // Values other than zero, so the checks below can see that the launch cleared them.
        scene().score = scene().shownScore = 5.0;
        scene().pendingBonus = scene().bankedBonus = 9;
        scene().launch(0.5f, GameState::Play);
        part.Name = name;

        const core::vector3df force = bodyForce(part);
        // The length and the z component together leave no room for a push sideways. The exact
        // value also shows that nothing carries over between cases: the foot's second launch reads
        // 2450, not 1225 + 2450 = 3675.
        EXPECT_NEAR(force.getLength(), c.magnitude, 0.01f);
        EXPECT_NEAR(force.Z, -c.magnitude, 0.01f);
        EXPECT_EQ(scene().stepsLeft, 3600);
        EXPECT_FLOAT_EQ(scene().lastPushStrength, 0.5f);
        EXPECT_EQ(scene().getRequestedState(), GameState::Play);
        EXPECT_EQ(scene().score, 0.0);
        EXPECT_EQ(scene().shownScore, 0.0);
        EXPECT_EQ(scene().pendingBonus, 0);
        EXPECT_EQ(scene().bankedBonus, 0);
        EXPECT_EQ(world.physics().getStepCounter(), 0) << "the figure was rebuilt";
    }

    // The point of application is the pointer's translation, which the renderer keeps at
    // the pick; here the two differ on purpose.
    ModelBody& pelvis = world.part("Pelvis");
    pickDirectly(pelvis);
    scene().pointerRoot = scene().figureSceneManager->addDummyTransformationSceneNode();
    // A pointer 0.3 above the pick gives the push a lever arm. With the body's centre at the pick,
    // the arm (0, 0.3, 0) crossed with (0, 0, -4700) is a torque of -1410 about x; a push at the
    // pick itself would give none.
    const core::vector3df pointerAt = scene().pickPoint + core::vector3df(0, 0.3f, 0);
    scene().pointerRoot->getRelativeTransformationMatrix().setTranslation(pointerAt);
    scene().launch(1.0f, GameState::Replay);
    // Read after the launch, so the arm is measured from the rebuilt body, the one that received
    // the push.
    const dReal* centre = dBodyGetPosition(pelvis.getShape()->getBody());
    const core::vector3df arm = pointerAt - core::vector3df(float(centre[0]), float(centre[1]), float(centre[2]));
    const core::vector3df expectedTorque = arm.crossProduct(core::vector3df(0, 0, -4700));
    const core::vector3df torque = bodyTorque(pelvis);
    EXPECT_NEAR(torque.X, expectedTorque.X, 0.05f);
    EXPECT_NEAR(torque.Y, expectedTorque.Y, 0.05f);
    EXPECT_NEAR(torque.Z, expectedTorque.Z, 0.05f);
    EXPECT_EQ(scene().getRequestedState(), GameState::Replay);
}

// Without a pick a launch only clears the score fields.
TEST_F(AimLaunch, LaunchWithoutAPickOnlyClearsTheScore)
{
    GameScene& s = scene();
    // The null pick is what must stop the launch. The fields set below get values that a full
    // launch would replace: 77 would become 3600 and 0.3 would become 0.9.
    s.pickedBody = nullptr;
    s.state = s.requestedState = GameState::Aim;
    s.stepsLeft = 77;
    s.lastPushStrength = 0.3f;
    s.score = s.shownScore = 5.0;
    s.pendingBonus = s.bankedBonus = 9;
    // Brings the step counter to 3. A rebuild would set it back to zero, so the count shows
    // whether the figure was left alone.
    for (int i = 0; i < 3; ++i)
        world.physics().step(0);
    s.launch(0.9f, GameState::Play);
    EXPECT_EQ(s.getRequestedState(), GameState::Aim);
    EXPECT_EQ(s.stepsLeft, 77);
    EXPECT_FLOAT_EQ(s.lastPushStrength, 0.3f);
    EXPECT_EQ(world.physics().getStepCounter(), 3) << "the figure was not rebuilt";
    EXPECT_EQ(s.score, 0.0);
    EXPECT_EQ(s.shownScore, 0.0);
    EXPECT_EQ(s.pendingBonus, 0);
    EXPECT_EQ(s.bankedBonus, 0);
}
