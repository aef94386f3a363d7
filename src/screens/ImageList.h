// ImageList.h: the 74 interface images as sprites, loaded once and fetched by ImageId.
#pragma once
#include "app/TypedArray.h"
#include "screens/ImageTable.h"

class IDrawer2D;
class ISprite;

// Owns its sprites. Entries keep their ids for good: a failed load stores null in
// its place, and unload() leaves a null behind.
class ImageList
{
public:
    ImageList();
    ~ImageList();

    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // Stores the drawer and loads every row of imageTable in order, going on past
    // failures. True only when all 74 loaded. A second call replaces the first's images.
    bool loadAll(IDrawer2D* drawer);
    // Appends a sprite of the file (null when it fails to load); returns whether it loaded.
    bool load(const char* path, uint32_t flags);
    // Null for an unloaded or failed image, and for an id outside the list.
    ISprite* get(ImageId id) const;
    // Deletes the sprite and takes its texture out of the engine's texture cache, so the
    // picture's memory comes back.
    void unload(ImageId id);

    int32_t count() const { return images.count(); }

private:
    IDrawer2D* drawer = nullptr;
    TypedArray<ISprite*> images;
};
