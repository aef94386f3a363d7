// EventFeedTest.cpp: the HUD's event icons: adding, ageing, row positions and drawing.
#include "screens/EventFeed.h"

#include "ui/DrawFlags.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The game's own set-up: 48 x 48 cells, two seconds of life, 8 rows.
struct Feed
{
    std::vector<uitest::DrawCall> draws;
    uitest::RecordingSprite sheet{"icons", 480, 48, 0x10003, &draws};
    EventFeed feed;

    Feed() { feed.setup(&sheet, 48, 48, 2000, 8); }
};
}

TEST(EventFeed, NewestOnTopAndOlderRowsEaseDown)
{
    Feed f;
    f.feed.add(1);
    f.feed.add(2);
    ASSERT_EQ(f.feed.count(), 2);
    EXPECT_EQ(f.feed.entryAt(0).iconIndex, 2);
    EXPECT_FLOAT_EQ(f.feed.entryAt(0).row, 0.0f);
    EXPECT_FLOAT_EQ(f.feed.entryAt(1).row, 0.0f);
    const float older[] = {0.5f, 0.75f, 0.875f, 0.9375f};
    for (float expected : older)
    {
        f.feed.update(16);
        EXPECT_FLOAT_EQ(f.feed.entryAt(0).row, 0.0f);
        EXPECT_FLOAT_EQ(f.feed.entryAt(1).row, expected);
    }
    EXPECT_EQ(f.feed.entryAt(1).ageMs, 64);
}

TEST(EventFeed, EntriesLeaveWhenOldOrAtTheBottomRow)
{
    Feed f;
    f.feed.add(0);
    f.feed.update(1999);
    EXPECT_EQ(f.feed.count(), 1);
    f.feed.update(1);
    EXPECT_EQ(f.feed.count(), 0);

    // One event a tick: an entry pushed down to index 8 eases to row 7 or past and leaves,
    // so the column never holds more than 8, long before anything is 2 seconds old
    // (40 ticks of 16 ms are 640 ms).
    int removedEarly = 0;
    for (int tick = 0; tick < 40; ++tick)
    {
        const int before = f.feed.count() + 1;
        f.feed.add(tick);
        f.feed.update(16);
        removedEarly += before - f.feed.count();
        ASSERT_LE(f.feed.count(), 8);
        for (int i = 0; i < f.feed.count(); ++i)
            EXPECT_LT(f.feed.entryAt(i).row, 7.0f);
    }
    EXPECT_GT(removedEarly, 0);

    f.feed.clear();
    EXPECT_EQ(f.feed.count(), 0);
    f.feed.update(16);
    EXPECT_EQ(f.feed.count(), 0);
    f.feed.draw(300, 10);
    EXPECT_TRUE(f.draws.empty());
}

TEST(EventFeed, RowTopsShrinkTowardsHalfACell)
{
    Feed f;
    const float tops[] = {0, 44.57f, 85.71f, 123.43f, 157.71f, 188.57f, 216, 240, 264, 288};
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(f.feed.rowTop(k, 0.0f), tops[k], 0.01f) << "row " << k;
    EXPECT_NEAR(f.feed.rowTop(3, 10.0f), 133.43f, 0.01f);
}

// A fresh entry: full size, opaque, plus an additive white copy for the flash.
TEST(EventFeed, FreshEntryDrawsWithAFlash)
{
    Feed f;
    f.feed.add(3);
    f.feed.draw(300, 10);
    ASSERT_EQ(f.draws.size(), 2u);
    for (const uitest::DrawCall& call : f.draws)
    {
        EXPECT_EQ(call.flags, 0x50Bu);
        EXPECT_FLOAT_EQ(call.x, 300.0f);
        EXPECT_FLOAT_EQ(call.y, 10.0f);
        EXPECT_FLOAT_EQ(call.scaleX, 1.0f);
        ASSERT_TRUE(call.hasRegion);
        EXPECT_FLOAT_EQ(call.region.x, 144.0f);
        EXPECT_FLOAT_EQ(call.region.w, 48.0f);
        EXPECT_FLOAT_EQ(call.region.h, 48.0f);
    }
    EXPECT_EQ(f.draws[0].blend, uint32_t(BM_ALPHA));
    EXPECT_TRUE(f.draws[0].colour == ColorRGBA::fromBytes(255, 255, 255, 255));
    EXPECT_EQ(f.draws[1].blend, uint32_t(BM_ADD));
    EXPECT_TRUE(f.draws[1].colour == ColorRGBA::fromBytes(255, 255, 255, 255));
}

TEST(EventFeed, OldEntriesFadeAndLoseTheirFlash)
{
    Feed f;
    f.feed.add(0);
    f.feed.update(1500);
    f.feed.draw(300, 10);
    ASSERT_EQ(f.draws.size(), 1u);
    const float alpha = 1.0f - (1500.0f - 1334.0f) / 666.0f;
    EXPECT_EQ(f.draws[0].colour.a, static_cast<uint8_t>(static_cast<int>(alpha * 255.0f)));
    EXPECT_EQ(f.draws[0].colour.r, 255);
}

// Five entries at once: after three updates the oldest (index 4) is at row 3.5.
TEST(EventFeed, EntryBetweenRowsIsPlacedAndScaledByItsRow)
{
    Feed f;
    for (int icon = 0; icon < 5; ++icon)
        f.feed.add(icon);
    for (int i = 0; i < 3; ++i)
        f.feed.update(1);
    ASSERT_FLOAT_EQ(f.feed.entryAt(4).row, 3.5f);
    f.feed.draw(300, 10);
    ASSERT_EQ(f.draws.size(), 10u);   // five icons, and five still young enough to flash

    // Oldest first in each pass.
    const uitest::DrawCall& oldest = f.draws[0];
    EXPECT_FLOAT_EQ(oldest.region.x, 0.0f);
    EXPECT_NEAR(oldest.y, f.feed.rowTop(3, 10.0f) + 0.5f * 48.0f * (1.0f - 4.0f / 14.0f), 1e-3f);
    EXPECT_FLOAT_EQ(oldest.scaleX, 0.75f);
    const uitest::DrawCall& newest = f.draws[4];
    EXPECT_FLOAT_EQ(newest.region.x, 4 * 48.0f);
    EXPECT_FLOAT_EQ(newest.y, 10.0f);
    EXPECT_EQ(f.draws[5].blend, uint32_t(BM_ADD));
    // Flash of an entry 3 ms old: 1 - 3 / 333 of white.
    EXPECT_EQ(f.draws[9].colour.r, static_cast<uint8_t>(static_cast<int>((1.0f - 3.0f / 333.0f) * 255.0f)));
}

TEST(EventFeed, WithoutASheetNothingDraws)
{
    EventFeed feed;
    feed.setup(nullptr, 48, 48, 2000, 8);
    feed.add(1);
    feed.draw(0, 0);
    feed.update(16);
    EXPECT_EQ(feed.count(), 1);
}
