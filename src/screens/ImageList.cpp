// ImageList.cpp: the 74 interface images as sprites, loaded once and fetched by ImageId.
#include "screens/ImageList.h"

#include "ui/IDrawer2D.h"
#include "ui/ISprite.h"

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
    delete images.get(id);
    images.set(id, nullptr);
}
