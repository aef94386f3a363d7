// InterfaceTestSupport.cpp: shared set-up of the interface-data tests.
#include "InterfaceTestSupport.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace interfacetest
{
const char* const fontFiles[fontCount] =
{
    "data/score_blocheavy40.fnt",
    "data/font_bloc14o.fnt",
    "data/font_bloc15.fnt",
    "data/font_blocextcond30.fnt",
};

std::string dataFile(const std::string& gamePath)
{
    // Game paths start with "data/"; the generated folder is that data/ folder.
    return std::string(testsupport::gameDataDir()) + "/" + gamePath.substr(5);
}

const FntFile& font(int index)
{
    static FntFile fonts[fontCount];
    static bool scanned[fontCount] = {};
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
    irr::SIrrlichtCreationParameters parameters;
    parameters.DriverType = irr::video::EDT_NULL;
    parameters.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(parameters);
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
    return device ? device->getVideoDriver()->createImageFromFile(path.c_str()) : nullptr;
}
}

namespace interfacetest
{
const char* const imageFiles[imageCount] =
{
    "data/qv_logo.png", "data/vignette.png", "data/vignette-share.png", "data/button-menu-lit.png",
    "data/button-menu.png", "data/button-menu-small-lit.png", "data/button-menu-small.png",
    "data/checkbox-down.png", "data/checkbox-up.png", "data/checkbox-check.png", "data/slider-menu.png",
    "data/slider-menu-thumb.png", "data/button-backmenu-down.png", "data/button-backmenu-up.png",
    "data/button-menu-vorpex-down.png", "data/button-menu-vorpex-up.png", "data/button-menu-quickstart-down.png",
    "data/button-menu-quickstart-up.png", "data/button-menu-opts-down.png", "data/button-menu-opts-up.png",
    "data/button-menu-about-down.png", "data/button-menu-about-up.png", "data/button-menu-qz-down.png",
    "data/button-menu-qz-up.png", "data/button-menu-faceok-down.png", "data/button-menu-faceok-up.png",
    "data/button-menu-facesel-down.png", "data/button-menu-facesel-up.png", "data/button-menu-fb-facesel-down.png",
    "data/button-menu-fb-facesel-up.png", "data/button-menu-faceclr-down.png", "data/button-menu-faceclr-up.png",
    "data/button-menu-scensel-down.png", "data/button-menu-scensel-up.png", "data/button-menu-of-down.png",
    "data/button-menu-of-up.png", "data/icon-of-online.png", "data/icon-of-offline.png", "data/icon-of-score.png",
    "data/button-icon-facebook.png", "data/button-icon-twitter.png", "data/button-camera-down.png",
    "data/button-camera-up.png", "data/button-vorpex-game-down.png", "data/button-vorpex-game-up.png",
    "data/button-pause-down.png", "data/button-pause-up.png", "data/button-replay-down.png",
    "data/button-replay-up.png", "data/button-resume-down.png", "data/button-resume-up.png",
    "data/button-addtofavs-down.png", "data/button-addtofavs-up.png", "data/button-stats-down.png",
    "data/button-stats-up.png", "data/button-delete-down.png", "data/button-delete-up.png",
    "data/button-fb-down.png", "data/button-fb-up.png", "data/button-mail-down.png", "data/button-mail-up.png",
    "data/button-save-down.png", "data/button-save-up.png", "data/scensel-previews-atlas.png",
    "data/results-stats-atlas.png", "data/event-icons.png", "data/multipliers.png",
    "data/scroll-arrow-upward.png", "data/scroll-arrow-downward.png", "data/powerbar.png", "data/skarvel.png",
    "data/helpbox-9tile.png", "data/help-items.png", "data/splash.png",
};

ImageSizes decodeImageSizes(const Engine& engine)
{
    ImageSizes sizes;
    for (int id = 0; id < imageCount; ++id)
        if (irr::video::IImage* image = engine.loadImage(imageFiles[id]))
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
    if (!files || files->getFileArchiveCount() == 0)
        return names;
    const irr::io::IFileList* list = files->getFileArchive(0)->getFileList();
    for (irr::u32 i = 0; i < list->getFileCount(); ++i)
        if (!list->isDirectory(i))
            names.push_back(list->getFullFileName(i).c_str());
    return names;
}
}
