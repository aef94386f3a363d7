// PhysicsShape.cpp: creating, moving and querying one object's ODE body and geometry.
#include "physics/PhysicsShape.h"

#include "physics/PhysicsManager.h"
#include "physics/PhysicsWorld.h"

#include <ode/ode.h>
#include <quaternion.h>

#include <cmath>

namespace
{
// Manages the ODE geometry and optional body of one object, checking lengths, densities and masses
// before they reach ODE. The geometry comes first, because createBody takes both mass and start
// pose from it; once attached, the two share one pose, and moves are made through the geometry.
// World and space are looked up through the owner at each use, so the create calls return false
// while there is no world. The destructor destroys whatever handles are still held.
bool validLength(float value)
{
    return std::isfinite(value) && value >= 0.0f;
}
}

PhysicsShape::PhysicsShape(PhysicsManager* owner, SceneObject* object)
    : owner(owner), object(object)
{
}

PhysicsShape::~PhysicsShape()
{
    destroy();
}

dWorldID PhysicsShape::worldId() const
{
    const PhysicsWorld* world = owner ? owner->getWorld() : nullptr;
    return world ? world->getWorldId() : nullptr;
}

dSpaceID PhysicsShape::spaceId() const
{
    const PhysicsWorld* world = owner ? owner->getWorld() : nullptr;
    return world ? world->getSpaceId() : nullptr;
}

// ODE aborts on a pose call for a plane, which has no position of its own.
bool PhysicsShape::placeableGeom() const
{
    return geom && dGeomGetClass(geom) != dPlaneClass;
}

void PhysicsShape::destroy()
{
    // ODE detaches the geometry when its body goes, so the geometry handle is still valid for the
    // next call. Clearing both handles makes a second destroy harmless.
    if (body)
        dBodyDestroy(body);
    if (geom)
        dGeomDestroy(geom);
    body = nullptr;
    geom = nullptr;
}

void PhysicsShape::destroyBody()
{
    if (body)
    {
        dBodyDestroy(body);
        body = nullptr;
    }
    // The geometry stays in the space at its last pose and goes on colliding, now without a body
    // to move.
    if (placeableGeom())
        dGeomSetBody(geom, nullptr);
}

void PhysicsShape::takeGeom(dGeomID made)
{
    geom = made;
    // The object pointer travels with the geometry, so code that meets the geometry in a collision
    // can get back to its object.
    dGeomSetData(geom, object);
}

bool PhysicsShape::createBox(float lx, float ly, float lz)
{
    // All checks come before the old geometry is destroyed, so a refused call leaves the present
    // shape in use. An edge of 0 passes here, but createBody later refuses such a box.
    if (!spaceId() || !validLength(lx) || !validLength(ly) || !validLength(lz))
        return false;
    if (geom)
    {
        dGeomDestroy(geom);
        geom = nullptr;
    }
    takeGeom(dCreateBox(spaceId(), lx, ly, lz));
    return geom != nullptr;
}

bool PhysicsShape::setBoxLengths(float lx, float ly, float lz)
{
    if (!geom || dGeomGetClass(geom) != dBoxClass)
        return false;
    if (!validLength(lx) || !validLength(ly) || !validLength(lz))
        return false;
    // Only the shape changes: a body made earlier keeps the mass and inertia computed from the old
    // edges.
    dGeomBoxSetLengths(geom, lx, ly, lz);
    return true;
}

bool PhysicsShape::createPlane(float a, float b, float c, float d)
{
    if (!spaceId() || (a == 0.0f && b == 0.0f && c == 0.0f))
        return false;
    if (geom)
    {
        dGeomDestroy(geom);
        geom = nullptr;
    }
    // The normal need not have unit length, because ODE scales all four numbers together: (0, 2,
    // 0, 4) becomes (0, 1, 0, 2), the plane y = 2.
    takeGeom(dCreatePlane(spaceId(), a, b, c, d));
    return geom != nullptr;
}

bool PhysicsShape::setPlaneParams(float a, float b, float c, float d)
{
    if (!geom || dGeomGetClass(geom) != dPlaneClass || (a == 0.0f && b == 0.0f && c == 0.0f))
        return false;
    dGeomPlaneSetParams(geom, a, b, c, d);
    return true;
}

bool PhysicsShape::createRay(float length)
{
    if (!spaceId() || !validLength(length))
        return false;
    if (geom)
    {
        dGeomDestroy(geom);
        geom = nullptr;
    }
    takeGeom(dCreateRay(spaceId(), length));
    return geom != nullptr;
}

bool PhysicsShape::setRay(const irr::core::vector3df& origin, const irr::core::vector3df& direction,
                          float length)
{
    if (!geom || dGeomGetClass(geom) != dRayClass)
        return false;
    // ODE aborts when it cannot normalise the direction.
    const float directionLength = direction.getLength();
    if (!std::isfinite(directionLength) || directionLength <= 0.0f)
        return false;
    // A length that is zero, negative or not finite keeps the ray's current length, while origin
    // and direction are still updated. The length of the direction vector has no influence on the
    // reach.
    if (length > 0.0f && std::isfinite(length))
        dGeomRaySetLength(geom, length);
    dGeomRaySet(geom, origin.X, origin.Y, origin.Z, direction.X, direction.Y, direction.Z);
    return true;
}

// Value is a density or a total mass. For a box of 2 x 1 x 1 and value 3, the mass is 6 as a
// density and 3 as a total. For classes other than sphere and box the value is ignored and the
// body keeps the mass ODE gives a new one.
bool PhysicsShape::createBody(float value, bool valueIsDensity, bool kinematic)
{
    if (!placeableGeom() || !worldId())
        return false;

    // ODE aborts on a mass of 0 and fills the inertia with NaN for a zero edge.
    dMass mass;
    dMassSetZero(&mass);
    bool hasMass = false;
    const int geomClass = dGeomGetClass(geom);
    if (geomClass == dSphereClass || geomClass == dBoxClass)
    {
        if (!std::isfinite(value) || value <= 0.0f)
            return false;
        if (geomClass == dSphereClass)
        {
            const dReal radius = dGeomSphereGetRadius(geom);
            // Written as a negated comparison so that a NaN radius is refused as well; the box
            // edges below are tested the same way.
            if (!(radius > 0))
                return false;
            if (valueIsDensity)
                dMassSetSphere(&mass, value, radius);
            else
                dMassSetSphereTotal(&mass, value, radius);
        }
        else
        {
            dVector3 lengths;
            dGeomBoxGetLengths(geom, lengths);
            if (!(lengths[0] > 0 && lengths[1] > 0 && lengths[2] > 0))
                return false;
            if (valueIsDensity)
                dMassSetBox(&mass, value, lengths[0], lengths[1], lengths[2]);
            else
            {
                // The density of 5 is only a working figure that dMassAdjust cancels. A 2 x 1 x 1
                // box first gets mass 10; for a total of 3, mass and inertia are then both scaled
                // by 0.3.
                dMassSetBox(&mass, 5.0, lengths[0], lengths[1], lengths[2]);
                dMassAdjust(&mass, value);
            }
        }
        hasMass = true;
    }

    // Reached only after every check has passed, so a refused call keeps the old body. Destroying
    // it leaves the geometry's pose intact for the new body to take over.
    if (body)
        destroyBody();
    body = dBodyCreate(worldId());
    dBodySetData(body, object);
    if (hasMass)
        dBodySetMass(body, &mass);
    // The body must be placed before it is attached, since an attached geometry takes the pose of
    // its body and would otherwise jump to the origin.
    const dReal* position = dGeomGetPosition(geom);
    dBodySetPosition(body, position[0], position[1], position[2]);
    dBodySetRotation(body, dGeomGetRotation(geom));
    dGeomSetBody(geom, body);
    if (kinematic)
        dBodySetKinematic(body);
    return true;
}

void PhysicsShape::addForceAtPos(float fx, float fy, float fz, float px, float py, float pz)
{
    if (!body)
        return;
    // ODE does not integrate a disabled body, so one that has come to rest must be woken for the
    // force to move it.
    dBodyEnable(body);
    dBodyAddForceAtPos(body, fx, fy, fz, px, py, pz);
}

void PhysicsShape::setPosition(float x, float y, float z)
{
    if (placeableGeom())
        dGeomSetPosition(geom, x, y, z);
}

bool PhysicsShape::getPosition(float& x, float& y, float& z) const
{
    const dReal* position = nullptr;
    // The body is asked only when there is no geometry at all. A plane therefore gives false, and
    // the outputs stay untouched.
    if (placeableGeom())
        position = dGeomGetPosition(geom);
    else if (!geom && body)
        position = dBodyGetPosition(body);
    if (!position)
        return false;
    x = float(position[0]);
    y = float(position[1]);
    z = float(position[2]);
    return true;
}

void PhysicsShape::setRotationEuler(float yaw, float pitch, float roll)
{
    dMatrix3 rotation;
    dRFromEulerAngles(rotation, -pitch, roll, yaw);
    applyRotation(rotation);
}

void PhysicsShape::setRotationQuaternion(float x, float y, float z, float w)
{
    // ODE keeps the real part first, whereas the parameters here and the engine's quaternion have
    // it last.
    const dQuaternion q = { w, x, y, z };
    dMatrix3 rotation;
    dQtoR(q, rotation);
    applyRotation(rotation);
}

// To the geometry when there is one (a plane has no rotation of its own), else to the body.
void PhysicsShape::applyRotation(const dMatrix3 rotation)
{
    if (geom)
    {
        if (placeableGeom())
            dGeomSetRotation(geom, rotation);
    }
    else if (body)
        dBodySetRotation(body, rotation);
}

bool PhysicsShape::getEulerRadians(float& x, float& y, float& z) const
{
    dQuaternion q;
    if (placeableGeom())
        dGeomGetQuaternion(geom, q);
    else if (!geom && body)
    {
        const dReal* bodyQ = dBodyGetQuaternion(body);
        for (int i = 0; i < 4; ++i)
            q[i] = bodyQ[i];
    }
    else
        return false;
    // ODE's order w, x, y, z is turned into the engine's x, y, z, w. The angles from toEuler are
    // in radians.
    const irr::core::quaternion engine{ float(q[1]), float(q[2]), float(q[3]), float(q[0]) };
    irr::core::vector3df euler;
    engine.toEuler(euler);
    x = euler.X;
    y = euler.Y;
    z = euler.Z;
    return true;
}

bool PhysicsShape::rayTest(const irr::core::line3df& ray, irr::core::vector3df& position,
                           irr::core::vector3df& normal, float& depth) const
{
    if (!geom)
        return false;
    irr::core::vector3df direction = ray.end - ray.start;
    const float length = direction.getLength();
    // A zero-length segment has no direction, and ODE aborts on the NaN it would give.
    if (!std::isfinite(length) || length <= 0.0f)
        return false;
    direction /= length;

    // The probe belongs to no space, so the world's own collision pass never meets it, and it has
    // to be destroyed by hand before either return.
    dGeomID probe = dCreateRay(nullptr, length);
    dGeomRaySet(probe, ray.start.X, ray.start.Y, ray.start.Z, direction.X, direction.Y, direction.Z);
    dContactGeom contact;
    // One contact is enough for a hit test, and the call works on this geometry alone, whatever
    // else lies along the segment.
    const int hits = dCollide(probe, geom, 1, &contact, sizeof(dContactGeom));
    dGeomDestroy(probe);
    if (hits <= 0)
        return false;
    position.set(float(contact.pos[0]), float(contact.pos[1]), float(contact.pos[2]));
    normal.set(float(contact.normal[0]), float(contact.normal[1]), float(contact.normal[2]));
    // For a ray, depth is the distance from its start to the hit. A segment from (0, 5, 0) to (0,
    // -5, 0) against the plane y = 0 has length 10 and gives depth 5.
    depth = float(contact.depth);
    return true;
}

// Earlier handles are overwritten, not destroyed, so the shape should hold none at this point. The
// adopted ones are destroyed with the shape unless forgetHandles is called first.
void PhysicsShape::adoptFigureHandles(dBodyID figureBody, dGeomID figureGeom)
{
    body = figureBody;
    geom = figureGeom;
}

// Drops the handles without destroying anything, for when the body and geometry are destroyed
// elsewhere; otherwise destroy would free them a second time.
void PhysicsShape::forgetHandles()
{
    body = nullptr;
    geom = nullptr;
}
