// ResultsAtlas.h: the results breakdown's one atlas: panel background with the undamaged
// body outline, the leader lines, and each body part's picture and "severe" overlay.
#pragma once
#include "interface/Canvas.h"

// The pieces are laid out where the game's diagram table (screens/BodyPartDiagram.h)
// reads them from.
namespace resultsart
{
void atlas(Canvas& c);
}
