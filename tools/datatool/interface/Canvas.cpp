// Canvas.cpp: Cairo surfaces, PNG encoding to memory and the shared path helpers.
#include "interface/Canvas.h"

#include "SurfacePng.h"

#include <cmath>
#include <cstdio>

// Provides the drawing surface and shared helpers behind the interface pictures. A Canvas owns a
// Cairo surface and the context drawing on it; callers draw through that context, then toPng
// encodes the result. The free functions change only the context's current path or source, so
// nothing appears until the caller fills or strokes.
Rgb rgb(uint32_t rrggbb)
{
    // Bits above the low 24 are ignored; 0xFFE7A0 gives 1.0, 231/255 = 0.906 and 160/255 = 0.627.
    return Rgb{((rrggbb >> 16) & 0xFF) / 255.0, ((rrggbb >> 8) & 0xFF) / 255.0, (rrggbb & 0xFF) / 255.0};
}

Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Canvas::Canvas(int width, int height)
    : w(width), h(height),
      target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(target))
{
    // New image surfaces start transparent; say so anyway, the pictures rely on it.
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
    cairo_paint(context);
    cairo_restore(context);
}

Canvas::~Canvas()
{
    cairo_destroy(context);
    cairo_surface_destroy(target);
}

bool Canvas::toPng(std::string& bytes)
{
    const cairo_status_t status = cairo_status(context);
    // A Cairo context keeps its first error and ignores later drawing, so this one check covers
    // every earlier call.
    if (status != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "datatool: cannot encode a %dx%d picture: %s\n", w, h, cairo_status_to_string(status));
        return false;
    }
    return encodeSurfacePng(target, bytes);
}

void Canvas::clearRect(int x, int y, int width, int height)
{
    cairo_save(context);
    cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
    // This adds to the current path, which cairo_save does not set aside: a path left pending
    // would be cleared too.
    cairo_rectangle(context, x, y, width, height);
    cairo_fill(context);
    cairo_restore(context);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    roundedRectPath4(cr, x, y, w, h, radius, radius, radius, radius);
}

void roundedRectPath4(cairo_t* cr, double x, double y, double w, double h,
                      double tl, double tr, double br, double bl)
{
    const double quarter = M_PI / 2;
    cairo_new_sub_path(cr);
    // Y runs downwards, so the arcs go clockwise on screen. With x 7, y 7, w 22 and radius 4, this
    // one runs from (25, 7) to (29, 11).
    if (tr > 0) cairo_arc(cr, x + w - tr, y + tr, tr, -quarter, 0);
    else cairo_line_to(cr, x + w, y);
    if (br > 0) cairo_arc(cr, x + w - br, y + h - br, br, 0, quarter);
    else cairo_line_to(cr, x + w, y + h);
    if (bl > 0) cairo_arc(cr, x + bl, y + h - bl, bl, quarter, 2 * quarter);
    else cairo_line_to(cr, x, y + h);
    if (tl > 0) cairo_arc(cr, x + tl, y + tl, tl, 2 * quarter, 3 * quarter);
    else cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

void setSource(cairo_t* cr, const Rgb& colour, double alpha)
{
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void setVerticalGradient(cairo_t* cr, double y0, const Rgb& top, double y1, const Rgb& bottom, double alpha)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, gradient);
    // The context holds its own reference to the gradient, so only ours is dropped.
    cairo_pattern_destroy(gradient);
}
