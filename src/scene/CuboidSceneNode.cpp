// CuboidSceneNode.cpp: the "qzCuboid" node: attributes, mesh and drawing.
#include "scene/CuboidSceneNode.h"

#include "scene/CuboidVertexBudget.h"
#include "scene/MeshBuilders.h"

#include <irrlicht.h>

using namespace irr;

namespace
{
// An empty box for the moment a node has no mesh (it always has one after construction).
const core::aabbox3df noBox(0, 0, 0, 0, 0, 0);
}

CuboidSceneNode::CuboidSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
                                 std::shared_ptr<CuboidVertexBudget> budget)
    : scene::ISceneNode(parent, sceneManager, id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                        core::vector3df(1, 1, 1)),
      budget(std::move(budget))
{
    // Level geometry: its vertex colours must survive the white ambient light.
    material = litLevelMaterial();
    // Must follow the material assignment, since the mesh builder is handed a pointer to it.
    rebuildMesh();
}

// Shares the source's mesh instead of building one. The first rebuildMesh() on the copy drops its
// reference and builds a mesh of its own, charged to the copy, so later attribute changes do not
// touch the source's geometry.
CuboidSceneNode::CuboidSceneNode(scene::ISceneNode* parent, scene::ISceneManager* sceneManager, s32 id,
                                 CuboidSceneNode& source)
    : scene::ISceneNode(parent, sceneManager, id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                        core::vector3df(1, 1, 1))
{
    // Brings over the base node's state, such as name, transform, children and animators,
    // replacing the identity pose passed to the base constructor.
    cloneMembers(&source, sceneManager);
    material = source.material;
    mesh = source.mesh;
    // Both destructors drop the mesh, so the copy needs a reference of its own.
    if (mesh)
        mesh->grab();
    budget = source.budget;   // the shared mesh stays charged to the source
    meshFaceMask = source.meshFaceMask;
    Size = source.Size;
    SubdivisionValue = source.SubdivisionValue;
    SubdivIsCountAndNotSizeGuide = source.SubdivIsCountAndNotSizeGuide;
    FaceSubDivEnabled = source.FaceSubDivEnabled;
    VertexColors = source.VertexColors;
    DynamicSimulation = source.DynamicSimulation;
    PhysicsMaterialName = source.PhysicsMaterialName;
}

CuboidSceneNode::~CuboidSceneNode()
{
    // Gives up this node's reference only; the mesh lives on while a clone still holds it.
    if (mesh)
        mesh->drop();
    if (budget)
        budget->giveBack(chargedVertices);
}

void CuboidSceneNode::OnRegisterSceneNode()
{
    if (IsVisible)
        SceneManager->registerNodeForRendering(this, scene::ESNRP_AUTOMATIC);
    // The base call passes registration on to the children, which would otherwise not be drawn.
    ISceneNode::OnRegisterSceneNode();
}

void CuboidSceneNode::render()
{
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    scene::IMesh* frame = mesh ? mesh->getMesh(0) : nullptr;
    if (!driver || !frame)
        return;
    driver->setTransform(video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(material);
    // Every buffer is drawn with the node's single material set above, so a change made through
    // getMaterial() shows without a rebuild.
    for (u32 i = 0; i < frame->getMeshBufferCount(); ++i)
        driver->drawMeshBuffer(frame->getMeshBuffer(i));

    // Draws the same buffers again as unlit wireframe. With the depth test off, the lines also
    // show where other geometry covers the box.
    if (DebugDataVisible)
    {
        video::SMaterial wire;
        wire.Lighting = false;
        wire.Wireframe = true;
        wire.BackfaceCulling = true;
        wire.ZBuffer = video::ECFN_NEVER;   // the engine's "depth test off"
        driver->setMaterial(wire);
        for (u32 i = 0; i < frame->getMeshBufferCount(); ++i)
            driver->drawMeshBuffer(frame->getMeshBuffer(i));
    }
}

const core::aabbox3d<f32>& CuboidSceneNode::getBoundingBox() const
{
    return mesh ? mesh->getBoundingBox() : noBox;
}

// The index is ignored because there is one material. It is returned by reference, so callers edit
// the node's own copy.
video::SMaterial& CuboidSceneNode::getMaterial(u32)
{
    return material;
}

u32 CuboidSceneNode::getMaterialCount() const
{
    return 1;
}

scene::ESCENE_NODE_TYPE CuboidSceneNode::getType() const
{
    return cuboidSceneNodeType;
}

scene::ISceneNode* CuboidSceneNode::clone(scene::ISceneNode* newParent, scene::ISceneManager* newManager)
{
    if (!newParent)
        newParent = Parent;
    if (!newManager)
        newManager = SceneManager;
    CuboidSceneNode* copy = new CuboidSceneNode(newParent, newManager, ID, *this);
    // The parent took its own reference in the ISceneNode constructor, so the creation reference
    // is released and the caller gets a pointer it does not own.
    copy->drop();
    return copy;
}

void CuboidSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
    ISceneNode::serializeAttributes(out, options);
    out->addVector3d("Size", Size);
    out->addFloat("SubdivisionValue", SubdivisionValue);
    out->addBool("SubdivIsCountAndNotSizeGuide", SubdivIsCountAndNotSizeGuide);
    out->addString("FaceSubDivEnabled", FaceSubDivEnabled.c_str());
    out->addColor("VertexColors", VertexColors);
    out->addInt("VertexAlpha", s32(VertexColors.getAlpha()));
    out->addBool("DynamicSimulation", DynamicSimulation);
    out->addString("PhysicsMaterialName", PhysicsMaterialName.c_str());
}

void CuboidSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
    ISceneNode::deserializeAttributes(in, options);
    Size = in->getAttributeAsVector3d("Size");
    SubdivisionValue = in->getAttributeAsFloat("SubdivisionValue");
    SubdivIsCountAndNotSizeGuide = in->getAttributeAsBool("SubdivIsCountAndNotSizeGuide");
    FaceSubDivEnabled = in->getAttributeAsString("FaceSubDivEnabled");
    VertexColors = in->getAttributeAsColor("VertexColors");
    // Read as unsigned, so a negative alpha is as out of range as 300.
    const u32 alpha = u32(in->getAttributeAsInt("VertexAlpha"));
    // Has to come after the colour is read, which overwrites all four channels. As unsigned, -1
    // becomes 4294967295 and is clamped to 255, just like 300.
    VertexColors.setAlpha(alpha > 255 ? 255 : alpha);
    DynamicSimulation = in->getAttributeAsBool("DynamicSimulation");
    PhysicsMaterialName = in->getAttributeAsString("PhysicsMaterialName");

    // The mesh depends on the size, subdivision and colour just read, so it is rebuilt after all
    // of them are in place.
    normalizeFaceSubdivision();
    rebuildMesh();
    setDebugDataVisible(DebugDataVisible);
}

uint32_t CuboidSceneNode::getFaceSubdivisionMask() const
{
    return faceSubdivisionMask(FaceSubDivEnabled.c_str());
}

// Rewrites the text as exactly six digits, face 0 first: a mask of 5 has bits 0 and 2 set and
// gives "101000". Bits above the sixth are dropped.
void CuboidSceneNode::normalizeFaceSubdivision()
{
    const uint32_t mask = getFaceSubdivisionMask();
    c8 text[7];
    for (u32 face = 0; face < 6; ++face)
        text[face] = (mask & (1u << face)) ? '1' : '0';
    text[6] = 0;
    FaceSubDivEnabled = text;
}

void CuboidSceneNode::rebuildMesh()
{
    if (mesh)
        mesh->drop();
    // Cleared at once so that a failed build leaves null, which render() and getBoundingBox()
    // handle, and not a dangling pointer.
    mesh = nullptr;
    meshFaceMask = getFaceSubdivisionMask();
    if (budget)
    {
        // The old charge goes back first, so the node does not compete with itself: growing from
        // 200 to 300 vertices needs room for 100 more, not 300.
        budget->giveBack(chargedVertices);
        // Counted with the same size, subdivision and mask that the builder gets below; if the two
        // calls drift apart, the charge no longer matches the mesh.
        chargedVertices = boxTiling(Size, SubdivisionValue, SubdivIsCountAndNotSizeGuide, meshFaceMask).vertexCount();
        if (!budget->take(chargedVertices))
        {
            // When the budget refuses, the box is built with no face bit set and charged without
            // asking, so it still gets a mesh. FaceSubDivEnabled keeps the requested faces, so a
            // later rebuild tries them again; meshFaceMask records what was really built.
            meshFaceMask = 0;
            chargedVertices = boxTiling(Size, SubdivisionValue, SubdivIsCountAndNotSizeGuide, 0).vertexCount();
            budget->charge(chargedVertices);
        }
    }
    mesh = buildTiledBoxMesh(Size, SubdivisionValue, SubdivIsCountAndNotSizeGuide, &material, meshFaceMask,
                             video::SColor(0xFFFFFFFF), true, core::dimension2df(1, 1), core::vector2df(0, 0));
    if (!mesh)
        return;
    // The builder makes the vertices white; the node's colour, alpha included, is written over
    // them here, so a new VertexColors value shows only after a rebuild.
    if (SceneManager && SceneManager->getMeshManipulator())
        SceneManager->getMeshManipulator()->setVertexColors(mesh, VertexColors);
    mesh->setHardwareMappingHint(scene::EHM_STATIC, scene::EBT_VERTEX_AND_INDEX);
}

bool isDynamicCuboid(const scene::ISceneNode* node)
{
    // The type code is what makes the cast below valid, so no other node class may return
    // cuboidSceneNodeType. A null node counts as not dynamic.
    if (!node || node->getType() != cuboidSceneNodeType)
        return false;
    return static_cast<const CuboidSceneNode*>(node)->getDynamicSimulation();
}
