// LoftShape.h: smooth closed shapes swept along an axis through superellipse sections.
#pragma once
#include "figure/MeshData.h"

#include <vector>

// One cross-section of a loft. The section lies in the (u, w) plane: for a loft along y
// u is x and w is z; for a loft along z u is x and w is y.
struct LoftSection
{
    double t;              // place along the loft's axis
    double uPos, uNeg;     // reach towards +u and -u from the centre
    double wPos, wNeg;     // reach towards +w and -w
    double cu, cw;         // centre of the section
    double nPos, nNeg;     // superellipse exponent of the +w and -w halves (2 = ellipse)
};

struct LoftSpec
{
    char axis = 'y';                      // 'y' or 'z'
    std::vector<LoftSection> sections;    // by increasing t; the first and last are the ends
    double capStart = 0, capEnd = 0;      // how far from each end the shape rounds off
    int rings = 40;                       // rings between the two poles
    int segments = 32;                    // vertices around each ring
};

// The section at t: the sections blended by a shape-preserving cubic, then shrunk
// towards the ends along quarter circles of the cap lengths.
LoftSection loftSectionAt(const LoftSpec& spec, double t);

// The point of the section at angle a (radians, 0 towards +u, pi/2 towards +w).
void loftSectionPoint(const LoftSection& section, double angle, double& u, double& w);

// A closed mesh, triangles facing out, smooth normals, texture coordinates 0.
MeshData buildLoft(const LoftSpec& spec);

// Solids of revolution about y from a profile of (y, radius) points, for the pointer:
// every profile edge is its own band with its own normals, so edges stay sharp.
struct LathePoint
{
    double y, radius;
};
MeshData buildLathe(const std::vector<LathePoint>& profile, int segments);
