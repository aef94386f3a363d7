// MeshData.h: a triangle mesh as the engine holds it, and its OBJ and MTL text.
#pragma once
#include "figure/FigureMath.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct MeshVertex
{
    Vec3d position;
    Vec3d normal;
    double u = 0, v = 0;   // texture coordinates with v = 0 at the top row of the picture
};

// Positions, normals and winding in the engine's own frame and convention: a triangle
// (a, b, c) faces the way (b - a) x (c - a) points.
struct MeshData
{
    std::vector<MeshVertex> vertices;
    std::vector<std::array<uint32_t, 3>> triangles;

    void append(const MeshData& other);
    // Smooth normals: the area-weighted face normals around each vertex.
    void computeNormals();
    // The volume a closed mesh encloses; negative when its triangles face inwards.
    double signedVolume() const;
    void flipWinding();
    // Turns every triangle to face the same way as its vertices' normals.
    void orientToNormals();
};

struct ObjMaterial
{
    std::string name;
    Vec3d ambient{1, 1, 1}, diffuse{1, 1, 1}, specular{0, 0, 0};
    double shininess = 0;   // the MTL's Ns
    std::string texture;    // map_Kd, relative to the MTL's folder; empty for none
};

// The OBJ text of the mesh for the engine's loader, which negates x of positions and
// normals, turns v into 1 - v and reverses the winding: all three are undone here, so
// the mesh loads exactly as given. Numbers have four decimals: the same bytes every run.
std::string writeObj(const MeshData& mesh, const std::string& comment, const std::string& mtlFile,
                     const std::string& material);
std::string writeMtl(const std::vector<ObjMaterial>& materials, const std::string& comment);
