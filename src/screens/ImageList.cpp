// ImageList.cpp: the 74 interface images as sprites, loaded once and fetched by ImageId.
#include "screens/ImageList.h"

#include "ui/IDrawer2D.h"
#include "ui/ISprite.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

ImageList::ImageList() : images(8, true, 100)
{
}

ImageList::~ImageList()
{
    images.deleteAllAndFree();
}

bool ImageList::loadAll(IDrawer2D* newDrawer)
{
    drawer = newDrawer;
    if (!drawer)
        return false;
    images.deleteAll();
    bool all = true;
    for (const ImageEntry& entry : imageTable)
        all = load(entry.path, entry.flags) && all;
    return all;
}

bool ImageList::load(const char* path, uint32_t flags)
{
    ISprite* sprite = drawer ? drawer->createSprite(path, flags) : nullptr;
    if (!images.push(sprite))
    {
        delete sprite;   // out of memory: the id is lost, and the caller hears of it
        return false;
    }
    return sprite != nullptr;
}

ISprite* ImageList::get(ImageId id) const
{
    if (id < 0 || id >= images.count())
        return nullptr;
    return images.get(id);
}

void ImageList::unload(ImageId id)
{
    if (id < 0 || id >= images.count())
        return;
    ISprite* sprite = images.get(id);
    irr::video::ITexture* texture = sprite ? sprite->getTexture() : nullptr;
    irr::IrrlichtDevice* device = drawer ? drawer->getDevice() : nullptr;
    delete sprite;
    images.set(id, nullptr);
    // An image is unloaded to give its memory back (the splash, 8 MB with the engine's
    // copy of it): the engine's texture cache lets it go too. Nothing asks that cache for
    // an interface picture by name.
    if (texture && device && device->getVideoDriver())
        device->getVideoDriver()->removeTexture(texture);
}
