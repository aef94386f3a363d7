// ScenarioPlayer.cpp: launches on the generated scenarios, ticked and drawn as the game does.
#include "ScenarioPlayer.h"

#include "FrontEndPlayer.h"

#include "gameplay/PointerPose.h"
#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsListener.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollModel.h"
#include "physics/SceneObject.h"
#include "support/JointGap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace irr;

namespace
{
constexpr double tickMs = 1000.0 / 60.0;
// The intro hands over to Aim after 5 s of game clock.
constexpr int introTickLimit = 400;
}

// Counts the physics' reports on their way to the game screen.
class ScenarioPlayer::Listener : public PhysicsListener
{
public:
    explicit Listener(GameScene& scene) : scene(scene) {}
    void onImpact(float strength, BodyPart part, const core::vector3df& position,
                  const core::vector3df& normal) override
    {
        ++impacts;
        scene.onImpact(strength, part, position, normal);
    }
    void onSomersault(int halfTurns) override { scene.onSomersault(halfTurns); }
    void onImpactSound(float strength, int channel, float threshold) override
    {
        scene.onImpactSound(strength, channel, threshold);
    }

    GameScene& scene;
    int impacts = 0;
};

ScenarioPlayer::ScenarioPlayer(GameplayWorld& world, bool drawEveryTick) : world(world), drawEveryTick(drawEveryTick)
{
    if (!world.ready())
        return;
    listener = std::make_unique<Listener>(world.scene());
    world.physics().setListener(listener.get());
}

ScenarioPlayer::~ScenarioPlayer()
{
    if (world.ready())
        world.physics().setListener(&world.scene());
}

void ScenarioPlayer::tick()
{
    clockMs += tickMs;
    GameScene& s = world.scene();
    s.update(int(clockMs));
    if (drawEveryTick)
        s.draw(world.device());
    else
    {
        // What a frame would do for the pointer (a launch pushes where it stands), the
        // camera's view (the clicks ask it) and the figure's nodes (the camera follows them).
        s.pointerRoot->getRelativeTransformationMatrix() = pointerTransform(s.pickPoint, s.pushDirection);
        s.placeCamera();
        s.camera->updateAbsolutePosition();
        s.camera->render();   // works out its view and projection
        s.figureSceneManager->getRootSceneNode()->OnAnimate(u32(clockMs));
    }
}

std::string sceneStem(int row)
{
    const std::string path = ScenarioTable[row].scenePath;
    return path.substr(path.rfind('/') + 1);
}

void ScenarioPlayer::enterFirstAim(const ScenarioEntry& row)
{
    GameScene& s = world.scene();
    s.state = s.requestedState = GameState::LoadingScenario;
    // As a choice in the list does: the results then show this row's high score.
    selectScenario(int32_t(&row - ScenarioTable));
    s.loadScenario(row.scenePath);
    s.requestState(GameState::Intro);
    // The intro runs its course: the orbit camera already follows the figure and rises
    // over the scenery behind the panorama, as in the game.
    for (int i = 0; i < introTickLimit && s.getState() != GameState::Aim; ++i)
        tick();
    EXPECT_EQ(s.getState(), GameState::Aim);
}

bool ScenarioPlayer::clickPart(const char* partName)
{
    // A player clicks where the part shows: the screen points of the part's extent, the
    // nearest its middle first, until one picks it (a point hidden by another part, or a
    // face that is refused, does not).
    GameScene& s = world.scene();
    ModelBody& part = world.part(partName);
    const core::vector3df middle = part.getPosition();
    scene::ISceneCollisionManager* screen = world.level()->getSceneCollisionManager();
    const core::position2di centre = screen->getScreenCoordinatesFrom3DPosition(middle, s.camera);
    const float reach = part.BoxDimensions.getLength() / 2.0f + part.ballRadius;
    const core::position2di edge =
        screen->getScreenCoordinatesFrom3DPosition(middle + s.camera->getUpVector() * reach, s.camera);
    const int radius = std::max(2, std::abs(edge.Y - centre.Y));
    for (int ring = 0; ring <= radius; ++ring)
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx)
            {
                if (std::max(std::abs(dx), std::abs(dy)) != ring)
                    continue;
                const ModelBody* picked = s.pickAtScreen(centre.X + dx, centre.Y + dy);
                if (picked && picked->Name == partName)
                    return true;
            }
    return false;
}

RunRecord ScenarioPlayer::playRun(float strength)
{
    GameScene& s = world.scene();
    // A frame between the pick and Space: the launch pushes where the pointer stands, and
    // the play renderer puts it on the pick.
    tick();
    s.launch(strength, GameState::Play);
    EXPECT_EQ(s.getRequestedState(), GameState::Play);
    return followRun();
}

RunRecord ScenarioPlayer::followRun()
{
    GameScene& s = world.scene();
    RunRecord run;
    listener->impacts = 0;
    const core::vector3df start = world.part("Pelvis").getPosition();
    int ticks = 0;
    int resultsLeft = resultsTicks;
    while (resultsLeft > 0 && ticks < runStepBudget + 400)
    {
        const int before = s.stepsLeft;
        const int32_t stepsBefore = world.physics().getStepCounter();
        tick();
        ++ticks;
        const core::vector3df pelvis = world.part("Pelvis").getPosition();
        if (run.reactionTicks < 0 && pelvis.getDistanceFrom(start) >= reactionDistance)
            run.reactionTicks = ticks;
        core::vector3df floor;
        if (!sceneryBelow(pelvis.X, pelvis.Z, floor))
            run.stayedOver = false;
        run.reach = std::max(run.reach, core::vector2df(pelvis.X - start.X, pelvis.Z - start.Z).getLength());
        if (world.physics().getStepCounter() != stepsBefore)
        {
            ++run.steps;
            if (before > 181 && s.stepsLeft == 180)
                run.restedAfter = run.steps;
            double& gap = run.steps <= launchSteps ? run.launchGap : run.heldGap;
            gap = std::max(gap, testsupport::largestJointGap(*world.physics().getWorld()));
        }
        if (s.getState() == GameState::Results)
            --resultsLeft;
        if (s.getState() == GameState::Play || s.getState() == GameState::Replay ||
            s.getState() == GameState::Results)
        {
            const bool shown = pelvisInSight();
            ++run.watchedTicks;
            run.shownTicks += shown ? 1 : 0;
            run.endsShown = shown;
        }
    }
    EXPECT_EQ(s.getState(), GameState::Results);
    run.impacts = listener->impacts;
    run.score = s.finalScore;
    run.pelvis = world.part("Pelvis").getPosition();
    return run;
}

bool ScenarioPlayer::sceneryBlocks(const core::line3df& line, float margin) const
{
    const float length = float(line.getLength());
    for (const auto& entry : world.physics().getWorld()->getObjects())
    {
        const PositionedObject& object = *entry.second;
        core::vector3df position, normal;
        float depth = 0.0f;
        if (!object.isDynamic() && object.rayTest(line, position, normal, depth) && depth < length - margin)
            return true;
    }
    return false;
}

bool ScenarioPlayer::pelvisInSight() const
{
    const GameScene& s = world.scene();
    return !sceneryBlocks(core::line3df(s.camera->getPosition(), world.part("Pelvis").getPosition()), 0.0f);
}

bool ScenarioPlayer::pointInView(const core::vector3df& point) const
{
    const GameScene& s = world.scene();
    const core::position2di screen =
        world.level()->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point, s.camera);
    const core::dimension2du size = world.device()->getVideoDriver()->getScreenSize();
    if (screen.X < 0 || screen.Y < 0 || screen.X >= s32(size.Width) || screen.Y >= s32(size.Height))
        return false;
    return !sceneryBlocks(core::line3df(s.camera->getPosition(), point), 0.05f);
}

bool ScenarioPlayer::sceneryBelow(float x, float z, core::vector3df& top) const
{
    const float high = 1000.0f;
    const core::line3df down(core::vector3df(x, high, z), core::vector3df(x, -high, z));
    float nearest = 2.0f * high;
    for (const auto& entry : world.physics().getWorld()->getObjects())
    {
        const PositionedObject& object = *entry.second;
        if (object.getType() != ObjectBox || object.isDynamic())
            continue;
        core::vector3df position, normal;
        float depth = 0.0f;
        if (object.rayTest(down, position, normal, depth) && depth < nearest)
        {
            nearest = depth;
            top = position;
        }
    }
    return nearest < 2.0f * high;
}

core::vector2df ScenarioPlayer::onScreen(const core::vector3df& point, bool* inFront) const
{
    // The engine's own projection (the collision manager's), without its rounding to whole
    // pixels and its marker for points behind the camera.
    const GameScene& s = world.scene();
    core::matrix4 transform = s.camera->getProjectionMatrix();
    transform *= s.camera->getViewMatrix();
    f32 clip[4] = {point.X, point.Y, point.Z, 1.0f};
    transform.multiplyWith1x4Matrix(clip);
    if (inFront)
        *inFront = clip[3] > 0.0f;
    const f32 w = clip[3] != 0.0f ? clip[3] : 1.0f;
    const core::dimension2df size = viewSize();
    return core::vector2df(size.Width / 2 * (1.0f + clip[0] / w), size.Height / 2 * (1.0f - clip[1] / w));
}

ScreenBox ScenarioPlayer::partOnScreen(const char* partName) const
{
    ScreenBox box;
    scene::ISceneNode* node = world.part(partName).getSceneNode();
    if (!node)
    {
        box.inFront = false;
        return box;
    }
    core::vector3df corners[8];
    node->getBoundingBox().getEdges(corners);
    const core::matrix4& place = node->getAbsoluteTransformation();
    for (int i = 0; i < 8; ++i)
    {
        place.transformVect(corners[i]);
        bool inFront = true;
        const core::vector2df p = onScreen(corners[i], &inFront);
        box.inFront = box.inFront && inFront;
        if (i == 0)
        {
            box.left = box.right = p.X;
            box.top = box.bottom = p.Y;
            continue;
        }
        box.left = std::min(box.left, p.X);
        box.right = std::max(box.right, p.X);
        box.top = std::min(box.top, p.Y);
        box.bottom = std::max(box.bottom, p.Y);
    }
    return box;
}

core::dimension2df ScenarioPlayer::viewSize() const
{
    const core::dimension2du size = world.device()->getVideoDriver()->getScreenSize();
    return core::dimension2df(f32(size.Width), f32(size.Height));
}

bool ScenarioPlayer::hiddenByScenery(const core::vector3df& point) const
{
    return sceneryBlocks(core::line3df(world.scene().camera->getPosition(), point), 0.05f);
}

void ScenarioPlayer::click(ScreenPoint at)
{
    GameScene& s = world.scene();
    s.mouseMove(mouseEvent(at.x, at.y));
    s.mouseDown(mouseEvent(at.x, at.y, EMIE_LMOUSE_PRESSED_DOWN));
    tick();
    s.mouseUp(mouseEvent(at.x, at.y, EMIE_LMOUSE_LEFT_UP));
    // The click completes in the next widget pass: a drawn frame's, or else one with
    // drawing off, as a mouse move would run.
    if (!drawEveryTick)
        s.drawMenus(false);
    tick();
    tick();
}
