// PhysicsBench.cpp: the physics of the game as shipped: the generated figure with its meshes
// and the stairs scenario, loaded by the game's own loaders on the null driver, a hard push
// at the point the scenario offers first, and a whole run. The game's step runs beside a
// plain ODE loop over the very same bodies, joints and geometries, written the way a plain
// ODE program would be: no tints, impacts, sensors or pose copies, and static geometries are
// never collided with each other. Both loops must give the same trajectory bit for bit.
#include "BenchGame.h"

#include "app/OptionsStore.h"
#include "physics/PhysicsListener.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollModel.h"
#include "physics/ScenarioObjects.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace
{
// The thread's own processor time: on a machine shared with other builds a loop preempted
// half way would otherwise count the other programs' time as its own.
double threadMicroseconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) * 1e-3;
}

// The strength of the pulse at its peak: the hardest push a player can launch.
constexpr float hardPush = 1.0f;
constexpr int stairsScenario = 1;

// The options store's byte hash over raw bytes: two runs agree bit for bit exactly when
// their digests do (short of a collision), so a digest printed before a change can be
// compared with one after it.
struct Digest
{
    uint32_t value = 2166136261u;
    void add(const void* data, size_t size) { hashBytes(value, data, size); }
    template <typename T> void add(const T& item) { add(&item, sizeof(item)); }
};

// Every moving body's pose and velocities: the figure's, then the dynamic boxes'.
void addWorldState(Digest& digest, const PhysicsWorld& world)
{
    std::vector<dBodyID> moving = world.getFigureBodies();
    for (const auto& entry : world.getObjects())
        if (dBodyID body = entry.second->getShape()->getBody())
            moving.push_back(body);
    for (dBodyID body : moving)
    {
        digest.add(dBodyGetPosition(body), 3 * sizeof(dReal));
        digest.add(dBodyGetQuaternion(body), 4 * sizeof(dReal));
        digest.add(dBodyGetLinearVel(body), 3 * sizeof(dReal));
        digest.add(dBodyGetAngularVel(body), 3 * sizeof(dReal));
    }
}

// Passes every report on to the game screen and folds it into a digest on the way.
class DigestingListener : public PhysicsListener
{
public:
    DigestingListener(PhysicsListener& game, const PhysicsManager& physics) : game(game), physics(physics) {}
    void onImpact(float strength, BodyPart part, const irr::core::vector3df& position,
                  const irr::core::vector3df& normal) override
    {
        digest.add(physics.getStepCounter());
        digest.add(strength);
        digest.add(part);
        digest.add(position);
        digest.add(normal);
        ++impacts;
        game.onImpact(strength, part, position, normal);
    }
    void onSomersault(int halfTurns) override
    {
        digest.add(halfTurns);
        game.onSomersault(halfTurns);
    }
    void onImpactSound(float strength, int channel, float threshold) override
    {
        game.onImpactSound(strength, channel, threshold);
    }

    PhysicsListener& game;
    const PhysicsManager& physics;
    Digest digest;
    int impacts = 0;
};

// Gives a pair the same key whichever way round ODE reports the two geoms; the sorted list and the
// lookup in nearCallback both depend on it.
std::pair<dGeomID, dGeomID> orderedPair(dGeomID a, dGeomID b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// The plain loop: ODE's own calls, the game's surface rule and its pairs of neighbouring
// parts that never touch, and nothing else.
struct PlainOde
{
    explicit PlainOde(const PhysicsWorld& source)
        : world(source.getWorldId()), space(source.getSpaceId()), friction(source.getFriction())
    {
        contacts = dJointGroupCreate(0);
    }
    ~PlainOde() { dJointGroupDestroy(contacts); }
    PlainOde(const PlainOde&) = delete;
    PlainOde& operator=(const PlainOde&) = delete;

    // Geometries change with every figure build.
    void collectNeighbours(const RagdollModel& model)
    {
        neighbours.clear();
        for (const auto& entry : model.bodies)
        {
            for (int32_t other : entry.second->adjacentIds)
            {
                auto found = model.bodies.find(other);
                if (found == model.bodies.end())
                    continue;
                neighbours.push_back(
                    orderedPair(entry.second->getShape()->getGeom(), found->second->getShape()->getGeom()));
            }
        }
        std::sort(neighbours.begin(), neighbours.end());
    }

    static void nearCallback(void* data, dGeomID o1, dGeomID o2)
    {
        PlainOde& self = *static_cast<PlainOde*>(data);
        dBodyID b1 = dGeomGetBody(o1);
        dBodyID b2 = dGeomGetBody(o2);
        if (!b1 && !b2)
            return;
        if (b1 && b2 && dAreConnectedExcluding(b1, b2, dJointTypeContact))
            return;
        if (dGeomGetClass(o1) == dRayClass || dGeomGetClass(o2) == dRayClass)
            return;
        if (b1 && b2 && std::binary_search(self.neighbours.begin(), self.neighbours.end(), orderedPair(o1, o2)))
            return;
        dContact contact[PhysicsWorld::maxContactsPerPair];
        const int count = dCollide(o1, o2, PhysicsWorld::maxContactsPerPair, &contact[0].geom, sizeof(dContact));
        for (int i = 0; i < count; ++i)
        {
            contact[i].surface = dSurfaceParameters{};
            if (dGeomGetClass(contact[i].geom.g1) == dPlaneClass || dGeomGetClass(contact[i].geom.g2) == dPlaneClass)
                contact[i].surface.mu = 1000.0;
            else
            {
                contact[i].surface.mode = dContactBounce;
                contact[i].surface.mu = self.friction;
                contact[i].surface.bounce = 0.1;
                contact[i].surface.bounce_vel = 5.0;
            }
            dJointAttach(dJointCreateContact(self.world, self.contacts, &contact[i]), b1, b2);
        }
    }

    // Contacts must exist before the world is stepped and hold for that step alone. Without the
    // emptying at the end, old contact joints would pile up and keep acting on the bodies.
    void step()
    {
        dWorldSetQuickStepNumIterations(world, PhysicsWorld::quickStepIterations);
        dSpaceCollide(space, this, nearCallback);
        dWorldQuickStep(world, PhysicsWorld::stepSeconds);
        dJointGroupEmpty(contacts);
    }

    dWorldID world;
    dSpaceID space;
    dReal friction;
    dJointGroupID contacts;
    std::vector<std::pair<dGeomID, dGeomID>> neighbours;
};

// The started game with its scenario loaded, the sensors placed by the camera, and the run
// length of the push: the steps the game's own ticks take from the launch to the results.
class ShippedRun
{
public:
    ShippedRun() : game(irr::video::EDT_NULL, stairsScenario)
    {
        if (!game.ready())
            return;
        GameScene& scene = *game.scene;
        game.toAim();
        if (!scene.pickedBody)
            return;
        game.launch(hardPush);
        while (game.inRun())
            game.tick();
        runSteps = physics().getStepCounter();
        // The timed runs step the physics without ticks; they stay in Play so the game
        // screen takes every impact as it would in a run.
        scene.forceState(GameState::Play);
    }

    bool ready() const { return runSteps > 0; }
    PhysicsManager& physics() { return *game.game->getPhysics(); }

    // The figure rebuilt and pushed as Space launches it, and with it every object.
    void launch() { game.scene->launch(hardPush, GameState::Play); }

    BenchGame game;
    int runSteps = 0;
};

ShippedRun& shippedRun()
{
    static ShippedRun instance;
    return instance;
}

double gameRun(ShippedRun& run)
{
    PhysicsManager& physics = run.physics();
    run.launch();
    const double start = threadMicroseconds();
    for (int i = 0; i < run.runSteps; ++i)
        physics.step(0);
    const double end = threadMicroseconds();
    benchmark::DoNotOptimize(physics.getModel()->totalDamage());
    return end - start;
}

double plainRun(ShippedRun& run, PlainOde& plain)
{
    run.launch();
    plain.collectNeighbours(*run.physics().getModel());
    const double start = threadMicroseconds();
    for (int i = 0; i < run.runSteps; ++i)
        plain.step();
    return threadMicroseconds() - start;
}

struct RunDigests
{
    uint32_t trajectory = 0;   // every step's poses and velocities
    uint32_t impacts = 0;      // step, strength, part, place and normal of every impact
    uint32_t damage = 0;       // damage per part and flips at the end
    uint32_t sensors = 0;      // the camera sensors' hits at every step
    int impactCount = 0;
};

// One untimed run of the game's step with every step digested.
RunDigests digestGameRun(ShippedRun& run)
{
    PhysicsManager& physics = run.physics();
    DigestingListener listener(*run.game.scene, physics);
    physics.setListener(&listener);
    run.launch();
    Digest trajectory;
    Digest sensors;
    for (int i = 0; i < run.runSteps; ++i)
    {
        physics.step(0);
        addWorldState(trajectory, *physics.getWorld());
        for (const auto& entry : physics.getWorld()->getSensors())
        {
            const RaySensor& sensor = static_cast<const RaySensor&>(*entry.second);
            sensors.add(sensor.hitPosition);
            sensors.add(sensor.hitNormal);
            sensors.add(sensor.hitDepth);
            sensors.add(sensor.hitObject ? sensor.hitObject->getId() : 0);
        }
    }
    physics.setListener(run.game.scene);
    Digest damage;
    for (int32_t i = 0; i < bodyPartCount; ++i)
        damage.add(physics.getWorld()->getBodyPart(BodyPart(i))->damage);
    damage.add(physics.getModel()->getFlips());
    return RunDigests{trajectory.value, listener.digest.value, damage.value, sensors.value, listener.impacts};
}

uint32_t digestPlainRun(ShippedRun& run, PlainOde& plain)
{
    run.launch();
    plain.collectNeighbours(*run.physics().getModel());
    Digest trajectory;
    for (int i = 0; i < run.runSteps; ++i)
    {
        plain.step();
        addWorldState(trajectory, *run.physics().getWorld());
    }
    return trajectory.value;
}

bool skipUnlessReady(benchmark::State& state, ShippedRun& run)
{
    if (run.ready())
        return false;
    state.SkipWithError("the game did not start, or its scenario offers no push point");
    return true;
}

// Times whole runs of one loop: runOnce gives a run's microseconds.
template <typename RunOnce>
void timeRuns(benchmark::State& state, const ShippedRun& run, RunOnce runOnce)
{
    double total = 0;
    for (auto _ : state)
    {
        const double us = runOnce();
        total += us;
        state.SetIterationTime(us * 1e-6);
    }
    state.counters["steps"] = run.runSteps;
    state.counters["us_per_step"] = total / (double(state.iterations()) * run.runSteps);
}

void BM_GameStepShippedRun(benchmark::State& state)
{
    ShippedRun& run = shippedRun();
    if (skipUnlessReady(state, run))
        return;
    timeRuns(state, run, [&] { return gameRun(run); });
}

void BM_PlainOdeShippedRun(benchmark::State& state)
{
    ShippedRun& run = shippedRun();
    if (skipUnlessReady(state, run))
        return;
    PlainOde plain(*run.physics().getWorld());
    timeRuns(state, run, [&] { return plainRun(run, plain); });
}

// Both loops in turns, so the ratio compares like with like on a busy machine, and the
// digests of one untimed run of each: same_path is 1 when the two trajectories agree bit
// for bit, and the game's digests can be compared across builds.
void BM_GameOverPlainRatio(benchmark::State& state)
{
    ShippedRun& run = shippedRun();
    if (skipUnlessReady(state, run))
        return;
    PlainOde plain(*run.physics().getWorld());
    double game = 0;
    double bare = 0;
    for (auto _ : state)
    {
        const double g = gameRun(run);
        const double p = plainRun(run, plain);
        game += g;
        bare += p;
        state.SetIterationTime((g + p) * 1e-6);
    }
    const double steps = double(state.iterations()) * run.runSteps;
    state.counters["steps"] = run.runSteps;
    state.counters["game_us_per_step"] = game / steps;
    state.counters["plain_us_per_step"] = bare / steps;
    state.counters["ratio"] = game / bare;

    const RunDigests digests = digestGameRun(run);
    state.counters["same_path"] = digestPlainRun(run, plain) == digests.trajectory ? 1 : 0;
    state.counters["impacts"] = digests.impactCount;
    char label[128];
    std::snprintf(label, sizeof(label), "digests: trajectory %08x impacts %08x damage %08x sensors %08x",
                  unsigned(digests.trajectory), unsigned(digests.impacts), unsigned(digests.damage),
                  unsigned(digests.sensors));
    state.SetLabel(label);
}
}

BENCHMARK(BM_GameStepShippedRun)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainOdeShippedRun)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameOverPlainRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
