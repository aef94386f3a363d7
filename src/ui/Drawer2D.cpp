// Drawer2D.cpp: the engine's 2-D drawer: pixel transforms, the 2-D material, images into sprites.
#include "ui/Drawer2D.h"

#include "ui/DrawFlags.h"
#include "ui/Sprite.h"

#include <irrlicht.h>

using namespace irr;

namespace
{
// Texture-creation flags that an upload changes. Turning on OPTIMIZED_FOR_QUALITY
// makes the engine clear ALWAYS_16_BIT, ALWAYS_32_BIT and OPTIMIZED_FOR_SPEED, so
// those are saved too.
const video::E_TEXTURE_CREATION_FLAG touchedCreationFlags[] =
{
    video::ETCF_ALWAYS_16_BIT,
    video::ETCF_ALWAYS_32_BIT,
    video::ETCF_OPTIMIZED_FOR_QUALITY,
    video::ETCF_OPTIMIZED_FOR_SPEED,
    video::ETCF_CREATE_MIP_MAPS,
    video::ETCF_NO_ALPHA_CHANNEL,
};
// Derived from the table, so a flag added there is saved and restored without further changes.
constexpr int touchedFlagCount = sizeof(touchedCreationFlags) / sizeof(touchedCreationFlags[0]);

struct SavedCreationFlags
{
    // value[i] belongs to touchedCreationFlags[i]; the shared index is the sole link between them.
    bool value[touchedFlagCount];
};

SavedCreationFlags saveCreationFlags(video::IVideoDriver* driver)
{
    SavedCreationFlags saved;
    for (int i = 0; i < touchedFlagCount; ++i)
        saved.value[i] = driver->getTextureCreationFlag(touchedCreationFlags[i]);
    return saved;
}

void restoreCreationFlags(video::IVideoDriver* driver, const SavedCreationFlags& saved)
{
    // Clear first, then set: setting a format flag clears the other format flags.
    for (int i = 0; i < touchedFlagCount; ++i)
        if (!saved.value[i])
            driver->setTextureCreationFlag(touchedCreationFlags[i], false);
    for (int i = 0; i < touchedFlagCount; ++i)
        if (saved.value[i])
            driver->setTextureCreationFlag(touchedCreationFlags[i], true);
}
}

// The device is stored without being used here, so it may be null; the methods that need a driver
// check for it themselves.
Drawer2D::Drawer2D(IrrlichtDevice* device) : device(device), defaultFlags(DRAWER_DEFAULT_FLAGS)
{
    material.MaterialType = video::EMT_ONETEXTURE_BLEND;
    // The engine's default alpha source is the texture alone: vertex alpha, and with
    // it every fade, would not show.
    material.MaterialTypeParam = video::pack_textureBlendFunc(
        video::EBF_SRC_ALPHA, video::EBF_ONE_MINUS_SRC_ALPHA, video::EMFN_MODULATE_1X,
        video::EAS_VERTEX_COLOR | video::EAS_TEXTURE);
    // Without lighting the vertex colours reach the blend as given. With the depth test and depth
    // writes off as well, the order of the draw calls alone decides what lies on top.
    material.Lighting = false;
    material.ZBuffer = video::ECFN_NEVER;   // depth test off
    material.ZWriteEnable = false;
    material.BackfaceCulling = false;
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i)
    {
        material.TextureLayer[i].BilinearFilter = false;
        material.TextureLayer[i].TrilinearFilter = false;
        material.TextureLayer[i].TextureWrapU = video::ETC_CLAMP_TO_EDGE;
        material.TextureLayer[i].TextureWrapV = video::ETC_CLAMP_TO_EDGE;
    }
}

Drawer2D::~Drawer2D()
{
    // The material holds no references of its own and the device is not ours.
}

// Maps pixels, with y running down, to clip space. For 800 x 600 the scale is 2/800 and -2/600, so
// after the (-1, 1) shift pixel (0, 0) lands at (-1, 1), the top left, and (800, 600) at (1, -1).
core::matrix4 Drawer2D::projectionFor(int driverType, float screenWidth, float screenHeight)
{
    core::matrix4 projection;
    projection.buildProjectionMatrixOrthoLH(screenWidth, -screenHeight, -1.0f, 1.0f);
    switch (driverType)
    {
    case video::EDT_OPENGL:
    case video::EDT_OPENGL + 1:   // the OpenGL ES 1 slot of the numbering; OpenGL serves it here
    case video::EDT_SOFTWARE:
        // Measured on this engine build: its OpenGL driver wants (-1, 1, 0), as the
        // software driver does; (1, 1, 0) puts every quad off screen.
        projection.setTranslation(core::vector3df(-1.0f, 1.0f, 0.0f));
        break;
    // Clip space is 2 units wide, so at a width of 800 one pixel is 2/800 and the extra 1/800 is
    // half a pixel, to the left and, by the matching term, up.
    case video::EDT_DIRECT3D8:
    case video::EDT_DIRECT3D9:
        // Direct3D samples pixel centres half a pixel off.
        projection.setTranslation(core::vector3df(-1.0f - 1.0f / screenWidth, 1.0f + 1.0f / screenHeight, 0.0f));
        break;
    default:
        break;   // null and Burnings video keep the built row
    }
    return projection;
}

void Drawer2D::begin2D()
{
    if (!device || !device->getVideoDriver())
        return;
    video::IVideoDriver* driver = device->getVideoDriver();
    // Read anew on each call, so a changed screen size takes effect at the next begin2D().
    const core::dimension2d<u32> screen = driver->getScreenSize();
    driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
    driver->setTransform(video::ETS_VIEW, viewMatrix);
    driver->setTransform(video::ETS_PROJECTION,
                         projectionFor(driver->getDriverType(), static_cast<float>(screen.Width),
                                       static_cast<float>(screen.Height)));
}

// Nothing is undone: the world, view and projection set by begin2D() stay on the driver until
// other code sets its own.
void Drawer2D::end2D()
{
}

void Drawer2D::setDefaultFlags(uint32_t flags)
{
    // Affects later creations that pass DF_USE_DEFAULT; sprites already made keep the flags they
    // were given.
    defaultFlags = flags;
}

ISprite* Drawer2D::createSprite(const char* path, uint32_t flags)
{
    video::IImage* image = loadImage(path);
    if (!image)
        return nullptr;
    // The image was created here, so its reference is handed over with dropImage true. The path
    // doubles as the texture's name.
    return createSpriteFromImage(path, image, true, flags);
}

ISprite* Drawer2D::createSpriteFromFile(const char* textureName, io::IReadFile* file, uint32_t flags)
{
    video::IImage* image = loadImageFromFile(file);
    if (!image)
        return nullptr;
    // The image is released by the call, but the file is not dropped here and remains the
    // caller's.
    return createSpriteFromImage(textureName, image, true, flags);
}

ISprite* Drawer2D::createSpriteFromImage(const char* textureName, video::IImage* image, bool dropImage,
                                         uint32_t flags, const Rect16* region)
{
    if (!image)
        return nullptr;
    if (flags == DF_USE_DEFAULT)
        flags = defaultFlags;
    // The size is read before the drop below, which may destroy the image. It is the picture's own
    // size, not the padded texture's: a 100 x 60 image gives a 100 x 60 sprite.
    const core::dimension2d<u32> size = image->getDimension();
    const uint32_t width = region ? static_cast<uint32_t>(region->w) : size.Width;
    const uint32_t height = region ? static_cast<uint32_t>(region->h) : size.Height;

    video::ITexture* texture = nullptr;
    UvRect uv;
    const bool made = createTexture(textureName, &texture, uv, image, flags, region);
    // Dropped whether or not the texture was made, so a caller passing dropImage true gives up its
    // reference on failure too.
    if (dropImage)
        image->drop();
    if (!made)
        return nullptr;
    // The drawer keeps no record of the sprite, so deleting it is up to the caller.
    return new Sprite(this, width, height, flags, texture, uv);
}

video::IImage* Drawer2D::loadImageFromFile(io::IReadFile* file)
{
    if (!file || !device || !device->getVideoDriver())
        return nullptr;
    return device->getVideoDriver()->createImageFromFile(file);
}

video::IImage* Drawer2D::loadImage(const char* path)
{
    if (!path || !device || !device->getVideoDriver())
        return nullptr;
    return device->getVideoDriver()->createImageFromFile(path);
}

bool Drawer2D::createTexture(const char* textureName, video::ITexture** texture, UvRect& uv,
                             video::IImage* image, uint32_t flags, const Rect16* region)
{
    if (!texture || !image || !textureName || !device || !device->getVideoDriver())
        return false;
    video::IVideoDriver* driver = device->getVideoDriver();
    const core::dimension2d<u32> size = image->getDimension();
    // Rect16 has signed 16-bit sides: a width of 40000 would wrap to -25536 in the cast. A larger
    // image without a region therefore leaves this at its default for the check below.
    Rect16 used;
    if (region)
        used = *region;
    else if (size.Width <= 0x7FFF && size.Height <= 0x7FFF)
        used = Rect16(0, 0, static_cast<int16_t>(size.Width), static_cast<int16_t>(size.Height));
    if (!regionFitsImage(used, size.Width, size.Height))
        return false;

    // These flags belong to the driver and affect textures made by other code. They are saved
    // after the last early return, so from here on the restore at the end is always reached.
    const SavedCreationFlags saved = saveCreationFlags(driver);
    // This changes the local copy alone; the sprite is later given the flags without the implied
    // DF_MIPMAPS.
    if (flags & DF_TRILINEAR)
        flags |= DF_MIPMAPS;
    driver->setTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS, (flags & DF_MIPMAPS) != 0);
    driver->setTextureCreationFlag(video::ETCF_OPTIMIZED_FOR_QUALITY, true);
    driver->setTextureCreationFlag(video::ETCF_NO_ALPHA_CHANNEL, false);

    video::ITexture* made = nullptr;
    // May be null, which skips the upload and leaves made null, or the very image passed in, which
    // is why the drop below compares the two pointers.
    video::IImage* upload = makePaddedImage(driver, image, used);
    if (upload)
    {
        // Must come before addTexture(), which copies the pixels: later changes to the image would
        // not reach the texture. When no separate copy was made, this works on the caller's image.
        bleedTransparentTexels(upload, used.w, used.h);
        made = driver->addTexture(textureName, upload);
        if (upload != image)
            upload->drop();
        // The uv range covers just the used part of the padded texture: 100 x 60 pads to 128 x 64,
        // giving 100/128 = 0.78125 and 60/64 = 0.9375.
        const float potW = static_cast<float>(nextPowerOfTwo(static_cast<uint32_t>(used.w)));
        const float potH = static_cast<float>(nextPowerOfTwo(static_cast<uint32_t>(used.h)));
        uv = UvRect(0.0f, 0.0f, used.w / potW, used.h / potH);
    }
    *texture = made;
    restoreCreationFlags(driver, saved);
    return made != nullptr;
}
