// TutorialHints.h: the two scripted sequences of help hints and the icons they show.
#pragma once
#include "app/Rectf.h"
#include "screens/ImageTable.h"

#include <cstdint>

enum TutorialHintKind : uint32_t
{
    HintText = 0,
    HintIcon = 1,   // any other kind draws nothing
};

// A picture a hint shows: the whole image when source.x is below 0.
struct TutorialIcon
{
    ImageId image;
    Rectf source;      // image pixels
    float opacity;     // factor on the hint's alpha
};

// One step of a script. Times are ms after the sequence started; the hint shows strictly
// between fadeInStart and fadeOutEnd.
struct TutorialHint
{
    uint32_t kind;
    float x, y;        // anchor in the 320 x 480 layout
    uint32_t align;    // DrawFlags anchor bits of the box or icon on (x, y)
    uint32_t fadeInStart, fadeInEnd, fadeOutStart, fadeOutEnd;
    const void* content;   // HintText: the text; HintIcon: a TutorialIcon of TutorialIconTable

    const char* text() const { return static_cast<const char*>(content); }
    const TutorialIcon* icon() const { return static_cast<const TutorialIcon*>(content); }
};

constexpr int32_t tutorialIconCount = 8;
extern const TutorialIcon TutorialIconTable[tutorialIconCount];

// Sequence 0 plays in Aim, sequence 1 in Results.
constexpr uint32_t tutorialSequenceCount = 2;
extern const TutorialHint* const TutorialHintScripts[tutorialSequenceCount];
extern const int32_t TutorialHintCounts[tutorialSequenceCount];
