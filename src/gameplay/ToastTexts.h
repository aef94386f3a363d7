// ToastTexts.h: the one-line messages the share screen leaves over the launch button.
#pragma once

namespace toastTexts
{
constexpr const char* postingUnavailable = "Posting is not available on this computer.";
constexpr const char* imageNotSaved = "Image could not be saved.";
// Followed by the snapshot's file name and a full stop.
constexpr const char* imageSavedAs = "Image saved as ";
}
