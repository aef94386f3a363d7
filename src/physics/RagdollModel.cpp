// RagdollModel.cpp: per-part values, hit tints, half-turn counting, picking and damage.
#include "physics/RagdollModel.h"

#include "physics/BodyPart.h"
#include "physics/PhysicsListener.h"
#include "physics/PhysicsShape.h"

#include <IAnimatedMeshSceneNode.h>
#include <IMeshBuffer.h>
#include <IMeshSceneNode.h>
#include <S3DVertex.h>
#include <tinyxml.h>

#include <cfloat>
#include <cmath>
#include <strings.h>

ModelElement::ModelElement(PhysicsManager* owner, int32_t type)
    : PositionedObject(owner, type, 0)
{
}

// Runs before the base class destructor, so the borrowed handles are already cleared when the
// shape goes and its own destroy() finds nothing to free. Without this the figure's bodies and
// geometries would be destroyed here and again by the world.
ModelElement::~ModelElement()
{
    // The world destroys the figure's ODE objects; the shape only borrowed them.
    shape->forgetHandles();
}

ModelBody::ModelBody(PhysicsManager* owner)
    : ModelElement(owner, ObjectBodyPart)
{
}

void ModelBody::save(TiXmlElement& element) const
{
    // Sets the tag itself, so the name saveState constructs the element with doesn't matter.
    element.SetValue("Body");
    element.SetAttribute("name", getName() ? getName() : "");
}

bool ModelBody::load(const TiXmlElement& element)
{
    // The near callback looks this id up in the adjacentIds of neighbouring parts. Taking over an
    // id from the saved element would leave those sets stale, and adjacent parts would start to
    // collide.
    const int32_t keptId = id;
    const bool loaded = PositionedObject::load(element);
    id = keptId;
    return loaded;
}

void ModelBody::resetDamage()
{
    hitTint = 0.0f;
    damage = 0.0f;
    // scoreImpact wants at least 30 steps since the last hit, so from -1000 a hit passes that
    // guard at step 0 already (0 >= -970).
    lastHitStep = -1000;
}

RagdollModel::RagdollModel() = default;
RagdollModel::~RagdollModel() = default;

bool RagdollModel::setup()
{
    // While these are null, update still handles the tints but counts no half turns; resetTracking
    // looks them up.
    head = nullptr;
    pelvis = nullptr;

    for (const BodyPartPair& pair : adjacentPartPairs)
    {
        ModelBody* a = findBody(bodyPartName(pair.a));
        ModelBody* b = findBody(bodyPartName(pair.b));
        if (!a || !b)
            continue;
        // Stored both ways because the near callback asks only the first geometry's part, and
        // either of the two may come first.
        a->adjacentIds.insert(b->getId());
        b->adjacentIds.insert(a->getId());
    }

    for (int32_t i = 0; i < bodyPartCount; ++i)
    {
        const BodyPartInfo& info = bodyPartTable[i];
        ModelBody* part = findBody(info.name);
        if (!part)
            continue;
        part->damageFactor = info.damageFactor;
        part->soundChannel = info.soundChannel;
        part->hardHitThreshold = info.hardHitThreshold;
        // A part without a sphere alternative looks the same in both shape sets. Shape must
        // therefore be loaded before this runs.
        part->alternativeShape = info.sphereAlternative ? uint8_t(ShapeSphere) : part->Shape;
    }
    return true;
}

// Needs the parts in their starting pose, because the up sign is read from the current positions.
void RagdollModel::resetTracking()
{
    for (auto& entry : bodies)
    {
        entry.second->resetDamage();
        // The first update of a run writes every mesh, whatever happened to it between runs.
        entry.second->tintedNode = nullptr;
    }
    flips = 0;
    head = findBody("Head");
    pelvis = findBody("Pelvis");
    // Upright is also the answer when a part is missing or both heights are equal.
    upSign = 1;
    if (head && pelvis && head->getPosition().Y < pelvis->getPosition().Y)
        upSign = -1;
    settle.reset(0.00013f, 0.0f);
}

namespace
{
irr::scene::IMesh* meshOf(irr::scene::ISceneNode* node)
{
    switch (node->getType())
    {
    case irr::scene::ESNT_MESH:
        return static_cast<irr::scene::IMeshSceneNode*>(node)->getMesh();
    case irr::scene::ESNT_ANIMATED_MESH:
        return static_cast<irr::scene::IAnimatedMeshSceneNode*>(node)->getMesh();
    default:
        return nullptr;
    }
}

// The vertex formats differ in size, so the array must be stepped with its exact type; a wrong one
// would write colours into other fields.
template <typename Vertex>
void paintVertices(void* vertices, irr::u32 count, irr::video::SColor color)
{
    Vertex* vertex = static_cast<Vertex*>(vertices);
    for (irr::u32 i = 0; i < count; ++i)
        vertex[i].Color = color;
}

// Every vertex of every buffer takes the colour, as the mesh manipulator's setVertexColors
// would give it, but in one plain loop per buffer instead of calls per vertex.
void paintMesh(irr::scene::IMesh& mesh, irr::video::SColor color)
{
    for (irr::u32 b = 0; b < mesh.getMeshBufferCount(); ++b)
    {
        irr::scene::IMeshBuffer* buffer = mesh.getMeshBuffer(b);
        switch (buffer->getVertexType())
        {
        case irr::video::EVT_STANDARD:
            paintVertices<irr::video::S3DVertex>(buffer->getVertices(), buffer->getVertexCount(), color);
            break;
        case irr::video::EVT_2TCOORDS:
            paintVertices<irr::video::S3DVertex2TCoords>(buffer->getVertices(), buffer->getVertexCount(), color);
            break;
        case irr::video::EVT_TANGENTS:
            paintVertices<irr::video::S3DVertexTangents>(buffer->getVertices(), buffer->getVertexCount(), color);
            break;
        }
    }
    // Without this a mesh kept in hardware buffers would not show the change.
    mesh.setDirty(irr::scene::EBT_VERTEX);
}
}

void RagdollModel::update(irr::scene::IMeshManipulator* manipulator, PhysicsListener* listener)
{
    for (auto& entry : bodies)
    {
        ModelBody& body = *entry.second;
        irr::scene::ISceneNode* node = body.getSceneNode();
        const uint32_t color = hitTintColor(body.hitTint);
        // A tint that decays shows a new colour each step for a second or so after a hit;
        // the rest of the time the mesh and its hardware copy stay as they are.
        if (manipulator && node && (node != body.tintedNode || color != body.tintedColor))
        {
            if (irr::scene::IMesh* mesh = meshOf(node))
                paintMesh(*mesh, irr::video::SColor(color));
            // Recorded even when the node has no mesh, so such a node isn't tried again until its
            // colour changes.
            body.tintedNode = node;
            body.tintedColor = color;
        }
        // The colour above is taken before the decay, so a fresh hit shows at full strength. A
        // tint of 1.0 needs about 50 updates to fade, one of 2.0 about 100.
        body.hitTint -= 0.02f;
        if (body.hitTint < 0.0f)
            body.hitTint = 0.0f;
    }

    if (!head || !pelvis)
        return;
    const float headY = head->getPosition().Y;
    const float pelvisY = pelvis->getPosition().Y;
    // Within 1 unit of height the old sign stands, so a figure lying flat doesn't count turns by
    // jitter. With the pelvis at 5 and the sign at 1, a head at 4.5 changes nothing, one at 3.9
    // counts a flip, and a return to 6.0 counts the next: a full somersault gives two.
    if (std::fabs(headY - pelvisY) >= 1.0f)
    {
        const int32_t sign = headY >= pelvisY ? 1 : -1;
        if (sign != upSign)
        {
            upSign = sign;
            ++flips;
            if (listener)
                listener->onSomersault(flips);
        }
    }
}

ModelBody* RagdollModel::findBody(const char* name) const
{
    if (!name)
        return nullptr;
    for (const auto& entry : bodies)
    {
        const ModelBody& body = *entry.second;
        if (!body.Name.empty() && strcasecmp(body.Name.c_str(), name) == 0)
            return entry.second.get();
    }
    return nullptr;
}

float RagdollModel::totalDamage() const
{
    float total = 0.0f;
    for (const auto& entry : bodies)
        total += entry.second->damage;
    return total;
}

// Tests every part, since key order says nothing about distance. Results stay in locals until the
// end, so a miss leaves the caller's outputs alone.
ModelBody* RagdollModel::pickBody(const irr::core::line3df& ray, irr::core::vector3df& position,
                                  irr::core::vector3df& normal, float& depth) const
{
    ModelBody* best = nullptr;
    float bestDepth = FLT_MAX;
    irr::core::vector3df bestPosition;
    irr::core::vector3df bestNormal;
    for (const auto& entry : bodies)
    {
        irr::core::vector3df hitPosition;
        irr::core::vector3df hitNormal;
        float hitDepth = 0.0f;
        // The strict comparison keeps the earlier part on a tie: depths 4.0, 2.5, 2.5 pick the
        // second.
        if (entry.second->rayTest(ray, hitPosition, hitNormal, hitDepth) && bestDepth > hitDepth)
        {
            best = entry.second.get();
            bestDepth = hitDepth;
            bestPosition = hitPosition;
            bestNormal = hitNormal;
        }
    }
    if (best)
    {
        position = bestPosition;
        normal = bestNormal;
        depth = bestDepth;
    }
    return best;
}

void RagdollModel::saveState(TiXmlElement& parent) const
{
    for (const auto& entry : bodies)
    {
        TiXmlElement child("");
        entry.second->save(child);
        // TinyXML inserts a copy, so the local element may go out of scope.
        parent.InsertEndChild(child);
    }
}

// Matches by name alone, whatever the tag or order of the elements. Elements without a name or
// with an unknown one are skipped, and parts with no element keep their state.
void RagdollModel::loadState(const TiXmlElement& parent)
{
    for (const TiXmlElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const char* name = child->Attribute("name");
        if (ModelBody* body = name ? findBody(name) : nullptr)
            body->load(*child);
    }
}
