// EventFeed.cpp: the HUD's column of event icons: newest on top, older ones sliding down,
// shrinking and fading out.
#include "screens/EventFeed.h"

#include "app/NumericHelpers.h"
#include "ui/DrawFlags.h"
#include "ui/ISprite.h"

#include <algorithm>

namespace
{
// Keeps events in a list with the newest at index 0 and derives position, size and opacity from
// each entry's fractional row and its age. Adding an entry raises the index of the older ones, and
// update() then eases their rows towards the new indexes and removes those that are finished.
// draw() changes no entry; it works from the rows and ages that update() left. The row limit, rows
// - 1, is shared by removal, shrinking and fading, so these must change together.
constexpr uint32_t iconFlags = DF_COLOR | DF_ALPHA | DF_RIGHT | DF_TRANSFORM | DF_SCALE;   // 0x50B
}

EventFeed::EventFeed() : entries(8, true, 100)
{
}

void EventFeed::setup(ISprite* newIcons, int32_t newCellWidth, int32_t newCellHeight, int32_t newMaxAgeMs,
                      int32_t newRows)
{
    icons = newIcons;
    cellWidth = newCellWidth;
    cellHeight = newCellHeight;
    maxAgeMs = newMaxAgeMs;
    rows = newRows;
}

void EventFeed::add(int32_t iconIndex)
{
    const EventFeedEntry entry = {iconIndex, 0.0f, 0};
    entries.insert(0, entry);
}

void EventFeed::clear()
{
    entries.clear();
}

void EventFeed::update(int32_t dtMs)
{
    const float last = static_cast<float>(rows - 1);
    int32_t i = 0;
    while (i < entries.count())
    {
        EventFeedEntry* entry = entries.at(i);
        // Covers half the remaining distance per call: an entry pushed from index 0 to 1 goes to
        // row 0.5, 0.75, then 0.875.
        entry->row = entry->row * 0.5f + i * 0.5f;
        entry->ageMs += dtMs;
        // With 5 rows the limit is 4: an entry at index 5 and row 3 moves to row 4 and is removed.
        if (entry->row >= last || entry->ageMs >= maxAgeMs)
            entries.removeAt(i);   // the next entry moves into index i
        else
            ++i;
    }
}

float EventFeed::slot(int32_t k) const
{
    const float last = static_cast<float>(rows - 1);
    // Row 0 gets a full cell and row rows - 1 half of one. With 48-pixel cells and 5 rows, slot(2)
    // is 48 x 0.75 = 36.
    return cellHeight * (0.5f + 0.5f * (1.0f - linearStep(static_cast<float>(k), 0.0f, last)));
}

float EventFeed::rowTop(int32_t k, float y) const
{
    // Summed on the fly rather than from a fixed table of row tops, so no row count
    // can index past it.
    float top = y;
    // Starts at 1 because row 0 sits at y itself. With 48-pixel cells and 5 rows, row 2 starts at
    // y + 42 + 36.
    for (int32_t j = 1; j <= k; ++j)
        top += slot(j);
    return top;
}

void EventFeed::draw(float x, float y)
{
    if (!icons)
        return;
    const float last = static_cast<float>(rows - 1);
    // The age fade covers the last third of an entry's life and the flash its first sixth: for
    // 3000 ms, fading starts at 2000 and the flash ends at 500.
    const int32_t fadeStart = maxAgeMs - maxAgeMs / 3;
    const int32_t flashMs = maxAgeMs / 6;

    struct Placement
    {
        Rectf source;
        float scale;
        float y;
    };
    auto place = [&](int32_t i) {
        const EventFeedEntry& entry = *entries.at(i);
        const int32_t whole = static_cast<int32_t>(entry.row);
        const float fraction = entry.row - whole;
        Placement p;
        p.source = Rectf(static_cast<float>(entry.iconIndex * cellWidth), 0.0f, static_cast<float>(cellWidth),
                         static_cast<float>(cellHeight));
        p.scale = 0.5f + 0.5f * (1.0f - linearStep(entry.row, 0.0f, last));
        // The whole part picks a row top and the fraction moves on from there, so icons slide
        // without jumping. Row 1.25 at index 2 lies a quarter of slot(2) below the top of row 1.
        p.y = rowTop(whole, y) + fraction * slot(i);
        return p;
    };

    // Oldest first, so newer icons cover older ones.
    for (int32_t i = entries.count() - 1; i >= 0; --i)
    {
        const EventFeedEntry& entry = *entries.at(i);
        const Placement p = place(i);
        // The stronger fade wins, so an entry is nearly invisible by the time either limit, age or
        // row, removes it.
        const float fade = std::max(linearStep(static_cast<float>(entry.ageMs), static_cast<float>(fadeStart),
                                               static_cast<float>(maxAgeMs)),
                                    linearStep(entry.row, last - 1.0f, last));
        // The scale is state on the one shared sprite, so it must be set again before each icon.
        icons->setUniformScale(p.scale);
        icons->drawColored(BM_ALPHA, iconFlags, x, p.y, ColorRGBA::fromFloats(1.0f, 1.0f, 1.0f, 1.0f - fade),
                           &p.source);
    }
    // A fresh icon flashes: an additive copy that fades from white.
    for (int32_t i = entries.count() - 1; i >= 0; --i)
    {
        const EventFeedEntry& entry = *entries.at(i);
        if (entry.ageMs >= flashMs)
            continue;
        const Placement p = place(i);
        const float fade = std::max(linearStep(static_cast<float>(entry.ageMs), 0.0f, static_cast<float>(flashMs)),
                                    linearStep(entry.row, last - 1.0f, last));
        // Additive blending fades through the colour, not alpha: as k nears 0 the copy turns black
        // and adds nothing.
        const float k = 1.0f - fade;
        icons->setUniformScale(p.scale);
        icons->drawColored(BM_ADD, iconFlags, x, p.y, ColorRGBA::fromFloats(k, k, k, 1.0f), &p.source);
    }
}
