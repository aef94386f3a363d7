// SceneObject.h: the family of physical things: an id and a node, then a pose and a shape.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <line3d.h>
#include <vector3d.h>

namespace irr { namespace scene { class ISceneNode; } }
class TiXmlElement;
class PhysicsManager;
class PhysicsShape;

// Type code of every object; the collision pass sorts pairs by it. 5 is not used.
enum SceneObjectType : int32_t
{
    ObjectGroundPlane = 1,
    ObjectBox = 2,
    ObjectBodyPart = 3,
    ObjectJoint = 4,
    ObjectRaySensor = 6,
};

class SceneObject
{
public:
    // With an automatic id from a counter that starts at 1, named by its decimal value.
    SceneObject(PhysicsManager* owner, int32_t type);
    // With the given id; named only when the id is above 0.
    SceneObject(PhysicsManager* owner, int32_t type, int32_t id);
    virtual ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    virtual bool isMovable() const = 0;
    // The object's XML form, written into the element given.
    virtual void save(TiXmlElement& element) const;
    virtual bool load(const TiXmlElement& element);

    void setName(const char* text);   // null clears it
    const char* getName() const { return hasName ? name.c_str() : nullptr; }
    int32_t getType() const { return type; }
    int32_t getId() const { return id; }
    void setId(int32_t value) { id = value; }
    PhysicsManager* getOwner() const { return owner; }

    // The node that shows the object; not owned. The pose copy after each step moves it.
    irr::scene::ISceneNode* getSceneNode() const { return node; }
    void setSceneNode(irr::scene::ISceneNode* sceneNode) { node = sceneNode; }

protected:
    PhysicsManager* owner;
    int32_t type;
    int32_t id;

private:
    std::string name;
    bool hasName = false;
    irr::scene::ISceneNode* node = nullptr;
};

// A SceneObject with a stored pose and the PhysicsShape that carries it into ODE.
class PositionedObject : public SceneObject
{
public:
    PositionedObject(PhysicsManager* owner, int32_t type);
    PositionedObject(PhysicsManager* owner, int32_t type, int32_t id);
    ~PositionedObject() override;   // the shape's ODE body and geometry go with it

    void save(TiXmlElement& element) const override;
    bool load(const TiXmlElement& element) override;

    virtual PhysicsShape* getShape() const { return shape.get(); }
    // The stored rotation (quaternion or angles), then the stored position.
    virtual void applyTransform();
    // Called in pairs by every figure rebuild: createPhysics makes the ODE objects
    // again from what is stored and puts them at the stored pose.
    virtual void destroyPhysics() = 0;
    virtual void createPhysics() = 0;

    // Stores the position and moves the geometry there.
    void setPosition(float x, float y, float z);
    // Moves the geometry only; a rebuild returns it to the stored position.
    void applyPosition(float x, float y, float z);
    // The live position of the geometry (the stored one when there is none).
    void getPosition(float& x, float& y, float& z) const;
    irr::core::vector3df getPosition() const;
    // Angles as the shape takes them (see PhysicsShape::setRotationEuler).
    void setRotation(float yaw, float pitch, float roll);
    void setOrientation(float x, float y, float z, float w);
    bool rayTest(const irr::core::line3df& ray, irr::core::vector3df& position,
                 irr::core::vector3df& normal, float& depth) const;
    // A moving body: the pose copy after a step looks only at these.
    virtual bool isDynamic() const { return false; }

    irr::core::vector3df storedPosition() const { return { position[0], position[1], position[2] }; }
    bool hasOrientation() const { return usesOrientation; }

protected:
    std::unique_ptr<PhysicsShape> shape;
    float position[3] = { 0.0f, 0.0f, 0.0f };
    float rotation[3] = { 0.0f, 0.0f, 0.0f };          // yaw, pitch, roll
    float orientation[4] = { 0.0f, 0.0f, 0.0f, 0.0f };  // x, y, z, w
    bool usesOrientation = false;
};

// A scenario object that can be static or a moving body.
class PhysicsObject : public PositionedObject
{
public:
    PhysicsObject(PhysicsManager* owner, int32_t type);

    void save(TiXmlElement& element) const override;
    bool load(const TiXmlElement& element) override;
    void destroyPhysics() override;
    virtual void setDynamic(bool on) = 0;

    bool isDynamic() const override { return dynamic; }
    // Stored and written to XML only.
    bool hasCollisionEvents() const { return collisionEvents; }
    void setCollisionEvents(bool on) { collisionEvents = on; }
    bool isVisible() const { return visible; }
    void setVisible(bool on) { visible = on; }

protected:
    // Every change of the flag goes through here, so the world's list of moving objects
    // hears of it.
    void storeDynamic(bool on);

    bool dynamic = false;
    bool collisionEvents = false;
    bool visible = false;
};
