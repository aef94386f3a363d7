// SceneObject.cpp: ids, names, stored poses and the XML forms of the object family.
#include "physics/SceneObject.h"

#include "physics/ObjectXml.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsWorld.h"
#include "physics/PhysicsShape.h"

#include <tinyxml.h>

#include <cstdio>

namespace
{
// Only the constructor without an id argument advances this; ids given explicitly, set later or
// loaded from XML leave it where it is.
int32_t nextObjectId = 1;

// Writes out only on success, so the caller's value survives a missing child or an attribute that
// is no integer. Any non-zero number counts as on: "2" reads as true, "true" fails.
bool readEnabled(const TiXmlElement& element, const char* tag, bool& out)
{
    const TiXmlElement* child = element.FirstChildElement(tag);
    int value = 0;
    if (!child || child->QueryIntAttribute("enabled", &value) != TIXML_SUCCESS)
        return false;
    out = value != 0;
    return true;
}

void writeEnabled(TiXmlElement& parent, const char* tag, bool on)
{
    TiXmlElement child(tag);
    child.SetAttribute("enabled", on ? 1 : 0);
    // InsertEndChild() stores a clone, so the local element may go out of scope.
    parent.InsertEndChild(child);
}

const char* const xyzNames[] = { "x", "y", "z" };
const char* const angleNames[] = { "yaw", "pitch", "roll" };
}

SceneObject::SceneObject(PhysicsManager* owner, int32_t type)
    : SceneObject(owner, type, nextObjectId++)
{
}

SceneObject::SceneObject(PhysicsManager* owner, int32_t type, int32_t id)
    : owner(owner), type(type), id(id)
{
    if (id > 0)
    {
        // The largest id, 2147483647, takes 10 digits and a terminator, so 16 characters are
        // enough.
        char text[16];
        std::snprintf(text, sizeof(text), "%u", unsigned(id));
        setName(text);
    }
}

SceneObject::~SceneObject() = default;

void SceneObject::setName(const char* text)
{
    // Keeps "no name" apart from an empty one: getName() gives null for the first and "" for the
    // second. XML does not carry the difference, since save() writes "" for both and load() then
    // sets an empty name.
    hasName = text != nullptr;
    name = text ? text : "";
}

void SceneObject::save(TiXmlElement& element) const
{
    element.SetAttribute("id", id);
    element.SetAttribute("name", hasName ? name.c_str() : "");
}

// The id is optional and the current one stays when it is absent. Only a missing name gives false,
// and by then a new id has already been taken.
bool SceneObject::load(const TiXmlElement& element)
{
    int value = 0;
    if (element.QueryIntAttribute("id", &value) == TIXML_SUCCESS)
        id = value;
    const char* text = element.Attribute("name");
    if (!text)
        return false;
    setName(text);
    return true;
}

PositionedObject::PositionedObject(PhysicsManager* owner, int32_t type)
    : SceneObject(owner, type), shape(std::make_unique<PhysicsShape>(owner, this))
{
}

PositionedObject::PositionedObject(PhysicsManager* owner, int32_t type, int32_t id)
    : SceneObject(owner, type, id), shape(std::make_unique<PhysicsShape>(owner, this))
{
}

PositionedObject::~PositionedObject() = default;

void PositionedObject::save(TiXmlElement& element) const
{
    SceneObject::save(element);
    writeFloatChild(element, "Position", xyzNames, 3, position);
    writeFloatChild(element, "Rotation", angleNames, 3, rotation);
}

bool PositionedObject::load(const TiXmlElement& element)
{
    SceneObject::load(element);
    float newPosition[3];
    float newRotation[3];
    // Both children are read into locals before either is applied, so an element with a Position
    // but no Rotation leaves the whole pose as it was.
    if (!readFloatAttributes(element.FirstChildElement("Position"), xyzNames, 3, newPosition)
        || !readFloatAttributes(element.FirstChildElement("Rotation"), angleNames, 3, newRotation))
        return false;
    setPosition(newPosition[0], newPosition[1], newPosition[2]);
    // Also switches off a quaternion set earlier, so the loaded angles are the ones
    // applyTransform() uses from now on.
    setRotation(newRotation[0], newRotation[1], newRotation[2]);
    return true;
}

void PositionedObject::applyTransform()
{
    // The last setter called decides: setOrientation() raises the flag and setRotation() clears
    // it. The form not in use keeps its old numbers, so read the flag before trusting either
    // array.
    if (usesOrientation)
        shape->setRotationQuaternion(orientation[0], orientation[1], orientation[2], orientation[3]);
    else
        shape->setRotationEuler(rotation[0], rotation[1], rotation[2]);
    shape->setPosition(position[0], position[1], position[2]);
}

void PositionedObject::setPosition(float x, float y, float z)
{
    position[0] = x;
    position[1] = y;
    position[2] = z;
    shape->setPosition(x, y, z);
}

void PositionedObject::applyPosition(float x, float y, float z)
{
    shape->setPosition(x, y, z);
}

void PositionedObject::getPosition(float& x, float& y, float& z) const
{
    // The stored position is not updated from the simulation. Once a body has moved, this returns
    // where it is now, while position[] still holds the place a rebuild puts it back to.
    if (shape->getPosition(x, y, z))
        return;
    x = position[0];
    y = position[1];
    z = position[2];
}

irr::core::vector3df PositionedObject::getPosition() const
{
    irr::core::vector3df live;
    getPosition(live.X, live.Y, live.Z);
    return live;
}

void PositionedObject::setRotation(float yaw, float pitch, float roll)
{
    rotation[0] = yaw;
    rotation[1] = pitch;
    rotation[2] = roll;
    usesOrientation = false;
    shape->setRotationEuler(yaw, pitch, roll);
}

void PositionedObject::setOrientation(float x, float y, float z, float w)
{
    orientation[0] = x;
    orientation[1] = y;
    orientation[2] = z;
    orientation[3] = w;
    usesOrientation = true;
    shape->setRotationQuaternion(x, y, z, w);
}

bool PositionedObject::rayTest(const irr::core::line3df& ray, irr::core::vector3df& hitPosition,
                               irr::core::vector3df& hitNormal, float& depth) const
{
    return shape->rayTest(ray, hitPosition, hitNormal, depth);
}

PhysicsObject::PhysicsObject(PhysicsManager* owner, int32_t type)
    : PositionedObject(owner, type)
{
}

void PhysicsObject::save(TiXmlElement& element) const
{
    PositionedObject::save(element);
    writeEnabled(element, "Physics", dynamic);
    writeEnabled(element, "CollisionEvents", collisionEvents);
    writeEnabled(element, "Visible", visible);
}

// As with the pose, the three flags are taken together or not at all: if one is missing, none
// changes. The base result is ignored, so flags can load even when the pose did not.
bool PhysicsObject::load(const TiXmlElement& element)
{
    PositionedObject::load(element);
    bool newDynamic = false;
    bool newEvents = false;
    bool newVisible = false;
    if (!readEnabled(element, "Physics", newDynamic) || !readEnabled(element, "CollisionEvents", newEvents)
        || !readEnabled(element, "Visible", newVisible))
        return false;
    // Goes through the virtual setter instead of writing the field, because the derived class must
    // create or destroy the body to match, or refuse the change as the ground plane does.
    setDynamic(newDynamic);
    collisionEvents = newEvents;
    visible = newVisible;
    return true;
}

void PhysicsObject::destroyPhysics()
{
    // Pose and flags stay stored, which is what lets createPhysics() restore the object
    // afterwards.
    shape->destroy();
}

void PhysicsObject::storeDynamic(bool on)
{
    // A rebuild calls setDynamic() with the unchanged flag and returns here, so the world is told
    // only of real changes.
    if (on == dynamic)
        return;
    dynamic = on;
    // Without an owner, or with an owner that has no world, the flag is stored and nobody is
    // notified.
    if (PhysicsWorld* world = owner ? owner->getWorld() : nullptr)
        world->objectsChanged();
}
