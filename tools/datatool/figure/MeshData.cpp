// MeshData.cpp: mesh clean-up and the OBJ/MTL writers.
#include "figure/MeshData.h"

#include "figure/DecimalText.h"

namespace
{
// Cleans up indexed triangle meshes and turns them into OBJ and MTL text. The winding and the
// normals depend on each other: computeNormals() derives vertex normals from the winding, while
// orientToNormals() derives the winding from normals that must already be meaningful. Every
// triangle index must lie below the vertex count.
std::string format4(double value)
{
    return decimalText(value, 4);
}

std::string line(const char* tag, double a, double b, double c)
{
    return std::string(tag) + " " + format4(a) + " " + format4(b) + " " + format4(c) + "\n";
}

Vec3d faceNormal(const MeshData& mesh, const std::array<uint32_t, 3>& t)
{
    const Vec3d a = mesh.vertices[t[0]].position, b = mesh.vertices[t[1]].position, c = mesh.vertices[t[2]].position;
    return cross(b - a, c - a);
}
}

void MeshData::append(const MeshData& other)
{
    // Taken before the insert, as the offset of the first added vertex: with 4 vertices here,
    // triangle (0, 1, 2) arrives as (4, 5, 6).
    const uint32_t base = uint32_t(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto& t : other.triangles)
        triangles.push_back({t[0] + base, t[1] + base, t[2] + base});
}

// Smooths only across triangles that share an index; separate vertices at the same place keep
// separate normals.
void MeshData::computeNormals()
{
    std::vector<Vec3d> sums(vertices.size());
    for (const auto& t : triangles)
    {
        const Vec3d n = faceNormal(*this, t);   // its length is twice the area
        for (uint32_t index : t)
            sums[index] = sums[index] + n;
    }
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i].normal = normalized(sums[i]);
}

double MeshData::signedVolume() const
{
    // Each term is six times the signed volume of the tetrahedron from the origin to one triangle.
    // Over a closed mesh the excess cancels, so the origin may lie inside or outside.
    double volume = 0;
    for (const auto& t : triangles)
        volume += dot(vertices[t[0]].position, cross(vertices[t[1]].position, vertices[t[2]].position));
    return volume / 6.0;
}

void MeshData::flipWinding()
{
    for (auto& t : triangles)
        std::swap(t[1], t[2]);
}

void MeshData::orientToNormals()
{
    for (auto& t : triangles)
    {
        const Vec3d n = vertices[t[0]].normal + vertices[t[1]].normal + vertices[t[2]].normal;
        // Only the sign counts, so the summed normal stays unnormalised; a result of 0 leaves the
        // triangle alone.
        if (dot(faceNormal(*this, t), n) < 0)
            std::swap(t[1], t[2]);
    }
}

std::string writeObj(const MeshData& mesh, const std::string& comment, const std::string& mtlFile,
                     const std::string& material)
{
    std::string text = "# " + comment + "\n";
    text += "mtllib " + mtlFile + "\n";
    for (const MeshVertex& v : mesh.vertices)
        text += line("v", -v.position.x, v.position.y, v.position.z);
    for (const MeshVertex& v : mesh.vertices)
        text += "vt " + format4(v.u) + " " + format4(1.0 - v.v) + "\n";
    for (const MeshVertex& v : mesh.vertices)
        text += line("vn", -v.normal.x, v.normal.y, v.normal.z);
    text += "usemtl " + material + "\n";
    text += "s 1\n";
    for (const auto& t : mesh.triangles)
    {
        // The loader mirrors x and reverses the order; (a, c, b) comes back as (a, b, c).
        const uint32_t order[3] = {t[0], t[2], t[1]};
        text += "f";
        for (uint32_t index : order)
        {
            // OBJ counts from 1, and each vertex wrote its v, vt and vn in the same order, so one
            // number serves all three: (0, 1, 2) becomes "f 1/1/1 3/3/3 2/2/2".
            const std::string n = std::to_string(index + 1);
            text += " " + n + "/" + n + "/" + n;
        }
        text += "\n";
    }
    return text;
}

std::string writeMtl(const std::vector<ObjMaterial>& materials, const std::string& comment)
{
    std::string text = "# " + comment + "\n";
    for (const ObjMaterial& m : materials)
    {
        text += "newmtl " + m.name + "\n";
        text += line("Ka", m.ambient.x, m.ambient.y, m.ambient.z);
        text += line("Kd", m.diffuse.x, m.diffuse.y, m.diffuse.z);
        text += line("Ks", m.specular.x, m.specular.y, m.specular.z);
        text += "Ns " + format4(m.shininess) + "\n";
        if (!m.texture.empty())
            text += "map_Kd " + m.texture + "\n";
    }
    return text;
}
