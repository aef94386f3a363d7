// RecordingServices.cpp: the application's services with recording fonts and images.
#include "RecordingServices.h"

#include "ui/ISprite.h"

// Wraps the real fonts in recorders and, on request, swaps in images backed by a fake drawer;
// draws pile up until clear().
RecordingServices::RecordingServices(GameServices& real) : real(real)
{
    for (int i = 0; i < fontCount; ++i)
        fonts[i] = std::make_unique<RecordingFont>(real.getFont(i));
}

void RecordingServices::recordSprites()
{
    ImageList* images = real.getImageList();
    // An id whose sprite is null registers no size with the fake drawer.
    for (int id = 0; id < ImageCount; ++id)
        if (ISprite* sprite = images->get(id))
            fakeDrawer.addImage(imageTable[id].path, sprite->width, sprite->height);
    fakeImages.loadAll(&fakeDrawer);
    // From here on getImageList() returns fakeImages.
    recordedImages = true;
}

void RecordingServices::clear()
{
    for (auto& font : fonts)
        font->draws.clear();
    fakeDrawer.draws.clear();
}

// Unlike getFont(), this does not check index, which must be 0 to 3; matches keep their drawing
// order.
std::vector<uitest::TextDraw> RecordingServices::linesOf(int index, const std::string& text) const
{
    std::vector<uitest::TextDraw> found;
    for (const uitest::TextDraw& line : fonts[index]->draws)
        if (line.text == text)
            found.push_back(line);
    return found;
}
