// ScenarioMarkers.cpp: marker look-ups below the root, holding what they find.
#include "gameplay/ScenarioMarkers.h"

#include <irrlicht.h>

using namespace irr;

ScenarioMarkers::ScenarioMarkers(scene::ISceneManager* level) : level(level)
{
}

ScenarioMarkers::~ScenarioMarkers()
{
    for (u32 i = 0; i < held.size(); ++i)
        held[i]->drop();
}

scene::ISceneNode* ScenarioMarkers::findByName(const char* name)
{
    const core::list<scene::ISceneNode*>& top = level->getRootSceneNode()->getChildren();
    for (core::list<scene::ISceneNode*>::ConstIterator it = top.begin(); it != top.end(); ++it)
        if (scene::ISceneNode* found = level->getSceneNodeFromName(name, *it))
            return hold(found);
    return nullptr;
}

scene::ISceneNode* ScenarioMarkers::findById(s32 id)
{
    const core::list<scene::ISceneNode*>& top = level->getRootSceneNode()->getChildren();
    for (core::list<scene::ISceneNode*>::ConstIterator it = top.begin(); it != top.end(); ++it)
        if (scene::ISceneNode* found = level->getSceneNodeFromId(id, *it))
            return hold(found);
    return nullptr;
}

void ScenarioMarkers::remove(scene::ISceneNode* marker)
{
    if (marker)
        marker->remove();
}

scene::ISceneNode* ScenarioMarkers::hold(scene::ISceneNode* node)
{
    node->grab();
    held.push_back(node);
    return node;
}
