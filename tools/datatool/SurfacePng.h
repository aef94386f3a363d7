// SurfacePng.h: a Cairo image surface in the one PNG form of the data tool's pictures.
#pragma once
#include <cairo.h>

#include <string>

// The surface's texels as PNG bytes in encodePng's form (PngEncoding.h). False, with one
// line on standard error naming the cause, when Cairo or the re-encoding fails.
bool encodeSurfacePng(cairo_surface_t* surface, std::string& png);
