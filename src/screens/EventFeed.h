// EventFeed.h: the HUD's column of event icons: newest on top, older ones sliding down,
// shrinking and fading out.
#pragma once
#include "app/TypedArray.h"

#include <cstdint>

class ISprite;

struct EventFeedEntry
{
    int32_t iconIndex;   // cell of the icon sheet
    float row;           // eases towards the entry's index in the list
    int32_t ageMs;
};

class EventFeed
{
public:
    EventFeed();

    EventFeed(const EventFeed&) = delete;
    EventFeed& operator=(const EventFeed&) = delete;

    // icons is one row of cellWidth x cellHeight cells (not owned). An entry leaves
    // when its age reaches maxAgeMs or its row reaches rows - 1. Call before any other use.
    void setup(ISprite* icons, int32_t cellWidth, int32_t cellHeight, int32_t maxAgeMs, int32_t rows);
    // A new entry on top, at row 0 and age 0; an entry that finds no memory is dropped.
    void add(int32_t iconIndex);
    void clear();
    // Ages, eases and removes entries; dtMs is the game clock's advance.
    void update(int32_t dtMs);
    // Draws the entries with their right edges at x and the first row's top at y.
    void draw(float x, float y);

    int32_t count() const { return entries.count(); }
    EventFeedEntry entryAt(int32_t index) const { return entries.get(index); }
    // Top of row k for a first row at y: the first row is a full cell high, each
    // further one shrinks towards half a cell at row rows - 1.
    float rowTop(int32_t k, float y) const;

private:
    float slot(int32_t k) const;

    ISprite* icons = nullptr;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t maxAgeMs = 0;
    int32_t rows = 0;
    TypedArray<EventFeedEntry> entries;
};
