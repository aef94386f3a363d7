// Drawer2D.h: the engine's 2-D drawer: pixel transforms, the 2-D material, images into sprites.
#pragma once
#include "ui/IDrawer2D.h"
#include "ui/TexturePadding.h"
#include "ui/UvRect.h"

#include <SMaterial.h>
#include <matrix4.h>

namespace irr
{
namespace io { class IReadFile; }
namespace video { class IImage; class ITexture; }
}

class Drawer2D : public IDrawer2D
{
public:
    // The device is not owned and must outlive the drawer.
    explicit Drawer2D(irr::IrrlichtDevice* device);
    ~Drawer2D() override;

    void begin2D() override;
    void end2D() override;
    void setDefaultFlags(uint32_t flags) override;
    ISprite* createSprite(const char* path, uint32_t flags) override;

    // The same as createSprite, from an open file, under the given texture name.
    ISprite* createSpriteFromFile(const char* textureName, irr::io::IReadFile* file, uint32_t flags);
    // A sprite of the image, or of region of it (null: the whole image). Flags -1 mean
    // the default flags. With dropImage the image is dropped once the texture exists
    // (also when it does not). Null when the region does not fit or no texture is made.
    ISprite* createSpriteFromImage(const char* textureName, irr::video::IImage* image, bool dropImage,
                                   uint32_t flags, const Rect16* region = nullptr);
    // Engine images the caller drops; null on failure.
    irr::video::IImage* loadImageFromFile(irr::io::IReadFile* file);
    irr::video::IImage* loadImage(const char* path);
    // Uploads region of image (null: all of it) as a power-of-two texture with bled
    // edges; uv receives where the region lies in it. Every texture-creation flag the
    // upload touches is restored afterwards. Returns whether a texture came back.
    bool createTexture(const char* textureName, irr::video::ITexture** texture, UvRect& uv,
                       irr::video::IImage* image, uint32_t flags, const Rect16* region = nullptr);

    const irr::video::SMaterial& getMaterial() const override { return material; }
    irr::IrrlichtDevice* getDevice() const override { return device; }
    uint32_t getDefaultFlags() const { return defaultFlags; }

    // The projection begin2D sets for a driver type and screen size.
    static irr::core::matrix4 projectionFor(int driverType, float screenWidth, float screenHeight);

private:
    irr::core::matrix4 viewMatrix;       // identity, never changed
    irr::IrrlichtDevice* device;
    irr::video::SMaterial material;
    uint32_t defaultFlags;
};
