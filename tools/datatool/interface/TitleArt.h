// TitleArt.h: the pictures with the game's name on them, and the scenario previews.
#pragma once
#include "interface/Canvas.h"

namespace titleart
{
void logo(Canvas& c);
void splash(Canvas& c);
void snapshotFrame(Canvas& c);
// One 283 x 70 cell per scenario row, top to bottom in the order of the scenario list.
void scenarioPreviews(Canvas& c);
}
