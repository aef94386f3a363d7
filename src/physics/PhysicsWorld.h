// PhysicsWorld.h: the ODE world, its one collision space and the contacts of each step.
#pragma once
#include "physics/BodyPart.h"

#include <ode/common.h>
#include <ode/contact.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

class ModelBody;
class ModelJoint;
class PhysicsManager;
class PositionedObject;
class RagdollModel;
class SceneObject;

// Owned by PhysicsManager, which is the only caller. Holds the scenario's objects and
// ray sensors (and owns them), and the ODE handles of the figure, which it creates and
// destroys itself (RagdollConstruction.cpp).
class PhysicsWorld
{
public:
    static constexpr int maxContactsPerPair = 10;

    explicit PhysicsWorld(PhysicsManager* owner);   // no ODE calls yet
    ~PhysicsWorld();                                // shutdown() must have run
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Starts ODE (once per process) and makes the world, space and contact group.
    bool init();
    // Contact group, space, world; the objects, sensors and figure must be gone first.
    void shutdown();

    // The registries own what they are given; null is ignored.
    void addObject(std::unique_ptr<PositionedObject> object);
    void deleteAllObjects();
    void addSensor(std::unique_ptr<PositionedObject> sensor);
    void deleteAllSensors();
    void addCollideOnlyObject(SceneObject* object);
    void clearCollideOnlyObjects();
    // Every object (then sensor) releases its ODE objects and is deleted.
    void releaseAllObjects();
    void releaseAllSensors();

    // One collision pass with impacts, one quickstep of 0.035 s, contacts emptied.
    void step();
    // A collision pass without motion. Filtered: only pairs with an object of the
    // collide-only filter are handled.
    void collideOnly(bool filtered);
    void nearCallback(dGeomID o1, dGeomID o2);
    // The contacts of one pair, as the near callback gets them: at most 10.
    static int collidePair(dGeomID o1, dGeomID o2, dContact (&contacts)[maxContactsPerPair]);

    // Pose copies to the scene nodes.
    void syncObjects(bool onlyDynamic);
    // An object became dynamic or static: the next pose copy lists the moving ones again.
    void objectsChanged() { movingObjectsStale = true; }
    void syncBodyParts();   // also feeds the settle detector
    void syncSensors();

    // The figure (RagdollConstruction.cpp).
    void rebuildRagdoll(int32_t shapeSet);
    void buildRagdoll(RagdollModel& model, int32_t shapeSet);
    void destroyRagdoll();
    void buildBodies(RagdollModel& model, int32_t shapeSet);
    void buildRevoluteJoints(RagdollModel& model);
    void buildSphericalJoints(RagdollModel& model);
    void assignBodyPartSlots(RagdollModel& model);
    void setBodyPartSlot(int32_t index, ModelBody* part);

    void setGravity(float x, float y, float z);
    void setFriction(float mu) { friction = mu; }
    float getFriction() const { return friction; }

    dWorldID getWorldId() const { return world; }
    dSpaceID getSpaceId() const { return space; }
    ModelBody* getBodyPart(BodyPart part) const { return bodyParts[int32_t(part)]; }
    const std::map<int32_t, std::unique_ptr<PositionedObject>>& getObjects() const { return objects; }
    const std::map<int32_t, std::unique_ptr<PositionedObject>>& getSensors() const { return sensors; }
    const std::vector<dJointID>& getFigureJoints() const { return joints; }
    const std::vector<dBodyID>& getFigureBodies() const { return bodies; }
    size_t getFigureGeomCount() const { return geoms.size(); }
    dJointID findFigureJoint(int32_t id) const;
    dBodyID findFigureBody(int32_t id) const;
    dGeomID findFigureGeom(int32_t id) const;

    // World constants; the model file's own values are not used.
    static constexpr float cfm = 0.001f;
    static constexpr float erp = 0.9f;
    static constexpr float linearDamping = 1e-5f;
    static constexpr float angularDamping = 0.005f;
    static constexpr float maxAngularSpeed = 200.0f;   // radians per second
    static constexpr double stepSeconds = 0.035;
    static constexpr int quickStepIterations = 15;

private:
    // Gives a new joint of the figure its element, attaches it to the element's two
    // bodies (to the static world on a side whose id names no body) and files it.
    void addFigureJoint(dJointID made, ModelJoint& joint);
    void scoreImpact(ModelBody& part, const dReal* contactPosition, const dReal* contactNormal);

    PhysicsManager* owner;
    float gravity[3] = { 0.0f, 0.0f, 0.0f };
    float friction = 500.0f;   // Coulomb friction of every contact not with the ground plane

    dWorldID world = nullptr;
    dSpaceID space = nullptr;
    dJointGroupID contactGroup = nullptr;

    std::map<int32_t, std::unique_ptr<PositionedObject>> objects;
    std::map<int32_t, std::unique_ptr<PositionedObject>> sensors;
    std::set<const SceneObject*> collideOnlyFilter;
    // The dynamic objects in id order: the pose copy after every step looks at these
    // alone instead of walking the whole scenery.
    std::vector<PositionedObject*> movingObjects;
    bool movingObjectsStale = true;

    std::map<dGeomID, int32_t> geomToId;
    std::map<dBodyID, int32_t> bodyToId;
    std::map<dJointID, int32_t> jointToId;
    std::map<int32_t, dGeomID> idToGeom;
    std::map<int32_t, dBodyID> idToBody;
    std::map<int32_t, dJointID> idToJoint;
    std::vector<dJointID> joints;
    std::set<dGeomID> geoms;
    std::vector<dBodyID> bodies;
    ModelBody* bodyParts[bodyPartCount] = {};

    bool collideOnlyPass = false;
};
