// Canvas.h: a Cairo image surface with the few drawing helpers every interface picture shares.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

// 0xRRGGBB colours; alpha is given separately where it matters.
struct Rgb
{
    double r, g, b;
};

Rgb rgb(uint32_t rrggbb);
Rgb mix(const Rgb& a, const Rgb& b, double t);   // t = 0 gives a, 1 gives b

class Canvas
{
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return target; }
    int width() const { return w; }
    int height() const { return h; }

    // Encodes the picture as an 8-bit RGBA PNG. False when Cairo reports an error.
    bool toPng(std::string& bytes);

    // Clears every pixel in a rectangle to fully transparent, bypassing antialiasing:
    // used where a picture must keep an exact transparent row or column.
    void clearRect(int x, int y, int width, int height);

private:
    int w, h;
    cairo_surface_t* target;
    cairo_t* context;
};

// Path helpers (they only build paths; the caller fills or strokes).
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// A rectangle whose four corners take their own radii: top-left, top-right, bottom-right, bottom-left.
void roundedRectPath4(cairo_t* cr, double x, double y, double w, double h,
                      double tl, double tr, double br, double bl);

void setSource(cairo_t* cr, const Rgb& colour, double alpha = 1.0);
// A vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void setVerticalGradient(cairo_t* cr, double y0, const Rgb& top, double y1, const Rgb& bottom, double alpha = 1.0);
