// FigureRig.cpp: the game's physics on the generated model file.
#include "data/FigureRig.h"

#include "physics/PhysicsShape.h"
#include "physics/PhysicsWorld.h"
#include "physics/ScenarioObjects.h"
#include "support/EngineDevices.h"
#include "support/JointGap.h"

#include <irrlicht.h>

#include <cmath>
#include <memory>

namespace figuretest
{
// Covers 15 of the 17 parts; the two shoulders have no row. The arm and forearm files serve the
// left side unmirrored, while foot, thigh and calf serve the right side unmirrored.
const PartMesh partMeshes[partMeshCount] = {
    {"Neck", "data/ragdoll/neck.obj", false},          {"Head", "data/ragdoll/head.obj", false},
    {"LeftForearm", "data/ragdoll/forearm.obj", false}, {"RightForearm", "data/ragdoll/forearm.obj", true},
    {"LeftArm", "data/ragdoll/arm.obj", false},         {"RightArm", "data/ragdoll/arm.obj", true},
    {"RightFoot", "data/ragdoll/foot.obj", false},      {"LeftFoot", "data/ragdoll/foot.obj", true},
    {"RightThigh", "data/ragdoll/thigh.obj", false},    {"LeftThigh", "data/ragdoll/thigh.obj", true},
    {"RightCalf", "data/ragdoll/calf.obj", false},      {"LeftCalf", "data/ragdoll/calf.obj", true},
    {"Thorax", "data/ragdoll/thorax.obj", false},       {"Abdomen", "data/ragdoll/abdomen.obj", false},
    {"Pelvis", "data/ragdoll/pelvis.obj", false},
};

FigureRig::FigureRig()
{
    scratch.linkGameData();   // the working folder holds data/ as the game's does
    // The path is relative, so the working folder must be linked before the model can be read.
    initialised = physics.init("data/tesk-camo.bin");
    physics.setListener(&listener);
    device = testsupport::createNullDevice();
    if (!initialised || !device)
    {
        // ready() reports this one flag, so a missing device has to clear it even when the physics
        // loaded.
        initialised = false;
        return;
    }
    // The shoulders get no node, matching the table above.
    for (int32_t i = 0; i < bodyPartCount; ++i)
        if (BodyPart(i) != BodyPart::LeftShoulder && BodyPart(i) != BodyPart::RightShoulder)
            part(BodyPart(i)).setSceneNode(device->getSceneManager()->addEmptySceneNode());
}

FigureRig::~FigureRig()
{
    // The parts hold nodes owned by the device's scene manager, so the physics goes first.
    physics.shutdown();
    if (device)
        device->drop();
}

void FigureRig::build(irr::core::vector3df spawn, int shapeSet)
{
    // resetRagdoll takes no position, so the offset must be set before it. Tests call build
    // repeatedly on one rig.
    physics.setRagdollOffset(spawn.X, spawn.Y, spawn.Z);
    physics.resetRagdoll(0, shapeSet);
}

void FigureRig::addGround()
{
    physics.addObject(std::make_unique<GroundPlaneObject>(&physics, 0, 1, 0, 0));
}

void FigureRig::addGroundAndStairs()
{
    addGround();
    auto landing = std::make_unique<BoxObject>(&physics, 8.0f, 6.0f, 4.0f);
    // The position is the box's centre: it spans y 0 to 6 and z -0.6 to 3.4.
    landing->setPosition(0, 3.0f, 1.4f);
    physics.addObject(std::move(landing));
    for (int k = 0; k < 12; ++k)
    {
        // For k = 0 the top is 5.5 and z runs from -1.6 to -0.6, meeting the landing's edge; k = 1
        // gives top 5.0, one unit further on.
        const float top = 6.0f - 0.5f * float(k + 1);
        auto step = std::make_unique<BoxObject>(&physics, 8.0f, top, 1.0f);
        step->setPosition(0, top / 2, -1.1f - float(k));
        physics.addObject(std::move(step));
    }
}

// The result of findBody is dereferenced unchecked, so the name must exist in the loaded model;
// geom and body depend on this too.
ModelBody& FigureRig::part(const char* name) const { return *physics.getModel()->findBody(name); }
dGeomID FigureRig::geom(const char* name) const { return part(name).getShape()->getGeom(); }
dBodyID FigureRig::body(const char* name) const { return part(name).getShape()->getBody(); }

// Returns a pointer the model still owns, or null for an unknown name.
const ModelJoint* FigureRig::jointRecord(const char* name) const
{
    const RagdollModel& model = *physics.getModel();
    for (const auto* joints : {&model.revoluteJoints, &model.sphericalJoints})
        for (const auto& [key, joint] : *joints)
            if (joint->Name == name)
                return joint.get();
    return nullptr;
}

dJointID FigureRig::joint(const char* name) const
{
    // The record's id links the file's joint to the one in the physics world.
    const ModelJoint* record = jointRecord(name);
    return record ? physics.getWorld()->findFigureJoint(record->getId()) : nullptr;
}

double FigureRig::largestJointGap() const
{
    return testsupport::largestJointGap(*physics.getWorld());
}

bool FigureRig::finite() const
{
    // A single NaN or infinity in a position or linear velocity fails the whole figure.
    for (dBodyID b : physics.getWorld()->getFigureBodies())
    {
        const dReal* p = dBodyGetPosition(b);
        const dReal* v = dBodyGetLinearVel(b);
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(p[i]) || !std::isfinite(v[i]))
                return false;
    }
    return true;
}
}
