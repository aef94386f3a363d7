// ButtonFace.cpp: the raised face, its lip, border and highlight.
#include "interface/ButtonFace.h"

#include "interface/Palette.h"

namespace
{
void facePath(cairo_t* cr, const ButtonFace& f, double x, double y, double w, double h)
{
    const double over = 12;   // how far a flush side runs past the picture
    if (f.flushLeft) { x -= over; w += over; }
    if (f.flushRight) { w += over; }
    if (f.flushTop) { y -= over; h += over; }
    if (f.flushBottom) { h += over; }
    roundedRectPath(cr, x, y, w, h, f.radius);
}
}

Rgb faceGround(const ButtonFace& face)
{
    if (face.orange)
        return rgb(face.pressed ? palette::orangePressed : palette::orange);
    return rgb(face.pressed ? palette::creamPressed : palette::cream);
}

double drawButtonFace(cairo_t* cr, const ButtonFace& f)
{
    const double sink = f.pressed ? f.lip * 0.75 : 0.0;
    const double line = 2.0;
    const double x = f.x + line / 2, y = f.y + line / 2;
    const double w = f.w - line, h = f.h - line;
    cairo_save(cr);
    cairo_set_line_width(cr, line);

    // The lip: the button's side, showing below the face.
    if (f.lip > 0 && !f.flushBottom)
    {
        facePath(cr, f, x, y + f.lip, w, h - f.lip);
        setSource(cr, rgb(palette::lip));
        cairo_fill_preserve(cr);
        setSource(cr, rgb(palette::border));
        cairo_stroke(cr);
    }

    // The face.
    const double fy = y + sink, fh = h - (f.flushBottom ? 0 : f.lip);
    facePath(cr, f, x, fy, w, fh);
    if (f.orange)
        setVerticalGradient(cr, fy, rgb(f.pressed ? palette::orangePressed : palette::orangeTop), fy + fh,
                            rgb(f.pressed ? 0xD96E1E : palette::orangeBottom));
    else
        setVerticalGradient(cr, fy, rgb(f.pressed ? palette::creamPressed : palette::creamTop), fy + fh,
                            rgb(f.pressed ? 0xCFC2A8 : palette::creamBottom));
    cairo_fill_preserve(cr);
    setSource(cr, rgb(palette::border));
    cairo_stroke(cr);

    // A light line under the top edge on a raised face, a shade on a pressed one; a face
    // whose top runs off the picture has no edge to light.
    if (f.flushTop)
    {
        cairo_restore(cr);
        return sink;
    }
    cairo_save(cr);
    facePath(cr, f, x, fy, w, fh);
    cairo_clip(cr);
    cairo_set_line_width(cr, 2);
    if (f.pressed)
        setSource(cr, rgb(palette::ink), 0.18);
    else
        setSource(cr, rgb(palette::white), f.orange ? 0.45 : 0.8);
    const double inset = f.flushLeft ? 0 : f.radius;
    const double right = f.flushRight ? x + w + 2 : x + w - f.radius;
    cairo_move_to(cr, x + inset, fy + 2.5);
    cairo_line_to(cr, right, fy + 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_restore(cr);
    return sink;
}
