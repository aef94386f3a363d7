// RagdollModel.cpp: per-part values, hit tints, half-turn counting, picking and damage.
#include "physics/RagdollModel.h"

#include "physics/BodyPart.h"
#include "physics/PhysicsListener.h"
#include "physics/PhysicsShape.h"

#include <IAnimatedMeshSceneNode.h>
#include <IMeshManipulator.h>
#include <IMeshSceneNode.h>
#include <tinyxml.h>

#include <cfloat>
#include <cmath>
#include <strings.h>

// Looks after the figure's parts around the physics steps: per-part values, hit tints, damage,
// half turns and picking. setup needs the loaded bodies and fills adjacency and per-part values by
// name; it also clears the cached head and pelvis, so resetTracking must follow it before update
// can count half turns. From then on update runs once per step, while pickBody and totalDamage
// read the same map of bodies. saveState and loadState pair parts with XML elements by name.
ModelElement::ModelElement(PhysicsManager* owner, int32_t type)
    : PositionedObject(owner, type, 0)
{
}

// This body runs before the base class releases the shape, so the handles are gone by the time the
// shape's own destructor runs.
ModelElement::~ModelElement()
{
    // The world destroys the figure's ODE objects; the shape only borrowed them.
    shape->forgetHandles();
}

ModelBody::ModelBody(PhysicsManager* owner)
    : ModelElement(owner, ObjectBodyPart)
{
}

// Writes getName(), while loadState looks the text up against Name, so a part is found again only
// when the two agree apart from case.
void ModelBody::save(TiXmlElement& element) const
{
    element.SetValue("Body");
    element.SetAttribute("name", getName() ? getName() : "");
}

// The adjacency sets refer to parts by id, so an id attribute in the XML must not replace the
// current one. An element without Position and Rotation, such as save writes, gives false with the
// name already taken over; loadState ignores that result.
bool ModelBody::load(const TiXmlElement& element)
{
    const int32_t keptId = id;
    const bool loaded = PositionedObject::load(element);
    id = keptId;
    return loaded;
}

void ModelBody::resetDamage()
{
    hitTint = 0.0f;
    damage = 0.0f;
    lastHitStep = -1000;
}

RagdollModel::RagdollModel() = default;
RagdollModel::~RagdollModel() = default;

bool RagdollModel::setup()
{
    head = nullptr;
    pelvis = nullptr;

    // The sets store copies of the ids, so every part needs its final id before this runs. Each
    // pair is entered on both sides, which lets a lookup start from either part; a pair with a
    // part the figure lacks is skipped.
    for (const BodyPartPair& pair : adjacentPartPairs)
    {
        ModelBody* a = findBody(bodyPartName(pair.a));
        ModelBody* b = findBody(bodyPartName(pair.b));
        if (!a || !b)
            continue;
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
        // Copies Shape when the table asks for no sphere, so Shape must be loaded by now.
        part->alternativeShape = info.sphereAlternative ? uint8_t(ShapeSphere) : part->Shape;
    }
    return true;
}

void RagdollModel::resetTracking()
{
    for (auto& entry : bodies)
        entry.second->resetDamage();
    flips = 0;
    head = findBody("Head");
    pelvis = findBody("Pelvis");
    // Starting from the real pose keeps a figure that begins upside down from scoring a half turn
    // at once: head at 2 and pelvis at 5 give -1.
    upSign = 1;
    if (head && pelvis && head->getPosition().Y < pelvis->getPosition().Y)
        upSign = -1;
    // The threshold applies to the sum of squared changes over all coordinates: one coordinate
    // moving 0.01 adds 0.0001 and still counts as still, 0.012 adds 0.000144 and does not.
    settle.reset(0.00013f, 0.0f);
}

namespace
{
irr::scene::IMesh* meshOf(irr::scene::ISceneNode* node)
{
    // The casts rely on the node's type code; a node of another type yields null and its part is
    // left untinted.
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
}

void RagdollModel::update(irr::scene::IMeshManipulator* manipulator, PhysicsListener* listener)
{
    for (auto& entry : bodies)
    {
        ModelBody& body = *entry.second;
        irr::scene::ISceneNode* node = body.getSceneNode();
        if (manipulator && node)
        {
            if (irr::scene::IMesh* mesh = meshOf(node))
            {
                manipulator->setVertexColors(mesh, irr::video::SColor(hitTintColor(body.hitTint)));
                // Without this a mesh kept in hardware buffers would not show the change.
                mesh->setDirty(irr::scene::EBT_VERTEX);
            }
        }
        // Fades after the colours are written, so a fresh hit shows at full strength once. A tint
        // of 1 lasts about 50 updates, and the fading goes on without a manipulator too.
        body.hitTint -= 0.02f;
        if (body.hitTint < 0.0f)
            body.hitTint = 0.0f;
    }

    if (!head || !pelvis)
        return;
    const float headY = head->getPosition().Y;
    const float pelvisY = pelvis->getPosition().Y;
    // Height differences below 1 decide nothing, so a figure tumbling near level does not flicker
    // between signs. With upSign 1, head 3 and pelvis 2.5 change nothing; head 1 then gives -1 and
    // one flip. A full somersault therefore counts two.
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

// Unnamed bodies are passed over, so an empty name finds nothing. The pointer returned stays owned
// by the map.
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
        // The strict comparison keeps the earlier body on a tie: depths 4, 2, 2 in key order pick
        // the second.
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
        // The empty tag is a placeholder that save replaces through SetValue. InsertEndChild
        // stores a copy, so the local element may go out of scope.
        TiXmlElement child("");
        entry.second->save(child);
        parent.InsertEndChild(child);
    }
}

// Elements are matched by their name attribute alone, not by tag; one without a name or with an
// unknown name is skipped.
void RagdollModel::loadState(const TiXmlElement& parent)
{
    for (const TiXmlElement* child = parent.FirstChildElement(); child; child = child->NextSiblingElement())
    {
        const char* name = child->Attribute("name");
        if (ModelBody* body = name ? findBody(name) : nullptr)
            body->load(*child);
    }
}
