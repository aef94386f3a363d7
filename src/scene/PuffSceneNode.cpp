// PuffSceneNode.cpp: emitting, ageing and drawing the dust particles.
#include "scene/PuffSceneNode.h"

#include "app/NumericHelpers.h"
#include "app/RandomHelpers.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>

#include <cmath>

using namespace irr;
using core::vector3df;

namespace
{
// trunc(x) for a particle count, kept far inside the int range (NaN counts as 0): the
// emission is capped at maxPuffParticles anyway.
s32 truncatedCount(f32 x)
{
    // The negated test also catches NaN, for which each comparison is false: NaN then fails x < 0
    // as well and yields 0. Limiting x before the cast matters because converting an out-of-range
    // float to an integer is undefined.
    if (!(x > -1000.0f))
        return x < 0.0f ? -1000 : 0;
    if (x > 1000.0f)
        return 1000;
    return static_cast<s32>(x);
}

// Limits the channel to 0..1 and truncates rather than rounds, so 0.5 gives 127 and only a full
// 1.0 gives 255.
u32 colourByte(f32 channel)
{
    return static_cast<u32>(clampFloat(channel, 0.0f, 1.0f) * 255.0f);
}

video::SColor toColour(const video::SColorf& c)
{
    return video::SColor(colourByte(c.a), colourByte(c.r), colourByte(c.g), colourByte(c.b));
}

f32 spinTurn()
{
    // The two draws stand in separate statements, which fixes their order; within one expression
    // C++ would leave it open.
    const f32 r = randomUnit();
    const f32 sign = randomInt(10) % 2 == 1 ? 1.0f : -1.0f;
    return 0.5f * 1.1f * r * sign;
}

// An offset of up to `spread` along each axis, flattened into the surface plane.
vector3df surfaceOffset(const vector3df& normal, f32 spread)
{
    vector3df offset = randomVector3() * spread;
    // Removing the part along the normal is exact only for a unit normal. With normal (0, 1, 0),
    // an offset (0.2, 0.3, -0.1) becomes (0.2, 0, -0.1).
    offset -= normal * offset.dotProduct(normal);
    return offset;
}
}

PuffSceneNode::PuffSceneNode(scene::ISceneNode* parent, scene::ISceneManager* manager, s32 id)
    : scene::ISceneNode(parent, manager, id),
      box(-20.0f, -20.0f, -20.0f, 20.0f, 20.0f, 20.0f),
      quads(new scene::SMeshBuffer()),
      puffColour(0xA0FFFFFF),
      tinyPartColour(0xFF000000)
{
    material.MaterialType = video::EMT_ONETEXTURE_BLEND;
    // The fade runs through the vertex alpha, which the default alpha source (the
    // texture alone) would ignore.
    material.MaterialTypeParam = video::pack_textureBlendFunc(
        video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA, video::EMFN_MODULATE_1X,
        video::EAS_VERTEX_COLOR | video::EAS_TEXTURE);
    material.Lighting = false;
    // The quads are translucent and drawn unsorted, so none may write depth and hide those drawn
    // after it.
    material.ZWriteEnable = false;
    material.Wireframe = false;
    material.setFlag(video::EMF_BILINEAR_FILTER, false);
    material.setFlag(video::EMF_TRILINEAR_FILTER, false);
    video::IVideoDriver* driver = manager ? manager->getVideoDriver() : nullptr;
    if (driver)
        material.setTexture(0, driver->getTexture("data/puff.png"));

    // Both arrays get their full size here, so render() can write through a raw pointer without
    // growing them.
    quads->Vertices.set_used(4 * maxPuffParticles);
    quads->Indices.set_used(6 * maxPuffParticles);
    const core::vector2df startCoords[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (u32 k = 0; k < static_cast<u32>(maxPuffParticles); ++k)
    {
        for (u32 j = 0; j < 4; ++j)
            quads->Vertices[4 * k + j] =
                video::S3DVertex(vector3df(), vector3df(), video::SColor(0xFFFFFFFF), startCoords[j]);
        // The highest index is 4 * 99 + 3 = 399, well within 16 bits. The index pattern is the
        // same for every quad and is written just this once; render() rewrites the vertices alone.
        const u16 v = static_cast<u16>(4 * k);
        const u16 triangles[6] = {v, static_cast<u16>(v + 2), static_cast<u16>(v + 1),
                                  v, static_cast<u16>(v + 3), static_cast<u16>(v + 2)};
        for (u32 j = 0; j < 6; ++j)
            quads->Indices[6 * k + j] = triangles[j];
    }
}

PuffSceneNode::~PuffSceneNode()
{
    // Gives back the reference that came with new in the constructor.
    quads->drop();
}

void PuffSceneNode::OnRegisterSceneNode()
{
    if (IsVisible)
        SceneManager->registerNodeForRendering(this, scene::ESNRP_SHADOW);
    ISceneNode::OnRegisterSceneNode();
}

const core::aabbox3d<f32>& PuffSceneNode::getBoundingBox() const
{
    return box;
}

video::SMaterial& PuffSceneNode::getMaterial(u32)
{
    return material;
}

// The caller must check for a free slot first. The slot may still hold a dead particle's values,
// so the caller has to set every field.
PuffParticle& PuffSceneNode::append()
{
    return particles[particleCount++];
}

void PuffSceneNode::emit(f32 strength, const vector3df& position, const vector3df& normal)
{
    const f32 s = strength;
    // Strength 0.5 gives trunc(2.0) + 1 = 3 puffs here and trunc(4.5) + 5 = 9 specks below. Puffs
    // come first, so a nearly full array loses specks before puffs.
    const s32 bigCount = truncatedCount(4.0f * s) + 1;
    for (s32 i = 0; i < bigCount; ++i)
    {
        if (particleCount >= maxPuffParticles)
            return;
        PuffParticle& p = append();
        p.position = position + surfaceOffset(normal, 0.6f * s);
        p.colour = puffColour;
        p.direction = (-normal + randomVector3() * 0.8f).normalize();
        p.speed = 0.75f * s + 0.25f;
        p.size = 0.5f * randomUnit() + 0.3f + 0.9f * s;
        p.spin = spinTurn();
        p.age = 0.0f;
        // The constant keeps life above zero even at strength 0; update() and render() both divide
        // by it.
        p.life = s + 0.3f;
    }
    const s32 tinyCount = truncatedCount(9.0f * s) + 5;
    for (s32 i = 0; i < tinyCount; ++i)
    {
        if (particleCount >= maxPuffParticles)
            return;
        PuffParticle& p = append();
        p.position = position + surfaceOffset(normal, 0.6f * s);
        p.colour = tinyPartColour;
        p.direction = (-normal + randomVector3() * 1.5f).normalize();
        p.speed = 0.5f * s + 0.2f;
        p.size = 0.02f * randomUnit() + 0.03f;
        p.spin = spinTurn();
        p.age = 0.0f;
        p.life = 0.3f * s + 0.2f;
    }
}

void PuffSceneNode::update(f32 seconds)
{
    s32 i = 0;
    while (i < particleCount)
    {
        PuffParticle& p = particles[i];
        // Taken before ageing, so t stays below 1 and the speed factor 1 - t * t falls from 1
        // towards 0 without turning negative.
        const f32 t = p.age / p.life;
        p.age += seconds;
        p.position += p.direction * (p.speed * (1.0f - t * t)) * seconds;
        // The index stays put after a removal, so the particle moved into slot i still gets its
        // own step in this pass. Particle indices therefore don't stay fixed between updates.
        if (p.age >= p.life)
            particles[i] = particles[--particleCount];
        else
            ++i;
    }
}

void PuffSceneNode::clear()
{
    particleCount = 0;
}

void PuffSceneNode::setPuffColor(const video::SColorf& colour)
{
    // emit() copies the colour into each particle, so those already flying keep their old one.
    puffColour = toColour(colour);
}

void PuffSceneNode::setTinyPartColor(const video::SColorf& colour)
{
    tinyPartColour = toColour(colour);
}

void PuffSceneNode::setBottomPartDivisor(s32 n)
{
    bottomShade = 255 / (n < 1 ? 1 : n);
}

void PuffSceneNode::render()
{
    video::IVideoDriver* driver = SceneManager->getVideoDriver();
    scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    if (!driver || !camera)
        return;
    driver->setMaterial(material);

    const core::matrix4& m = camera->getViewMatrix();
    // The view matrix holds the camera's world axes in its columns, hence the stride of four.
    const vector3df right(m[0], m[4], m[8]);
    const vector3df up(m[1], m[5], m[9]);
    const vector3df towardCamera(-m[2], -m[6], -m[10]);

    video::S3DVertex* v = quads->Vertices.pointer();
    for (s32 i = 0; i < particleCount; ++i)
    {
        const PuffParticle& p = particles[i];
        const f32 t = p.age / p.life;
        const f32 t2 = t * t;
        // The drawn centre runs ahead of the stored position by an eased distance: at t = 0.5 it
        // is 0.75 * speed along the direction. The stored position is not changed.
        const vector3df centre = p.position + p.direction * (p.speed * (1.0f - (1.0f - t) * (1.0f - t)));
        // Half the edge length: the quad grows from size to nearly twice size across.
        const f32 h = (0.5f + 0.5f * t2) * p.size;
        const vector3df rh = right * h;
        const vector3df dh = up * -h;

        video::SColor top = p.colour;
        // The fade is slow at first: at t = 0.5 a puff of alpha 160 still has 120. The bottom
        // colour is copied afterwards, so both edges fade alike.
        top.setAlpha(static_cast<u32>(clampFloat(1.0f - t2, 0.0f, 1.0f) * p.colour.getAlpha()));
        video::SColor bottom = top;
        bottom.setRed((top.getRed() * bottomShade) >> 8);
        bottom.setGreen((top.getGreen() * bottomShade) >> 8);
        bottom.setBlue((top.getBlue() * bottomShade) >> 8);

        // The turn is made by rotating the texture coordinates about the texture's middle; the
        // quad itself stays upright to the camera. At half life a quarter of the spin is reached.
        const f32 a = t2 * p.spin;
        const core::vector2df ua(0.5f * std::cos(a), 0.5f * std::sin(a));
        const core::vector2df ub(0.5f * std::sin(a), -0.5f * std::cos(a));
        const core::vector2df mid(0.5f, 0.5f);

        video::S3DVertex* q = v + 4 * i;
        q[0] = video::S3DVertex(centre + rh + dh, towardCamera, bottom, mid + ua + ub);
        q[1] = video::S3DVertex(centre + rh - dh, towardCamera, top, mid + ua - ub);
        q[2] = video::S3DVertex(centre - rh - dh, towardCamera, top, mid - ua - ub);
        q[3] = video::S3DVertex(centre - rh + dh, towardCamera, bottom, mid - ua + ub);
    }

    // The corners are already in world space, so the node's own transform must not be applied to
    // them.
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    driver->setMaterial(material);
    if (particleCount > 0)
        driver->drawVertexPrimitiveList(v, 4 * particleCount, quads->Indices.const_pointer(),
                                        2 * particleCount, video::EVT_STANDARD,
                                        scene::EPT_TRIANGLES, video::EIT_16BIT);
}
