// FigureRig.h: the generated figure in the game's own physics, for the figure tests: a
// working folder with the generated data/ in it, the model file read by the game's
// reader, scene nodes on the parts that carry meshes (the settle count samples exactly
// those), a listener that counts impacts, and the table of which mesh shows which part.
#pragma once
#include "physics/BodyPart.h"
#include "physics/PhysicsListener.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"
#include "support/TestSupport.h"

#include <ode/ode.h>
#include <vector3d.h>

namespace irr { class IrrlichtDevice; }

namespace figuretest
{
// Which mesh shows which part, and which parts show the mirrored copy, as the game
// attaches them.
struct PartMesh
{
    const char* part;
    const char* file;
    bool mirrored;
};
constexpr int partMeshCount = 15;
extern const PartMesh partMeshes[partMeshCount];

class ImpactCounter : public PhysicsListener
{
public:
    void onImpact(float, BodyPart, const irr::core::vector3df&, const irr::core::vector3df&) override { ++impacts; }
    void onSomersault(int) override {}
    void onImpactSound(float, int, float) override {}
    int impacts = 0;
};

class FigureRig
{
public:
    FigureRig();
    ~FigureRig();
    FigureRig(const FigureRig&) = delete;
    FigureRig& operator=(const FigureRig&) = delete;

    bool ready() const { return initialised; }
    // Places the figure and builds it (shape set 0: the file's shapes, 1: torso spheres).
    void build(irr::core::vector3df spawn, int shapeSet);
    // A ground plane and a landing 6 high whose edge lies just before the toes of a figure
    // at (0, 6, 0), with twelve steps going down towards -z.
    void addGroundAndStairs();
    void addGround();

    ModelBody& part(const char* name) const;
    ModelBody& part(BodyPart which) const { return part(bodyPartTable[int32_t(which)].name); }
    dGeomID geom(const char* name) const;
    dBodyID body(const char* name) const;
    const ModelJoint* jointRecord(const char* name) const;
    dJointID joint(const char* name) const;
    // The largest gap between the two bodies' ends of any joint's anchor.
    double largestJointGap() const;
    bool finite() const;

    testsupport::ScratchDir scratch;
    PhysicsManager physics;
    ImpactCounter listener;

private:
    irr::IrrlichtDevice* device = nullptr;
    bool initialised = false;
};
}
