// CuboidSceneNodeFactory.h: lets the engine's scene loader create "qzCuboid" nodes by name.
#pragma once
#include <ESceneNodeTypes.h>
#include <ISceneNodeFactory.h>

#include <memory>

namespace irr { namespace scene { class ISceneManager; class ISceneNode; } }
class CuboidVertexBudget;

class CuboidSceneNodeFactory : public irr::scene::ISceneNodeFactory
{
public:
    // Holds the scene manager without a reference: the manager holds the registered factory.
    explicit CuboidSceneNodeFactory(irr::scene::ISceneManager* sceneManager);

    // A new cuboid with id -1 under `parent` (the root when null), which holds it; null for
    // any other type. Every cuboid it makes shares the factory's vertex budget.
    irr::scene::ISceneNode* addSceneNode(irr::scene::ESCENE_NODE_TYPE type, irr::scene::ISceneNode* parent = nullptr) override;
    irr::scene::ISceneNode* addSceneNode(const irr::c8* typeName, irr::scene::ISceneNode* parent = nullptr) override;
    irr::u32 getCreatableSceneNodeTypeCount() const override;
    irr::scene::ESCENE_NODE_TYPE getCreateableSceneNodeType(irr::u32 index) const override;
    const irr::c8* getCreateableSceneNodeTypeName(irr::u32 index) const override;
    const irr::c8* getCreateableSceneNodeTypeName(irr::scene::ESCENE_NODE_TYPE type) const override;

    const CuboidVertexBudget& getVertexBudget() const { return *budget; }

private:
    irr::scene::ISceneManager* sceneManager;
    std::shared_ptr<CuboidVertexBudget> budget;   // nodes may outlive the factory
};

// Creates the factory, registers it with `sceneManager` and gives up our reference: the
// manager keeps the factory alive as long as itself. Returns the factory.
CuboidSceneNodeFactory* registerCuboidSceneNodeFactory(irr::scene::ISceneManager* sceneManager);
