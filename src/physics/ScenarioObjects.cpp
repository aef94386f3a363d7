// ScenarioObjects.cpp: boxes, the ground plane and ray sensors on top of PhysicsShape.
#include "physics/ScenarioObjects.h"

#include "physics/ObjectXml.h"
#include "physics/PhysicsShape.h"

#include <tinyxml.h>

#include <cmath>

namespace
{
// save() and load() share this table, so entry i names the attribute of size[i] both ways;
// reordering it would swap the axes of boxes already saved.
const char* const sizeNames[] = { "x", "y", "z" };
const char* const planeNames[] = { "a", "b", "c", "d" };
}

BoxObject::BoxObject(PhysicsManager* owner, float sx, float sy, float sz)
    : PhysicsObject(owner, ObjectBox), size{ sx, sy, sz }
{
    // A virtual call in a constructor stops at the class under construction, so this runs
    // BoxObject's createPhysics(). Without an owner only the size is stored.
    if (owner)
        createPhysics();
}

void BoxObject::save(TiXmlElement& element) const
{
    element.SetValue("Box");
    PhysicsObject::save(element);
    writeFloatChild(element, "Size", sizeNames, 3, size);
}

// The result speaks for Size alone: the base result is dropped, so an id, name, pose or flags
// already taken from the element stay even when this returns false.
bool BoxObject::load(const TiXmlElement& element)
{
    PhysicsObject::load(element);
    float newSize[3];
    if (!readFloatAttributes(element.FirstChildElement("Size"), sizeNames, 3, newSize))
        return false;
    setSize(newSize[0], newSize[1], newSize[2]);
    return true;
}

void BoxObject::applyTransform()
{
    PositionedObject::applyTransform();
    shape->setBoxLengths(size[0], size[1], size[2]);
}

void BoxObject::createPhysics()
{
    shape->createBox(size[0], size[1], size[2]);
    applyTransform();
    // A rebuild destroys the ODE objects but keeps the flag, so handing the flag back to
    // setDynamic() gives a moving box its body again.
    setDynamic(dynamic);
}

void BoxObject::setDynamic(bool on)
{
    // The test asks the shape and not the flag: after a rebuild the flag can already be true while
    // no body exists. Repeated calls with the same value neither add a second body nor destroy a
    // missing one.
    if (!on && shape->hasBody())
        shape->destroyBody();
    else if (on && !shape->hasBody())
        shape->createBody(5.0f, true, false);
    storeDynamic(on);
}

void BoxObject::setSize(float sx, float sy, float sz)
{
    size[0] = sx;
    size[1] = sy;
    size[2] = sz;
    shape->setBoxLengths(sx, sy, sz);
}

GroundPlaneObject::GroundPlaneObject(PhysicsManager* owner, float a, float b, float c, float d)
    : PhysicsObject(owner, ObjectGroundPlane), params{ a, b, c, d }
{
    if (owner)
        createPhysics();
}

void GroundPlaneObject::save(TiXmlElement& element) const
{
    element.SetValue("GroundPlane");
    PhysicsObject::save(element);
    writeFloatChild(element, "Params", planeNames, 4, params);
}

bool GroundPlaneObject::load(const TiXmlElement& element)
{
    PhysicsObject::load(element);
    float newParams[4];
    if (!readFloatAttributes(element.FirstChildElement("Params"), planeNames, 4, newParams))
        return false;
    setParams(newParams[0], newParams[1], newParams[2], newParams[3]);
    return true;
}

void GroundPlaneObject::createPhysics()
{
    shape->createPlane(params[0], params[1], params[2], params[3]);
    // Empty for a plane, whose place in ODE follows from its four parameters alone.
    applyTransform();
}

// PhysicsObject::load() passes the file's Physics flag through here, so a plane saved with
// enabled="1" still loads as static.
void GroundPlaneObject::setDynamic(bool)
{
    storeDynamic(false);
}

void GroundPlaneObject::setParams(float a, float b, float c, float d)
{
    params[0] = a;
    params[1] = b;
    params[2] = c;
    params[3] = d;
    shape->setPlaneParams(a, b, c, d);
}

RaySensor::RaySensor(PhysicsManager* owner, float ox, float oy, float oz, float dx, float dy, float dz,
                     float length)
    : PositionedObject(owner, ObjectRaySensor), origin(ox, oy, oz), direction(dx, dy, dz), length(length)
{
    setPosition(ox, oy, oz);
    if (owner)
        createPhysics();
}

void RaySensor::save(TiXmlElement&) const
{
}

bool RaySensor::load(const TiXmlElement&)
{
    return false;
}

void RaySensor::destroyPhysics()
{
    shape->destroy();
}

void RaySensor::createPhysics()
{
    shape->createRay(length);
    // A rebuild goes through the same check as a caller: if the constructor was given a zero
    // direction, setRay() refuses it and the ray stays as createRay() left it.
    setRay(origin.X, origin.Y, origin.Z, direction.X, direction.Y, direction.Z, length);
}

bool RaySensor::setRay(float ox, float oy, float oz, float dx, float dy, float dz, float newLength)
{
    // Stored, a zero direction would break every later rebuild of the ray.
    const float directionLength = irr::core::vector3df(dx, dy, dz).getLength();
    // The squares are summed in float, so extreme vectors are refused too: (1e20, 0, 0) overflows
    // to infinity and (1e-30, 0, 0) underflows to 0. A NaN component also fails the finite test.
    if (!std::isfinite(directionLength) || directionLength <= 0.0f)
        return false;
    origin.set(ox, oy, oz);
    direction.set(dx, dy, dz);
    // A length of 0 or below leaves the stored one for the next rebuild, while the shape is still
    // handed the value as given.
    if (newLength > 0.0f)
        length = newLength;
    return shape->setRay(origin, direction, newLength);
}

void RaySensor::recordHit(SceneObject* object, const irr::core::vector3df& position,
                          const irr::core::vector3df& normal, float depth)
{
    hitObject = object;
    hitPosition = position;
    hitNormal = normal;
    hitDepth = depth;
}
