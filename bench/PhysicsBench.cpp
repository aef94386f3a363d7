// PhysicsBench.cpp: a whole run of the pushed figure over ~20 static boxes, stepped by the
// game and by a bare ODE loop over the very same world, and the ratio of the two.
#include "FixtureModel.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollModel.h"
#include "physics/ScenarioObjects.h"

#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{
// Three benchmarks time the same staircase fall: the game's step, a plain ODE step, and both in
// turn. They share one Scenario, built on first use, whose PhysicsManager provides the world that
// PlainOde borrows. Every run relaunches the figure before the clock starts, so only the runSteps
// steps are timed. Each run leaves its end height in lastHeight, which the ratio benchmark uses to
// check that both loops followed the same path.
constexpr int runSteps = 3600;

// One manager for the whole program: the model file is written once to a temp folder.
struct Scenario
{
    Scenario()
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/kvbench-XXXXXX";
        const std::string dir = mkdtemp(folder) ? folder : "/tmp";
        path = dir + "/model.bin";
        const std::string text = standingFigure().xml();
        if (FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(text.data(), 1, text.size(), file);
            std::fclose(file);
        }
        physics.init(path.c_str());
        // The file has to exist until init() returns, and rmdir only removes an empty folder,
        // hence this order.
        std::remove(path.c_str());
        rmdir(dir.c_str());

        physics.addObject(std::make_unique<GroundPlaneObject>(&physics, 0.0f, 1.0f, 0.0f, 0.0f));
        for (int i = 0; i < 20; ++i)
        {
            // A staircase going down along -Z, and every fourth step a little offset.
            auto step = std::make_unique<BoxObject>(&physics, 3.0f, 0.35f, 0.8f);
            // Heights fall from 6.825 for step 0 to 0.175 for step 19, while z goes from 0 to
            // -15.2. Subtracting 0.175, half of 0.35, puts the top of step 0 at 7.0, the offset
            // given to the figure below. Steps 3, 7, 11, 15 and 19 are the ones shifted by 0.4.
            step->setPosition(i % 4 == 3 ? 0.4f : 0.0f, 7.0f - 0.35f * float(i) - 0.175f, -0.8f * float(i));
            physics.addObject(std::move(step));
        }
        physics.setRagdollOffset(0.0f, 7.0f, 0.0f);
    }

    // Resets first, so that each run starts from the same pose, then pushes the thorax once before
    // any step. Both loops start through here; a different start would make their times and end
    // heights incomparable.
    void launch()
    {
        physics.resetRagdoll(0, 0);
        physics.getModel()->findBody("Thorax")->getShape()->addForceAtPos(0.0f, 600.0f, -4700.0f, 0.05f, 8.45f, 0.1f);
    }

    std::string path;
    PhysicsManager physics;
};

Scenario& scenario()
{
    // A function-local static is built on the first call. The run functions call this before they
    // read the clock, so the setup cost stays out of the timings.
    static Scenario instance;
    return instance;
}

// Gives a pair the same key whichever way round ODE reports the two geoms; the sorted list and the
// lookup in nearCallback both depend on it.
std::pair<dGeomID, dGeomID> orderedPair(dGeomID a, dGeomID b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// The bare loop: the same world, space and bodies, collided with ODE's own calls and the
// same surface rule and part-pair filter, but no impacts, tints, sensors or pose copies.
struct PlainOde
{
    // Borrows the world and space and owns just the contact group, so the PhysicsManager must
    // outlive this object. ODE ignores the size argument of dJointGroupCreate.
    explicit PlainOde(PhysicsWorld& world) : world(world.getWorldId()), space(world.getSpaceId())
    {
        contacts = dJointGroupCreate(0);
    }
    ~PlainOde() { dJointGroupDestroy(contacts); }

    // Rebuilds the list from each body's adjacentIds, skipping ids that have no body in the model.
    // Two bodies that name each other add the same pair twice, which does not disturb the search.
    // It has to end sorted, because nearCallback uses binary_search.
    void collectExcludedPairs(const RagdollModel& model)
    {
        excluded.clear();
        for (const auto& entry : model.bodies)
        {
            for (int32_t other : entry.second->adjacentIds)
            {
                auto found = model.bodies.find(other);
                if (found == model.bodies.end())
                    continue;
                dGeomID a = entry.second->getShape()->getGeom();
                dGeomID b = found->second->getShape()->getGeom();
                excluded.push_back(orderedPair(a, b));
            }
        }
        std::sort(excluded.begin(), excluded.end());
    }

    static void nearCallback(void* data, dGeomID o1, dGeomID o2)
    {
        PlainOde& self = *static_cast<PlainOde*>(data);
        dBodyID b1 = dGeomGetBody(o1);
        dBodyID b2 = dGeomGetBody(o2);
        // A geom without a body is static and gives a null id here. Contact joints are left out of
        // the test, so contacts already made in this step do not count as a connection.
        if (b1 && b2 && dAreConnectedExcluding(b1, b2, dJointTypeContact))
            return;
        if (dGeomGetClass(o1) == dRayClass || dGeomGetClass(o2) == dRayClass)
            return;
        if (b1 && b2 && std::binary_search(self.excluded.begin(), self.excluded.end(), orderedPair(o1, o2)))
            return;
        dContact contact[PhysicsWorld::maxContactsPerPair];
        // The stride is sizeof(dContact), so each result lands in the geom member of its own array
        // entry.
        const int count = dCollide(o1, o2, PhysicsWorld::maxContactsPerPair, &contact[0].geom, sizeof(dContact));
        for (int i = 0; i < count; ++i)
        {
            // dCollide fills in just the geom part, and the array starts uninitialised, so the
            // surface must be cleared before single fields are set. Against a plane the mode stays
            // 0: friction without bounce.
            contact[i].surface = dSurfaceParameters{};
            if (dGeomGetClass(contact[i].geom.g1) == dPlaneClass || dGeomGetClass(contact[i].geom.g2) == dPlaneClass)
                contact[i].surface.mu = 1000.0;
            else
            {
                contact[i].surface.mode = dContactBounce;
                contact[i].surface.mu = 500.0;
                contact[i].surface.bounce = 0.1;
                contact[i].surface.bounce_vel = 5.0;
            }
            // The joint belongs to the group that step() empties. A null body attaches that side
            // to the static environment.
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
    dJointGroupID contacts;
    std::vector<std::pair<dGeomID, dGeomID>> excluded;
};

// Where the figure ended: the two loops must have done the same physics.
double lastHeight = 0;

// Times the game's own loop. Launching and reading the results stay outside the two clock
// readings; index 1 of the position is the y coordinate.
double gameRun()
{
    Scenario& s = scenario();
    s.launch();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runSteps; ++i)
        s.physics.step(0);
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(s.physics.getModel()->totalDamage());
    lastHeight = dBodyGetPosition(s.physics.getWorld()->getFigureBodies()[0])[1];
    return std::chrono::duration<double, std::micro>(end - start).count();
}

// Resets and pushes through the game's manager, then steps the same bodies with the plain loop.
// The pairs are collected after the launch and before the clock starts.
double plainRun(PlainOde& plain)
{
    Scenario& s = scenario();
    s.launch();
    plain.collectExcludedPairs(*s.physics.getModel());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runSteps; ++i)
        plain.step();
    const auto end = std::chrono::steady_clock::now();
    lastHeight = dBodyGetPosition(s.physics.getWorld()->getFigureBodies()[0])[1];
    return std::chrono::duration<double, std::micro>(end - start).count();
}

void BM_GameRun(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state)
    {
        const double us = gameRun();
        total += us;
        // Google Benchmark expects seconds here, and the run was measured in microseconds.
        state.SetIterationTime(us * 1e-6);
    }
    // Average over all runs: two runs of 36000 us each give 72000 / (2 * 3600) = 10 us per step.
    state.counters["us_per_step"] = total / (double(state.iterations()) * runSteps);
    state.counters["damage"] = scenario().physics.getModel()->totalDamage();
}

void BM_PlainOdeRun(benchmark::State& state)
{
    PlainOde plain(*scenario().physics.getWorld());
    double total = 0;
    for (auto _ : state)
    {
        const double us = plainRun(plain);
        total += us;
        state.SetIterationTime(us * 1e-6);
    }
    state.counters["us_per_step"] = total / (double(state.iterations()) * runSteps);
}

// Both runs in turns, so the ratio compares like with like on a noisy machine.
void BM_GameOverPlainRatio(benchmark::State& state)
{
    PlainOde plain(*scenario().physics.getWorld());
    double game = 0;
    double bare = 0;
    bool samePath = true;
    for (auto _ : state)
    {
        const double g = gameRun();
        // Has to be saved now, because plainRun() overwrites lastHeight.
        const double gameHeight = lastHeight;
        const double p = plainRun(plain);
        // The comparison is exact, with no tolerance, and one differing pair keeps the flag false
        // for the rest of the benchmark.
        samePath = samePath && lastHeight == gameHeight;
        game += g;
        bare += p;
        state.SetIterationTime((g + p) * 1e-6);
    }
    const double steps = double(state.iterations()) * runSteps;
    state.counters["game_us_per_step"] = game / steps;
    state.counters["plain_us_per_step"] = bare / steps;
    // A ratio of the summed times, not a mean of per-pair ratios, so longer runs weigh more. A
    // result of 1.25 means the game's step costs a quarter more than the plain one.
    state.counters["ratio"] = game / bare;
    state.counters["same_path"] = samePath ? 1 : 0;
}
}

// UseManualTime makes the library count the values given to SetIterationTime, which leaves the
// relaunch out of the result.
BENCHMARK(BM_GameRun)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainOdeRun)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
// A fixed count: ten pairs, or 20 runs of 3600 steps each.
BENCHMARK(BM_GameOverPlainRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
