// PuffSceneNode.h: the dust an impact raises: soft puffs and dark specks that fly off the
// surface, slow down, grow, turn and fade.
#pragma once
#include <CMeshBuffer.h>   // SMeshBuffer is a typedef: it cannot be forward-declared
#include <ISceneNode.h>
#include <SColor.h>
#include <SMaterial.h>
#include <aabbox3d.h>
#include <vector3d.h>

struct PuffParticle
{
    irr::core::vector3df position;
    irr::core::vector3df direction;   // unit
    irr::f32 size;
    irr::f32 speed;
    irr::f32 spin;    // radians of texture turn at the end of life
    irr::f32 age;     // seconds
    irr::f32 life;    // seconds
    irr::video::SColor colour;
};

constexpr irr::s32 maxPuffParticles = 100;

// Each particle is a camera-facing quad drawn in the engine's shadow pass, after the
// solid scene, all in one draw call. Nothing is allocated after construction.
class PuffSceneNode : public irr::scene::ISceneNode
{
public:
    // Loads "data/puff.png" when the scene manager has a driver.
    PuffSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, irr::s32 id);
    ~PuffSceneNode() override;

    void OnRegisterSceneNode() override;
    // Draws nothing without a driver or an active camera.
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    // The one material, for any index.
    irr::video::SMaterial& getMaterial(irr::u32 num) override;

    // Raises trunc(4 s) + 1 puffs and trunc(9 s) + 5 specks at `position`, spread in the
    // surface plane and flying off along -normal (strength s is 0..1). Stops at once
    // when maxPuffParticles are live. Draws from casualRand().
    void emit(irr::f32 strength, const irr::core::vector3df& position,
              const irr::core::vector3df& normal);
    // Ages and moves every particle; those whose life is over are removed (the last
    // particle takes the place of a removed one).
    void update(irr::f32 seconds);
    void clear();

    // Colours from the lighting file; each channel is limited to 0..1.
    void setPuffColor(const irr::video::SColorf& colour);
    void setTinyPartColor(const irr::video::SColorf& colour);
    // The lower corners are shaded by 255 / n (integer division; n below 1 counts as 1).
    void setBottomPartDivisor(irr::s32 n);

    irr::s32 getParticleCount() const { return particleCount; }
    const PuffParticle& getParticle(irr::s32 i) const { return particles[i]; }
    irr::video::SColor getPuffColor() const { return puffColour; }
    irr::video::SColor getTinyPartColor() const { return tinyPartColour; }
    irr::s32 getBottomShade() const { return bottomShade; }
    // The quads of the last render: quad k in vertices 4k .. 4k + 3.
    const irr::scene::SMeshBuffer& getQuadBuffer() const { return *quads; }

private:
    PuffParticle& append();

    irr::core::aabbox3d<irr::f32> box;
    irr::video::SMaterial material;
    PuffParticle particles[maxPuffParticles];
    irr::s32 particleCount = 0;
    irr::scene::SMeshBuffer* quads;
    irr::video::SColor puffColour;
    irr::video::SColor tinyPartColour;
    irr::s32 bottomShade = 64;   // out of 256
};
