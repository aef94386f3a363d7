// ButtonArt.cpp: button pictures. The game draws the labels over these faces, so each face
// leaves room where its style puts the label: top right on the main-menu and face tiles,
// top centre on the share tiles, bottom left on the scenario rows.
#include "interface/ButtonArt.h"

#include "interface/BakedText.h"
#include "interface/ButtonFace.h"
#include "interface/Palette.h"
#include "interface/Pictograms.h"

#include <cmath>

namespace buttonart
{
namespace
{
ButtonFace wholeFace(const Canvas& c, bool down, bool orange, double inset = 1)
{
    ButtonFace f;
    f.x = inset;
    f.y = inset;
    f.w = c.width() - 2 * inset;
    f.h = c.height() - 2 * inset;
    f.pressed = down;
    f.orange = orange;
    return f;
}

void ink(cairo_t* cr) { setSource(cr, rgb(palette::label)); }
}

void menuButton(Canvas& c, bool lit)
{
    ButtonFace f = wholeFace(c, lit, lit, 0);
    f.radius = 10;
    drawButtonFace(c.cr(), f);
}

void checkbox(Canvas& c, bool down)
{
    ButtonFace f = wholeFace(c, down, false, 0);
    f.radius = 7;
    const double sink = drawButtonFace(c.cr(), f);
    // A sunken well the check mark sits in.
    cairo_t* cr = c.cr();
    roundedRectPath(cr, 7, 7 + sink, 22, 19, 4);
    setSource(cr, rgb(palette::ink), 0.12);
    cairo_fill(cr);
}

void checkMark(Canvas& c)
{
    // Centred on the checkbox's face, which sits 2 px above its middle (the lip is below).
    cairo_t* cr = c.cr();
    cairo_save(cr);
    setSource(cr, rgb(palette::white));
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double s = 26, cx = 18, cy = 16;
    cairo_move_to(cr, cx - s * 0.34, cy);
    cairo_line_to(cr, cx - s * 0.1, cy + s * 0.26);
    cairo_line_to(cr, cx + s * 0.36, cy - s * 0.3);
    cairo_set_line_width(cr, s * 0.2 + 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    setSource(cr, rgb(palette::accent));
    pictogram::check(cr, 18, 16, 26);
}

void sliderTrack(Canvas& c)
{
    cairo_t* cr = c.cr();
    roundedRectPath(cr, 1, 4, c.width() - 2, c.height() - 8, (c.height() - 8) / 2.0);
    setSource(cr, rgb(palette::lip));
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void sliderThumb(Canvas& c)
{
    ButtonFace f = wholeFace(c, false, true, 0);
    f.radius = 6;
    f.lip = 3;
    drawButtonFace(c.cr(), f);
}

void backMenu(Canvas& c, bool down)
{
    ButtonFace f = wholeFace(c, down, false, 0);
    f.flushLeft = true;
    f.flushTop = true;
    f.radius = 12;
    const double sink = drawButtonFace(c.cr(), f);
    ink(c.cr());
    pictogram::menuBack(c.cr(), 23, 17 + sink, 24);
}

void mainMenuTile(Canvas& c, MainTile tile, bool down)
{
    cairo_t* cr = c.cr();
    const bool orange = tile == MainTile::Vorpex || tile == MainTile::QuickStart;
    ButtonFace f = wholeFace(c, down, orange);
    f.radius = 10;
    const double sink = drawButtonFace(cr, f);
    const Rgb ground = faceGround(f);
    ink(cr);
    // The label goes top right (right-aligned 9 px in, 8 px down); pictograms sit low left.
    const double h = c.height();
    switch (tile)
    {
    case MainTile::Vorpex:
        pictogram::tumblingFigure(cr, 42, 44 + sink, 50, -0.45);
        // Motion strokes behind the flying figure.
        cairo_save(cr);
        setSource(cr, rgb(palette::label), 0.45);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i)
        {
            cairo_move_to(cr, 84 + i * 6, 38 + i * 9 + sink);
            cairo_line_to(cr, 130 + i * 12, 38 + i * 9 + sink);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    case MainTile::QuickStart:
    {
        pictogram::fastForward(cr, 50, 28 + sink, 30);
        TextStyle style;
        style.face = FaceId::SansCondensedBold;
        style.size = 17;
        style.xScale = 0.9;
        style.fill = rgb(palette::label);
        drawBakedText(cr, style, "QUICK", 50, 55 + sink);
        drawBakedText(cr, style, "START", 50, 71 + sink);
        break;
    }
    case MainTile::Options:
        pictogram::gear(cr, 26, h - 25 + sink, 28);
        break;
    case MainTile::About:
        pictogram::info(cr, 26, h - 25 + sink, 28, ground);
        break;
    case MainTile::Maker:
        pictogram::globe(cr, 26, h - 25 + sink, 28);
        break;
    case MainTile::Online:
        pictogram::podium(cr, c.width() / 2.0, h / 2.0 - 3 + sink, 34, ground);
        break;
    }
}

void faceTile(Canvas& c, FaceTile tile, bool down)
{
    cairo_t* cr = c.cr();
    ButtonFace f = wholeFace(c, down, tile == FaceTile::Accept);
    f.radius = 10;
    const double sink = drawButtonFace(cr, f);
    const Rgb ground = faceGround(f);
    ink(cr);
    const double cy = 38 + sink;
    switch (tile)
    {
    case FaceTile::Accept:
        pictogram::face(cr, 34, cy, 44, ground, 0);
        setSource(cr, rgb(palette::white));
        pictogram::check(cr, 82, 44 + sink, 30);
        ink(cr);
        pictogram::check(cr, 82, 44 + sink, 22);
        break;
    case FaceTile::Choose:
        pictogram::face(cr, 34, cy, 44, ground, 1);
        pictogram::camera(cr, 82, 44 + sink, 28, ground);
        break;
    case FaceTile::ChooseShared:
        pictogram::face(cr, 34, cy, 44, ground, 1);
        pictogram::people(cr, 82, 42 + sink, 30);
        break;
    case FaceTile::Clear:
        pictogram::face(cr, 34, cy, 44, ground, 1);
        pictogram::cross(cr, 82, 44 + sink, 24);
        break;
    }
}

void scenarioRow(Canvas& c, bool down)
{
    cairo_t* cr = c.cr();
    ButtonFace f = wholeFace(c, down, false);
    f.radius = 12;
    // The preview does not move when the row is pressed, and neither does its window.
    drawButtonFace(cr, f);
    // The preview window: the picture is drawn centred 10 px from the top, 283 x 70.
    roundedRectPath(cr, 6.5, 7.5, 287, 76, 5);
    setSource(cr, rgb(palette::border));
    cairo_fill(cr);
}

void shareTile(Canvas& c, ShareTile tile, bool down)
{
    cairo_t* cr = c.cr();
    ButtonFace f = wholeFace(c, down, false, 2);
    f.radius = 12;
    f.lip = 5;
    const double sink = drawButtonFace(cr, f);
    const Rgb ground = faceGround(f);
    ink(cr);
    // The label sits top centre (8 px down); the pictogram fills the space below it.
    const double cx = c.width() / 2.0, cy = 64 + sink, s = 48;
    switch (tile)
    {
    case ShareTile::Cancel: pictogram::cross(cr, cx, cy, s * 0.8); break;
    case ShareTile::Post: pictogram::shareNodes(cr, cx, cy, s); break;
    case ShareTile::Mail: pictogram::envelope(cr, cx, cy, s, ground); break;
    case ShareTile::Save: pictogram::photo(cr, cx, cy, s, ground); break;
    }
}

void hudTab(Canvas& c, HudTab tab, bool down)
{
    cairo_t* cr = c.cr();
    // The second-row tabs stand on the bottom edge of the screen: the freeze and replay tabs
    // at its left, the share tab at its right; the stats tab sits at the right edge above.
    ButtonFace f;
    f.w = c.width();
    f.h = c.height();
    f.pressed = down;
    f.radius = 14;
    f.lip = 4;
    const bool right = tab == HudTab::Camera || tab == HudTab::Stats;
    f.flushLeft = !right;
    f.flushRight = right;
    f.flushBottom = tab != HudTab::Stats;
    if (f.flushBottom)
    {
        f.y = 0;
        f.h = c.height() - 1;   // the game places these 1 px below the screen's last row
    }
    else
    {
        f.y = 1;
        f.h = c.height() - 2;
    }
    const double sink = drawButtonFace(cr, f) + (down && f.flushBottom ? 2 : 0);
    const Rgb ground = faceGround(f);
    ink(cr);
    const double cx = right ? c.width() / 2.0 + 3 : c.width() / 2.0 - 3;
    const double cy = (f.flushBottom ? c.height() / 2.0 : c.height() / 2.0 - 2) + sink;
    switch (tab)
    {
    case HudTab::Camera: pictogram::camera(cr, cx, cy, 34, ground); break;
    case HudTab::Pause: pictogram::pause(cr, cx, cy, 28); break;
    case HudTab::Replay: pictogram::replay(cr, cx, cy, 34); break;
    case HudTab::Resume: setSource(cr, rgb(palette::accent)); pictogram::play(cr, cx, cy, 28); break;
    case HudTab::Favourite: setSource(cr, rgb(palette::accent)); pictogram::star(cr, cx, cy, 32); break;
    case HudTab::Stats: pictogram::barChart(cr, cx, cy, 30); break;
    }
    if (f.flushBottom)
        c.clearRect(0, c.height() - 1, c.width(), 1);
}

void launchDisc(Canvas& c, bool down)
{
    // A disc of radius 48 centred at (55, 50), inside the power meter's ring; the game
    // draws the white label 10 px below its centre.
    cairo_t* cr = c.cr();
    const double cx = 55, cy = 50, r = 47;
    const double sink = down ? 3 : 0;
    cairo_save(cr);
    cairo_set_line_width(cr, 2);
    // Its side, seen below.
    cairo_arc(cr, cx, cy + 4, r, 0, 2 * M_PI);
    setSource(cr, rgb(palette::discDark));
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::border));
    cairo_stroke(cr);
    // The face.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + sink, r, 0, 2 * M_PI);
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - 14, cy - 18 + sink, 6, cx, cy + sink, r);
    const Rgb light = rgb(down ? palette::disc : palette::discLight);
    const Rgb dark = rgb(down ? palette::discDark : palette::disc);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    setSource(cr, rgb(palette::border));
    cairo_stroke(cr);
    // A pale ring inside the rim, and an impact burst above the label.
    cairo_arc(cr, cx, cy + sink, r - 5, 0, 2 * M_PI);
    setSource(cr, rgb(palette::white), down ? 0.25 : 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    const double bx = cx, by = cy - 14 + sink;
    for (int i = 0; i < 16; ++i)
    {
        const double a = -M_PI / 2 + i * M_PI / 8;
        const double rr = (i % 2) ? 8 : 17;
        const double x = bx + rr * std::cos(a), y = by + rr * std::sin(a) * 0.85;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    setSource(cr, rgb(0xFFE7A0), down ? 0.7 : 0.95);
    cairo_fill(cr);
    cairo_restore(cr);
    c.clearRect(0, c.height() - 1, c.width(), 1);
}

void linkIcon(Canvas& c, int which)
{
    // Neutral pictograms on a small plate: the game's pages on two outside services.
    cairo_t* cr = c.cr();
    roundedRectPath(cr, 1, 1, c.width() - 2, c.height() - 2, (c.height() - 2) / 2.0);
    setVerticalGradient(cr, 1, rgb(palette::creamTop), c.height() - 1, rgb(palette::creamBottom));
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::border));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ink(cr);
    const double cy = c.height() / 2.0;
    if (which == 0)
    {
        pictogram::people(cr, 26, cy + 1, 20);
        setSource(cr, rgb(palette::accent));
        pictogram::star(cr, 50, cy, 14);
        ink(cr);
        pictogram::chevron(cr, 70, cy, 12, 1, 3);
    }
    else
    {
        pictogram::megaphone(cr, 26, cy, 20);
        setSource(cr, rgb(palette::accent));
        pictogram::shareNodes(cr, 51, cy, 16);
        ink(cr);
        pictogram::chevron(cr, 70, cy, 12, 1, 3);
    }
}

void onlineIcon(Canvas& c, bool online)
{
    cairo_t* cr = c.cr();
    const double s = c.width();
    setSource(cr, rgb(online ? 0x3E8E3A : 0x8A8078));
    pictogram::globe(cr, s / 2, s / 2, s - 2);
    if (!online)
    {
        setSource(cr, rgb(palette::severe));
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, 3, s - 3);
        cairo_line_to(cr, s - 3, 3);
        cairo_stroke(cr);
    }
}

void scoreIcon(Canvas& c)
{
    cairo_t* cr = c.cr();
    const double s = c.width();
    setSource(cr, rgb(palette::border));
    pictogram::star(cr, s / 2, s / 2, s);
    setSource(cr, rgb(palette::orangeTop));
    pictogram::star(cr, s / 2, s / 2, s - 5);
}
}
