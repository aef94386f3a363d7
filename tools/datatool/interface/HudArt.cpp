// HudArt.cpp: the HUD's pictures. Several are read by geometry rather than drawn whole
// (the power bar's ring, the badge and icon cells, the hint tiles), so their layout here
// follows the numbers the game reads them with.
#include "interface/HudArt.h"

#include "interface/BakedText.h"
#include "interface/Palette.h"
#include "interface/Pictograms.h"

#include <algorithm>
#include <cmath>

namespace hudart
{
namespace
{
// Yellow through orange to red along the meter, t in 0..1.
Rgb powerColour(double t)
{
    const Rgb stops[] = {rgb(0xFFE45C), rgb(0xFFB02E), rgb(0xF7701E), rgb(0xE81E10)};
    const double s = std::clamp(t, 0.0, 1.0) * 3;
    const int i = std::min(2, int(s));
    return mix(stops[i], stops[i + 1], s - i);
}

void badgeBurst(cairo_t* cr, double cx, double cy, double outer, double inner, int points)
{
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i)
    {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double r = (i % 2) ? inner : outer;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}
}

void powerBar(Canvas& c)
{
    // The meter maps this picture onto a ring band of radii 56 to 79 around the point
    // (w / 2, 13 h / 12) below the picture, from 188 to 352 degrees, one texel per pixel.
    // The band is painted a little wider than 56..79 so that the ring's edges never sample
    // the transparent surround.
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() * 13.0 / 12.0;
    const double first = 188 * M_PI / 180, last = 352 * M_PI / 180;
    const int steps = 96;
    for (int i = 0; i < steps; ++i)
    {
        const double a0 = first - 0.06 + (last - first + 0.12) * i / steps;
        const double a1 = first - 0.06 + (last - first + 0.12) * (i + 1) / steps + 0.004;
        const double t = std::clamp(((a0 + a1) / 2 - first) / (last - first), 0.0, 1.0);
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 81, a0, a1);
        cairo_arc_negative(cr, cx, cy, 54, a1, a0);
        cairo_close_path(cr);
        setSource(cr, powerColour(t));
        cairo_fill(cr);
    }
    // Shading across the band: a light core near the outer edge, darker rims at both edges.
    cairo_pattern_t* across = cairo_pattern_create_radial(cx, cy, 54, cx, cy, 81);
    cairo_pattern_add_color_stop_rgba(across, 0.00, 0.35, 0.12, 0.05, 0.55);
    cairo_pattern_add_color_stop_rgba(across, 0.14, 0.35, 0.12, 0.05, 0.0);
    cairo_pattern_add_color_stop_rgba(across, 0.62, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(across, 0.86, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(across, 0.93, 0.35, 0.12, 0.05, 0.0);
    cairo_pattern_add_color_stop_rgba(across, 1.00, 0.35, 0.12, 0.05, 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 81, first - 0.06, last + 0.06);
    cairo_arc_negative(cr, cx, cy, 54, last + 0.06, first - 0.06);
    cairo_close_path(cr);
    cairo_set_source(cr, across);
    cairo_fill(cr);
    cairo_pattern_destroy(across);
    // Tick marks every tenth of the strength.
    setSource(cr, rgb(palette::ink), 0.35);
    cairo_set_line_width(cr, 1.2);
    for (int i = 1; i < 10; ++i)
    {
        const double a = first + (last - first) * i / 10;
        cairo_move_to(cr, cx + 58 * std::cos(a), cy + 58 * std::sin(a));
        cairo_line_to(cr, cx + 63 * std::cos(a), cy + 63 * std::sin(a));
    }
    cairo_stroke(cr);
}

void multipliers(Canvas& c)
{
    // Square cells of side h / 2 in two rows; the game draws each cell inset by 1 pixel.
    cairo_t* cr = c.cr();
    const int d = c.height() / 2;
    const int columns = c.width() / d;
    for (int i = 0; i < 8; ++i)
    {
        const double x = (i % columns) * d, y = (i / columns) * d;
        const double cx = x + d / 2.0, cy = y + d / 2.0;
        const Rgb colour = powerColour(i / 7.0);
        badgeBurst(cr, cx, cy, d / 2.0 - 2, d / 2.0 - 6, 10);
        setSource(cr, rgb(palette::ink));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setSource(cr, colour);
        cairo_fill(cr);
        char text[4] = {'x', char('1' + i), 0, 0};
        TextStyle style;
        style.face = FaceId::SansBold;
        style.size = 16;
        style.fill = rgb(palette::white);
        style.outline = 2;
        style.outlineColour = rgb(palette::ink);
        drawBakedText(cr, style, text, cx, cy + 6);
    }
}

void eventIcons(Canvas& c)
{
    // 48 x 48 cells: 0 pelvis, 1 thorax, 2 abdomen or neck, 3 head, 4 any other part,
    // 5 and 6 unused (left empty), 7 a full somersault. Each hit shows the same small
    // figure with the part that took the hit in solid white and the rest faint.
    cairo_t* cr = c.cr();
    const double cell = 48;
    for (int i = 0; i < 8; ++i)
    {
        if (i == 5 || i == 6)
            continue;
        const double cx = i * cell + cell / 2, cy = cell / 2;
        const bool flip = i == 7;
        badgeBurst(cr, cx, cy, 22.5, 17.5, flip ? 12 : 9);
        setSource(cr, rgb(palette::ink));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setSource(cr, rgb(flip ? 0xFFD23C : palette::discLight));
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        if (flip)
        {
            // A turning arrow around the whole figure, tipped over.
            setSource(cr, rgb(palette::label));
            cairo_set_line_width(cr, 3);
            cairo_arc(cr, 0, 0, 14, -M_PI * 0.05, M_PI * 1.5);
            cairo_stroke(cr);
            const double a = -M_PI * 0.05;
            const double ax = 14 * std::cos(a), ay = 14 * std::sin(a);
            cairo_move_to(cr, ax - 5, ay - 1);
            cairo_line_to(cr, ax + 5, ay - 1);
            cairo_line_to(cr, ax, ay + 6);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_rotate(cr, M_PI * 0.55);
            cairo_scale(cr, 0.62, 0.62);
        }
        // The figure, front on: which pieces are lit for this icon.
        enum Piece { Head, Neck, Thorax, Abdomen, Pelvis, Limbs, PieceCount };
        bool lit[PieceCount] = {};
        switch (i)
        {
        case 0: lit[Pelvis] = true; break;
        case 1: lit[Thorax] = true; break;
        case 2: lit[Abdomen] = lit[Neck] = true; break;
        case 3: lit[Head] = true; break;
        case 4: lit[Limbs] = true; break;
        default: for (bool& p : lit) p = true; break;
        }
        auto tone = [&](Piece p)
        {
            if (flip)
                setSource(cr, rgb(palette::label));
            else if (lit[p])
                setSource(cr, rgb(palette::white));
            else
                setSource(cr, rgb(palette::white), 0.38);
        };
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        tone(Limbs);
        cairo_set_line_width(cr, 3.4);
        const double limbs[][4] = {{-6, -6, -10, 5}, {6, -6, 10, 5}, {-3.5, 9, -5, 17}, {3.5, 9, 5, 17}};
        for (const auto& l : limbs)
        {
            cairo_move_to(cr, l[0], l[1]);
            cairo_line_to(cr, l[2], l[3]);
        }
        cairo_stroke(cr);
        tone(Head);
        cairo_arc(cr, 0, -13.5, 4.6, 0, 2 * M_PI);
        cairo_fill(cr);
        tone(Neck);
        cairo_rectangle(cr, -1.6, -9.4, 3.2, 2.6);
        cairo_fill(cr);
        tone(Thorax);
        roundedRectPath(cr, -6.5, -7, 13, 8, 2.5);
        cairo_fill(cr);
        tone(Abdomen);
        roundedRectPath(cr, -5.2, 1.8, 10.4, 3.6, 1.2);
        cairo_fill(cr);
        tone(Pelvis);
        roundedRectPath(cr, -6.2, 6.2, 12.4, 4.6, 2);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void scrollArrow(Canvas& c, bool up)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A tab on the screen edge with a chevron pointing into the list.
    roundedRectPath4(cr, 1, up ? -10 : 1, w - 2, h + 9, up ? 0 : 10, up ? 0 : 10, up ? 10 : 0, up ? 10 : 0);
    setVerticalGradient(cr, 0, rgb(palette::creamTop), h, rgb(palette::creamBottom), 0.92);
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    setSource(cr, rgb(palette::label));
    pictogram::chevron(cr, w / 2, h / 2, 22, up ? 0 : 2, 4);
}

void helpBox(Canvas& c)
{
    // Read as a nine-slice box with 6 / 3 / 6 tiles: the middle row and column are plain
    // so they stretch cleanly; the 6-px border holds a 2-px dark brown line.
    cairo_t* cr = c.cr();
    roundedRectPath(cr, 1, 1, c.width() - 2, c.height() - 2, 4.5);
    setSource(cr, rgb(0xFFF8EC), 0.96);
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void helpItems(Canvas& c)
{
    cairo_t* cr = c.cr();
    // Touch marker in the 37 x 37 square at the top-left: a fingertip ring.
    const double cx = 18.5, cy = 18.5;
    cairo_arc(cr, cx, cy, 15, 0, 2 * M_PI);
    setSource(cr, rgb(palette::white), 0.35);
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    setSource(cr, rgb(palette::white));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 4, 0, 2 * M_PI);
    setSource(cr, rgb(palette::white));
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // The four speech tails below it, as crisp pixels: their source rectangles overlap by a
    // pixel or two at the corners, which stays clean only if every shared pixel is solid in
    // both. Up tail (3, 37, 11 x 5), down tail (3, 49, 11 x 5), left tail (0, 40, 5 x 11),
    // right tail (12, 40, 5 x 11).
    unsigned char* pixels = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    cairo_surface_flush(c.surface());
    const uint32_t brown = 0xFF000000u | palette::border;
    auto put = [&](int x, int y) { reinterpret_cast<uint32_t*>(pixels + y * stride)[x] = brown; };
    for (int k = 0; k < 5; ++k)
        for (int x = 8 - (k + 1); x <= 8 + (k + 1); ++x)
        {
            put(x, 37 + k);       // up: tip on row 37, base on row 41
            put(x, 53 - k);       // down: tip on row 53, base on row 49
        }
    for (int k = 0; k < 5; ++k)
        for (int y = 45 - (k + 1); y <= 45 + (k + 1); ++y)
        {
            put(k, y);            // left: tip in column 0, base in column 4
            put(16 - k, y);       // right: tip in column 16, base in column 12
        }
    cairo_surface_mark_dirty(c.surface());
}

void vignette(Canvas& c, double strength)
{
    // Multiplied into the scene twice by the fade overlay: white leaves it as the overlay's
    // grey makes it, darker texels shade the edges. Opaque everywhere.
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    setSource(cr, rgb(palette::white));
    cairo_paint(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_pattern_t* shade = cairo_pattern_create_radial(0, 0, 0.35, 0, 0, 1.45);
    const double edge = 1.0 - strength;
    cairo_pattern_add_color_stop_rgb(shade, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(shade, 0.55, 1 - strength * 0.35, 1 - strength * 0.35, 1 - strength * 0.33);
    cairo_pattern_add_color_stop_rgb(shade, 1, edge, edge, edge * 1.02);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
}
}
