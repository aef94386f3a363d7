// BodyPartDiagram.cpp: the layout of the results breakdown panel and its drawing.
#include "screens/BodyPartDiagram.h"

#include "app/NumericHelpers.h"
#include "screens/DisplayedNumbers.h"
#include "ui/ColorRGBA.h"
#include "ui/DrawFlags.h"
#include "ui/IFont.h"
#include "ui/ISprite.h"

#include <climits>
#include <cmath>
#include <cstdio>

// Row order matters: rows 0 and 1 are background, 2 to 16 are parts and 17 is the leader lines,
// and the code finds the balancing part and the lines by index. Adding or moving a row means
// changing balancingRow, linesRow and bodyPartDiagramRowCount to match. Pictures are also drawn in
// this order, so a later row lies over an earlier one.
const BodyPartDiagramRow BodyPartDiagramTable[bodyPartDiagramRowCount] = {
    //  name            labelX  labelY  partX  partY  sevX  sevY  partSource                severeSource          right
    {"Bg1",               1,      1,      0,     0,    0,    0,  {  1,   1, 320, 340},    {  0,   0,  0,  0},    0},
    {"Bg2",               1,      2,      0,   340,    0,    0,  {  1, 342, 320,  70},    {  0,   0,  0,  0},    0},
    {"Head",              0,      0,    140,    73,  135,   67,  { 67, 470,  37,  38},    {175, 413, 47, 49},    1},
    {"Neck",              0,     25,    147,   109,  144,  104,  { 37, 499,  27,   3},    {314, 434, 31, 14},    1},
    {"RightArm",          0,     55,    102,   114,   98,  109,  {256, 413,  32,  47},    {364, 273, 41, 56},    1},
    {"Pelvis",            0,     78,    128,   168,  123,  163,  {105, 470,  60,  34},    {175, 463, 70, 44},    1},
    {"RightForearm",      0,     98,    102,   158,   96,  152,  {406, 273,  21,  52},    {  1, 413, 32, 63},    1},
    {"RightThigh",        0,    129,    126,   193,  120,  188,  {246, 461,  31,  43},    {322, 380, 38, 53},    1},
    {"RightCalf",         0,    170,    125,   231,  120,  227,  {364, 330,  21,  51},    {399, 212, 32, 60},    1},
    {"RightFoot",         0,    197,    122,   275,  117,  271,  {289, 413,  24,  24},    {432, 263, 35, 33},    1},
    {"Thorax",          180,     32,    130,   110,  125,  105,  {432, 212,  56,  50},    { 67, 413, 67, 56},    0},
    {"LeftArm",         180,     56,    184,   114,  178,  110,  {322, 332,  31,  47},    {322, 276, 41, 55},    0},
    {"Abdomen",         180,     81,    134,   156,  130,  150,  {428, 297,  48,  16},    {278, 461, 57, 27},    0},
    {"LeftForearm",     180,     99,    194,   158,  189,  152,  {355, 212,  21,  52},    {322, 212, 32, 63},    0},
    {"LeftThigh",       180,    129,    159,   193,  158,  188,  {223, 413,  32,  43},    {135, 413, 39, 53},    0},
    {"LeftCalf",        180,    170,    171,   231,  165,  227,  {377, 212,  21,  51},    { 34, 413, 32, 60},    0},
    {"LeftFoot",        180,    198,    171,   275,  165,  271,  { 37, 474,  23,  24},    {  1, 477, 35, 34},    0},
    {"MergedLines",       1,      1,     69,    77,    0,    0,  {322,   1, 181, 210},    {  0,   0,  0,  0},    0},
};

namespace
{
// Must stay behind every other part row: the difference is worked out when this row is reached,
// from the sum of the rows before it.
constexpr int32_t balancingRow = 16;   // "LeftFoot", the last part row
constexpr int32_t linesRow = 17;
constexpr float fullTintPoints = 16000.0f;
constexpr uint32_t plain = DF_COLOR | DF_ALPHA;
constexpr uint32_t scaled = DF_COLOR | DF_ALPHA | DF_TRANSFORM | DF_SCALE;
constexpr float labelGap = 2.0f;

// damage x 1000 + 0.5 truncated, in single precision, held inside int32.
int32_t roundedPoints(float damage)
{
    const float rounded = damage * 1000.0f + 0.5f;
    // Only NaN differs from itself. It has to be caught first, because the range test below would
    // turn it into INT_MIN.
    if (rounded != rounded)
        return 0;
    // 2147483520 is the largest float below 2^31. INT_MAX has no exact float and would round up to
    // 2^31, which the cast cannot hold. Infinities end here too.
    if (!(rounded > -2147483520.0f && rounded < 2147483520.0f))
        return rounded > 0.0f ? INT_MAX : INT_MIN;
    return int32_t(rounded);
}

int32_t clampToInt32(int64_t value)
{
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : int32_t(value));
}

float tintOf(int32_t value)
{
    // 4000 points give 0.25. Negative points, the -1 of a row without a body included, give 0.
    return clampFloat(float(value) / fullTintPoints, 0.0f, 1.0f);
}
}

DiagramValues computeDiagramValues(const DiagramDamage& damage, int32_t bankedBonus, double shownScore)
{
    DiagramValues values;
    // Starting from the bonus leaves room for it in the difference taken below. 64 bits hold the
    // bonus and all rows at their int32 limits without overflow.
    int64_t sum = bankedBonus;
    const int64_t total = displayedScore(shownScore);
    for (int32_t row = 0; row < bodyPartDiagramRowCount; ++row)
    {
        values.points[row] = -1;
        values.isPart[row] = damage.isPart[row];
        if (!damage.isPart[row])
            continue;
        int64_t v = roundedPoints(damage.damage[row]);
        sum += v;
        // With a bonus of 500, other parts worth 7000, a LeftFoot of 300 and a shown score of
        // 8000, sum is 7800 and LeftFoot becomes 500. At a shown score of 7000 it becomes -500,
        // and the drawing functions then leave out its picture and label. If the model has no
        // LeftFoot, nothing is balanced.
        if (row == balancingRow && sum != total)
            v += total - sum;
        values.points[row] = clampToInt32(v);
    }
    return values;
}

void drawDiagramPictures(ISprite* atlas, const DiagramValues& values, float fade)
{
    if (!atlas)
        return;
    const ColorRGBA faded = ColorRGBA::fromFloats(1.0f, 1.0f, 1.0f, fade);
    for (int32_t row = 0; row < bodyPartDiagramRowCount; ++row)
    {
        const BodyPartDiagramRow& r = BodyPartDiagramTable[row];
        if (!values.isPart[row])
        {
            // The lines go over the face disc, later; rows the model has no body for are
            // background pieces, their label offsets taken as their scale.
            if (row == linesRow)
                continue;
            // Bg2 has a scale of 1 by 2, so its 70 source rows cover 140 pixels, from y = 340 to
            // 480.
            atlas->setScale(r.labelX, r.labelY);
            atlas->drawColored(BM_ALPHA, scaled, r.partX, r.partY, faded, &r.partSource);
            // drawDiagramLines draws with the scaled flags but sets no scale of its own, so the
            // atlas has to be back at 1 here.
            atlas->setUniformScale(1.0f);
            continue;
        }
        if (values.points[row] < 0)
            continue;
        // Invisible at 0 points, opaque from 8000, rising as a square root between.
        const float k = tintOf(values.points[row]);
        // 2000 points give k = 0.125 and sqrt(0.25), half of fade. The cap at 0.5 holds the
        // picture at full strength above 8000, where the severe overlay starts to come in.
        const float alpha = fade * std::sqrt(2.0f * (k < 0.5f ? k : 0.5f));
        atlas->drawColored(BM_ALPHA, plain, r.partX, r.partY, ColorRGBA::fromFloats(1.0f, 1.0f, 1.0f, alpha),
                           &r.partSource);
    }
    // A second pass, so that no part picture drawn later covers a neighbour's overlay.
    for (int32_t row = 0; row < bodyPartDiagramRowCount; ++row)
    {
        // Linear from 8000 points (nothing) to 16000 (opaque).
        const float s = (clampFloat(tintOf(values.points[row]), 0.5f, 1.0f) - 0.5f) * 2.0f;
        // 12000 points give a tint of 0.75 and s = 0.5. A row at -1 is raised to 0.5 by the clamp
        // and ends at 0, so rows without a body need no test of their own.
        if (s <= 0.0f)
            continue;
        const BodyPartDiagramRow& r = BodyPartDiagramTable[row];
        atlas->drawColored(BM_ALPHA, plain, r.severeX, r.severeY, ColorRGBA::fromFloats(1.0f, 1.0f, 1.0f, fade * s),
                           &r.severeSource);
    }
}

void drawDiagramLines(ISprite* atlas, float fade)
{
    if (!atlas)
        return;
    const BodyPartDiagramRow& lines = BodyPartDiagramTable[linesRow];
    atlas->drawColored(BM_ALPHA, scaled, lines.partX, lines.partY,
                       ColorRGBA::fromBytes(255, 255, 255, truncatedByte(fade * 255.0f)), &lines.partSource);
}

void formatSomersaults(char* text, int32_t size, int32_t halfTurns)
{
    // 3 half turns print as 1.5 and 4 as 2.
    std::snprintf(text, size_t(size), "Somersaults: %d%s", halfTurns / 2, halfTurns % 2 != 0 ? ".5" : "");
}

void drawDiagramTexts(const DiagramTexts& texts, const DiagramValues& values, float fade)
{
    const BodyPartDiagramRow& origin = BodyPartDiagramTable[linesRow];
    char text[64];
    // Each font is optional by itself: without one, its texts are left out and the other's are
    // still drawn.
    if (IFont* font = texts.labelFont)
    {
        const ColorRGBA labelColour = ColorRGBA::fromBytes(255, 255, 255, truncatedByte(fade * 255.0f));
        for (int32_t row = 0; row < bodyPartDiagramRowCount; ++row)
        {
            if (values.points[row] < 0)
                continue;
            const BodyPartDiagramRow& r = BodyPartDiagramTable[row];
            const bool right = r.labelRightAligned == 1;
            // Head, right-aligned, ends at x = 69 + 0 - 2 = 67; Thorax starts at 69 + 180 + 2 =
            // 251.
            const float x = origin.partX + r.labelX + (right ? -labelGap : labelGap);
            const float y = origin.partY + r.labelY + 1.0f;
            std::snprintf(text, sizeof(text), "%d", values.points[row]);
            font->draw(x, y, text, DF_CENTER_Y | (right ? DF_RIGHT : 0u), 1.0f, labelColour, -1);
        }

        // Placed relative to the first background piece's corner, which is (0, 0).
        const ColorRGBA faded = ColorRGBA::fromFloats(1.0f, 1.0f, 1.0f, fade);
        const float x = BodyPartDiagramTable[0].partX + 160.0f;
        const float y = BodyPartDiagramTable[0].partY + 330.0f;
        formatSomersaults(text, sizeof(text), texts.halfTurns);
        font->draw(x, y, text, DF_CENTER_X | DF_BOTTOM, 1.0f, faded, -1);
        std::snprintf(text, sizeof(text), "Score from bonuses: %d", texts.bankedBonus);
        // Both lines are placed by their bottom edge, so one line height more puts the bonus
        // directly under the somersaults.
        font->draw(x, y + float(font->getLineHeight()), text, DF_CENTER_X | DF_BOTTOM, 1.0f, faded, -1);
    }
    if (IFont* font = texts.totalFont)
    {
        // Rounded by the same function as the total in computeDiagramValues, so this figure
        // matches the one the parts are balanced against once the shown score has reached
        // finalScore.
        std::snprintf(text, sizeof(text), "%d", displayedScore(texts.finalScore));
        font->draw(texts.screenWidth / 2.0f, 410.0f, text, DF_CENTER_X | DF_CENTER_Y, 1.0f,
                   ColorRGBA::fromFloats(1.0f, 1.0f, 1.0f, fade), -1);
    }
}
