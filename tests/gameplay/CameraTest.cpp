// CameraTest.cpp: the orbit camera's focus between head and belly, its easing, the lift
// above the scenery, the panorama circle and the overlay camera's copy of the view.
#include "gameplay/GameScene.h"
#include "gameplay/GameSceneFixture.h"
#include "physics/RagdollModel.h"
#include "physics/ScenarioObjects.h"
#include "scene/DecalSceneNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using irr::core::vector3df;

namespace
{
// Radians: 25 and 110 degrees. The 85 degrees between them are the 1.4835298 that the focus cases
// add to the narrowest view, so the three numbers have to stay in step.
constexpr float narrowest = 0.43633232f;
constexpr float widest = 1.9198622f;

// Compares axis by axis, so a failure names the axis that is off. The checks are not fatal: all
// three are made, and a loop over cases goes on to its next case.
void expectNear(const vector3df& actual, const vector3df& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.X, expected.X, tolerance);
    EXPECT_NEAR(actual.Y, expected.Y, tolerance);
    EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// The figure from the generated model file, with its head and abdomen shown by empty
// nodes at known places.
class Cameras : public ::testing::Test
{
protected:
    // The game data is linked first because init() reads its file from data/, and the model is
    // fetched once init() has loaded it. A failed init() is fatal, so the test body does not run
    // with half a figure.
    void SetUp() override
    {
        services.scratch.linkGameData();
        ASSERT_TRUE(services.game->getPhysics()->init("data/tesk-camo.bin"));
        RagdollModel* model = services.game->getPhysics()->getModel();
        irr::scene::ISceneManager* smgr = services.device->getSceneManager();
        headNode = smgr->addEmptySceneNode();
        abdomenNode = smgr->addEmptySceneNode();
        headNode->setPosition(head);
        abdomenNode->setPosition(abdomen);
        // Irrlicht works out absolute positions when the scene is drawn or when told to. Nothing
        // is drawn here, so without these calls the nodes would still report their old place.
        headNode->updateAbsolutePosition();
        abdomenNode->updateAbsolutePosition();
        model->findBody("Head")->setSceneNode(headNode);
        model->findBody("Abdomen")->setSceneNode(abdomenNode);
        // This scene is made by the fixture, not by the game, so it gets its owner and its camera
        // by hand.
        scene.owner = services.game.get();
        scene.camera = smgr->addCameraSceneNode();
    }

    // The camera's own view after one tick's easing towards a target equal to it.
    void holdFov(float fov)
    {
        // With camera and target equal the easing has no distance to cover, so the next
        // updateCamera() works with exactly this angle.
        scene.camera->setFOV(fov);
        scene.targetFov = fov;
    }

    // Declared before the scene and so destroyed after it: the scene's owner and camera come from
    // the services and have to outlast it.
    ServicesOnly services;
    GameScene scene;
    // The hand-worked numbers of the shadow blob test rest on these two points as well; moving
    // either one means working them out again.
    const vector3df head{1.0f, 5.0f, 2.0f};
    const vector3df abdomen{1.0f, 3.0f, 4.0f};
    irr::scene::ISceneNode* headNode = nullptr;
    irr::scene::ISceneNode* abdomenNode = nullptr;
};
}

TEST_F(Cameras, FocusMovesFromHeadToBellyWithTheZoom)
{
    struct FocusCase
    {
        const char* name;
        float fov;
        vector3df expected;
    };
    // In coordinates the expected focus is (1, 4, 2), (1, 1, 4) and (1, 2, 3). The point between
    // the parts moves evenly with the angle, but the drop does not: half way it is already the
    // full 2, not 1.5.
    const FocusCase cases[] = {
        {"25 degrees: the head, 1 lower", narrowest, head - vector3df(0, 1, 0)},
        {"110 degrees: the abdomen, 2 lower", narrowest + 1.4835298f, abdomen - vector3df(0, 2, 0)},
        {"67.5 degrees: the midpoint, 2 lower", narrowest + 1.4835298f / 2, (head + abdomen) / 2 - vector3df(0, 2, 0)},
    };
    for (const FocusCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        holdFov(c.fov);
        // One update is enough, since focus is the goal itself; smoothedFocus is the value that
        // trails behind it.
        scene.updateCamera();
        expectNear(scene.focus, c.expected);
    }
}

TEST_F(Cameras, FieldOfViewEasesATenthOfTheWayPerTick)
{
    scene.camera->setFOV(1.0f);
    scene.targetFov = 1.5f;
    // The gap of 0.5 between camera and target shrinks by a tenth: 1.0 + 0.05 = 1.05.
    scene.updateCamera();
    EXPECT_NEAR(scene.camera->getFOV(), 1.05f, 1e-5f);
}

TEST_F(Cameras, TargetAndPositionEaseWithoutReachingTheirGoals)
{
    // At the narrowest view the focus hangs on the head alone, so moving the head by one unit
    // moves the goal by exactly one unit.
    holdFov(narrowest);
    scene.updateCamera();
    // Start every smoothed value on its goal, then move the head by one unit.
    for (int i = 0; i < 300; ++i)
        scene.updateCamera();
    const vector3df settledFocus = scene.smoothedFocus;
    headNode->setPosition(head + vector3df(1, 0, 0));
    headNode->updateAbsolutePosition();
    scene.updateCamera();
    // One tick covers 0.45 of the one-unit gap, which leaves the smoothed focus 0.55 short of its
    // goal.
    expectNear(scene.smoothedFocus, settledFocus + vector3df(0.45f, 0, 0));
    EXPECT_LT(scene.smoothedFocus.X, scene.focus.X);

    // Starting from the origin leaves just the gain in the result: 0 + (orbitPos - 0) * 0.1. The
    // goal is read after the update, so it is the one that this same tick eased towards.
    scene.smoothedCameraPos = vector3df(0, 0, 0);
    scene.updateCamera();
    expectNear(scene.smoothedCameraPos, scene.orbitPos * 0.10000002f);
}

TEST_F(Cameras, OrbitPositionAndTheLiftAboveTheScenery)
{
    holdFov(narrowest);
    // Yaw 0 puts the orbit along +x from the focus: x = 1 + 10 = 11, while z stays at the head's
    // 2.
    scene.orbitYaw = 0.0f;
    scene.orbitDistance = 10.0f;
    scene.orbitHeight = 1.0f;   // focus y is 4, so the orbit is at y 5
    RaySensor first(services.game->getPhysics(), 0, 0, 0, 0, -1, 0, 1000);
    RaySensor second(services.game->getPhysics(), 0, 0, 0, 0, -1, 0, 1000);
    scene.cameraSensors[0] = &first;
    scene.cameraSensors[1] = &second;

    struct LiftCase
    {
        const char* name;
        float firstY, firstDepth, secondY, secondDepth;
        float expectedY;
    };
    // A depth of 0 means no hit, whatever the height says: the 9.0 in the first row would
    // otherwise lift the orbit to 9.5. A real hit asks for half a unit of clearance, and the orbit
    // rises when that is above it: 3.8 + 0.5 = 4.3 stays below 5, 4.8 + 0.5 = 5.3 does not.
    const LiftCase cases[] = {
        {"no hits leave it", 9.0f, 0.0f, 9.0f, 0.0f, 5.0f},
        {"a hit at 3.8 under an orbit at 5 leaves it", 3.8f, 96.2f, 0.0f, 100.0f, 5.0f},
        {"a hit at 4.8 lifts it to 5.3", 4.8f, 95.2f, 0.0f, 100.0f, 5.3f},
        {"the higher of the two counts", 1.0f, 99.0f, 6.0f, 94.0f, 6.5f},
        {"one sensor's hit is enough", 0.0f, 0.0f, 7.0f, 93.0f, 7.5f},
    };
    for (const LiftCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        first.hitPosition.Y = c.firstY;
        first.hitDepth = c.firstDepth;
        second.hitPosition.Y = c.secondY;
        second.hitDepth = c.secondDepth;
        scene.updateCamera();
        EXPECT_NEAR(scene.orbitPos.X, head.X + 10.0f, 1e-4f);
        EXPECT_NEAR(scene.orbitPos.Z, head.Z, 1e-4f);
        EXPECT_NEAR(scene.orbitPos.Y, c.expectedY, 1e-4f);
    }
    // The sensors are locals of this test, while the scene belongs to the fixture and outlives
    // them, so it must not keep their addresses.
    scene.cameraSensors[0] = scene.cameraSensors[1] = nullptr;
}

TEST_F(Cameras, FocusKeepsItsValueWithoutTheParts)
{
    holdFov(narrowest);
    scene.updateCamera();
    const vector3df kept = scene.focus;
    // Losing one of the two parts is enough to freeze the focus. The abdomen keeps its node and
    // moves far away, so a focus worked out from the part that is left would show up at once.
    services.game->getPhysics()->getModel()->findBody("Head")->setSceneNode(nullptr);
    abdomenNode->setPosition(vector3df(50, 50, 50));
    abdomenNode->updateAbsolutePosition();
    scene.updateCamera();
    expectNear(scene.focus, kept);
}

TEST_F(Cameras, PanoramaCirclesInTheFrontEndAndTheOrbitElsewhere)
{
    scene.panoramaPos = vector3df(0, 2, -10);
    scene.panoramaTarget = vector3df(0, 1, 0);
    // Wider than the widest view, so in the panorama states targetFov has to come out as 1.9198622
    // and not as 2.5.
    scene.panoramaFov = 2.5f;
    // These differ from the panorama's place and target, so a state that takes the wrong branch
    // cannot pass by chance.
    scene.smoothedCameraPos = vector3df(3, 3, 3);
    scene.smoothedFocus = vector3df(0, 1, 1);
    struct PlaceCase
    {
        GameState state;
        bool panorama;
    };
    const PlaceCase cases[] = {
        {GameState::MainMenu, true}, {GameState::About, true},      {GameState::Options, true},
        {GameState::Intro, true},    {GameState::FaceSelect, false}, {GameState::ScenarioSelect, false},
        {GameState::Aim, false},     {GameState::Play, false},       {GameState::Results, false},
    };
    for (const PlaceCase& c : cases)
    {
        SCOPED_TRACE(int(c.state));
        scene.state = c.state;
        scene.sceneClockMs = 3000;   // a = 1.5 rad
        // A panorama state overwrites targetFov, so it is set back for each case; otherwise
        // FaceSelect, the first orbit state, would find the widest view left by the case before
        // it.
        scene.targetFov = 1.0f;
        scene.placeCamera();
        if (c.panorama)
        {
            expectNear(scene.camera->getPosition(), vector3df(std::cos(1.5f), 2, -10 + std::sin(1.5f)));
            expectNear(scene.camera->getTarget(), scene.panoramaTarget);
            EXPECT_FLOAT_EQ(scene.targetFov, widest);
        }
        else
        {
            expectNear(scene.camera->getPosition(), scene.smoothedCameraPos);
            expectNear(scene.camera->getTarget(), scene.smoothedFocus);
            EXPECT_FLOAT_EQ(scene.targetFov, 1.0f);
        }
    }
    // One turn of the circle takes 2 pi / 0.0005 ms.
    scene.state = GameState::MainMenu;
    scene.sceneClockMs = 0;
    scene.placeCamera();
    const vector3df start = scene.camera->getPosition();
    // 12566 * 0.0005 = 6.283 rad, about 0.0002 short of a full turn. On a circle of radius 1 that
    // is more than the default tolerance of 1e-4, hence the wider one below.
    scene.sceneClockMs = 12566;
    scene.placeCamera();
    expectNear(scene.camera->getPosition(), start, 1e-3f);
}

TEST_F(Cameras, TheShadowBlobFallsOnTheGroundUnderTheFigure)
{
    irr::scene::ISceneManager* smgr = services.device->getSceneManager();
    auto* decals = new DecalSceneNode(smgr->getRootSceneNode(), smgr, -2);
    // The root node holds its own reference to its new child, so giving up the creator's reference
    // leaves the pointer usable.
    decals->drop();
    scene.decalNode = decals;

    scene.drawShadowBlob();
    EXPECT_EQ(decals->getSharedTriangleCount(), 0) << "no receiver, no shadow";

    // Far larger than the shadow, so the edges measured below are the shadow's own and not those
    // of the receiver.
    decals->addReceiverQuad(vector3df(-100, 0.02f, -100), vector3df(-100, 0.02f, 100), vector3df(100, 0.02f, 100),
                            vector3df(100, 0.02f, -100));
    scene.drawShadowBlob();
    const irr::s32 once = decals->getSharedTriangleCount();
    ASSERT_GT(once, 0);
    scene.drawShadowBlob();
    EXPECT_EQ(decals->getSharedTriangleCount(), once) << "each frame starts the shadow anew";

    // Worked out by hand from the head (1, 5, 2) and the abdomen (1, 3, 4), the two parts
    // with nodes: on the cast axes x = (1, 0, 0), y = (0, 1, 2) / sqrt 5 and
    // z = (0, -2, 1) / sqrt 5 the shadow's box has the centre (1, 2.1056, 3.4472) (the
    // parts' middle, 1 further along z, then 1 lower) and the half size
    // (2, 2.4472, 5.3416) (the parts' spread, padded by 2, 2 and 4). On the ground it
    // covers x -1..3 and z 1.7539..7.2261, where its depth coordinate runs 0.6037..0.8328.
    vector3df low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
    float nearest = 1e9f, deepest = -1e9f;
    // Each triangle has three vertices of its own, with no index list. The second texture
    // coordinate's Y carries the depth checked at the end.
    for (irr::s32 i = 0; i < 3 * once; ++i)
    {
        const irr::video::S3DVertex2TCoords& v = decals->getSharedVertices()[i];
        low.set(std::min(low.X, v.Pos.X), std::min(low.Y, v.Pos.Y), std::min(low.Z, v.Pos.Z));
        high.set(std::max(high.X, v.Pos.X), std::max(high.Y, v.Pos.Y), std::max(high.Z, v.Pos.Z));
        nearest = std::min(nearest, v.TCoords2.Y);
        deepest = std::max(deepest, v.TCoords2.Y);
    }
    expectNear(low, vector3df(-1.0f, 0.02f, 1.7539f));
    expectNear(high, vector3df(3.0f, 0.02f, 7.2261f));
    EXPECT_NEAR(nearest, 0.6037f, 1e-4f);
    EXPECT_NEAR(deepest, 0.8328f, 1e-4f);
    scene.decalNode = nullptr;
}
