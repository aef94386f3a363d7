// Sprite.h: the one sprite implementation: builds one textured quad per draw call.
#pragma once
#include "ui/ISprite.h"

#include <SColor.h>
#include <SMaterial.h>

class IDrawer2D;
namespace irr { namespace video { class IVideoDriver; } }

// The four corners of a sprite draw, in the order the quad's indices use them:
// 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right (before any transform).
struct SpriteQuad
{
    Vec2 position[4];
    Vec2 uv[4];
    irr::video::SColor colour;   // the same at all four corners
};

class Sprite : public ISprite
{
public:
    // The texture is grabbed (when not null) and dropped with the sprite. A null
    // drawer gives a sprite that computes its quads but draws nothing.
    Sprite(IDrawer2D* drawer, uint32_t width, uint32_t height, uint32_t flags,
           irr::video::ITexture* texture, const UvRect& uv);
    ~Sprite() override;

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    void setColor(const ColorRGBA& colour) override;
    void setSize(float w, float h) override;
    void resetSize() override;
    void setRotation(float radians) override;
    void setScale(float x, float y) override;
    void setUniformScale(float s) override;

    void drawColored(uint32_t blend, uint32_t drawFlags, float x, float y,
                     const ColorRGBA& colour, const Rectf* region = nullptr) override;
    void drawBlended(uint32_t blend, uint32_t drawFlags, float x, float y,
                     const Rectf* region = nullptr) override;
    void draw(float x, float y) override;

    irr::video::ITexture* getTexture() const override { return texture; }
    const UvRect& getUvRect() const override { return uv; }

    // What a draw with these arguments puts on screen. Returns false (and leaves quad
    // alone) when the region to draw is empty: such a draw draws nothing.
    bool buildQuad(uint32_t drawFlags, float x, float y, irr::video::SColor colour,
                   const Rectf* region, SpriteQuad& quad) const;
    // The drawer's material with this sprite's blend mode, filters, wrap and texture.
    irr::video::SMaterial buildMaterial(uint32_t blend) const;

private:
    void render(uint32_t blend, uint32_t drawFlags, float x, float y, irr::video::SColor colour,
                const Rectf* region);

    IDrawer2D* drawer;
    irr::video::IVideoDriver* driver = nullptr;
    irr::video::ITexture* texture;
    UvRect uv;
    Vec2 halfSize;
    irr::video::SColor colour;
    Vec2 drawSize;
    float rotation = 0.0f;
    Vec2 scale;
    bool drawSizeSet = false;
};
