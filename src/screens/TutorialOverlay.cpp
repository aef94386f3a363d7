// TutorialOverlay.cpp: draws the help hints of a scripted sequence.
#include "screens/TutorialOverlay.h"

#include "app/NumericHelpers.h"
#include "screens/ImageList.h"
#include "screens/LinearPulse.h"
#include "screens/TutorialHints.h"
#include "ui/DrawFlags.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"
#include "ui/NineSliceBox.h"

#include <new>

namespace
{
// Compares the time since startTimeMs with each row of the chosen script and draws the visible
// ones, faded by a linear pulse. A text gets a nine-slice box sized to its measured block; an icon
// is a sprite from the image list. The class keeps no playback state besides the start time, so
// moving that restarts the sequence.
constexpr ImageId hintFrameImage = 71;
constexpr float wrapWidth = 300.0f;
constexpr uint32_t textColour = 0xFF5D2F1F;   // dark brown
}

TutorialOverlay::TutorialOverlay() = default;

// Defined here because the header only forward-declares NineSliceBox, and unique_ptr needs the
// complete type to delete it.
TutorialOverlay::~TutorialOverlay() = default;

bool TutorialOverlay::init(IFont* newFont, ImageList* newImages)
{
    // Both pointers are stored before any check, so icons can still be drawn after init has
    // returned false.
    font = newFont;
    images = newImages;
    if (!font)
        return false;
    ISprite* frame = images ? images->get(hintFrameImage) : nullptr;
    box.reset(frame ? new (std::nothrow) NineSliceBox(frame, 6, 3, 6, 6, 3, 6, true) : nullptr);
    return box != nullptr;
}

void TutorialOverlay::draw(uint32_t sequence, uint32_t nowMs)
{
    if (sequence >= tutorialSequenceCount)
        return;
    // Unsigned subtraction stays right when the clock wraps. A start time later than nowMs gives a
    // huge t, beyond every fade-out, so nothing shows.
    const uint32_t t = nowMs - startTimeMs;
    const TutorialHint* hints = TutorialHintScripts[sequence];
    for (int32_t i = 0; i < TutorialHintCounts[sequence]; ++i)
    {
        const TutorialHint& hint = hints[i];
        if (!(hint.fadeInStart < t && t < hint.fadeOutEnd))
            continue;
        // For times 4000, 4500, 7500, 8000 and t = 4250 the pulse is 0.5, giving alpha 127.
        const float a = linearPulse(float(t), float(hint.fadeInStart), float(hint.fadeInEnd),
                                    float(hint.fadeOutStart), float(hint.fadeOutEnd));
        const uint8_t alpha = truncatedByte(a * 255.0f);
        const uint32_t flags = hint.align | DF_COLOR | DF_ALPHA;

        if (hint.kind == HintText && font)
        {
            float w = 0.0f;
            float h = 0.0f;
            // Measuring and drawing have to use the same scale and wrap width, or the box would
            // not fit the text.
            font->measureWrapped(w, h, hint.text(), 1.0f, wrapWidth, -1);
            // The box's centre covers the text block exactly, both anchored alike.
            if (box)
                box->draw(BM_ALPHA, flags, hint.x, hint.y, w, h, ColorRGBA::fromBytes(255, 255, 255, alpha));
            ColorRGBA colour = ColorRGBA::fromARGB(textColour);
            colour.a = alpha;
            font->drawWrapped(hint.x, hint.y, hint.text(), hint.align, 1.0f, wrapWidth, colour, -1);
        }
        else if (hint.kind == HintIcon)
        {
            const TutorialIcon* icon = hint.icon();
            ISprite* picture = images ? images->get(icon->image) : nullptr;
            if (!picture)
                continue;
            // The two factors multiply: alpha 127 with opacity 0.5 gives 63.
            const ColorRGBA colour = ColorRGBA::fromBytes(255, 255, 255, truncatedByte(float(alpha) * icon->opacity));
            picture->drawColored(BM_ALPHA, flags, hint.x, hint.y, colour, icon->source.x >= 0.0f ? &icon->source : nullptr);
        }
    }
}
