// SurfacePng.cpp: Cairo writes the surface as a PNG, which is then re-encoded in our form.
#include "SurfacePng.h"

#include "PngEncoding.h"

#include <cstdio>

namespace
{
// Cairo streams its own PNG into a local string, reencodePng rewrites that string in the tool's
// form, and only then is it swapped into the caller's, which both failure paths leave untouched.
cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}

bool encodeSurfacePng(cairo_surface_t* surface, std::string& png)
{
    // Finishes any pending drawing, so the surface's pixels are complete before they are read.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    std::string out;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendToString, &out);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "datatool: cannot encode a %dx%d picture: %s\n", w, h, cairo_status_to_string(status));
        return false;
    }
    if (!reencodePng(out))
    {
        std::fprintf(stderr, "datatool: cannot re-encode a %dx%d picture\n", w, h);
        return false;
    }
    png.swap(out);
    return true;
}
