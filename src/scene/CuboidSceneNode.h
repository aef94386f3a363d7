// CuboidSceneNode.h: the "qzCuboid" node of scenario scene files: a box centred on the node,
// its faces tiled into quads for per-vertex lighting and baked colours.
#pragma once
#include <ISceneNode.h>
#include <SMaterial.h>
#include <irrString.h>

#include <cstdint>
#include <memory>

namespace irr { namespace scene { class IAnimatedMesh; } }
class CuboidVertexBudget;

// MAKE_IRR_ID('C', 'U', 'B', 'D').
constexpr irr::scene::ESCENE_NODE_TYPE cuboidSceneNodeType = irr::scene::ESCENE_NODE_TYPE(0x44425543);
constexpr const char* cuboidSceneNodeTypeName = "qzCuboid";

class CuboidSceneNode : public irr::scene::ISceneNode
{
public:
    // A unit box with every face but the bottom tiled at 0.5. With a budget, the node's mesh
    // takes its vertices from it (see rebuildMesh) and gives them back when it goes.
    CuboidSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
                    std::shared_ptr<CuboidVertexBudget> budget = nullptr);
    // A copy of `source` under `parent`; the copy shares the source's mesh.
    CuboidSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* sceneManager, irr::s32 id,
                    CuboidSceneNode& source);
    ~CuboidSceneNode() override;
    CuboidSceneNode(const CuboidSceneNode&) = delete;
    CuboidSceneNode& operator=(const CuboidSceneNode&) = delete;

    void OnRegisterSceneNode() override;   // the engine's automatic pass picks solid or transparent
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    irr::video::SMaterial& getMaterial(irr::u32 index) override;   // the one material, whatever the index
    irr::u32 getMaterialCount() const override;
    irr::scene::ESCENE_NODE_TYPE getType() const override;
    // Null arguments mean this node's parent and scene manager. The parent holds the clone.
    irr::scene::ISceneNode* clone(irr::scene::ISceneNode* newParent = nullptr,
                                  irr::scene::ISceneManager* newManager = nullptr) override;
    // The engine's node attributes, then "Size", "SubdivisionValue", "SubdivIsCountAndNotSizeGuide",
    // "FaceSubDivEnabled", "VertexColors", "VertexAlpha", "DynamicSimulation", "PhysicsMaterialName".
    void serializeAttributes(irr::io::IAttributes* out, irr::io::SAttributeReadWriteOptions* options = nullptr) const override;
    // Every key is read, present or not (absent ones read as zero, false or empty); then the
    // mesh is rebuilt.
    void deserializeAttributes(irr::io::IAttributes* in, irr::io::SAttributeReadWriteOptions* options = nullptr) override;

    // The face mask FaceSubDivEnabled stands for (faceSubdivisionMask).
    uint32_t getFaceSubdivisionMask() const;
    // Rewrites FaceSubDivEnabled as exactly six '1' or '0' characters, face 0 first.
    void normalizeFaceSubdivision();
    // Builds the tiled box of the attributes; when the budget has no room left for it,
    // every face is a single quad instead.
    void rebuildMesh();
    // The face mask the mesh was built with: getFaceSubdivisionMask(), or 0 past the budget.
    uint32_t getMeshFaceMask() const { return meshFaceMask; }

    const irr::core::vector3df& getSize() const { return Size; }
    irr::f32 getSubdivisionValue() const { return SubdivisionValue; }
    bool getSubdivIsCountAndNotSizeGuide() const { return SubdivIsCountAndNotSizeGuide; }
    const irr::core::stringc& getFaceSubDivEnabled() const { return FaceSubDivEnabled; }
    const irr::video::SColor& getVertexColor() const { return VertexColors; }
    bool getDynamicSimulation() const { return DynamicSimulation; }
    const irr::core::stringc& getPhysicsMaterialName() const { return PhysicsMaterialName; }
    irr::scene::IAnimatedMesh* getMesh() const { return mesh; }

private:
    irr::video::SMaterial material;
    irr::scene::IAnimatedMesh* mesh = nullptr;   // one reference, ours
    std::shared_ptr<CuboidVertexBudget> budget;   // shared with the factory; may be null
    uint32_t chargedVertices = 0;                 // what this node's mesh took from it
    uint32_t meshFaceMask = 0;
    irr::core::vector3df Size{1, 1, 1};
    irr::f32 SubdivisionValue = 0.5f;            // tile size guide, or tiles per face edge
    bool SubdivIsCountAndNotSizeGuide = false;
    irr::core::stringc FaceSubDivEnabled{"111011"};   // faces +X -X +Y -Y +Z -Z
    irr::video::SColor VertexColors{0xFFFFFFFF};
    bool DynamicSimulation = false;              // a moving body in the physics
    irr::core::stringc PhysicsMaterialName{"default"};   // kept and copied, read by nothing
};

// The node's DynamicSimulation; false for a null node or one of another type.
bool isDynamicCuboid(const irr::scene::ISceneNode* node);
