// ImageListTest.cpp: the 74 interface images: load order, failures that keep ids, unloading.
#include "screens/ImageList.h"

#include "support/TestSupport.h"
#include "ui/DrawFlags.h"
#include "ui/Drawer2D.h"
#include "ui/ISprite.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

namespace
{
// Writes the whole table as tiny PNGs whose width is id + 1, so every sprite tells
// which file it came from. skipId leaves one file out.
void writeImageFolder(const uitest::NullDevice& device, int skipId = -1)
{
    // The table's paths are relative and begin with data/, so the folder has to exist under the
    // current directory before the first write. Both tests that call this construct a ScratchDir
    // first.
    std::filesystem::create_directories("data");
    for (int id = 0; id < ImageCount; ++id)
    {
        if (id == skipId)
            continue;
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
        ASSERT_TRUE(device.writePng(imageTable[id].path, id + 1, 2, irr::video::SColor(255, 200, 100, 50)))
            << imageTable[id].path;
    }
}

// The size test has to come first: for a text shorter than the tail the subtraction would wrap
// around, and compare would throw out_of_range.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}

TEST(ImageTable, NamesFollowTheConventions)
{
    // Every image by its id: the id is the only name the game has for a picture.
    const char* const names[] = {
        "qv_logo", "vignette", "vignette-share", "button-menu-lit", "button-menu",
        "button-menu-small-lit", "button-menu-small", "checkbox-down", "checkbox-up", "checkbox-check",
        "slider-menu", "slider-menu-thumb", "button-backmenu-down", "button-backmenu-up",
        "button-menu-vorpex-down", "button-menu-vorpex-up", "button-menu-quickstart-down",
        "button-menu-quickstart-up", "button-menu-opts-down", "button-menu-opts-up",
        "button-menu-about-down", "button-menu-about-up", "button-menu-qz-down", "button-menu-qz-up",
        "button-menu-faceok-down", "button-menu-faceok-up", "button-menu-facesel-down",
        "button-menu-facesel-up", "button-menu-fb-facesel-down", "button-menu-fb-facesel-up",
        "button-menu-faceclr-down", "button-menu-faceclr-up", "button-menu-scensel-down",
        "button-menu-scensel-up", "button-menu-of-down", "button-menu-of-up", "icon-of-online",
        "icon-of-offline", "icon-of-score", "button-icon-facebook", "button-icon-twitter",
        "button-camera-down", "button-camera-up", "button-vorpex-game-down", "button-vorpex-game-up",
        "button-pause-down", "button-pause-up", "button-replay-down", "button-replay-up",
        "button-resume-down", "button-resume-up", "button-addtofavs-down", "button-addtofavs-up",
        "button-stats-down", "button-stats-up", "button-delete-down", "button-delete-up",
        "button-fb-down", "button-fb-up", "button-mail-down", "button-mail-up", "button-save-down",
        "button-save-up", "scensel-previews-atlas", "results-stats-atlas", "event-icons", "multipliers",
        "scroll-arrow-upward", "scroll-arrow-downward", "powerbar", "skarvel", "helpbox-9tile",
        "help-items", "splash",
    };
    // This stops the test on a length mismatch, because the next loop indexes names by ids up to
    // ImageCount.
    ASSERT_EQ(int(std::size(names)), ImageCount);
    for (int id = 0; id < ImageCount; ++id)
        EXPECT_EQ(std::string(imageTable[id].path), "data/" + std::string(names[id]) + ".png") << id;
    // The splash is the last entry, so the unload test below can reach the other images by looping
    // up to SplashImageId.
    EXPECT_EQ(SplashImageId, 73);

    std::set<std::string> seen;
    for (int id = 0; id < ImageCount; ++id)
    {
        const std::string path = imageTable[id].path;
        EXPECT_EQ(path.rfind("data/", 0), 0u) << id;
        EXPECT_TRUE(endsWith(path, ".png")) << id;
        EXPECT_TRUE(seen.insert(path).second) << "duplicate " << path;
        // A pressed face is always followed by its normal face.
        if (endsWith(path, "-down.png"))
        {
            // A pressed face in the last slot would make the next line read past the table.
            ASSERT_LT(id + 1, ImageCount);
            // The 9 characters cut off are "-down.png": id 7, data/checkbox-down.png, becomes
            // data/checkbox and then data/checkbox-up.png, which must be id 8.
            EXPECT_EQ(std::string(imageTable[id + 1].path), path.substr(0, path.size() - 9) + "-up.png") << id;
        }
        // Only the results atlas is sampled without filtering.
        EXPECT_EQ(imageTable[id].flags, id == 64 ? 0x3u : 0x10003u) << id;
    }
}

TEST(ImageList, LoadsTheTableInOrder)
{
    // Locals are destroyed in reverse order, so the list and the sprites it owns go before the
    // drawer, the device and the scratch folder.
    testsupport::ScratchDir scratch;
    uitest::NullDevice device;
    writeImageFolder(device);
    Drawer2D drawer(device.get());
    ImageList images;
    ASSERT_TRUE(images.loadAll(&drawer));
    ASSERT_EQ(images.count(), ImageCount);
    for (int id = 0; id < ImageCount; ++id)
    {
        ISprite* sprite = images.get(id);
        ASSERT_NE(sprite, nullptr) << id;
        EXPECT_EQ(sprite->width, static_cast<uint32_t>(id + 1)) << imageTable[id].path;
        EXPECT_EQ(sprite->flags, id == 64 ? 0x3u : 0x10003u) << id;
    }
    // Valid ids run from 0 to 73; the first id past the end and a negative one both give null.
    EXPECT_EQ(images.get(ImageCount), nullptr);
    EXPECT_EQ(images.get(-1), nullptr);
}

// A missing file leaves null at its id; later ids keep their numbers and every file is tried.
TEST(ImageList, MissingImageKeepsLaterIds)
{
    testsupport::ScratchDir scratch;
    uitest::NullDevice device;
    writeImageFolder(device, 20);
    Drawer2D drawer(device.get());
    ImageList images;
    // One failure makes the whole result false, yet the other 73 images are loaded and the empty
    // slot still counts.
    EXPECT_FALSE(images.loadAll(&drawer));
    ASSERT_EQ(images.count(), ImageCount);
    EXPECT_EQ(images.get(20), nullptr);
    ASSERT_NE(images.get(21), nullptr);
    // Had the missing image been dropped instead of kept as null, id 21 would hold the picture of
    // width 23.
    EXPECT_EQ(images.get(21)->width, 22u);
    ASSERT_NE(images.get(73), nullptr);
    EXPECT_EQ(images.get(73)->width, 74u);
}

TEST(ImageList, UnloadLeavesANullAndTheOtherIds)
{
    // This drawer hands out registered images and counts the live sprites, so no files are needed.
    // It is declared outside the inner block so that its count can still be read after the list is
    // destroyed.
    uitest::FakeDrawer drawer;
    for (int id = 0; id < ImageCount; ++id)
        drawer.addImage(imageTable[id].path, id + 1, 1);
    {
        ImageList images;
        ASSERT_TRUE(images.loadAll(&drawer));
        EXPECT_EQ(drawer.live, ImageCount);
        images.unload(SplashImageId);
        EXPECT_EQ(images.get(SplashImageId), nullptr);
        EXPECT_EQ(drawer.live, ImageCount - 1);
        // Unloading an empty slot, or an id beyond either end, changes nothing: 73 sprites stay
        // live and the count stays 74.
        images.unload(SplashImageId);
        images.unload(500);
        images.unload(-3);
        EXPECT_EQ(drawer.live, ImageCount - 1);
        EXPECT_EQ(images.count(), ImageCount);
        // The loop ends before the splash, whose null must not be dereferenced.
        for (int id = 0; id < SplashImageId; ++id)
            ASSERT_EQ(images.get(id)->width, static_cast<uint32_t>(id + 1)) << id;

        // Loading again replaces the images rather than appending a second set.
        ASSERT_TRUE(images.loadAll(&drawer));
        // Appending would give a count of 148, and keeping the old sprites would leave 73 + 74 =
        // 147 live.
        EXPECT_EQ(images.count(), ImageCount);
        EXPECT_EQ(drawer.live, ImageCount);
        ASSERT_NE(images.get(SplashImageId), nullptr);
    }
    EXPECT_EQ(drawer.live, 0);   // the list owns its sprites
}

TEST(ImageList, NeedsADrawer)
{
    ImageList images;
    EXPECT_FALSE(images.loadAll(nullptr));
    EXPECT_EQ(images.count(), 0);
    EXPECT_EQ(images.get(0), nullptr);
    // With no drawer ever given, loading a single image fails too, and id 0 stays null.
    EXPECT_FALSE(images.load("data/qv_logo.png", 3));
    EXPECT_EQ(images.get(0), nullptr);
}
