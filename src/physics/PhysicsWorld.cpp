// PhysicsWorld.cpp: start-up, the step, the near callback with impact damage, pose copies.
#include "physics/PhysicsWorld.h"

#include "physics/PhysicsListener.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/RagdollModel.h"
#include "physics/ScenarioObjects.h"

#include <ISceneNode.h>
#include <ode/ode.h>

#include <cmath>

namespace
{
// ODE keeps per-process and per-thread state; the game has one thread and may make
// several worlds over a process's life (the tests do), so ODE starts only once.
void startOdeOnce()
{
    static bool started = false;
    if (started)
        return;
    dInitODE2(0);
    // Must follow dInitODE2. The data is set up for the calling thread alone, so collision passes
    // have to stay on the thread that ran init().
    dAllocateODEDataForThread(dAllocateMaskAll);
    started = true;
}

void nearTrampoline(void* data, dGeomID o1, dGeomID o2)
{
    static_cast<PhysicsWorld*>(data)->nearCallback(o1, o2);
}

constexpr float radiansToDegrees = 57.29578f;

// Returns the position it gave the node.
irr::core::vector3df placeNode(irr::scene::ISceneNode& node, const PositionedObject& object)
{
    const irr::core::vector3df position = object.getPosition();
    node.setPosition(position);
    irr::core::vector3df angles;
    if (object.getShape()->getEulerRadians(angles.X, angles.Y, angles.Z))
        node.setRotation(angles * radiansToDegrees);
    return position;
}
}

PhysicsWorld::PhysicsWorld(PhysicsManager* owner)
    : owner(owner)
{
}

PhysicsWorld::~PhysicsWorld() = default;

bool PhysicsWorld::init()
{
    startOdeOnce();
    world = dWorldCreate();
    space = dSweepAndPruneSpaceCreate(nullptr, dSAP_AXES_YZX);
    contactGroup = dJointGroupCreate(0);
    if (!world || !space || !contactGroup)
        return false;

    dWorldSetGravity(world, gravity[0], gravity[1], gravity[2]);
    dWorldSetERP(world, erp);
    dWorldSetCFM(world, cfm);
    dWorldSetLinearDamping(world, linearDamping);
    dWorldSetAngularDamping(world, angularDamping);
    dWorldSetMaxAngularSpeed(world, maxAngularSpeed);
    dWorldSetAutoDisableFlag(world, 1);
    dWorldSetContactMaxCorrectingVel(world, 0.1);
    dWorldSetContactSurfaceLayer(world, 0.001);
    dWorldSetAutoDisableAverageSamplesCount(world, 2);

    collideOnlyPass = false;
    collideOnlyFilter.clear();
    return true;
}

void PhysicsWorld::shutdown()
{
    // Destroying the space also destroys geometries still in it, and destroying the world its
    // remaining bodies and joints, so a shape that still held handles would be left naming freed
    // memory.
    if (contactGroup)
        dJointGroupDestroy(contactGroup);
    if (space)
        dSpaceDestroy(space);
    if (world)
        dWorldDestroy(world);
    contactGroup = nullptr;
    space = nullptr;
    world = nullptr;
    collideOnlyPass = false;
    collideOnlyFilter.clear();
}

void PhysicsWorld::setGravity(float x, float y, float z)
{
    gravity[0] = x;
    gravity[1] = y;
    gravity[2] = z;
    if (world)
        dWorldSetGravity(world, x, y, z);
}

void PhysicsWorld::addObject(std::unique_ptr<PositionedObject> object)
{
    if (object)
    {
        const int32_t id = object->getId();
        objects[id] = std::move(object);
        movingObjectsStale = true;
    }
}

void PhysicsWorld::addSensor(std::unique_ptr<PositionedObject> sensor)
{
    if (sensor)
    {
        const int32_t id = sensor->getId();
        sensors[id] = std::move(sensor);
    }
}

void PhysicsWorld::deleteAllObjects()
{
    movingObjectsStale = true;
    while (!objects.empty())
    {
        std::unique_ptr<PositionedObject> object = std::move(objects.begin()->second);
        objects.erase(objects.begin());
        collideOnlyFilter.erase(object.get());
        // A sensor must not keep pointing at what it last saw once that is gone.
        for (auto& entry : sensors)
        {
            RaySensor& sensor = static_cast<RaySensor&>(*entry.second);
            if (sensor.hitObject == object.get())
                sensor.forgetHitObject();
        }
    }
}

void PhysicsWorld::deleteAllSensors()
{
    while (!sensors.empty())
    {
        collideOnlyFilter.erase(sensors.begin()->second.get());
        sensors.erase(sensors.begin());
    }
}

void PhysicsWorld::releaseAllObjects()
{
    for (auto& entry : objects)
        entry.second->destroyPhysics();
    deleteAllObjects();
}

void PhysicsWorld::releaseAllSensors()
{
    for (auto& entry : sensors)
        entry.second->destroyPhysics();
    deleteAllSensors();
}

void PhysicsWorld::addCollideOnlyObject(SceneObject* object)
{
    collideOnlyFilter.insert(object);
}

void PhysicsWorld::clearCollideOnlyObjects()
{
    collideOnlyFilter.clear();
}

void PhysicsWorld::step()
{
    dWorldSetQuickStepNumIterations(world, quickStepIterations);
    // The callback creates the contact joints that the quickstep then solves, so colliding has to
    // come first. Sensor hits and impacts are recorded here, from the poses and speeds before the
    // motion.
    dSpaceCollide(space, this, nearTrampoline);
    // Contacts live for one step: the quickstep reads them, so the group is emptied
    // after it, never before.
    dWorldQuickStep(world, stepSeconds);
    dJointGroupEmpty(contactGroup);
}

void PhysicsWorld::collideOnly(bool filtered)
{
    // Without motion the contact joints are made and thrown away, but the callback still records
    // sensor hits and scores impacts. The flag has to drop again afterwards, or the next step()
    // would ignore pairs outside the filter.
    collideOnlyPass = filtered;
    dSpaceCollide(space, this, nearTrampoline);
    dJointGroupEmpty(contactGroup);
    collideOnlyPass = false;
}

void PhysicsWorld::nearCallback(dGeomID o1, dGeomID o2)
{
    dBodyID b1 = dGeomGetBody(o1);
    dBodyID b2 = dGeomGetBody(o2);
    if (b1 && b2 && dAreConnectedExcluding(b1, b2, dJointTypeContact))
        return;
    // Two static geometries: their contacts would join no body, and without a body part
    // nothing scores, so only a sensor's ray gains from the test (the sensors' rays are
    // the only rays in the space). Most pairs the space reports are the scenery's boxes
    // against each other.
    if (!b1 && !b2 && dGeomGetClass(o1) != dRayClass && dGeomGetClass(o2) != dRayClass)
        return;

    SceneObject* d1 = static_cast<SceneObject*>(dGeomGetData(o1));
    SceneObject* d2 = static_cast<SceneObject*>(dGeomGetData(o2));
    if (!d1 || !d2)
        return;
    const int32_t t1 = d1->getType();
    const int32_t t2 = d2->getType();

    if (collideOnlyPass && !collideOnlyFilter.count(d1) && !collideOnlyFilter.count(d2))
        return;

    // Every body part's geometry in the space is one of the figure's (only the figure build
    // makes them), so the two type codes say both are figure geometries.
    if (t1 == ObjectBodyPart && t2 == ObjectBodyPart && static_cast<ModelBody*>(d1)->adjacentIds.count(d2->getId()))
        return;

    dContact contacts[maxContactsPerPair];
    const int count = collidePair(o1, o2, contacts);

    if (count > 0 && (t1 == ObjectRaySensor || t2 == ObjectRaySensor))
    {
        RaySensor* sensor = static_cast<RaySensor*>(t1 == ObjectRaySensor ? d1 : d2);
        SceneObject* other = t1 == ObjectRaySensor ? d2 : d1;
        const dContactGeom& hit = contacts[0].geom;
        sensor->recordHit(other, irr::core::vector3df(float(hit.pos[0]), float(hit.pos[1]), float(hit.pos[2])),
                          irr::core::vector3df(float(hit.normal[0]), float(hit.normal[1]), float(hit.normal[2])),
                          float(hit.depth));
        return;
    }
    if (count <= 0)
        return;

    ModelBody* part = nullptr;
    if (t1 == ObjectBodyPart && t2 != ObjectBodyPart)
        part = static_cast<ModelBody*>(d1);
    else if (t2 == ObjectBodyPart && t1 != ObjectBodyPart)
        part = static_cast<ModelBody*>(d2);

    for (int i = 0; i < count; ++i)
    {
        dContact& contact = contacts[i];
        contact.surface = dSurfaceParameters{};
        if (dGeomGetClass(contact.geom.g1) == dPlaneClass || dGeomGetClass(contact.geom.g2) == dPlaneClass)
        {
            contact.surface.mode = 0;
            contact.surface.mu = 1000.0;
        }
        else
        {
            contact.surface.mode = dContactBounce;
            contact.surface.mu = friction;
            contact.surface.bounce = 0.1;
            contact.surface.bounce_vel = 5.0;
        }
        dJointID joint = dJointCreateContact(world, contactGroup, &contact);
        dJointAttach(joint, b1, b2);
    }

    // Every contact of the pair would measure the same speed at the first one, and once
    // the first has counted the others fail the 30-step guard: one test per pair is all.
    if (part)
        scoreImpact(*part, contacts[0].geom.pos, contacts[0].geom.normal);
}

int PhysicsWorld::collidePair(dGeomID o1, dGeomID o2, dContact (&contacts)[maxContactsPerPair])
{
    // The stride is ODE's own record size: 248 bytes in this double-precision build.
    // ODE would accept a smaller, wrong one and write the contacts over each other.
    return dCollide(o1, o2, maxContactsPerPair, &contacts[0].geom, sizeof(dContact));
}

void PhysicsWorld::scoreImpact(ModelBody& part, const dReal* contactPosition, const dReal* contactNormal)
{
    if (!part.countsForDamage)
        return;
    dBodyID body = part.getShape()->getBody();
    if (!body)
        return;

    // The guards that need no speed come first: a part resting on the scenery meets them
    // every step, and the speed costs a point-velocity query.
    const int32_t stepNow = owner->getStepCounter();
    if (!(stepNow >= part.lastHitStep + 30 && part.damageFactor > 0.0f))
        return;
    dVector3 pointVelocity;
    dBodyGetPointVel(body, contactPosition[0], contactPosition[1], contactPosition[2], pointVelocity);
    const float vx = float(pointVelocity[0]);
    const float vy = float(pointVelocity[1]);
    const float vz = float(pointVelocity[2]);
    float speed = std::sqrt(vx * vx + vy * vy + vz * vz);
    if (!(speed >= 1.0f))
        return;

    part.lastHitStep = stepNow;
    if (speed > 5.0f)
        speed = 5.0f;
    part.damage += speed * part.damageFactor;
    const float strength = speed / 5.0f;
    const float glow = (strength * part.damageFactor + 2.0f) / 3.0f + 0.2f;
    if (part.hitTint >= 1.0f && glow >= 1.0f)
        part.hitTint = (part.hitTint + glow) / 2.0f;
    else
        part.hitTint += glow;

    PhysicsListener* listener = owner->getListener();
    if (!listener)
        return;
    const irr::core::vector3df position{ float(contactPosition[0]), float(contactPosition[1]),
                                         float(contactPosition[2]) };
    const irr::core::vector3df normal{ float(contactNormal[0]), float(contactNormal[1]), float(contactNormal[2]) };
    // A body outside the 17 slots still takes damage but has no part to report.
    if (part.partIndex >= 0 && part.partIndex < bodyPartCount)
        listener->onImpact(strength, BodyPart(part.partIndex), position, normal);
    listener->onImpactSound(strength, part.soundChannel, part.hardHitThreshold);
}

void PhysicsWorld::syncObjects(bool onlyDynamic)
{
    if (!onlyDynamic)
    {
        for (auto& entry : objects)
            if (irr::scene::ISceneNode* node = entry.second->getSceneNode())
                placeNode(*node, *entry.second);
        return;
    }
    if (movingObjectsStale)
    {
        movingObjects.clear();
        for (auto& entry : objects)
            if (entry.second->isDynamic())
                movingObjects.push_back(entry.second.get());
        movingObjectsStale = false;
    }
    for (PositionedObject* object : movingObjects)
        if (irr::scene::ISceneNode* node = object->getSceneNode())
            placeNode(*node, *object);
}

void PhysicsWorld::syncBodyParts()
{
    RagdollModel* model = owner->getModel();
    SettleDetector* settle = model ? &model->getSettle() : nullptr;
    if (settle)
        settle->beginSample();
    for (ModelBody* part : bodyParts)
    {
        irr::scene::ISceneNode* node = part ? part->getSceneNode() : nullptr;
        if (!node)
            continue;
        const irr::core::vector3df at = placeNode(*node, *part);
        if (settle)
        {
            settle->addSample(at.X);
            settle->addSample(at.Y);
            settle->addSample(at.Z);
        }
    }
    if (settle)
        settle->endSample();
}

void PhysicsWorld::syncSensors()
{
    for (auto& entry : sensors)
    {
        if (irr::scene::ISceneNode* node = entry.second->getSceneNode())
            placeNode(*node, *entry.second);
    }
}

dJointID PhysicsWorld::findFigureJoint(int32_t id) const
{
    auto found = idToJoint.find(id);
    return found == idToJoint.end() ? nullptr : found->second;
}

dBodyID PhysicsWorld::findFigureBody(int32_t id) const
{
    auto found = idToBody.find(id);
    return found == idToBody.end() ? nullptr : found->second;
}

dGeomID PhysicsWorld::findFigureGeom(int32_t id) const
{
    auto found = idToGeom.find(id);
    return found == idToGeom.end() ? nullptr : found->second;
}
