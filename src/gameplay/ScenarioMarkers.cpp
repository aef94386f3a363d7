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

namespace
{
// The first node below the root that the search finds, in the engine's depth-first order:
// each of the root's children is searched with the whole tree under it.
template <typename Search>
scene::ISceneNode* findBelowRoot(scene::ISceneManager* level, Search search)
{
    const core::list<scene::ISceneNode*>& top = level->getRootSceneNode()->getChildren();
    for (core::list<scene::ISceneNode*>::ConstIterator it = top.begin(); it != top.end(); ++it)
        if (scene::ISceneNode* found = search(*it))
            return found;
    return nullptr;
}
}

scene::ISceneNode* ScenarioMarkers::findByName(const char* name)
{
    return hold(findBelowRoot(level, [&](scene::ISceneNode* start) { return level->getSceneNodeFromName(name, start); }));
}

scene::ISceneNode* ScenarioMarkers::findById(s32 id)
{
    return hold(findBelowRoot(level, [&](scene::ISceneNode* start) { return level->getSceneNodeFromId(id, start); }));
}

void ScenarioMarkers::remove(scene::ISceneNode* marker)
{
    if (marker)
        marker->remove();
}

scene::ISceneNode* ScenarioMarkers::hold(scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    node->grab();
    held.push_back(node);
    return node;
}
