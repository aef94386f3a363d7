// FigureMath.h: the small vector arithmetic the figure tools need, in double precision.
#pragma once
#include <cmath>

// Plain value arithmetic on triples of doubles: operands come in as copies and each result is new,
// with normalized built on length and length on dot.
struct Vec3d
{
    double x = 0, y = 0, z = 0;
};

inline Vec3d operator+(Vec3d a, Vec3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3d operator-(Vec3d a, Vec3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3d operator*(Vec3d a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3d cross(Vec3d a, Vec3d b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(Vec3d a) { return std::sqrt(dot(a, a)); }
inline Vec3d normalized(Vec3d a)
{
    const double l = length(a);
    // A zero vector has no direction, so +y is returned instead of dividing by zero.
    return l > 0 ? a * (1.0 / l) : Vec3d{0, 1, 0};
}
