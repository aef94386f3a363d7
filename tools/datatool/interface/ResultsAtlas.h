// ResultsAtlas.h: the results breakdown's one atlas: panel background with the undamaged
// body outline, the leader lines, and each body part's picture and "severe" overlay.
#pragma once
#include "interface/Canvas.h"

struct DiagramPiece
{
    const char* name;
    float labelX, labelY;     // part rows: label offset from the lines' origin (69, 77)
    float partX, partY;       // where the game draws the part picture on the screen
    float severeX, severeY;   // where it draws the severe overlay
    float part[4];            // x, y, w, h of the part picture in the atlas
    float severe[4];          // x, y, w, h of the severe overlay (0 size for pieces)
    int rightAligned;
};

// The game's layout table for the diagram, row for row: the atlas is drawn to it.
extern const DiagramPiece diagramPieces[18];

namespace resultsart
{
void atlas(Canvas& c);
}
