// TutorialOverlay.h: draws the help hints of a scripted sequence that are visible at a
// moment of the game clock, timed from the latest restart.
#pragma once
#include <cstdint>
#include <memory>

class IFont;
class ImageList;
class NineSliceBox;

class TutorialOverlay
{
public:
    TutorialOverlay();
    ~TutorialOverlay();

    TutorialOverlay(const TutorialOverlay&) = delete;
    TutorialOverlay& operator=(const TutorialOverlay&) = delete;

    // font draws the texts ("data/font_bloc15.fnt"); images gives the frame (image 71,
    // a nine-slice box of 6 / 3 / 6 pixels whose drawn size is its centre) and the icons.
    // Neither is owned. False without a font or without the frame.
    bool init(IFont* font, ImageList* images);

    // Draws the hints of sequence 0 or 1 shown at nowMs (game clock): each strictly between
    // its fade-in start and fade-out end, after startTimeMs. Another sequence draws nothing.
    void draw(uint32_t sequence, uint32_t nowMs);

    // Game-clock time at which the sequences start: set on every change of state and on
    // the player's presses and drags, so hints play only while the player is idle.
    uint32_t startTimeMs = 0;

private:
    std::unique_ptr<NineSliceBox> box;
    IFont* font = nullptr;
    ImageList* images = nullptr;
};
