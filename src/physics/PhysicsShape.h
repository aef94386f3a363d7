// PhysicsShape.h: the ODE body and collision geometry of one physical object.
#pragma once
#include <ode/common.h>   // dBodyID and dGeomID are typedefs of pointers to ODE's structs

#include <line3d.h>
#include <vector3d.h>

class PhysicsManager;
class SceneObject;

// Owns its body and geometry (except for the figure's parts, whose ODE objects belong
// to the world: see adoptFigureHandles). Both carry the object as ODE user data, which
// the collision pass relies on. An owner without a world means no physics at all: the
// create calls then fail and everything else does nothing.
class PhysicsShape
{
public:
    PhysicsShape(PhysicsManager* owner, SceneObject* object);
    ~PhysicsShape();   // destroy()
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;

    void destroy();
    // Drops the body and leaves the geometry in place as static.
    void destroyBody();

    // Each create replaces an existing geometry (a body, if any, stays detached).
    // Lengths must be 0 or more and finite; a plane needs a normal that is not 0.
    bool createBox(float lx, float ly, float lz);
    bool setBoxLengths(float lx, float ly, float lz);
    bool createPlane(float a, float b, float c, float d);
    bool setPlaneParams(float a, float b, float c, float d);
    bool createRay(float length);
    // The length changes only when it is above 0; a zero direction is refused.
    bool setRay(const irr::core::vector3df& origin, const irr::core::vector3df& direction, float length);

    // A body for the geometry: value is a density or, for a box, a total mass. False
    // without a placeable geometry, or when the mass would not be positive.
    bool createBody(float value, bool valueIsDensity, bool kinematic);

    // Wakes the body and adds the force at a world point; the next step applies it.
    void addForceAtPos(float fx, float fy, float fz, float px, float py, float pz);

    // Pose of the geometry (or of the body when there is no geometry). A plane has
    // no pose: these do nothing for it and the getters leave their outputs alone.
    void setPosition(float x, float y, float z);
    bool getPosition(float& x, float& y, float& z) const;
    // Angles in radians, used unchanged: phi = -pitch, theta = roll, psi = yaw.
    void setRotationEuler(float yaw, float pitch, float roll);
    void setRotationQuaternion(float x, float y, float z, float w);
    // The engine's Euler angles of the current rotation, in radians.
    bool getEulerRadians(float& x, float& y, float& z) const;

    // The first hit of the segment on the geometry: position, outward normal and the
    // distance from the segment's start. A segment of length 0 hits nothing.
    bool rayTest(const irr::core::line3df& ray, irr::core::vector3df& position,
                 irr::core::vector3df& normal, float& depth) const;

    bool hasBody() const { return body != nullptr; }
    dBodyID getBody() const { return body; }
    dGeomID getGeom() const { return geom; }

    // The figure build lends a part its body and geometry; the world destroys them,
    // and forgetHandles clears them without touching ODE.
    void adoptFigureHandles(dBodyID figureBody, dGeomID figureGeom);
    void forgetHandles();

private:
    dWorldID worldId() const;
    dSpaceID spaceId() const;
    bool placeableGeom() const;
    void takeGeom(dGeomID made);
    void applyRotation(const dMatrix3 rotation);

    PhysicsManager* owner;
    SceneObject* object;
    dBodyID body = nullptr;
    dGeomID geom = nullptr;
};
