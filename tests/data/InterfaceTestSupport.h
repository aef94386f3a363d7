// InterfaceTestSupport.h: what the interface-data tests share: the generated files'
// places, the four fonts by index and a headless engine to decode pictures with.
#pragma once
#include "InterfaceFntScan.h"

#include "screens/ImageTable.h"
#include "support/TestSupport.h"

#include <irrlicht.h>

#include <memory>
#include <string>
#include <vector>

class GameApp;
class IFont;

namespace interfacetest
{
constexpr int fontCount = 4;
// The game's fonts by index, as "data/..." paths.
extern const char* const fontFiles[fontCount];

// Path of a "data/..." file inside the generated game data folder.
std::string dataFile(const std::string& gamePath);

// The scanned font of an index; fails the calling test when it does not scan.
const FntFile& font(int index);

// A null-driver engine device with "data/images.zip" mounted, as the game mounts it.
class Engine
{
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    bool ok() const { return device != nullptr; }
    irr::IrrlichtDevice* getDevice() const { return device; }
    irr::video::IVideoDriver* driver() const { return device->getVideoDriver(); }
    // Decodes a picture by its game path (the archive first, as the game's lookup does),
    // or by a plain file path. Null when it does not decode. The caller drops it.
    irr::video::IImage* loadImage(const std::string& path) const;
    // Names of the files in the mounted archive.
    std::vector<std::string> archiveEntries() const;
private:
    irr::IrrlichtDevice* device = nullptr;
};

// The four fonts as the game itself loads them on the generated data (each with the
// spacing the game gives it), on a null-driver device in a scratch folder: what the
// screens measure and draw with.
class GameFonts
{
public:
    GameFonts();
    ~GameFonts();
    GameFonts(const GameFonts&) = delete;
    GameFonts& operator=(const GameFonts&) = delete;
    bool ok() const;
    IFont* font(int index) const;
private:
    std::unique_ptr<testsupport::ScratchDir> scratch;
    irr::IrrlichtDevice* device = nullptr;
    std::unique_ptr<GameApp> game;
    bool started = false;
};
}

namespace interfacetest
{
constexpr int imageCount = ImageCount;
// The game path of an interface image by ImageId, from the game's own image table.
inline const char* imageFile(int id) { return imageTable[id].path; }

struct Size
{
    float w = 0, h = 0;
};

// Sizes of all 74 pictures as the engine decodes them (0 x 0 for one that fails).
struct ImageSizes
{
    Size size[imageCount];
    float w(int id) const { return size[id].w; }
    float h(int id) const { return size[id].h; }
};
ImageSizes decodeImageSizes(const Engine& engine);

// The widest line of `text` wrapped at maxWidth by the game's own text layout, with the
// game's font reader on the generated font of `index`; the number of lines in `lines`.
// Fails the calling test when the font does not load.
float gameWrappedWidth(int index, const std::string& text, float scale, float maxWidth, int& lines);
}
