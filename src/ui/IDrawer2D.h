// IDrawer2D.h: the one object through which the interface draws over the 3-D scene.
#pragma once
#include <cstdint>

class ISprite;
namespace irr
{
class IrrlichtDevice;
namespace video { struct SMaterial; }
}

class IDrawer2D
{
public:
    virtual ~IDrawer2D() {}

    // Sets world, view and projection so that one unit is one pixel, (0, 0) at the
    // top-left of the window and y growing downwards. Call once per frame before
    // drawing the 2-D layer.
    virtual void begin2D() = 0;
    virtual void end2D() = 0;
    // Flags given to sprites created with flags -1 (DF_USE_DEFAULT).
    virtual void setDefaultFlags(uint32_t flags) = 0;
    // Loads the image file at path into a new sprite the caller owns; null on failure.
    // The path is also the texture's name in the engine's texture cache.
    virtual ISprite* createSprite(const char* path, uint32_t flags) = 0;

    // Sprites copy this material at every draw; screens copy it for quads of their own.
    virtual const irr::video::SMaterial& getMaterial() const = 0;
    virtual irr::IrrlichtDevice* getDevice() const = 0;
};
