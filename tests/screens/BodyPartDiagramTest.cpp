// BodyPartDiagramTest.cpp: the results breakdown: the points of each part, the tint and
// overlay they earn, the labels, somersaults, bonus and total the player reads.
#include "screens/BodyPartDiagram.h"

#include "physics/BodyPart.h"
#include "ui/DrawFlags.h"
#include "ui/GuiTestFakes.h"
#include "ui/UiFakes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

namespace
{
constexpr int leftFootRow = 16;

// Every row that names a body part counts as one, with the given damages.
DiagramDamage figureWith(const std::map<std::string, float>& damages)
{
    DiagramDamage d;
    for (int row = 0; row < bodyPartDiagramRowCount; ++row)
    {
        BodyPart part;
        d.isPart[row] = findBodyPart(BodyPartDiagramTable[row].name, part);
        const auto found = damages.find(BodyPartDiagramTable[row].name);
        d.damage[row] = found != damages.end() ? found->second : 0.0f;
    }
    return d;
}

int rowOf(const char* name)
{
    for (int row = 0; row < bodyPartDiagramRowCount; ++row)
        if (std::strcmp(BodyPartDiagramTable[row].name, name) == 0)
            return row;
    return -1;
}

struct Panel
{
    std::vector<uitest::DrawCall> draws;
    uitest::RecordingSprite atlas{"atlas", 512, 512, 0x3, &draws};
    uitest::FakeFont labels;
    uitest::FakeFont total;

    void drawAll(const DiagramValues& values, float fade, int halfTurns = 0, int bonus = 0, double finalScore = 0)
    {
        drawDiagramPictures(&atlas, values, fade);
        drawDiagramLines(&atlas, fade);
        DiagramTexts texts;
        texts.labelFont = &labels;
        texts.totalFont = &total;
        texts.halfTurns = halfTurns;
        texts.bankedBonus = bonus;
        texts.finalScore = finalScore;
        drawDiagramTexts(texts, values, fade);
    }
    // The draws of a row's part picture (0 or 1) and its alpha.
    int drawsOf(const Rectf& source, uint8_t* alpha = nullptr) const
    {
        int n = 0;
        for (const uitest::DrawCall& d : draws)
            if (d.hasRegion && d.region.x == source.x && d.region.y == source.y && d.region.w == source.w)
            {
                ++n;
                if (alpha)
                    *alpha = d.colour.a;
            }
        return n;
    }
    const uitest::TextDraw* label(const std::string& text) const
    {
        for (const uitest::TextDraw& t : labels.draws)
            if (t.text == text)
                return &t;
        return nullptr;
    }
};
}

// A row whose name is not a body of the model becomes a background piece: the part rows
// must name the figure's parts exactly, all but the shoulders, which take no damage.
TEST(BodyPartDiagram, PartRowsNameTheFiguresParts)
{
    int parts = 0;
    for (int row = 0; row < bodyPartDiagramRowCount; ++row)
    {
        BodyPart part;
        const bool isPart = findBodyPart(BodyPartDiagramTable[row].name, part);
        EXPECT_EQ(isPart, row >= 2 && row <= 16) << BodyPartDiagramTable[row].name;
        if (isPart)
        {
            ++parts;
            EXPECT_NE(part, BodyPart::LeftShoulder);
            EXPECT_NE(part, BodyPart::RightShoulder);
        }
    }
    EXPECT_EQ(parts, 15);
    EXPECT_STREQ(BodyPartDiagramTable[leftFootRow].name, "LeftFoot");
}

// Whatever fractions the parts carry, their labels plus the banked bonus make the shown
// score rounded; only "LeftFoot" carries the difference.
TEST(BodyPartDiagram, LabelsAddUpToTheShownScore)
{
    std::mt19937 random(4711);
    std::uniform_real_distribution<float> damages(0.0f, 9.0f);
    std::uniform_int_distribution<int> bonuses(0, 60000);
    for (int i = 0; i < 500; ++i)
    {
        std::map<std::string, float> hurt;
        double total = 0.0;
        for (int row = 2; row <= 16; ++row)
        {
            const float d = i % 5 == 0 ? 0.0f : damages(random);
            hurt[BodyPartDiagramTable[row].name] = d;
            total += double(d);
        }
        const int bonus = bonuses(random);
        const double shownScore = total * 1000.0 + bonus;
        const DiagramValues v = computeDiagramValues(figureWith(hurt), bonus, shownScore);
        long long sum = bonus;
        for (int row = 0; row < bodyPartDiagramRowCount; ++row)
        {
            if (!v.isPart[row])
            {
                EXPECT_EQ(v.points[row], -1) << row;
                continue;
            }
            sum += v.points[row];
            if (row != leftFootRow)
            {
                EXPECT_EQ(v.points[row], int(hurt[BodyPartDiagramTable[row].name] * 1000.0f + 0.5f)) << row;
            }
        }
        ASSERT_EQ(sum, (long long)(shownScore + 0.5)) << "case " << i;
    }
}

// While the shown score still eases up towards the score, "LeftFoot" goes negative: then
// it is neither drawn nor labelled; a part of 0 points is labelled "0".
TEST(BodyPartDiagram, NegativeLeftFootIsNeitherDrawnNorLabelled)
{
    const DiagramValues v = computeDiagramValues(figureWith({{"Head", 3.0f}, {"LeftFoot", 0.2f}}), 500, 1200.0);
    ASSERT_LT(v.points[leftFootRow], 0);
    EXPECT_EQ(v.points[rowOf("Head")], 3000);
    Panel p;
    p.drawAll(v, 1.0f);
    EXPECT_EQ(p.drawsOf(BodyPartDiagramTable[leftFootRow].partSource), 0);
    EXPECT_EQ(p.drawsOf(BodyPartDiagramTable[leftFootRow].severeSource), 0);
    EXPECT_EQ(p.label(std::to_string(v.points[leftFootRow])), nullptr);
    EXPECT_NE(p.label("3000"), nullptr);
    int zeros = 0;
    for (const uitest::TextDraw& t : p.labels.draws)
        zeros += t.text == "0" ? 1 : 0;
    EXPECT_EQ(zeros, 13) << "every other part reads 0";
}

// The tint rises as a square root to full at 8000 points; the overlay is linear from
// 8000 (none) to 16000 (opaque). Both fade with the panel.
TEST(BodyPartDiagram, TintAndOverlayFollowThePoints)
{
    struct Case
    {
        const char* name;
        float damage;
        float fade;
        int tintAlpha;      // -1: not drawn
        int overlayAlpha;   // -1: not drawn
    };
    const Case cases[] = {
        {"no points: invisible", 0.0f, 1.0f, 0, -1},
        {"2000 points: half of full", 2.0f, 1.0f, 127, -1},
        {"8000 points: full tint, no overlay", 8.0f, 1.0f, 255, -1},
        {"12000 points: half overlay", 12.0f, 1.0f, 255, 127},
        {"16000 points: opaque overlay", 16.0f, 1.0f, 255, 255},
        {"40000 points: no more than opaque", 40.0f, 1.0f, 255, 255},
        {"panel half faded", 16.0f, 0.5f, 127, 127},
    };
    const int head = rowOf("Head");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The bonus makes "LeftFoot" 0, so the head is the only part with points.
        const double shown = double(c.damage) * 1000.0;
        const DiagramValues v = computeDiagramValues(figureWith({{"Head", c.damage}}), 0, shown);
        Panel p;
        p.drawAll(v, c.fade);
        uint8_t alpha = 0;
        ASSERT_EQ(p.drawsOf(BodyPartDiagramTable[head].partSource, &alpha), c.tintAlpha >= 0 ? 1 : 0);
        if (c.tintAlpha >= 0)
        {
            EXPECT_EQ(alpha, c.tintAlpha);
        }
        ASSERT_EQ(p.drawsOf(BodyPartDiagramTable[head].severeSource, &alpha), c.overlayAlpha >= 0 ? 1 : 0);
        if (c.overlayAlpha >= 0)
        {
            EXPECT_EQ(alpha, c.overlayAlpha);
        }
    }
}

TEST(BodyPartDiagram, SomersaultsCountFullAndHalfTurns)
{
    struct Case
    {
        int halfTurns;
        const char* text;
    };
    const Case cases[] = {{0, "Somersaults: 0"}, {1, "Somersaults: 0.5"}, {3, "Somersaults: 1.5"},
                          {4, "Somersaults: 2"}, {13, "Somersaults: 6.5"}};
    for (const Case& c : cases)
    {
        Panel p;
        p.drawAll(computeDiagramValues(figureWith({}), 0, 0.0), 1.0f, c.halfTurns, 0, 0.0);
        EXPECT_NE(p.label(c.text), nullptr) << c.halfTurns;
    }
}

// The lines below the diagram: somersaults, the bonus a line lower, and the run's total,
// which after a replay stays the run's while the parts show the replay's damage.
TEST(BodyPartDiagram, TextsBelowTheDiagram)
{
    Panel p;
    const DiagramValues v = computeDiagramValues(figureWith({{"Thorax", 1.25f}}), 7000, 8250.0);
    p.drawAll(v, 1.0f, 3, 7000, 31415.6);
    const uitest::TextDraw* turns = p.label("Somersaults: 1.5");
    const uitest::TextDraw* bonus = p.label("Score from bonuses: 7000");
    ASSERT_NE(turns, nullptr);
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(turns->x, 160.0f);
    EXPECT_EQ(turns->y, 330.0f);
    EXPECT_EQ(turns->align, DF_CENTER_X | DF_BOTTOM);
    EXPECT_EQ(bonus->y, 330.0f + 20.0f) << "one line of the label font lower";
    ASSERT_EQ(p.total.draws.size(), 1u);
    EXPECT_EQ(p.total.draws[0].text, "31416");
    EXPECT_EQ(p.total.draws[0].x, 160.0f);
    EXPECT_EQ(p.total.draws[0].y, 410.0f);

    // Labels hang off the leader lines' corner (69, 77): left column right-aligned.
    const uitest::TextDraw* thorax = p.label("1250");
    ASSERT_NE(thorax, nullptr);
    EXPECT_EQ(thorax->x, 69.0f + 180.0f + 2.0f);
    EXPECT_EQ(thorax->y, 77.0f + 32.0f + 1.0f);
    EXPECT_EQ(thorax->align, uint32_t(DF_CENTER_Y));
    const uitest::TextDraw* head = nullptr;
    for (const uitest::TextDraw& t : p.labels.draws)
        if (t.y == 77.0f + 0.0f + 1.0f)
            head = &t;
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->x, 69.0f - 2.0f);
    EXPECT_EQ(head->align, uint32_t(DF_CENTER_Y | DF_RIGHT));
}

// A part row the model does not know is drawn as a background piece, its label offsets
// taken as its scale, and gets no value, overlay or label.
TEST(BodyPartDiagram, UnknownPartRowIsABackgroundPiece)
{
    DiagramDamage d = figureWith({{"Neck", 20.0f}});
    const int neck = rowOf("Neck");
    d.isPart[neck] = false;
    const DiagramValues v = computeDiagramValues(d, 0, 0.0);
    EXPECT_EQ(v.points[neck], -1);
    Panel p;
    p.drawAll(v, 1.0f);
    const BodyPartDiagramRow& row = BodyPartDiagramTable[neck];
    int pieces = 0;
    for (const uitest::DrawCall& call : p.draws)
        if (call.hasRegion && call.region.x == row.partSource.x && call.region.y == row.partSource.y)
        {
            ++pieces;
            EXPECT_EQ(call.flags, DF_COLOR | DF_ALPHA | DF_TRANSFORM | DF_SCALE);
            EXPECT_EQ(call.scaleX, row.labelX);
            EXPECT_EQ(call.scaleY, row.labelY);
        }
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(p.drawsOf(row.severeSource), 0);
    EXPECT_EQ(p.atlas.scaleX, 1.0f) << "the atlas's scale is put back";
}
