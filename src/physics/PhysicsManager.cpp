// PhysicsManager.cpp: the order of calls into the world and the model.
#include "physics/PhysicsManager.h"

#include "physics/ModelReader.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollModel.h"
#include "physics/SceneObject.h"

#include <new>

// Forwards the game's calls to the world and the model and fixes the order in which the two are
// built, stepped and torn down. The world must exist before the model is read and is destroyed
// after it. Calls that need a world do nothing while there is none, so they have an effect only
// between init and shutdown.
PhysicsManager::PhysicsManager() = default;

PhysicsManager::~PhysicsManager()
{
    shutdown();
}

bool PhysicsManager::init(const char* modelPath)
{
    // A repeated init starts from nothing, so no element of the old model outlives its world.
    shutdown();
    world.reset(new (std::nothrow) PhysicsWorld(this));
    if (!world || !world->init())
        return false;
    model = loadModelFile(modelPath, this);
    if (!model)
        return false;
    // When this fails, model and world stay in place until the next init or shutdown.
    return model->setup();
}

void PhysicsManager::shutdown()
{
    if (world)
    {
        // Every ODE geometry leaves the space before the space goes.
        world->releaseAllObjects();
        world->releaseAllSensors();
        world->destroyRagdoll();
    }
    model.reset();
    if (world)
        world->shutdown();
    world.reset();
}

void PhysicsManager::setFriction(float mu)
{
    if (world)
        world->setFriction(mu);
}

void PhysicsManager::setGravity(float x, float y, float z)
{
    if (world)
        world->setGravity(x, y, z);
}

// Without a world the object is destroyed on return, so a plain pointer kept by the caller is good
// only once init has made the world.
void PhysicsManager::addObject(std::unique_ptr<PositionedObject> object)
{
    if (world)
        world->addObject(std::move(object));
}

void PhysicsManager::deleteAllObjects()
{
    if (world)
        world->deleteAllObjects();
}

void PhysicsManager::addSensor(std::unique_ptr<PositionedObject> sensor)
{
    if (world)
        world->addSensor(std::move(sensor));
}

void PhysicsManager::deleteAllSensors()
{
    if (world)
        world->deleteAllSensors();
}

void PhysicsManager::addCollideOnlyObject(SceneObject* object)
{
    if (world)
        world->addCollideOnlyObject(object);
}

void PhysicsManager::clearCollideOnlyObjects()
{
    if (world)
        world->clearCollideOnlyObjects();
}

void PhysicsManager::setRagdollOffset(float x, float y, float z)
{
    // Kept here and not in the world, so it can be set before init and survives shutdown.
    ragdollOffset.set(x, y, z);
}

void PhysicsManager::resetRagdoll(uint32_t, int32_t shapeSet)
{
    stepCounter = 0;
    setGravity(0.0f, -1.4f, 0.0f);
    if (world)
        world->rebuildRagdoll(shapeSet);
}

bool PhysicsManager::step(uint32_t)
{
    // Counted before the model updates, so the first step after a reset runs with the counter at
    // 1.
    ++stepCounter;
    if (model)
        model->update(meshManipulator, listener);
    if (world)
    {
        world->step();
        // The copies follow the step so that they hold the poses it has just produced.
        world->syncObjects(true);
        world->syncBodyParts();
        world->syncSensors();
    }
    return true;
}

void PhysicsManager::collideOnly(bool filtered)
{
    if (world)
        world->collideOnly(filtered);
}
