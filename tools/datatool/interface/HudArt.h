// HudArt.h: pictures of the in-game layer: power bar, combo badges, event icons, help-hint
// frame and marks, list arrows and the menus' vignette.
#pragma once
#include "interface/Canvas.h"

namespace hudart
{
void powerBar(Canvas& c);
void multipliers(Canvas& c);
void eventIcons(Canvas& c);
void scrollArrow(Canvas& c, bool up);
void helpBox(Canvas& c);
void helpItems(Canvas& c);
void vignette(Canvas& c, double strength);
}
