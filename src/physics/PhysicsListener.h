// PhysicsListener.h: how the physics tells the game about hits and somersaults.
#pragma once
#include "physics/BodyPart.h"

#include <vector3d.h>

// The game screen implements this and hands it to PhysicsManager::setListener. All calls
// come synchronously from inside PhysicsManager::step (or a collide-only pass), so the
// listener must not rebuild the figure or delete objects from within them.
class PhysicsListener
{
public:
    virtual ~PhysicsListener() {}

    // A counted impact of a body part with the scenery. strength is the impact speed,
    // capped at 5, divided by 5: 0.2 .. 1. Position and normal are those of the pair's
    // first contact, in world coordinates.
    virtual void onImpact(float strength, BodyPart part, const irr::core::vector3df& position,
                          const irr::core::vector3df& normal) = 0;

    // The figure turned half over; halfTurns counts them since the figure was built
    // (1, 2, 3, ...).
    virtual void onSomersault(int halfTurns) = 0;

    // Right after onImpact, for the impact sound: the same strength, the part's sound
    // channel and the strength from which the part's hit sounds hard.
    virtual void onImpactSound(float strength, int channel, float partHardSoundThreshold) = 0;
};
