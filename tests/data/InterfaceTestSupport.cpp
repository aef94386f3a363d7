// InterfaceTestSupport.cpp: shared set-up of the interface-data tests.
#include "InterfaceTestSupport.h"

#include "game/GameApp.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"
#include "ui/BitmapFont.h"
#include "ui/Drawer2D.h"

#include <gtest/gtest.h>

namespace interfacetest
{
// Indexed by the font number that font() and gameWrappedWidth() take, so the order matters. The
// paths keep their "data/" prefix: dataFile() cuts it off, while BitmapFont is given the path
// whole.
const char* const fontFiles[fontCount] =
{
    "data/score_blocheavy40.fnt",
    "data/font_bloc14o.fnt",
    "data/font_bloc15.fnt",
    "data/font_blocextcond30.fnt",
};

// Drops the first five characters unchecked: "data/images.zip" becomes "images.zip" under the
// generated folder. A path shorter than five characters makes substr throw.
std::string dataFile(const std::string& gamePath)
{
    // Game paths start with "data/"; the generated folder is that data/ folder.
    return std::string(testsupport::gameDataDir()) + "/" + gamePath.substr(5);
}

const FntFile& font(int index)
{
    static FntFile fonts[fontCount];
    static bool scanned[fontCount] = {};
    // Each file is scanned on first request and kept until the program ends, so the returned
    // reference stays valid. A failed scan is marked as done too, and is therefore reported only
    // once.
    if (!scanned[index])
    {
        std::string error;
        EXPECT_TRUE(scanFnt(dataFile(fontFiles[index]), fonts[index], error)) << error;
        scanned[index] = true;
    }
    return fonts[index];
}

Engine::Engine()
{
    device = testsupport::createNullDevice();
    // Case and folders both count in the archive's names, since neither is ignored.
    if (device)
        device->getFileSystem()->addFileArchive(dataFile("data/images.zip").c_str(), false, false,
                                                irr::io::EFAT_ZIP);
}

Engine::~Engine()
{
    if (device)
        device->drop();
}

irr::video::IImage* Engine::loadImage(const std::string& path) const
{
    // The caller owns the image and must drop it; null means no device or an image that could not
    // be loaded.
    return device ? device->getVideoDriver()->createImageFromFile(path.c_str()) : nullptr;
}
}

namespace interfacetest
{
ImageSizes decodeImageSizes(const Engine& engine)
{
    ImageSizes sizes;
    // An id whose image does not load is skipped, and its entry keeps its initial value.
    for (int id = 0; id < imageCount; ++id)
        if (irr::video::IImage* image = engine.loadImage(imageFile(id)))
        {
            sizes.size[id] = {float(image->getDimension().Width), float(image->getDimension().Height)};
            image->drop();
        }
    return sizes;
}
}

namespace interfacetest
{
std::vector<std::string> Engine::archiveEntries() const
{
    std::vector<std::string> names;
    irr::io::IFileSystem* files = device ? device->getFileSystem() : nullptr;
    // Archive 0 may be asked for only once the count shows there is one.
    if (!files || files->getFileArchiveCount() == 0)
        return names;
    const irr::io::IFileList* list = files->getFileArchive(0)->getFileList();
    for (irr::u32 i = 0; i < list->getFileCount(); ++i)
        if (!list->isDirectory(i))
            names.push_back(list->getFullFileName(i).c_str());
    return names;
}
}

namespace interfacetest
{
float gameWrappedWidth(int index, const std::string& text, float scale, float maxWidth, int& lines)
{
    // The reader finds its page pictures under data/ of the working folder, as in the game.
    testsupport::ScratchDir scratch;
    scratch.linkGameData();
    Engine engine;
    // Set before the early returns, so a failure gives zero lines as well as zero width.
    lines = 0;
    if (!engine.ok())
    {
        ADD_FAILURE() << "no engine device";
        return 0;
    }
    Drawer2D drawer(engine.getDevice());
    BitmapFont reader(&drawer, fontFiles[index]);
    if (!reader.load())
    {
        ADD_FAILURE() << fontFiles[index] << " does not load";
        return 0;
    }
    float width = 0, height = 0;
    lines = reader.measureWrapped(width, height, text.c_str(), scale, maxWidth, -1);
    return width;
}
}

namespace interfacetest
{
GameFonts::GameFonts() : scratch(std::make_unique<testsupport::ScratchDir>())
{
    scratch->linkGameData();
    device = testsupport::createNullDevice(testsupport::gameScreenSize());
    if (!device)
        return;
    game = std::make_unique<GameApp>(device);
    started = game->initGame(device, nullptr);
}

GameFonts::~GameFonts()
{
    // The game was built on the device, so it must go first; left to member destruction, it would
    // outlive the drop below.
    game.reset();
    if (device)
        device->drop();
}

bool GameFonts::ok() const
{
    return started;
}

IFont* GameFonts::font(int index) const
{
    return started ? game->getFont(index) : nullptr;
}
}
