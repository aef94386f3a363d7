// TitleArt.h: the pictures with the game's name on them.
#pragma once
#include "interface/Canvas.h"

namespace titleart
{
void logo(Canvas& c);
void splash(Canvas& c);
void snapshotFrame(Canvas& c);
}
