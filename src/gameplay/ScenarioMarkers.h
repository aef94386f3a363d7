// ScenarioMarkers.h: finds the marker nodes of a loaded scenario scene and takes them out
// safely, whatever the file does with them: a marker may sit inside another one (removing
// the outer one takes the inner one along) or be named on the scene's root.
#pragma once
#include <irrArray.h>
#include <irrTypes.h>

namespace irr { namespace scene { class ISceneManager; class ISceneNode; } }

class ScenarioMarkers
{
public:
    explicit ScenarioMarkers(irr::scene::ISceneManager* level);
    ~ScenarioMarkers();   // lets go of every marker found
    ScenarioMarkers(const ScenarioMarkers&) = delete;
    ScenarioMarkers& operator=(const ScenarioMarkers&) = delete;

    // The first node of that name or id in the engine's depth-first order, or null. The
    // root is never a marker: it cannot be removed, and it has no box or place of its own.
    // A marker found stays valid until this object goes, even when a marker around it is
    // removed first.
    irr::scene::ISceneNode* findByName(const char* name);
    irr::scene::ISceneNode* findById(irr::s32 id);

    // Takes a found marker out of the scene, with whatever is below it.
    void remove(irr::scene::ISceneNode* marker);

private:
    irr::scene::ISceneNode* hold(irr::scene::ISceneNode* node);

    irr::scene::ISceneManager* level;
    irr::core::array<irr::scene::ISceneNode*> held;   // one reference each
};
