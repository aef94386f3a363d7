// RagdollModel.h: the figure as the model file describes it, and its per-run tracking.
#pragma once
#include "physics/SceneObject.h"
#include "physics/SettleDetector.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace irr { namespace scene { class IMeshManipulator; class ISceneNode; } }
class PhysicsListener;

// A body or joint of the model file. Its ODE objects belong to the world, which builds
// and destroys them (PhysicsWorld::rebuildRagdoll); the element only lends them to its
// PhysicsShape, so destroying an element never touches ODE.
class ModelElement : public PositionedObject
{
public:
    ModelElement(PhysicsManager* owner, int32_t type);
    ~ModelElement() override;

    void destroyPhysics() override {}
    void createPhysics() override {}

    int32_t ID = 0;                      // the file's ID; top bit set after loading
    std::string Name;                    // the file's Name; empty when it gave none
    irr::core::vector3df Position;       // start position in the model's frame
    float Rotation[3] = { 0, 0, 0 };     // start orientation in degrees: yaw, pitch, roll
};

// Shape codes of the model file.
enum ModelShape : uint8_t
{
    ShapeBox = 1,
    ShapeCapsule = 2,
    ShapeSphere = 3,
};

class ModelBody : public ModelElement
{
public:
    explicit ModelBody(PhysicsManager* owner);

    bool isMovable() const override { return true; }
    void save(TiXmlElement& element) const override;   // only the name
    bool load(const TiXmlElement& element) override;   // keeps the part's id

    // hitTint 0, damage 0 and a last hit long enough ago for the first hit to count.
    void resetDamage();

    int32_t Twin = 0;
    irr::core::vector3df BoxDimensions;   // box edge lengths
    float TubeLength = 0.0f;              // length of the capsule's cylinder
    float tubeRadius = 0.0f;              // the file gives diameters; halved after loading
    float ballRadius = 0.0f;
    uint8_t Shape = 0;                    // ModelShape of shape set 0
    uint8_t alternativeShape = 0;         // ModelShape of shape set 1
    float Mass = 0.0f;

    float damageFactor = 0.001f;
    float damage = 0.0f;
    float hitTint = 0.0f;                 // 0 none, 1 full; higher values linger longer
    float hardHitThreshold = 0.88888884f;
    int32_t soundChannel = 0;
    int32_t lastHitStep = -1000;
    int32_t partIndex = -1;               // BodyPart, once the world has assigned the slots
    bool countsForDamage = true;
    std::set<int32_t> adjacentIds;        // parts this one may overlap without contact

    // The node and colour the last tint update wrote into the node's mesh; it writes
    // again only when either differs. Null after a tracking reset, so each run starts by
    // writing its meshes.
    irr::scene::ISceneNode* tintedNode = nullptr;
    uint32_t tintedColor = 0;
};

// Revolute and spherical joints of the file alike.
class ModelJointBase : public ModelElement
{
public:
    explicit ModelJointBase(PhysicsManager* owner) : ModelElement(owner, ObjectJoint) {}
    bool isMovable() const override { return false; }
};

class ModelJoint : public ModelJointBase
{
public:
    explicit ModelJoint(PhysicsManager* owner) : ModelJointBase(owner) {}

    int32_t Twin = 0;
    int32_t Body1 = 0;         // IDs of the two bodies; top bit set after loading
    int32_t Body2 = 0;
    float Gain = 0.0f;
    float MaxForce = 0.0f;
    float LoStopValue = 0.0f;  // degrees
    float HiStopValue = 0.0f;
    uint8_t LoStopFlag = 0;
    uint8_t HiStopFlag = 0;
    float Diameter = 0.0f;
    float Length = 0.0f;       // revolute joints only
};

class RagdollModel
{
public:
    RagdollModel();
    virtual ~RagdollModel();
    RagdollModel(const RagdollModel&) = delete;
    RagdollModel& operator=(const RagdollModel&) = delete;

    // The figure's parts as child elements of parent, and back.
    virtual void saveState(TiXmlElement& parent) const;
    virtual void loadState(const TiXmlElement& parent);

    // Once after loading: the adjacency sets, then the per-part values by name.
    bool setup();
    // Start of a run: damage cleared, flips 0, up sign from the current pose.
    void resetTracking();
    // Before every step (and once after a build): shows the hit tints in the parts'
    // meshes when there is a manipulator (a scene to show them in), lets them decay, and
    // counts half turns, which go to the listener, when there is one. A mesh is written,
    // and marked for a new upload, only when its part's colour changed.
    void update(irr::scene::IMeshManipulator* manipulator, PhysicsListener* listener);

    // First body in key order whose Name matches without regard to case.
    ModelBody* findBody(const char* name) const;
    float totalDamage() const;
    // The part the segment meets first, with the hit point, the outward normal there and
    // the distance from the segment's start; null (outputs untouched) when none.
    ModelBody* pickBody(const irr::core::line3df& ray, irr::core::vector3df& position,
                        irr::core::vector3df& normal, float& depth) const;

    SettleDetector& getSettle() { return settle; }
    const SettleDetector& getSettle() const { return settle; }
    int32_t getFlips() const { return flips; }
    int32_t getUpSign() const { return upSign; }

    // Values of the model file; the world uses its own constants.
    float Gravity = 0.0f;
    float Friction = 0.0f;
    float ERP = 0.0f;
    float CFM = 0.0f;
    float StandardSpeed = 0.0f;
    float SpeedFactor = 0.0f;
    float PoseDelay = 0.0f;
    float PosePhase = 0.0f;

    // Keyed by the file's ID with the top bit set; key order is the order of every
    // per-body loop of the physics.
    std::map<int32_t, std::unique_ptr<ModelBody>> bodies;
    std::map<int32_t, std::unique_ptr<ModelJoint>> revoluteJoints;
    std::map<int32_t, std::unique_ptr<ModelJoint>> sphericalJoints;

private:
    ModelBody* head = nullptr;
    ModelBody* pelvis = nullptr;
    int32_t upSign = 1;
    int32_t flips = 0;
    SettleDetector settle;
};
