// ScenarioPlayer.cpp: launches on the generated scenarios, ticked and drawn as the game does.
#include "ScenarioPlayer.h"

#include "app/GameApp.h"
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

using namespace irr;

namespace
{
constexpr int runStepBudget = 3600;
constexpr double tickMs = 1000.0 / 60.0;
// Drawn ticks in the first Aim before anything is looked at: the camera's matrices exist
// only once a frame has drawn them.
constexpr int settleTicks = 3;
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

void ScenarioPlayer::enterFirstAim(const ScenarioEntry& row)
{
    GameScene& s = world.scene();
    s.state = s.requestedState = GameState::Intro;
    s.previousState = GameState::LoadingScenario;
    s.loadScenario(row.scenePath);
    s.requestState(GameState::Aim);
    for (int i = 0; i < settleTicks; ++i)
        tick();
}

bool ScenarioPlayer::clickPart(const char* partName)
{
    GameScene& s = world.scene();
    const core::vector3df middle = world.part(partName).getPosition();
    const core::position2di screen =
        world.level()->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(middle, s.camera);
    const ModelBody* picked = s.pickAtScreen(screen.X, screen.Y);
    return picked && picked->Name == partName;
}

RunRecord ScenarioPlayer::playRun(float strength)
{
    GameScene& s = world.scene();
    RunRecord run;
    listener->impacts = 0;
    // A frame between the pick and Space: the launch pushes where the pointer stands, and
    // the play renderer puts it on the pick.
    tick();
    s.launch(strength, GameState::Play);
    EXPECT_EQ(s.getRequestedState(), GameState::Play);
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
        if (!overScenery(pelvis))
            run.stayedOver = false;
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
        if (s.getState() == GameState::Play || s.getState() == GameState::Results)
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

// Straight under the point there is a box of the level, not just the open ground plane.
bool ScenarioPlayer::overScenery(const core::vector3df& point) const
{
    const core::line3df down(point, point - core::vector3df(0.0f, 1000.0f, 0.0f));
    for (const auto& entry : world.physics().getWorld()->getObjects())
    {
        const PositionedObject& object = *entry.second;
        if (object.getType() != ObjectBox || object.isDynamic())
            continue;
        core::vector3df position, normal;
        float depth = 0.0f;
        if (object.rayTest(down, position, normal, depth))
            return true;
    }
    return false;
}
