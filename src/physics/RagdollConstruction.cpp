// RagdollConstruction.cpp: turns the model into ODE bodies, geometries and joints.
#include "physics/RagdollConstruction.h"

#include "app/FixedSeeds.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "physics/RagdollModel.h"
#include "physics/SceneObject.h"

#include <ode/ode.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{
constexpr double pi = 3.14159265358979323846;
// The value cancels out: dMassAdjust scales the result to the part's Mass. A 1 x 1 x 2 box weighs
// 10 at this density, and a Mass of 3 multiplies its mass and inertia by 0.3.
constexpr dReal partDensity = 5.0;

void rotateX(irr::core::vector3df& v, double t)
{
    // Both components are worked out from the old ones before either is written. A positive t
    // turns Y towards Z; rotateY turns Z towards X and rotateZ turns X towards Y.
    const double y = v.Y * std::cos(t) - v.Z * std::sin(t);
    const double z = v.Y * std::sin(t) + v.Z * std::cos(t);
    v.Y = float(y);
    v.Z = float(z);
}

void rotateY(irr::core::vector3df& v, double t)
{
    const double x = v.X * std::cos(t) + v.Z * std::sin(t);
    const double z = -v.X * std::sin(t) + v.Z * std::cos(t);
    v.X = float(x);
    v.Z = float(z);
}

void rotateZ(irr::core::vector3df& v, double t)
{
    const double x = v.X * std::cos(t) - v.Y * std::sin(t);
    const double y = v.X * std::sin(t) + v.Y * std::cos(t);
    v.X = float(x);
    v.Y = float(y);
}

uint8_t shapeFor(const ModelBody& body, int32_t shapeSet)
{
    return shapeSet == 1 ? body.alternativeShape : body.Shape;
}
}

void rotateByAngles(irr::core::vector3df& v, const float a[3])
{
    constexpr float degreesToRadians = 0.017453292f;
    // The order matters: with angles (90, 0, 90) the Z turn takes (1, 0, 0) to (0, 1, 0) and the Y
    // turn leaves it there, while turning about Y first would end at (0, 0, -1).
    rotateX(v, a[1] * degreesToRadians);
    rotateZ(v, a[0] * degreesToRadians);
    rotateY(v, (180.0f - a[2]) * degreesToRadians);
}

void PhysicsWorld::rebuildRagdoll(int32_t shapeSet)
{
    RagdollModel* model = owner->getModel();

    for (auto& entry : sensors)
        entry.second->destroyPhysics();
    for (auto& entry : objects)
        entry.second->destroyPhysics();
    destroyRagdoll();

    // The quickstep draws on ODE's global random numbers: the same seed at every
    // rebuild makes two identical launches play out bit for bit the same.
    dRandSetSeed(programSeed);

    // The maps walk their ids in rising order, so each rebuild creates things in the same
    // sequence, which the repeatable play-out needs as much as the seed.
    for (auto& entry : objects)
        entry.second->createPhysics();
    for (auto& entry : sensors)
        entry.second->createPhysics();

    if (model)
        buildRagdoll(*model, shapeSet);

    syncObjects(false);
    syncSensors();
    syncBodyParts();
}

void PhysicsWorld::buildRagdoll(RagdollModel& model, int32_t shapeSet)
{
    // Bodies come first because addFigureJoint looks them up by id, and the slots have to be
    // filled before rebuildRagdoll calls syncBodyParts.
    buildBodies(model, shapeSet);
    buildRevoluteJoints(model);
    buildSphericalJoints(model);
    assignBodyPartSlots(model);
    model.resetTracking();
    model.update(owner->getMeshManipulator(), owner->getListener());
}

void PhysicsWorld::destroyRagdoll()
{
    // Joints first, then geometries, then bodies.
    for (dJointID joint : joints)
        dJointDestroy(joint);
    for (dGeomID geom : geoms)
        dGeomDestroy(geom);
    for (dBodyID body : bodies)
        dBodyDestroy(body);
    // A freed address may be handed out again. A stale geomToId entry could then make nearCallback
    // take another object's geometry for a figure part and cast it to ModelBody.
    geomToId.clear();
    bodyToId.clear();
    jointToId.clear();
    idToGeom.clear();
    idToBody.clear();
    idToJoint.clear();
    joints.clear();
    geoms.clear();
    bodies.clear();

    // The parts must not keep naming what is gone (a pick in between would use it).
    // The slots point into the model's bodies, so the model's loop covers them.
    std::fill(std::begin(bodyParts), std::end(bodyParts), nullptr);
    if (RagdollModel* model = owner->getModel())
    {
        for (auto& entry : model->bodies)
            entry.second->getShape()->forgetHandles();
    }
}

void PhysicsWorld::buildBodies(RagdollModel& model, int32_t shapeSet)
{
    const irr::core::vector3df& offset = owner->getRagdollOffset();
    for (auto& entry : model.bodies)
    {
        ModelBody& part = *entry.second;
        // Converted to the base pointer before it becomes void*, because nearCallback casts the
        // user data back to SceneObject* and a derived pointer need not have the same address.
        SceneObject* data = &part;

        dBodyID body = dBodyCreate(world);
        dBodySetData(body, data);
        dBodySetPosition(body, part.Position.X + offset.X, part.Position.Y + offset.Y, part.Position.Z + offset.Z);

        const double yaw = part.Rotation[0];
        const double pitch = part.Rotation[1];
        const double roll = part.Rotation[2];
        dMatrix3 rotation;
        dRSetIdentity(rotation);
        // Roll is negated here, whereas PhysicsShape::setRotationEuler is documented as using it
        // unchanged, so the two conventions are not interchangeable.
        dRFromEulerAngles(rotation, -pitch * pi / 180.0, -roll * pi / 180.0, yaw * pi / 180.0);
        dBodySetRotation(body, rotation);

        // The shape sets only the distribution; the part's Mass is its total. The
        // capsule's mass lies along X (direction 1) while its geometry lies along Z.
        dMass mass;
        dMassSetZero(&mass);
        dGeomID geom = nullptr;
        switch (shapeFor(part, shapeSet))
        {
        case ShapeBox:
            dMassSetBox(&mass, partDensity, part.BoxDimensions.X, part.BoxDimensions.Y, part.BoxDimensions.Z);
            geom = dCreateBox(space, part.BoxDimensions.X, part.BoxDimensions.Y, part.BoxDimensions.Z);
            break;
        case ShapeCapsule:
            dMassSetCapsule(&mass, partDensity, 1, part.tubeRadius, part.TubeLength);
            geom = dCreateCapsule(space, part.tubeRadius, part.TubeLength);
            break;
        case ShapeSphere:
            dMassSetSphere(&mass, partDensity, part.ballRadius);
            geom = dCreateSphere(space, part.ballRadius);
            break;
        default:
            break;   // the reader refuses other codes
        }
        // Without a geometry the body keeps the unit mass of a new ODE body and cannot collide,
        // but it is still registered below so that joints can find it.
        if (geom)
        {
            dMassAdjust(&mass, part.Mass);
            dBodySetMass(body, &mass);
            dGeomSetData(geom, data);
            dGeomSetBody(geom, body);
            geomToId[geom] = part.getId();
            idToGeom[part.getId()] = geom;
            geoms.insert(geom);
        }
        bodyToId[body] = part.getId();
        idToBody[part.getId()] = body;
        part.getShape()->adoptFigureHandles(body, geom);
        bodies.push_back(body);
    }
}

void PhysicsWorld::buildRevoluteJoints(RagdollModel& model)
{
    const irr::core::vector3df& offset = owner->getRagdollOffset();
    for (auto& entry : model.revoluteJoints)
    {
        ModelJoint& joint = *entry.second;
        const float yaw = joint.Rotation[0];
        const float pitch = joint.Rotation[1];
        const float roll = joint.Rotation[2];

        dJointID hinge = dJointCreateHinge(world, nullptr);
        // Attached before the anchor and axis are set: ODE stores both relative to the bodies, so
        // the joint has to know them first.
        addFigureJoint(hinge, joint);
        dJointSetHingeAnchor(hinge, joint.Position.X + offset.X, joint.Position.Y + offset.Y,
                             joint.Position.Z + offset.Z);

        irr::core::vector3df axis(0.0f, 0.0f, 1.0f);
        // With all angles 0 the general turn below would leave (0, -1, 0) on the Y axis, so an
        // unturned joint needs its own case to get Z. For yaw 90 alone the turn gives (-1, 0, 0).
        if (!(std::fabs(yaw) < 0.001f && std::fabs(pitch) < 0.001f && std::fabs(roll) < 0.001f))
        {
            axis.set(0.0f, -1.0f, 0.0f);
            const float angles[3] = { yaw, -roll, pitch };
            rotateByAngles(axis, angles);
        }
        dJointSetHingeAxis(hinge, axis.X, axis.Y, axis.Z);

        double lo = joint.LoStopValue * pi / 180.0;
        double hi = joint.HiStopValue * pi / 180.0;
        // A joint turned by a pitch of -90 degrees has its axis reversed: mirror the stops.
        if (std::fabs(yaw) < 0.001f && std::fabs(pitch + 90.0f) < 0.001f && std::fabs(roll) < 0.001f)
        {
            // Reversing the axis flips the sign of the hinge angle, so the bounds change places as
            // well: -10 to 45 degrees becomes -45 to 10. The old hi has to be read before it is
            // overwritten.
            const double mirroredLo = -hi;
            hi = -lo;
            lo = mirroredLo;
        }
        // Stops are measured from the pose the joint is built in, which ODE takes as angle 0. A
        // side without a flag keeps ODE's infinite default.
        if (joint.LoStopFlag)
            dJointSetHingeParam(hinge, dParamLoStop, lo);
        if (joint.HiStopFlag)
            dJointSetHingeParam(hinge, dParamHiStop, hi);
        if (joint.LoStopFlag || joint.HiStopFlag)
        {
            dJointSetHingeParam(hinge, dParamStopERP, 0.95);
            dJointSetHingeParam(hinge, dParamStopCFM, 0.1);
        }
    }
}

void PhysicsWorld::buildSphericalJoints(RagdollModel& model)
{
    const irr::core::vector3df& offset = owner->getRagdollOffset();
    for (auto& entry : model.sphericalJoints)
    {
        ModelJoint& joint = *entry.second;
        // Swings about two axes and blocks twist about the third, which a ball joint would leave
        // free. No stops are set here.
        dJointID universal = dJointCreateUniversal(world, nullptr);
        addFigureJoint(universal, joint);
        dJointSetUniversalAnchor(universal, joint.Position.X + offset.X, joint.Position.Y + offset.Y,
                                 joint.Position.Z + offset.Z);
        // rotateByAngles of (1, 0, 0) with (0, 0, 90) and (90, 0, 90), whatever the
        // joint's own rotation; written exactly, since the rounding of the turn would
        // leave the two axes a hair off perpendicular.
        dJointSetUniversalAxis1(universal, 0.0, 0.0, -1.0);
        dJointSetUniversalAxis2(universal, 0.0, 1.0, 0.0);
    }
}

void PhysicsWorld::addFigureJoint(dJointID made, ModelJoint& joint)
{
    SceneObject* data = &joint;
    dJointSetData(made, data);
    dJointAttach(made, findFigureBody(joint.Body1), findFigureBody(joint.Body2));
    // A repeated id hides the earlier joint from lookup, but the joints vector still holds it, so
    // destroyRagdoll reaches both.
    jointToId[made] = joint.getId();
    idToJoint[joint.getId()] = made;
    joints.push_back(made);
}

void PhysicsWorld::assignBodyPartSlots(RagdollModel& model)
{
    for (int32_t index = 0; index < bodyPartCount; ++index)
    {
        // A name the model lacks gives a null slot, which syncBodyParts passes over.
        ModelBody* part = model.findBody(bodyPartName(BodyPart(index)));
        setBodyPartSlot(index, part);
        // scoreImpact returns at once for these two, though their contact joints are still made.
        if (part && (index == int32_t(BodyPart::LeftShoulder) || index == int32_t(BodyPart::RightShoulder)))
            part->countsForDamage = false;
    }
}

void PhysicsWorld::setBodyPartSlot(int32_t index, ModelBody* part)
{
    if (index < 0 || index >= bodyPartCount)
        return;
    bodyParts[index] = part;
    if (part)
        part->partIndex = index;
}
