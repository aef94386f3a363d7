// BodyPartDiagram.h: the results breakdown panel: the body diagram whose parts are tinted
// by the points they earned, the points beside them on leader lines, the somersaults, the
// bonus and the total. Everything comes from one atlas and the fixed layout table.
#pragma once
#include "app/Rectf.h"

#include <cstdint>

class IFont;
class ISprite;

// One entry of the layout. For a part row, label is the position of its points relative
// to the leader-line picture (the last row); for a background row, labelX / labelY are the
// piece's horizontal and vertical scale.
struct BodyPartDiagramRow
{
    const char* name;          // a body part's name in the model file, or a piece's
    float labelX, labelY;
    float partX, partY;        // top-left corner of the part picture on screen
    float severeX, severeY;    // top-left corner of the severe-damage overlay
    Rectf partSource;          // in the atlas, pixels
    Rectf severeSource;
    uint8_t labelRightAligned; // 1: the label ends 2 px left of its point; 0: starts 2 px right
};

constexpr int32_t bodyPartDiagramRowCount = 18;
// Two background rows, the 15 parts that can take damage (not the shoulders), and the
// leader lines, whose corner (69, 77) is the origin of every label.
extern const BodyPartDiagramRow BodyPartDiagramTable[bodyPartDiagramRowCount];

// What the panel reads of the figure, row by row: whether the model has a body of the
// row's name and, if so, the damage it took in the current run.
struct DiagramDamage
{
    bool isPart[bodyPartDiagramRowCount] = {};
    float damage[bodyPartDiagramRowCount] = {};
};

// The points of every row: -1 for rows without a body; for part rows damage x 1000
// rounded, with "LeftFoot" taking the difference so that the parts plus bankedBonus add up
// exactly to the shown score rounded. That difference can make it negative while the
// shown score still eases towards the score.
struct DiagramValues
{
    bool isPart[bodyPartDiagramRowCount] = {};
    int32_t points[bodyPartDiagramRowCount] = {};
};
DiagramValues computeDiagramValues(const DiagramDamage& damage, int32_t bankedBonus, double shownScore);

// The background and the part pictures, then the severe overlays of parts above 8000
// points; fade is the panel's presence 0..1. A part with negative points is not drawn.
void drawDiagramPictures(ISprite* atlas, const DiagramValues& values, float fade);
// The leader lines, over the face disc that the caller draws between the two.
void drawDiagramLines(ISprite* atlas, float fade);

// The "Somersaults: 1.5" text for a count of half turns.
void formatSomersaults(char* text, int32_t size, int32_t halfTurns);

struct DiagramTexts
{
    IFont* labelFont = nullptr;   // the points, somersaults and bonus lines
    IFont* totalFont = nullptr;   // the run's total
    float screenWidth = 320.0f;
    int32_t halfTurns = 0;
    int32_t bankedBonus = 0;
    double finalScore = 0.0;
};
// The part labels (rows with a value of 0 or more), the somersaults, the bonus and the total.
void drawDiagramTexts(const DiagramTexts& texts, const DiagramValues& values, float fade);
