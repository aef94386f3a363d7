// ISprite.h: a textured rectangle of the interface, drawn with flags, blend mode and colour.
#pragma once
#include "app/Rectf.h"
#include "app/Vec2.h"
#include "ui/ColorRGBA.h"
#include "ui/UvRect.h"

#include <cstdint>

namespace irr { namespace video { class ITexture; } }

// Sprites come from the drawer (IDrawer2D::createSprite) and belong to whoever asked
// for them. A draw call takes its drawing bits (DrawFlags) per call; the filter and
// wrap bits come from the flags the sprite was made with.
class ISprite
{
public:
    ISprite(uint32_t width, uint32_t height, uint32_t flags)
        : width(width), height(height), flags(flags) {}
    virtual ~ISprite() {}

    virtual void setColor(const ColorRGBA& colour) = 0;
    // Size of the axis-aligned quad; transform mode ignores it.
    virtual void setSize(float w, float h) = 0;
    virtual void resetSize() = 0;
    virtual void setRotation(float radians) = 0;      // turns clockwise on screen
    virtual void setScale(float x, float y) = 0;
    virtual void setUniformScale(float s) = 0;

    // The pivot is in the sprite's own pixels; the centring flags put it on (x, y).
    virtual void setPivot(float x, float y)
    {
        pivot = Vec2(x, y);
        hasPivot = true;
    }
    virtual void clearPivot()
    {
        pivot = Vec2(0.0f, 0.0f);
        hasPivot = false;
    }
    // The region used when a draw call passes none; null clears it.
    virtual void setSourceRect(const Rectf* rect)
    {
        hasSourceRect = false;
        if (rect)
        {
            sourceRect = *rect;
            hasSourceRect = true;
        }
    }

    // region: the part of the sprite to draw, in its pixels; null for the default.
    virtual void drawColored(uint32_t blend, uint32_t drawFlags, float x, float y,
                             const ColorRGBA& colour, const Rectf* region = nullptr) = 0;
    virtual void drawBlended(uint32_t blend, uint32_t drawFlags, float x, float y,
                             const Rectf* region = nullptr) = 0;
    // Own blend mode, stored flags, own colour, default region.
    virtual void draw(float x, float y) = 0;

    // For screens that draw their own geometry with a sprite's texture.
    virtual irr::video::ITexture* getTexture() const = 0;
    virtual const UvRect& getUvRect() const = 0;

    // The default region's size when one is set, else the sprite's.
    float getWidth() const { return hasSourceRect ? sourceRect.w : static_cast<float>(width); }
    float getHeight() const { return hasSourceRect ? sourceRect.h : static_cast<float>(height); }

    uint32_t width;             // pixels of the image, or of the region it was made from
    uint32_t height;
    uint32_t flags;             // DrawFlags given at creation
    uint32_t blendMode = 0;     // BlendMode used by draw(); nothing changes it
    bool hasSourceRect = false;
    Rectf sourceRect;
    Vec2 pivot;
    bool hasPivot = false;
};
