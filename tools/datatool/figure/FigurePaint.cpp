// FigurePaint.cpp: the figure's colour as a texture, and PNG bytes of a Cairo surface.
#include "figure/FigurePaint.h"

#include "PngEncoding.h"

#include <cstdio>

namespace
{
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}

bool writeSurfacePng(cairo_surface_t* surface, const char* who, std::string& png)
{
    cairo_surface_flush(surface);
    png.clear();
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "%s: %s\n", who, cairo_status_to_string(status));
        return false;
    }
    return reencodePng(png);
}

bool paintFigureSkin(std::string& png)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, figurePaint.r, figurePaint.g, figurePaint.b);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool written = writeSurfacePng(surface, "paintFigureSkin", png);
    cairo_surface_destroy(surface);
    return written;
}
