// TitleArt.cpp: logo, splash and snapshot frame.
#include "interface/TitleArt.h"

#include "interface/BakedText.h"
#include "interface/Palette.h"
#include "interface/Pictograms.h"

#include <cmath>

namespace titleart
{
namespace
{
// "Kelvarro" in heavy letters: orange face, brown outline, a dark drop below.
void wordmark(cairo_t* cr, double cx, double baseline, double size, double maxWidth)
{
    TextStyle style;
    style.face = FaceId::SansBold;
    style.size = size;
    style.xScale = 0.92;
    const char* name = "Kelvarro";
    // The outline and shadow reach about 0.1 em past the letters on each side.
    const double width = bakedTextWidth(cr, style, name) + size * 0.2;
    if (width > maxWidth)
    {
        style.size *= maxWidth / width;
        size = style.size;
    }
    // Drop shadow.
    cairo_save(cr);
    cairo_translate(cr, 0, size * 0.07);
    bakedTextPath(cr, style, name, cx, baseline);
    setSource(cr, rgb(palette::ink), 0.55);
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // Outline, then a vertical gradient face.
    bakedTextPath(cr, style, name, cx, baseline);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, size * 0.14);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, baseline - size * 0.75, 0, baseline);
    cairo_pattern_add_color_stop_rgb(face, 0.0, 1.0, 0.93, 0.62);
    cairo_pattern_add_color_stop_rgb(face, 0.45, 1.0, 0.72, 0.25);
    cairo_pattern_add_color_stop_rgb(face, 1.0, 0.91, 0.39, 0.11);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
}

void stairs(cairo_t* cr, double x0, double y0, double stepW, double stepH, int steps, const Rgb& top, const Rgb& side)
{
    // A flight going down to the right from (x0, y0).
    for (int i = 0; i < steps; ++i)
    {
        const double x = x0 + i * stepW, y = y0 + i * stepH;
        cairo_rectangle(cr, x, y, stepW + 0.5, 2000);
        setSource(cr, side);
        cairo_fill(cr);
        cairo_rectangle(cr, x, y, stepW + 0.5, std::max(2.0, stepH * 0.28));
        setSource(cr, top);
        cairo_fill(cr);
    }
}
}

void logo(Canvas& c)
{
    cairo_t* cr = c.cr();
    const double w = c.width();
    wordmark(cr, w / 2, 86, 74, w - 8);
    // The figure tumbling off the end of the name.
    cairo_save(cr);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, 1);
    pictogram::tumblingFigure(cr, w - 24, 22, 34, 0.7);
    cairo_restore(cr);
    // A short flight of steps under the name, the way down the figure is taking.
    for (int i = 0; i < 7; ++i)
    {
        roundedRectPath(cr, 50 + i * 30, 97 + i * 3, 27, 5, 2);
        setSource(cr, rgb(palette::border), 0.85);
        cairo_fill(cr);
    }
}

void splash(Canvas& c)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A round-cornered card: sky, a long flight of stairs, the tumbling figure, the name.
    roundedRectPath(cr, 8, 8, w - 16, h - 16, 48);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    setVerticalGradient(cr, 0, rgb(0x7FB4DC), h, rgb(0xF3E6CF));
    cairo_fill(cr);
    // Sun.
    cairo_pattern_t* sun = cairo_pattern_create_radial(470, 170, 10, 470, 170, 160);
    cairo_pattern_add_color_stop_rgba(sun, 0, 1, 0.95, 0.75, 1);
    cairo_pattern_add_color_stop_rgba(sun, 0.35, 1, 0.85, 0.5, 0.6);
    cairo_pattern_add_color_stop_rgba(sun, 1, 1, 0.85, 0.5, 0);
    cairo_set_source(cr, sun);
    cairo_paint(cr);
    cairo_pattern_destroy(sun);
    stairs(cr, 40, 330, 52, 30, 12, rgb(0xFBF4E6), rgb(0xC9A77F));
    setSource(cr, rgb(palette::label));
    pictogram::tumblingFigure(cr, 300, 250, 150, 0.9);
    cairo_restore(cr);
    roundedRectPath(cr, 8, 8, w - 16, h - 16, 48);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    wordmark(cr, w / 2, 580, 150, w - 70);
}

void snapshotFrame(Canvas& c)
{
    // Laid over a captured frame: a cream border, the name at the bottom, and a plate at
    // the top right under the score the game prints there.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    roundedRectPath(cr, 8, 8, w - 16, h - 16, 14);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setSource(cr, rgb(palette::cream));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    roundedRectPath(cr, 8, 8, w - 16, h - 16, 14);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    roundedRectPath(cr, 196, 10, 116, 34, 10);
    setSource(cr, rgb(palette::ink), 0.45);
    cairo_fill(cr);
    roundedRectPath(cr, 70, h - 58, w - 140, 52, 16);
    setSource(cr, rgb(palette::cream));
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::border));
    cairo_stroke(cr);
    wordmark(cr, w / 2, h - 18, 36, w - 160);
}
}
