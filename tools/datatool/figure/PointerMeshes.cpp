// PointerMeshes.cpp: lathe profiles of the arrow and its outline, and the flat cursor.
#include "figure/PointerMeshes.h"

#include "figure/LoftShape.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;
constexpr int arrowSegments = 24;

// A flat quad strip in the y = 0 plane, facing +y (the cursor is drawn from both sides).
void addFlatQuad(MeshData& mesh, Vec3d a, Vec3d b, Vec3d c, Vec3d d)
{
    const uint32_t base = uint32_t(mesh.vertices.size());
    for (Vec3d p : {a, b, c, d})
        mesh.vertices.push_back({p, {0, 1, 0}, 0, 0});
    mesh.triangles.push_back({base, base + 1, base + 2});
    mesh.triangles.push_back({base, base + 2, base + 3});
}
}

MeshData buildPointerArrow()
{
    // (y, radius): the tip, the rim of the head, under the head, the shaft, the tail's end.
    return buildLathe({{0.08, 0.0}, {0.62, 0.30}, {0.62, 0.13}, {1.55, 0.13}, {1.55, 0.0}}, arrowSegments);
}

MeshData buildPointerOutline()
{
    return buildLathe({{0.0, 0.0}, {0.60, 0.37}, {0.69, 0.37}, {0.69, 0.19}, {1.62, 0.19}, {1.62, 0.0}}, arrowSegments);
}

MeshData buildPointerCursor()
{
    MeshData mesh;
    const int segments = 48;
    const double inner = 0.62, outer = 0.84;
    for (int j = 0; j < segments; ++j)
    {
        const double a0 = 2 * pi * j / segments, a1 = 2 * pi * (j + 1) / segments;
        const Vec3d i0{inner * std::cos(a0), 0, inner * std::sin(a0)}, i1{inner * std::cos(a1), 0, inner * std::sin(a1)};
        const Vec3d o0{outer * std::cos(a0), 0, outer * std::sin(a0)}, o1{outer * std::cos(a1), 0, outer * std::sin(a1)};
        addFlatQuad(mesh, i0, o0, o1, i1);
    }
    // Four ticks pointing at the centre, between the ring and the middle.
    for (int k = 0; k < 4; ++k)
    {
        const double a = pi / 2 * k;
        const Vec3d along{std::cos(a), 0, std::sin(a)}, across{-std::sin(a), 0, std::cos(a)};
        const double from = 0.30, to = 0.66, half = 0.05;
        addFlatQuad(mesh, along * from - across * half, along * to - across * half, along * to + across * half,
                    along * from + across * half);
    }
    mesh.orientToNormals();
    return mesh;
}
