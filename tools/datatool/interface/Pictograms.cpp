// Pictograms.cpp: filled Cairo paths for the interface's symbols.
#include "interface/Pictograms.h"

#include <cmath>

namespace pictogram
{
namespace
{
// Strokes one segment with round ends in the current source colour. The caps reach half the width
// past both end points, so the shape is longer than the segment by one full width. The stroke also
// takes in and clears any path still pending in the context, so callers must fill or stroke their
// own path first.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width)
{
    // Keeps the cap and line width from leaking into the caller's later strokes. The path is not
    // part of the saved state.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Only adds a circle to the path; the caller fills or strokes it. Several discs can thus be
// collected and painted with a single fill, as shareNodes and face do.
void disc(cairo_t* cr, double cx, double cy, double r)
{
    // Without a new sub-path, cairo_arc would draw a line from the current point to the start of
    // the circle.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}
}

// Builds the toothed outline and the centre hole as one path and fills it once, so whatever lies
// behind the gear shows through the hole.
void gear(cairo_t* cr, double cx, double cy, double size)
{
    const double outer = size * 0.48, inner = size * 0.36, hole = size * 0.16;
    const int teeth = 8;
    cairo_save(cr);
    cairo_new_path(cr);
    for (int i = 0; i < teeth * 4; ++i)
    {
        // Each tooth: two points on the outer radius, two on the inner.
        const double a = (i / double(teeth * 4)) * 2 * M_PI - M_PI / 2 - M_PI / (teeth * 4.0);
        // The 32 points lie 11.25 degrees apart. For i = 0 to 3 the radii are inner, outer, outer,
        // inner, so the first tooth's top runs from about -84.4 to -73.1 degrees, with a sloping
        // flank on each side.
        const bool high = (i % 4) == 1 || (i % 4) == 2;
        const double r = high ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hole is a second sub-path inside the outline. Under the even-odd rule a point in it is
    // enclosed twice and stays unpainted. The rule is set within the save and restore, so later
    // fills do not inherit it.
    cairo_arc_negative(cr, cx, cy, hole, 0, -2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Fills a disc in the caller's colour, then paints the letter over it in the ground colour. The
// symbols that take a ground work this way: they cover rather than cut out, so ground should match
// what lies behind.
void info(cairo_t* cr, double cx, double cy, double size, const Rgb& ground)
{
    cairo_save(cr);
    disc(cr, cx, cy, size * 0.46);
    cairo_fill(cr);
    setSource(cr, ground);
    // At size 100 the dot spans -29.5 to -14.5 from the centre and the stem -8 to 26, which leaves
    // a gap of 6.5 between them.
    disc(cr, cx, cy - size * 0.22, size * 0.075);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - size * 0.065, cy - size * 0.08, size * 0.13, size * 0.34);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Drawn wholly with strokes of one width: the rim, a narrow ellipse, the two axes and two
// parallels.
void globe(cairo_t* cr, double cx, double cy, double size)
{
    const double r = size * 0.44;
    // The lower limit keeps the lines visible on small icons: size 20 would give 1.4 and gets 1.5
    // instead.
    const double line = std::max(1.5, size * 0.07);
    cairo_save(cr);
    cairo_set_line_width(cr, line);
    disc(cr, cx, cy, r);
    cairo_stroke(cr);
    // Meridians as ellipses, parallels as chords.
    cairo_save(cr);
    // Squeezes a circle to 45 percent of its width around the globe's centre to make the ellipse.
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.45, 1.0);
    disc(cr, 0, 0, r);
    // Undoes the squeeze before stroking. The path keeps its transformed shape, while the pen is
    // round again; stroked under the scale, the ellipse's sides would come out thinner than the
    // rest.
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    // Half the chord's length at height py, by Pythagoras, so the parallels end on the rim: at
    // size 100, r is 44, py is 22 and px about 38.1.
    const double py = r * 0.5, px = std::sqrt(r * r - py * py);
    cairo_move_to(cr, cx - px, cy - py);
    cairo_line_to(cr, cx + px, cy - py);
    cairo_move_to(cr, cx - px, cy + py);
    cairo_line_to(cr, cx + px, cy + py);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Layers the body, the hump, a ground-coloured disc, the lens and a small ground-coloured dot, so
// the order of the fills matters.
void camera(cairo_t* cr, double cx, double cy, double size, const Rgb& ground)
{
    const double w = size * 0.92, h = size * 0.62;
    cairo_save(cr);
    roundedRectPath(cr, cx - w / 2, cy - h / 2 + size * 0.06, w, h, size * 0.1);
    cairo_fill(cr);
    // The hump reaches 0.04 of the size below the body's top edge, so no seam shows between the
    // two fills.
    roundedRectPath(cr, cx - w * 0.22, cy - h / 2 - size * 0.06, w * 0.44, size * 0.16, size * 0.04);
    cairo_fill(cr);
    setSource(cr, ground);
    disc(cr, cx, cy + size * 0.06, size * 0.2);
    cairo_fill(cr);
    // Brings back the caller's colour for the inner lens. Its radius of 0.12 inside the 0.2 disc
    // leaves a ground ring 0.08 of the size wide.
    cairo_restore(cr);
    disc(cr, cx, cy + size * 0.06, size * 0.12);
    cairo_fill(cr);
    cairo_save(cr);
    setSource(cr, ground);
    disc(cr, cx + w * 0.34, cy - h * 0.22 + size * 0.06, size * 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
}

void pause(cairo_t* cr, double cx, double cy, double size)
{
    // At size 50 the bars are 12 wide and 40 high with 8 between them, centred on cx.
    const double bw = size * 0.24, bh = size * 0.8, gap = size * 0.16;
    roundedRectPath(cr, cx - gap / 2 - bw, cy - bh / 2, bw, bh, bw * 0.25);
    roundedRectPath(cr, cx + gap / 2, cy - bh / 2, bw, bh, bw * 0.25);
    cairo_fill(cr);
}

void play(cairo_t* cr, double cx, double cy, double size)
{
    const double h = size * 0.84, w = h * 0.86;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.08);
    // The tip lies 0.6 of the width to the right and the back edge 0.4 to the left, which shifts
    // the triangle right so that its heavy side does not look off centre.
    cairo_move_to(cr, cx - w * 0.4, cy - h / 2);
    cairo_line_to(cr, cx + w * 0.6, cy);
    cairo_line_to(cr, cx - w * 0.4, cy + h / 2);
    cairo_close_path(cr);
    // Keeps the path for the stroke, whose round joins soften the corners and enlarge the triangle
    // by 0.04 of the size.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fastForward(cairo_t* cr, double cx, double cy, double size)
{
    const double h = size * 0.7, w = size * 0.42;
    for (int i = 0; i < 2; ++i)
    {
        // The second triangle starts 5 percent of a width before the first one's tip, so they
        // touch. Both wind the same way, and the single fill under the default winding rule leaves
        // the overlap solid.
        const double x = cx - w + i * w * 0.95;
        cairo_move_to(cr, x, cy - h / 2);
        cairo_line_to(cr, x + w, cy);
        cairo_line_to(cr, x, cy + h / 2);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void replay(cairo_t* cr, double cx, double cy, double size)
{
    const double r = size * 0.34, line = size * 0.14;
    cairo_save(cr);
    cairo_set_line_width(cr, line);
    // Butt caps end the ring flush with the base of the arrow head; round ones would bulge into
    // the gap.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The arc runs clockwise on screen from -63 to 234 degrees, 297 in all, and leaves a 63 degree
    // gap for the arrow head.
    const double start = -M_PI * 0.35, end = M_PI * 1.3;
    cairo_arc(cr, cx, cy, r, start, end);
    cairo_stroke(cr);
    // Arrow head at the arc's start, pointing along the turn (counter-clockwise on screen).
    const double ax = cx + r * std::cos(start), ay = cy + r * std::sin(start);
    const double tx = std::sin(start), ty = -std::cos(start);   // tangent, backwards along the arc
    const double nx = std::cos(start), ny = std::sin(start);
    // The head's base extends this far to both sides of the ring's centre line. Its length is 1.3
    // times that, about 0.29 of the size, which fits the gap's arc of about 0.37.
    const double head = size * 0.22;
    cairo_move_to(cr, ax + nx * head, ay + ny * head);
    cairo_line_to(cr, ax - nx * head, ay - ny * head);
    cairo_line_to(cr, ax + tx * head * 1.3, ay + ty * head * 1.3);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void barChart(cairo_t* cr, double cx, double cy, double size)
{
    const double base = cy + size * 0.4, w = size * 0.2, gap = size * 0.08;
    const double heights[] = {0.4, 0.75, 0.55};
    for (int i = 0; i < 3; ++i)
    {
        // Centres three bars and two gaps, 0.76 of the size together, on cx. The strip below them
        // is 0.92 wide and so juts out on both sides.
        const double x = cx - 1.5 * w - gap + i * (w + gap);
        const double h = heights[i] * size;
        roundedRectPath4(cr, x, base - h, w, h, w * 0.2, w * 0.2, 0, 0);
    }
    cairo_fill(cr);
    cairo_rectangle(cr, cx - size * 0.46, base, size * 0.92, size * 0.08);
    cairo_fill(cr);
}

void envelope(cairo_t* cr, double cx, double cy, double size, const Rgb& ground)
{
    const double w = size * 0.92, h = size * 0.62;
    const double x = cx - w / 2, y = cy - h / 2;
    roundedRectPath(cr, x, y, w, h, size * 0.06);
    cairo_fill(cr);
    cairo_save(cr);
    // The flap is a ground-coloured line over the filled body, so it reads as a fold; the restore
    // gives the caller its colour back.
    setSource(cr, ground);
    cairo_set_line_width(cr, std::max(1.5, size * 0.07));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x + size * 0.08, y + size * 0.08);
    cairo_line_to(cr, cx, cy + size * 0.06);
    cairo_line_to(cr, x + w - size * 0.08, y + size * 0.08);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Joins ten points, alternately on the outer and inner radius, then strokes the outline to round
// the tips. It starts with a new path, so anything the caller has not yet painted is discarded.
void star(cairo_t* cr, double cx, double cy, double size)
{
    const double outer = size * 0.5, inner = size * 0.21;
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i)
    {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2) ? inner : outer;
        // The star is lowered by 0.04 of the size because its top point reaches a full radius up
        // but the lower points only about 0.4 of the size down. It then spans roughly -0.46 to
        // 0.44.
        const double x = cx + r * std::cos(a), y = cy + size * 0.04 + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.06);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Two separate strokes, so a translucent source would come out denser where they cross. With the
// round caps the arms reach 0.42 of the size along each axis.
void cross(cairo_t* cr, double cx, double cy, double size)
{
    const double d = size * 0.32;
    capsule(cr, cx - d, cy - d, cx + d, cy + d, size * 0.2);
    capsule(cr, cx - d, cy + d, cx + d, cy - d, size * 0.2);
}

// One stroke through three points, so the corner is a round join and is not painted twice.
void check(cairo_t* cr, double cx, double cy, double size)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.2);
    cairo_move_to(cr, cx - size * 0.34, cy + size * 0.0);
    cairo_line_to(cr, cx - size * 0.1, cy + size * 0.26);
    cairo_line_to(cr, cx + size * 0.36, cy - size * 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void shareNodes(cairo_t* cr, double cx, double cy, double size)
{
    const double ax = cx - size * 0.3, ay = cy;
    const double bx = cx + size * 0.28, by = cy - size * 0.3;
    const double dx = cx + size * 0.28, dy = cy + size * 0.3;
    capsule(cr, ax, ay, bx, by, size * 0.09);
    capsule(cr, ax, ay, dx, dy, size * 0.09);
    // The links come first because capsule strokes and clears the whole path; a disc added before
    // one of them would be outlined instead of filled.
    disc(cr, ax, ay, size * 0.16);
    disc(cr, bx, by, size * 0.16);
    disc(cr, dx, dy, size * 0.16);
    cairo_fill(cr);
}

void photo(cairo_t* cr, double cx, double cy, double size, const Rgb& ground)
{
    const double w = size * 0.9, h = size * 0.7;
    const double x = cx - w / 2, y = cy - h / 2;
    roundedRectPath(cr, x, y, w, h, size * 0.06);
    cairo_fill(cr);
    cairo_save(cr);
    setSource(cr, ground);
    const double m = size * 0.08;
    cairo_rectangle(cr, x + m, y + m, w - 2 * m, h - 2 * m);
    cairo_fill(cr);
    // The landscape below is drawn in the frame's colour again, on the ground-coloured window. Its
    // base corners are the window's own corners, so it merges with the frame.
    cairo_restore(cr);
    // Mountains and a sun inside the frame.
    cairo_move_to(cr, x + m, y + h - m);
    cairo_line_to(cr, x + w * 0.36, y + h * 0.38);
    cairo_line_to(cr, x + w * 0.56, y + h * 0.62);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.5);
    cairo_line_to(cr, x + w - m, y + h - m);
    cairo_close_path(cr);
    cairo_fill(cr);
    disc(cr, x + w * 0.72, y + h * 0.3, size * 0.08);
    cairo_fill(cr);
}

void people(cairo_t* cr, double cx, double cy, double size)
{
    for (int i = 0; i < 2; ++i)
    {
        // The second figure stands to the right at 85 percent scale. Both share the same base
        // line, so the smaller one's head sits lower.
        const double x = cx + (i ? size * 0.2 : -size * 0.16);
        const double s = i ? 0.85 : 1.0;
        disc(cr, x, cy - size * 0.2 * s, size * 0.15 * s);
        cairo_fill(cr);
        cairo_new_sub_path(cr);
        // With y pointing down, the arc from pi to 2 pi passes over the top; closing it gives
        // shoulders with a flat base.
        cairo_arc(cr, x, cy + size * 0.34, size * 0.28 * s, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void megaphone(cairo_t* cr, double cx, double cy, double size)
{
    cairo_move_to(cr, cx - size * 0.36, cy - size * 0.12);
    cairo_line_to(cr, cx + size * 0.2, cy - size * 0.36);
    cairo_line_to(cr, cx + size * 0.2, cy + size * 0.36);
    cairo_line_to(cr, cx - size * 0.36, cy + size * 0.12);
    cairo_close_path(cr);
    cairo_fill(cr);
    roundedRectPath(cr, cx - size * 0.46, cy - size * 0.14, size * 0.14, size * 0.28, size * 0.04);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_line_width(cr, size * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 2; ++i)
    {
        cairo_new_sub_path(cr);
        // Sound waves: arcs of 90 degrees facing right, with radii of 0.14 and 0.26 of the size.
        cairo_arc(cr, cx + size * 0.22, cy, size * (0.14 + 0.12 * i), -M_PI / 4, M_PI / 4);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void podium(cairo_t* cr, double cx, double cy, double size, const Rgb& ground)
{
    const double w = size * 0.3, base = cy + size * 0.42;
    const double heights[] = {0.42, 0.62, 0.3};
    for (int i = 0; i < 3; ++i)
        cairo_rectangle(cr, cx - 1.5 * w + i * w, base - heights[i] * size, w - 1, heights[i] * size);
    // The steps must be painted before the star, which begins by clearing the path. Each is one
    // unit narrower than its pitch, which leaves a thin gap between neighbours.
    cairo_fill(cr);
    cairo_save(cr);
    setSource(cr, ground);
    // The star is drawn twice: at 0.32 in the ground colour, then at 0.24 in the caller's colour,
    // so a ground margin surrounds it.
    star(cr, cx, base - heights[1] * size - size * 0.2, size * 0.32);
    cairo_restore(cr);
    star(cr, cx, base - heights[1] * size - size * 0.2, size * 0.24);
}

void menuBack(cairo_t* cr, double cx, double cy, double size)
{
    // Direction 3 points left. The chevron comes before the bars because its stroke would consume
    // their pending path.
    chevron(cr, cx - size * 0.28, cy, size * 0.5, 3, size * 0.14);
    const double x0 = cx - size * 0.04, x1 = cx + size * 0.42, t = size * 0.12;
    for (int i = -1; i <= 1; ++i)
        roundedRectPath(cr, x0, cy + i * size * 0.26 - t / 2, x1 - x0, t, t / 2);
    cairo_fill(cr);
}

// Draws an upward angle and turns it clockwise by quarter turns: 0 is up, 1 right, 2 down, 3 left.
void chevron(cairo_t* cr, double cx, double cy, double size, int direction, double thickness)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, direction * M_PI / 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, thickness);
    // Leaves room for the round caps, so the arms stay within size. With size 50 and thickness 14,
    // half is 18 and the arms run from (-18, 9) to (0, -9) and on to (18, 9). The thickness must
    // stay below the size.
    const double half = size / 2 - thickness / 2;
    cairo_move_to(cr, -half, half * 0.5);
    cairo_line_to(cr, 0, -half * 0.5);
    cairo_line_to(cr, half, half * 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void tumblingFigure(cairo_t* cr, double cx, double cy, double size, double angle)
{
    // Capsule limbs around a torso, in a star-jump: the ragdoll in mid-air.
    const double u = size / 10;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Turns the whole figure about (cx, cy); the angle is in radians and positive is clockwise on
    // screen.
    cairo_rotate(cr, angle);
    disc(cr, 0, -3.3 * u, 1.25 * u);
    cairo_fill(cr);
    // Limb coordinates are in tenths of the size. Adjoining segments share an end point, such as
    // the elbow at (-2.6, -2.9), where their round caps close the joint. The figure faces the
    // viewer, so its right side has negative x.
    capsule(cr, 0, -1.6 * u, 0, 1.0 * u, 2.2 * u);                 // torso
    capsule(cr, -0.6 * u, -1.3 * u, -2.6 * u, -2.9 * u, 0.95 * u);  // right upper arm
    capsule(cr, -2.6 * u, -2.9 * u, -3.9 * u, -1.6 * u, 0.85 * u);  // right forearm
    capsule(cr, 0.6 * u, -1.3 * u, 2.5 * u, -0.4 * u, 0.95 * u);    // left upper arm
    capsule(cr, 2.5 * u, -0.4 * u, 3.8 * u, -2.0 * u, 0.85 * u);    // left forearm
    capsule(cr, -0.5 * u, 1.4 * u, -1.8 * u, 3.0 * u, 1.1 * u);     // right thigh
    capsule(cr, -1.8 * u, 3.0 * u, -1.4 * u, 4.6 * u, 0.95 * u);    // right calf
    capsule(cr, 0.5 * u, 1.4 * u, 2.2 * u, 2.4 * u, 1.1 * u);       // left thigh
    capsule(cr, 2.2 * u, 2.4 * u, 3.4 * u, 4.0 * u, 0.95 * u);      // left calf
    cairo_restore(cr);
}

// Fills the head in the caller's colour and draws eyes and mouth over it in the ground colour.
// Mood 0 smiles; any other value gives a straight mouth.
void face(cairo_t* cr, double cx, double cy, double size, const Rgb& ground, int mood)
{
    const double r = size * 0.46;
    disc(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_save(cr);
    setSource(cr, ground);
    disc(cr, cx - r * 0.36, cy - r * 0.22, r * 0.13);
    disc(cr, cx + r * 0.36, cy - r * 0.22, r * 0.13);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The smile runs from 36 to 144 degrees, through the bottom of its circle because y points
    // down. The eyes' fill has already emptied the path, so no line joins them to the mouth.
    if (mood == 0)
        cairo_arc(cr, cx, cy + r * 0.05, r * 0.5, M_PI * 0.2, M_PI * 0.8);
    else
    {
        cairo_move_to(cr, cx - r * 0.34, cy + r * 0.38);
        cairo_line_to(cr, cx + r * 0.34, cy + r * 0.38);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}
}
