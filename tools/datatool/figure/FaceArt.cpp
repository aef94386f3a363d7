// FaceArt.cpp: the face mesh follows the head's loft; the picture is drawn with Cairo.
#include "figure/FaceArt.h"

#include "figure/FigureMeshes.h"
#include "figure/FigurePaint.h"
#include "figure/LoftShape.h"
#include "SurfacePng.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

// Where the picture lies on the head, in the head's frame: its centre height, its width
// and height. The eyes sit a little above the middle of the picture.
constexpr double faceCentreY = -0.05;
constexpr double faceWidth = 0.34;
constexpr double faceHeight = 0.42;
constexpr double faceLift = 0.006;   // above the head's surface, clear of depth fighting

// The front of the head's loft at (x, y): the z of its -z side, with x kept inside the section.
double headFront(const LoftSpec& head, double x, double y)
{
    const LoftSection s = loftSectionAt(head, y);
    const double reach = x >= 0 ? s.uPos : s.uNeg;
    const double ratio = std::min(std::fabs(x - s.cu) / std::max(reach, 1e-6), 0.98);
    const double n = s.nNeg;
    return s.cw - s.wNeg * std::pow(1.0 - std::pow(ratio, n), 1.0 / n);
}

Vec3d headSurface(const LoftSpec& head, double x, double y)
{
    return {x, y, headFront(head, x, y)};
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    cairo_restore(cr);
}

}

bool buildFaceMesh(const FigurePart& head, MeshData& out)
{
    LoftSpec spec;
    if (!partLoft(head, spec))
        return false;
    // Rings of the texture's disc, from the centre out to radius 0.5.
    const int rings = 12, sectors = 40;
    MeshData mesh;
    auto place = [&](double u, double v) {
        const double x = (u - 0.5) * faceWidth;          // the picture's right is the figure's left (+x)
        const double y = faceCentreY - (v - 0.5) * faceHeight;
        const double h = 0.002;
        const Vec3d p = headSurface(spec, x, y);
        const Vec3d dx = headSurface(spec, x + h, y) - headSurface(spec, x - h, y);
        const Vec3d dy = headSurface(spec, x, y + h) - headSurface(spec, x, y - h);
        Vec3d normal = normalized(cross(dx, dy));
        if (normal.z > 0)
            normal = normal * -1.0;
        mesh.vertices.push_back({p + normal * faceLift, normal, u, v});
    };
    place(0.5, 0.5);
    for (int ring = 1; ring <= rings; ++ring)
    {
        const double radius = 0.5 * ring / rings;
        for (int k = 0; k < sectors; ++k)
        {
            const double a = 2 * pi * k / sectors;
            place(0.5 + radius * std::cos(a), 0.5 + radius * std::sin(a));
        }
    }
    auto at = [](int ring, int k) { return uint32_t(1 + (ring - 1) * sectors + (k % sectors)); };
    for (int k = 0; k < sectors; ++k)
    {
        mesh.triangles.push_back({0, at(1, k), at(1, k + 1)});
        for (int ring = 1; ring < rings; ++ring)
        {
            mesh.triangles.push_back({at(ring, k), at(ring + 1, k), at(ring + 1, k + 1)});
            mesh.triangles.push_back({at(ring, k), at(ring + 1, k + 1), at(ring, k + 1)});
        }
    }
    mesh.orientToNormals();
    out = std::move(mesh);
    return true;
}

bool paintFacePicture(std::string& png)
{
    const int size = 256;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size, size);   // draw in texture coordinates, 0..1 with v down

    // The face is painted on the figure's colour, so its rim never shows.
    cairo_set_source_rgb(cr, figurePaint.r, figurePaint.g, figurePaint.b);
    cairo_paint(cr);

    // Cheeks: a faint warm flush that fades out.
    for (double side : {-1.0, 1.0})
    {
        cairo_pattern_t* blush = cairo_pattern_create_radial(0.5 + side * 0.23, 0.60, 0, 0.5 + side * 0.23, 0.60, 0.11);
        cairo_pattern_add_color_stop_rgba(blush, 0, 1.0, 0.62, 0.55, 0.45);
        cairo_pattern_add_color_stop_rgba(blush, 1, 1.0, 0.62, 0.55, 0.0);
        cairo_set_source(cr, blush);
        cairo_paint(cr);
        cairo_pattern_destroy(blush);
    }

    const double ink[3] = {0.16, 0.10, 0.07};
    // Eyes: wide open, dark, with a catch light; worried brows raised towards the middle.
    for (double side : {-1.0, 1.0})
    {
        const double ex = 0.5 + side * 0.155, ey = 0.40;
        cairo_set_source_rgb(cr, ink[0], ink[1], ink[2]);
        ellipse(cr, ex, ey, 0.060, 0.078);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        ellipse(cr, ex - side * 0.014 - 0.007, ey - 0.026, 0.019, 0.022);
        cairo_fill(cr);

        cairo_set_source_rgb(cr, ink[0], ink[1], ink[2]);
        cairo_set_line_width(cr, 0.024);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, ex + side * 0.075, 0.285);
        cairo_curve_to(cr, ex + side * 0.03, 0.255, ex - side * 0.03, 0.245, ex - side * 0.07, 0.235);
        cairo_stroke(cr);
    }
    // Nose: a soft shadow on one side only.
    cairo_set_source_rgba(cr, 0.55, 0.42, 0.36, 0.55);
    cairo_set_line_width(cr, 0.014);
    cairo_move_to(cr, 0.515, 0.47);
    cairo_curve_to(cr, 0.535, 0.53, 0.54, 0.56, 0.50, 0.575);
    cairo_stroke(cr);
    // Mouth: a small round "oh".
    cairo_set_source_rgb(cr, 0.42, 0.12, 0.10);
    ellipse(cr, 0.5, 0.705, 0.048, 0.058);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, ink[0], ink[1], ink[2]);
    cairo_set_line_width(cr, 0.012);
    ellipse(cr, 0.5, 0.705, 0.048, 0.058);
    cairo_stroke(cr);

    cairo_destroy(cr);
    const bool written = encodeSurfacePng(surface, png);
    cairo_surface_destroy(surface);
    return written;
}
