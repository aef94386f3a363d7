// FigurePaint.cpp: the figure's colour as a texture.
#include "figure/FigurePaint.h"

#include "SurfacePng.h"

#include <cairo.h>

bool paintFigureSkin(std::string& png)
{
    // RGB24 carries no alpha, which is what keeps the texture opaque.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, figurePaint.r, figurePaint.g, figurePaint.b);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The result is held back so that the surface is freed whether or not the encoding succeeds.
    const bool written = encodeSurfacePng(surface, png);
    cairo_surface_destroy(surface);
    return written;
}
