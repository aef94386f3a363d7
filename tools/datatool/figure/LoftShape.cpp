// LoftShape.cpp: sweeping superellipse sections into meshes.
#include "figure/LoftShape.h"

#include <algorithm>
#include <cmath>

namespace
{
// Makes triangle meshes in two ways. buildLoft samples rings along an axis: loftSectionAt blends
// the sections and applies the end caps, loftSectionPoint places points on the outline, and the
// joined triangles are turned outwards by the sign of the volume. buildLathe revolves a profile
// about y, writes the normals itself and orients the triangles to them. No state is shared; a loft
// needs at least one section, ordered by increasing t.
constexpr double pi = 3.14159265358979323846;

// Fritsch-Carlson tangents keep each blended value between its neighbours: a limb
// never bulges past the widest section it was given.
double monotoneCubic(const std::vector<LoftSection>& s, double LoftSection::*field, double t)
{
    const size_t n = s.size();
    // Beyond the ends the end value is held, which also keeps the search below from running past
    // the last section.
    if (n == 1 || t <= s.front().t)
        return s.front().*field;
    if (t >= s.back().t)
        return s.back().*field;
    size_t k = 0;
    while (t > s[k + 1].t)
        ++k;
    // Divides by the spacing, so neighbouring sections need different t.
    auto slope = [&](size_t i) { return (s[i + 1].*field - s[i].*field) / (s[i + 1].t - s[i].t); };
    auto tangent = [&](size_t i) {
        if (i == 0)
            return slope(0);
        if (i == n - 1)
            return slope(n - 2);
        const double a = slope(i - 1), b = slope(i);
        // A peak, dip or flat stretch gets a level tangent; this also keeps zero slopes out of the
        // division below.
        if (a * b <= 0)
            return 0.0;
        const double h0 = s[i].t - s[i - 1].t, h1 = s[i + 1].t - s[i].t;
        // Weighted harmonic mean, which leans to the gentler slope: with equal spacing, slopes 1
        // and 3 give 1.5, not 2.
        return 3 * (h0 + h1) / ((2 * h1 + h0) / a + (h1 + 2 * h0) / b);
    };
    const double h = s[k + 1].t - s[k].t;
    const double x = (t - s[k].t) / h;
    const double y0 = s[k].*field, y1 = s[k + 1].*field;
    // Tangents are per unit of t, while x runs from 0 to 1 over the interval, hence the factor h.
    const double m0 = tangent(k) * h, m1 = tangent(k + 1) * h;
    const double x2 = x * x, x3 = x2 * x;
    return (2 * x3 - 3 * x2 + 1) * y0 + (x3 - 2 * x2 + x) * m0 + (-2 * x3 + 3 * x2) * y1 + (x3 - x2) * m1;
}

double signedPower(double value, double exponent)
{
    // std::pow gives NaN for a negative base with a fractional exponent, so the magnitude is
    // raised and the sign put back: -0.25 to the 0.5 is -0.5.
    return value < 0 ? -std::pow(-value, exponent) : std::pow(value, exponent);
}

// Quarter-circle factor: 0 at the end, about 0.87 halfway through the cap, 1 from there on. A cap
// of zero leaves the end at full size.
double capScale(double distance, double cap)
{
    if (cap <= 0 || distance >= cap)
        return 1.0;
    const double d = 1.0 - std::max(distance, 0.0) / cap;
    return std::sqrt(std::max(0.0, 1.0 - d * d));
}

Vec3d toSpace(char axis, double t, double u, double w)
{
    return axis == 'y' ? Vec3d{u, t, w} : Vec3d{u, w, t};
}
}

LoftSection loftSectionAt(const LoftSpec& spec, double t)
{
    const std::vector<LoftSection>& s = spec.sections;
    LoftSection r;
    r.t = t;
    r.uPos = monotoneCubic(s, &LoftSection::uPos, t);
    r.uNeg = monotoneCubic(s, &LoftSection::uNeg, t);
    r.wPos = monotoneCubic(s, &LoftSection::wPos, t);
    r.wNeg = monotoneCubic(s, &LoftSection::wNeg, t);
    r.cu = monotoneCubic(s, &LoftSection::cu, t);
    r.cw = monotoneCubic(s, &LoftSection::cw, t);
    r.nPos = monotoneCubic(s, &LoftSection::nPos, t);
    r.nNeg = monotoneCubic(s, &LoftSection::nNeg, t);
    // Only the reaches shrink; the centre stays, so a capped end closes onto the point where
    // buildLoft puts its pole.
    const double k = capScale(t - s.front().t, spec.capStart) * capScale(s.back().t - t, spec.capEnd);
    r.uPos *= k;
    r.uNeg *= k;
    r.wPos *= k;
    r.wNeg *= k;
    return r;
}

void loftSectionPoint(const LoftSection& section, double angle, double& u, double& w)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double n = s >= 0 ? section.nPos : section.nNeg;
    // With n = 2 the power is 1, a plain ellipse; with n = 4, the cosine at 45 degrees grows from
    // 0.71 to 0.84, pushing the corner out.
    u = section.cu + (c >= 0 ? section.uPos : section.uNeg) * signedPower(c, 2.0 / n);
    w = section.cw + (s >= 0 ? section.wPos : section.wNeg) * signedPower(s, 2.0 / n);
}

MeshData buildLoft(const LoftSpec& spec)
{
    MeshData mesh;
    const double t0 = spec.sections.front().t, t1 = spec.sections.back().t;
    const int rings = spec.rings, segments = spec.segments;

    // The poles sit on the end sections' centres; rings crowd towards the caps.
    const LoftSection first = loftSectionAt(spec, t0), last = loftSectionAt(spec, t1);
    mesh.vertices.push_back({toSpace(spec.axis, t0, first.cu, first.cw), {}, 0, 0});
    for (int i = 1; i < rings; ++i)
    {
        // Cosine spacing: with 4 rings the first lies about 15% along, the second at 50%.
        const double t = t0 + (t1 - t0) * 0.5 * (1.0 - std::cos(pi * i / rings));
        const LoftSection section = loftSectionAt(spec, t);
        for (int j = 0; j < segments; ++j)
        {
            double u, w;
            loftSectionPoint(section, 2 * pi * j / segments, u, w);
            mesh.vertices.push_back({toSpace(spec.axis, t, u, w), {}, 0, 0});
        }
    }
    mesh.vertices.push_back({toSpace(spec.axis, t1, last.cu, last.cw), {}, 0, 0});

    const uint32_t top = uint32_t(mesh.vertices.size() - 1);
    // Vertex 0 is the first pole, so ring 1 starts at index 1. The modulo joins the last segment
    // to the first.
    auto ring = [segments](int i, int j) { return uint32_t(1 + (i - 1) * segments + (j % segments)); };
    for (int j = 0; j < segments; ++j)
    {
        mesh.triangles.push_back({0, ring(1, j + 1), ring(1, j)});
        for (int i = 1; i + 1 < rings; ++i)
        {
            mesh.triangles.push_back({ring(i, j), ring(i, j + 1), ring(i + 1, j + 1)});
            mesh.triangles.push_back({ring(i, j), ring(i + 1, j + 1), ring(i + 1, j)});
        }
        mesh.triangles.push_back({top, ring(rings - 1, j), ring(rings - 1, j + 1)});
    }
    // The corner order above faces outwards for a 'z' loft but inwards for a 'y' one, because
    // toSpace changes handedness.
    if (mesh.signedVolume() < 0)
        mesh.flipWinding();
    mesh.computeNormals();
    return mesh;
}

MeshData buildLathe(const std::vector<LathePoint>& profile, int segments)
{
    MeshData mesh;
    for (size_t k = 0; k + 1 < profile.size(); ++k)
    {
        const LathePoint a = profile[k], b = profile[k + 1];
        // The band's normal in the profile plane: perpendicular to the edge, away from the axis
        // for side bands, along y for flat rings.
        const double dy = b.y - a.y, dr = b.radius - a.radius;
        const double len = std::sqrt(dy * dy + dr * dr);
        // The order of points decides the side: a rising edge at constant radius gives an outward
        // normal, a falling one an inward normal. Repeated points would divide by zero.
        const double nr = dy / len, ny = -dr / len;
        const uint32_t base = uint32_t(mesh.vertices.size());
        // One extra column repeats the first at the full turn, so the indices below need no
        // wrapping.
        for (int j = 0; j <= segments; ++j)
        {
            const double angle = 2 * pi * j / segments;
            const double c = std::cos(angle), s = std::sin(angle);
            const Vec3d normal{nr * c, ny, nr * s};
            mesh.vertices.push_back({{a.radius * c, a.y, a.radius * s}, normal, 0, 0});
            mesh.vertices.push_back({{b.radius * c, b.y, b.radius * s}, normal, 0, 0});
        }
        for (int j = 0; j < segments; ++j)
        {
            const uint32_t a0 = base + 2 * j, b0 = a0 + 1, a1 = a0 + 2, b1 = a0 + 3;
            // At radius 0 a band's edge shrinks to one point, so the triangle with two corners
            // there is left out.
            if (a.radius > 0)
                mesh.triangles.push_back({a0, a1, b1});
            if (b.radius > 0)
                mesh.triangles.push_back({a0, b1, b0});
        }
    }
    mesh.orientToNormals();
    return mesh;
}
