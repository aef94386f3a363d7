// ScenarioObjects.h: the scenario's ground plane, boxes and downward ray sensors.
#pragma once
#include "physics/SceneObject.h"

// A box of the scenery, static until setDynamic(true) gives it a body of density 5.
class BoxObject : public PhysicsObject
{
public:
    // With an owner the box gets its geometry at once: static, at the origin.
    BoxObject(PhysicsManager* owner, float sx, float sy, float sz);

    bool isMovable() const override { return true; }
    void save(TiXmlElement& element) const override;
    bool load(const TiXmlElement& element) override;
    void applyTransform() override;
    void createPhysics() override;
    void setDynamic(bool on) override;

    void setSize(float sx, float sy, float sz);
    irr::core::vector3df getSize() const { return { size[0], size[1], size[2] }; }

private:
    float size[3];
};

// The plane a x + b y + c z = d; its normal (a, b, c) faces the open side. Never moves.
class GroundPlaneObject : public PhysicsObject
{
public:
    GroundPlaneObject(PhysicsManager* owner, float a, float b, float c, float d);

    bool isMovable() const override { return false; }
    void save(TiXmlElement& element) const override;
    bool load(const TiXmlElement& element) override;
    void applyTransform() override {}
    void createPhysics() override;
    void setDynamic(bool on) override;   // stays static whatever it is given

    void setParams(float a, float b, float c, float d);

private:
    float params[4];
};

// A ray that records what it meets: the collision pass writes the hit of the last pair
// it reported and leaves it in place when the ray meets nothing.
class RaySensor : public PositionedObject
{
public:
    RaySensor(PhysicsManager* owner, float ox, float oy, float oz, float dx, float dy, float dz,
              float length);

    bool isMovable() const override { return true; }
    void save(TiXmlElement& element) const override;   // writes nothing
    bool load(const TiXmlElement& element) override;   // false
    void destroyPhysics() override;
    void createPhysics() override;

    // Stores origin and direction (and the length when it is above 0) and moves the
    // ray; false when there is no ray geometry. A zero direction changes nothing.
    bool setRay(float ox, float oy, float oz, float dx, float dy, float dz, float length);

    // Written by the collision pass.
    void recordHit(SceneObject* object, const irr::core::vector3df& position,
                   const irr::core::vector3df& normal, float depth);
    void forgetHitObject() { hitObject = nullptr; }

    irr::core::vector3df hitPosition;
    irr::core::vector3df hitNormal;
    float hitDepth = 0.0f;
    SceneObject* hitObject = nullptr;   // not owned

private:
    irr::core::vector3df origin;
    irr::core::vector3df direction;
    float length;
};
