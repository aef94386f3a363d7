// PhysicsManager.h: the one entry point of the physics for the rest of the game.
#pragma once
#include <cstdint>
#include <memory>

#include <vector3d.h>

namespace irr { namespace scene { class IMeshManipulator; } }
class PhysicsListener;
class PhysicsWorld;
class PositionedObject;
class RagdollModel;
class SceneObject;

// Owns the world and the figure's model, counts the steps of the current run and keeps
// the offset at which the next figure build places the figure.
class PhysicsManager
{
public:
    PhysicsManager();
    virtual ~PhysicsManager();   // shutdown()
    PhysicsManager(const PhysicsManager&) = delete;
    PhysicsManager& operator=(const PhysicsManager&) = delete;

    // Makes the world and reads the model file. A missing, unreadable or malformed
    // file ends the process from inside the reader with its own message.
    bool init(const char* modelPath);
    // Objects, sensors and figure release their ODE objects, then the model and the
    // world go. Safe to call twice.
    void shutdown();

    // Told of impacts and half turns; not owned; null tells nobody.
    void setListener(PhysicsListener* newListener) { listener = newListener; }
    PhysicsListener* getListener() const { return listener; }
    // Shows the hit tints in the parts' meshes; null shows none.
    void setMeshManipulator(irr::scene::IMeshManipulator* manipulator) { meshManipulator = manipulator; }
    irr::scene::IMeshManipulator* getMeshManipulator() const { return meshManipulator; }

    // Coulomb friction of every contact that is not with the ground plane.
    void setFriction(float mu);
    void setGravity(float x, float y, float z);

    // The world owns what it is given: the caller keeps only a plain pointer.
    void addObject(std::unique_ptr<PositionedObject> object);
    void deleteAllObjects();
    void addSensor(std::unique_ptr<PositionedObject> sensor);
    void deleteAllSensors();
    void addCollideOnlyObject(SceneObject* object);
    void clearCollideOnlyObjects();

    // Takes effect at the next figure build.
    void setRagdollOffset(float x, float y, float z);
    // Rebuilds the figure at its start pose (shape set 0: the file's shapes, 1: the
    // alternative shapes), with every object and sensor back at its start pose, the
    // step counter at 0 and gravity (0, -1.4, 0). The time is not used.
    void resetRagdoll(uint32_t time, int32_t shapeSet);
    // One step of the run: tints and half turns on the previous pose, collision with
    // impacts, one quickstep, pose copies. The time is not used. Returns true.
    bool step(uint32_t time);
    void collideOnly(bool filtered);

    int32_t getStepCounter() const { return stepCounter; }
    RagdollModel* getModel() const { return model.get(); }
    PhysicsWorld* getWorld() const { return world.get(); }
    const irr::core::vector3df& getRagdollOffset() const { return ragdollOffset; }

private:
    int32_t stepCounter = 0;
    irr::core::vector3df ragdollOffset;
    std::unique_ptr<RagdollModel> model;
    std::unique_ptr<PhysicsWorld> world;
    PhysicsListener* listener = nullptr;
    irr::scene::IMeshManipulator* meshManipulator = nullptr;
};
