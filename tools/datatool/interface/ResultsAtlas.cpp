// ResultsAtlas.cpp: the body diagram atlas, laid out exactly where the diagram's table
// reads each piece from. It is sampled without filtering, one texel per screen pixel.
#include "interface/ResultsAtlas.h"

#include "interface/Palette.h"
#include "screens/BodyPartDiagram.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace resultsart
{
namespace
{
constexpr int firstPart = 2, lastPart = 16, linesRow = 17;

enum class Shape { Round, Capsule, Torso, Hips, Foot };

Shape shapeOf(const char* name)
{
    if (!std::strcmp(name, "Head")) return Shape::Round;
    if (!std::strcmp(name, "Thorax")) return Shape::Torso;
    if (!std::strcmp(name, "Pelvis")) return Shape::Hips;
    if (std::strstr(name, "Foot")) return Shape::Foot;
    return Shape::Capsule;
}

// The outline of a part filling the rectangle (x, y, w, h), inset by `in`.
void partPath(cairo_t* cr, Shape shape, double x, double y, double w, double h, double in, bool leftSide)
{
    x += in; y += in; w -= 2 * in; h -= 2 * in;
    switch (shape)
    {
    case Shape::Round:
        cairo_save(cr);
        cairo_translate(cr, x + w / 2, y + h / 2);
        cairo_scale(cr, w / 2, h / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        break;
    case Shape::Capsule:
        roundedRectPath(cr, x, y, w, h, std::min(w, h) / 2);
        break;
    case Shape::Torso:
    {
        const double r = std::min(w, h) * 0.28;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x + r, y);
        cairo_line_to(cr, x + w - r, y);
        cairo_curve_to(cr, x + w, y, x + w, y + r, x + w, y + r);
        cairo_curve_to(cr, x + w, y + h * 0.6, x + w * 0.86, y + h, x + w * 0.72, y + h);
        cairo_line_to(cr, x + w * 0.28, y + h);
        cairo_curve_to(cr, x + w * 0.14, y + h, x, y + h * 0.6, x, y + r);
        cairo_curve_to(cr, x, y + r, x, y, x + r, y);
        cairo_close_path(cr);
        break;
    }
    case Shape::Hips:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x + w * 0.08, y);
        cairo_line_to(cr, x + w * 0.92, y);
        cairo_curve_to(cr, x + w, y, x + w, y + h * 0.5, x + w * 0.9, y + h * 0.75);
        cairo_curve_to(cr, x + w * 0.75, y + h, x + w * 0.58, y + h, x + w * 0.5, y + h * 0.82);
        cairo_curve_to(cr, x + w * 0.42, y + h, x + w * 0.25, y + h, x + w * 0.1, y + h * 0.75);
        cairo_curve_to(cr, x, y + h * 0.5, x, y, x + w * 0.08, y);
        cairo_close_path(cr);
        break;
    case Shape::Foot:
        // Heel up, toes pointing outwards: to the screen's left on the figure's right side.
        roundedRectPath4(cr, x, y, w, h, leftSide ? w * 0.3 : w * 0.5, leftSide ? w * 0.5 : w * 0.3,
                         leftSide ? h * 0.2 : h * 0.45, leftSide ? h * 0.45 : h * 0.2);
        break;
    }
}

bool onScreenLeft(const BodyPartDiagramRow& p) { return p.labelRightAligned == 1; }

// Fills a body part (part picture, overlay or outline) at (x, y, w, h) of the atlas.
void drawPart(cairo_t* cr, const BodyPartDiagramRow& p, double x, double y, double w, double h,
              const Rgb& fill, double fillAlpha, const Rgb& line, double lineWidth)
{
    const Shape shape = shapeOf(p.name);
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_new_path(cr);
    partPath(cr, shape, x, y, w, h, lineWidth / 2 + 0.25, onScreenLeft(p));
    setSource(cr, fill, fillAlpha);
    cairo_fill_preserve(cr);
    setSource(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawBackground(cairo_t* cr)
{
    const BodyPartDiagramRow& top = BodyPartDiagramTable[0];
    const BodyPartDiagramRow& bottom = BodyPartDiagramTable[1];
    // Bg1: the panel's upper 340 px, drawn 1:1 from (0, 0) of the screen.
    const double ox = top.partSource.x, oy = top.partSource.y;
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, top.partSource.w, top.partSource.h);
    cairo_clip(cr);
    cairo_pattern_t* glow = cairo_pattern_create_radial(ox + 160, oy + 180, 20, ox + 160, oy + 180, 260);
    const Rgb inner = rgb(palette::panelLight), outer = rgb(palette::panel);
    cairo_pattern_add_color_stop_rgba(glow, 0, inner.r, inner.g, inner.b, 0.92);
    cairo_pattern_add_color_stop_rgba(glow, 1, outer.r, outer.g, outer.b, 0.92);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // The undamaged figure: every part's outline where the game draws the part.
    for (int i = firstPart; i <= lastPart; ++i)
    {
        const BodyPartDiagramRow& p = BodyPartDiagramTable[i];
        drawPart(cr, p, ox + p.partX, oy + p.partY, p.partSource.w, p.partSource.h, rgb(0x5A3F2C), 1.0, rgb(0xB49A7C), 1.5);
    }
    // A rule above the totals below the figure.
    cairo_rectangle(cr, ox + 40, oy + 302, 240, 1);
    setSource(cr, rgb(0xB49A7C), 0.5);
    cairo_fill(cr);
    cairo_restore(cr);

    // Bg2: a 70-px strip the game stretches to 140 px below Bg1; the plate behind the
    // total (drawn centred 70 px down the stretched strip) must survive the stretch.
    const double bx = bottom.partSource.x, by = bottom.partSource.y;
    cairo_save(cr);
    cairo_rectangle(cr, bx, by, bottom.partSource.w, bottom.partSource.h);
    cairo_clip(cr);
    cairo_pattern_t* fade = cairo_pattern_create_radial(bx + 160, by - 160, 20, bx + 160, by - 160, 260);
    cairo_pattern_add_color_stop_rgba(fade, 0, inner.r, inner.g, inner.b, 0.92);
    cairo_pattern_add_color_stop_rgba(fade, 1, outer.r, outer.g, outer.b, 0.92);
    cairo_set_source(cr, fade);
    cairo_paint(cr);
    cairo_pattern_destroy(fade);
    roundedRectPath(cr, bx + 60, by + 23, 200, 25, 8);
    setSource(cr, rgb(palette::ink), 0.7);
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::accent));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawLeaderLines(cairo_t* cr)
{
    const BodyPartDiagramRow& lines = BodyPartDiagramTable[linesRow];
    const double ox = lines.partSource.x, oy = lines.partSource.y;
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, lines.partSource.w, lines.partSource.h);
    cairo_clip(cr);
    const Rgb colour = rgb(0xF3E2C8);
    cairo_set_line_width(cr, 1);
    for (int i = firstPart; i <= lastPart; ++i)
    {
        const BodyPartDiagramRow& p = BodyPartDiagramTable[i];
        // From the label's point on its column, level, then to the part's centre edge.
        const double ly = p.labelY + 0.5;
        const double lx = p.labelRightAligned ? 0.5 : lines.partSource.w - 0.5;
        const double px = p.partX - lines.partX + p.partSource.w / 2;
        const double py = p.partY - lines.partY + p.partSource.h / 2;
        const double elbow = p.labelRightAligned ? 14.5 : lines.partSource.w - 14.5;
        // Stop a little outside the part so the line meets its outline, not its middle.
        const double ex = p.labelRightAligned ? p.partX - lines.partX + 2 : p.partX - lines.partX + p.partSource.w - 2;
        const double endX = std::abs(ex - elbow) < std::abs(px - elbow) ? ex : px;
        cairo_move_to(cr, ox + lx, oy + ly);
        cairo_line_to(cr, ox + elbow, oy + ly);
        cairo_line_to(cr, ox + endX, oy + py);
        setSource(cr, colour, 0.75);
        cairo_stroke(cr);
        cairo_arc(cr, ox + endX, oy + py, 2, 0, 2 * M_PI);
        setSource(cr, colour);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}
}

void atlas(Canvas& c)
{
    cairo_t* cr = c.cr();
    drawBackground(cr);
    for (int i = firstPart; i <= lastPart; ++i)
    {
        const BodyPartDiagramRow& p = BodyPartDiagramTable[i];
        drawPart(cr, p, p.partSource.x, p.partSource.y, p.partSource.w, p.partSource.h, rgb(palette::hurt), 1.0, rgb(0xFFD9A0), 1.5);
        // The overlay is larger than the part and centred on it: a red glow with a hot rim.
        const double x = p.severeSource.x, y = p.severeSource.y, w = p.severeSource.w, h = p.severeSource.h;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_new_path(cr);
        partPath(cr, shapeOf(p.name), x, y, w, h, 1.0, onScreenLeft(p));
        setSource(cr, rgb(palette::severe), 0.45);
        cairo_fill(cr);
        const double dx = p.partX - p.severeX, dy = p.partY - p.severeY;
        partPath(cr, shapeOf(p.name), x + dx, y + dy, p.partSource.w, p.partSource.h, 0.75, onScreenLeft(p));
        setSource(cr, rgb(palette::severe));
        cairo_fill_preserve(cr);
        setSource(cr, rgb(0xFFE27A));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Cracks.
        setSource(cr, rgb(0x5A0C06));
        cairo_set_line_width(cr, 1.2);
        const double cx = x + dx + p.partSource.w / 2, cy = y + dy + p.partSource.h / 2;
        const double s = std::min(p.partSource.w, p.partSource.h) * 0.35;
        cairo_move_to(cr, cx - s, cy - s * 0.6);
        cairo_line_to(cr, cx - s * 0.1, cy - s * 0.1);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.7);
        cairo_move_to(cr, cx - s * 0.1, cy - s * 0.1);
        cairo_line_to(cr, cx + s * 0.2, cy + s * 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    drawLeaderLines(cr);
}
}
