// CuboidSceneNodeFactory.cpp: the one node type the game adds to the engine's scene loader.
#include "scene/CuboidSceneNodeFactory.h"

#include "scene/CuboidSceneNode.h"
#include "scene/CuboidVertexBudget.h"

#include <irrlicht.h>

#include <cstring>

using namespace irr;

namespace
{
// The match is exact and case-sensitive. A null or foreign name becomes ESNT_UNKNOWN, which the
// overload taking a type answers with null.
scene::ESCENE_NODE_TYPE typeForName(const c8* name)
{
    return (name && std::strcmp(name, cuboidSceneNodeTypeName) == 0) ? cuboidSceneNodeType : scene::ESNT_UNKNOWN;
}
}

CuboidSceneNodeFactory::CuboidSceneNodeFactory(scene::ISceneManager* sceneManager)
    : sceneManager(sceneManager), budget(std::make_shared<CuboidVertexBudget>())
{
}

scene::ISceneNode* CuboidSceneNodeFactory::addSceneNode(const c8* typeName, scene::ISceneNode* parent)
{
    return addSceneNode(typeForName(typeName), parent);
}

scene::ISceneNode* CuboidSceneNodeFactory::addSceneNode(scene::ESCENE_NODE_TYPE type, scene::ISceneNode* parent)
{
    if (!parent)
        parent = sceneManager->getRootSceneNode();
    if (type != cuboidSceneNodeType)
        return nullptr;
    CuboidSceneNode* node = new CuboidSceneNode(parent, sceneManager, -1, budget);
    // The new node starts with one reference of ours and gets a second from its parent. Giving up
    // ours leaves the parent as holder, so the returned pointer is borrowed and lasts as long as
    // the node stays in the scene.
    node->drop();
    return node;
}

u32 CuboidSceneNodeFactory::getCreatableSceneNodeTypeCount() const
{
    return 1;
}

scene::ESCENE_NODE_TYPE CuboidSceneNodeFactory::getCreateableSceneNodeType(u32 index) const
{
    // Indices run from 0 to the type count less one, so index 0 is the one valid value here.
    return index == 0 ? cuboidSceneNodeType : scene::ESNT_UNKNOWN;
}

const c8* CuboidSceneNodeFactory::getCreateableSceneNodeTypeName(u32 index) const
{
    return index == 0 ? cuboidSceneNodeTypeName : nullptr;
}

const c8* CuboidSceneNodeFactory::getCreateableSceneNodeTypeName(scene::ESCENE_NODE_TYPE type) const
{
    return type == cuboidSceneNodeType ? cuboidSceneNodeTypeName : nullptr;
}

CuboidSceneNodeFactory* registerCuboidSceneNodeFactory(scene::ISceneManager* sceneManager)
{
    if (!sceneManager)
        return nullptr;
    CuboidSceneNodeFactory* factory = new CuboidSceneNodeFactory(sceneManager);
    sceneManager->registerSceneNodeFactory(factory);
    // This has to follow the registration: before it, ours is the sole reference, and dropping
    // that would delete the factory.
    factory->drop();
    return factory;
}
