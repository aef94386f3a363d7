// FigureSimulation.h: the figure of the generated model file in an ODE world set up the
// way the game sets up its own (step, contacts, joints, masses, settle count), so the
// data can be judged before and apart from the game's physics code.
#pragma once
#include "data/FigureModelFile.h"

#include <ode/ode.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace figuretest
{
struct Vec3
{
    double x = 0, y = 0, z = 0;
};

struct Impact
{
    std::string part;
    double speed;
    int step;
    bool ground;   // against the ground plane rather than a box
};

struct RayHit
{
    std::string part;
    Vec3 position, normal;
    double depth = 0;
};

// The 18 pairs of parts that never touch each other.
const std::vector<std::pair<std::string, std::string>>& adjacentPairs();

// The hinge axis the game derives from a joint's (yaw, pitch, roll).
Vec3 hingeAxis(const double rotation[3]);

class FigureWorld
{
public:
    // shapeSet 0 uses each part's shape, 1 turns the torso boxes into their spheres.
    FigureWorld(const ModelRecord& model, Vec3 offset, int shapeSet, double friction = 500);
    ~FigureWorld();
    FigureWorld(const FigureWorld&) = delete;
    FigureWorld& operator=(const FigureWorld&) = delete;

    // A static box of the scenery (centre, edge lengths).
    void addBox(Vec3 centre, Vec3 size);
    // One physics step: collision, impacts, quickstep, settle sample.
    void step();
    // The launch push: a force on one part at a world point, applied during the next step.
    void push(const std::string& part, Vec3 force, Vec3 point);
    // The nearest part on the segment from start to end.
    bool pick(Vec3 start, Vec3 end, RayHit& hit) const;

    dBodyID body(const std::string& part) const;
    dGeomID geom(const std::string& part) const;
    Vec3 position(const std::string& part) const;
    const std::vector<std::string>& partNames() const { return names; }
    const std::vector<dJointID>& joints() const { return jointList; }
    const std::vector<Impact>& impacts() const { return impactList; }
    int stillCount() const { return still; }
    int steps() const { return stepCount; }
    // The largest gap between the two bodies' ends of any joint anchor, and whether any
    // body position or velocity went non-finite.
    double largestJointGap() const;
    bool finite() const;
    // Contacts that two parts not allowed to touch made in the last step.
    int lastUnrelatedContacts() const { return unrelatedContacts; }

private:
    static void nearTrampoline(void* data, dGeomID a, dGeomID b);
    void nearCallback(dGeomID a, dGeomID b);
    void settleSample();

    dWorldID world = nullptr;
    dSpaceID space = nullptr;
    dJointGroupID contacts = nullptr;
    dGeomID ground = nullptr;
    double friction;
    std::vector<std::string> names;
    std::map<std::string, dBodyID> bodies;
    std::map<std::string, dGeomID> geoms;
    std::map<dGeomID, std::string> partOfGeom;
    std::set<std::pair<std::string, std::string>> adjacent;
    std::vector<dJointID> jointList;
    std::vector<dGeomID> sceneryBoxes;
    std::map<std::string, int> lastHitStep;
    std::vector<Impact> impactList;
    std::vector<double> previousSample, sample;
    int still = 0;
    int stepCount = 0;
    int unrelatedContacts = 0;
};
}
