// PhysicsTestSupport.h: a physics manager on a fixture model, and a listener that records.
#pragma once
#include "FixtureModel.h"
#include "physics/PhysicsListener.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/RagdollModel.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include <ode/ode.h>

#include <string>
#include <vector>

struct RecordedImpact
{
    float strength;
    BodyPart part;
    irr::core::vector3df position;
    irr::core::vector3df normal;
};

struct RecordedSound
{
    float strength;
    int channel;
    float threshold;
};

class RecordingListener : public PhysicsListener
{
public:
    void onImpact(float strength, BodyPart part, const irr::core::vector3df& position,
                  const irr::core::vector3df& normal) override
    {
        impacts.push_back({ strength, part, position, normal });
        calls += "I";
    }
    void onSomersault(int halfTurns) override
    {
        somersaults.push_back(halfTurns);
        calls += "S";
    }
    void onImpactSound(float strength, int channel, float threshold) override
    {
        sounds.push_back({ strength, channel, threshold });
        calls += "s";
    }

    std::vector<RecordedImpact> impacts;
    std::vector<int> somersaults;
    std::vector<RecordedSound> sounds;
    std::string calls;   // the order of the calls: I impact, s sound, S somersault
};

// A manager initialised from a fixture written into a scratch folder, with a recording
// listener set.
struct FigureRig
{
    explicit FigureRig(const FixtureModel& fixture) : FigureRig(fixture.xml()) {}
    explicit FigureRig(const std::string& modelFile)
    {
        dir.writeFile("model.bin", modelFile);
        initialised = physics.init("model.bin");
        physics.setListener(&listener);
    }

    RagdollModel& model() { return *physics.getModel(); }
    ModelBody& part(const char* name) { return *model().findBody(name); }
    dBodyID body(const char* name) { return part(name).getShape()->getBody(); }
    dGeomID geom(const char* name) { return part(name).getShape()->getGeom(); }

    // Puts a part at a place with a velocity and no spin.
    void place(const char* name, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0)
    {
        dBodyID b = body(name);
        dBodySetPosition(b, x, y, z);
        dBodySetLinearVel(b, vx, vy, vz);
        dBodySetAngularVel(b, 0, 0, 0);
        dBodyEnable(b);
    }

    testsupport::ScratchDir dir;
    PhysicsManager physics;
    RecordingListener listener;
    bool initialised = false;
};

// A headless engine for the scene nodes the physics moves and the meshes the hit tints colour.
struct NullEngine
{
    testsupport::EngineDevice device{testsupport::createNullDevice()};
    irr::scene::ISceneManager* scene = device.sceneManager();

    irr::scene::IMeshSceneNode* cube()
    {
        irr::scene::IMesh* mesh = scene->getGeometryCreator()->createCubeMesh();
        irr::scene::IMeshSceneNode* node = scene->addMeshSceneNode(mesh);
        mesh->drop();
        return node;
    }
};

// What each part is worth, written out here rather than read from the game's own table:
// damage factor, sound channel (0 head and neck, 1 trunk, 2 limbs), hard-hit threshold,
// and whether it stands as a sphere in the alternative shape set.
struct ExpectedPart
{
    const char* name;
    float damageFactor;
    int soundChannel;
    float hardHitThreshold;
    bool sphereAlternative;
};

inline const ExpectedPart expectedParts[] = {
    { "Head",          2.0f, 0, 0.4f,   false },
    { "Neck",          4.0f, 0, 0.35f,  false },
    { "LeftArm",       0.9f, 2, 0.9f,   false },
    { "RightArm",      0.9f, 2, 0.9f,   false },
    { "LeftForearm",   0.7f, 2, 0.95f,  false },
    { "RightForearm",  0.7f, 2, 0.95f,  false },
    { "LeftThigh",     1.1f, 2, 0.8f,   false },
    { "RightThigh",    1.1f, 2, 0.8f,   false },
    { "LeftCalf",      0.8f, 2, 0.9f,   false },
    { "RightCalf",     0.8f, 2, 0.9f,   false },
    { "LeftFoot",      0.3f, 2, 0.96f,  false },
    { "RightFoot",     0.3f, 2, 0.96f,  false },
    { "Thorax",        1.4f, 1, 0.5f,   true  },
    { "Abdomen",       3.0f, 1, 0.45f,  true  },
    { "Pelvis",        1.6f, 1, 0.5f,   true  },
    { "LeftShoulder",  0.0f, 1, 100.0f, false },
    { "RightShoulder", 0.0f, 1, 100.0f, false },
};
