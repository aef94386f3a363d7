// FigureData.cpp: makes the ragdoll model file, the figure's, face and pointer meshes.
#include "figure/FigureData.h"

#include "DataOutput.h"
#include "figure/FaceArt.h"
#include "figure/FigureDescription.h"
#include "figure/FigureMeshes.h"
#include "figure/FigurePaint.h"
#include "figure/ModelFileWriter.h"
#include "figure/PointerMeshes.h"

#include <cstdio>
#include <set>

namespace
{
// The figure is matte; its colour comes from a texture, and its vertex colours carry the
// hit tint. The engine lights a mesh through its vertex colours, which the tint keeps
// white, and clamps the light at white: only a texture's colour survives a full light.
// A low ambient keeps its shading under a bright ambient light. No highlight: it would
// wash the painted face out and show the face disc's rim where it crosses it.
ObjMaterial figureMaterial(const std::string& name, const std::string& texture)
{
    ObjMaterial m;
    m.name = name;
    m.ambient = {0.55, 0.55, 0.55};
    m.diffuse = {1, 1, 1};
    m.texture = texture;
    return m;
}

ObjMaterial flatMaterial(const std::string& name, Vec3d colour)
{
    ObjMaterial m;
    m.name = name;
    m.ambient = colour;
    m.diffuse = colour;
    return m;
}

bool writeMesh(const DataOutput& out, const std::string& folder, const std::string& stem, const MeshData& mesh,
               const std::string& comment, const std::string& mtlFile, const std::string& material)
{
    return out.writeFile(folder + stem + ".obj", writeObj(mesh, comment, mtlFile, material));
}

bool makePartMeshes(const DataOutput& out, const FigureDescription& figure)
{
    std::set<std::string> written;
    for (const FigurePart& part : figure.parts)
    {
        // Each mesh is shaped on the part it is modelled on; its twin shows it mirrored.
        if (part.mesh.empty() || part.mirrored || !written.insert(part.mesh).second)
            continue;
        MeshData mesh;
        if (!buildPartMesh(part, mesh))
        {
            std::fprintf(stderr, "makeFigureData: no profile for the mesh '%s'\n", part.mesh.c_str());
            return false;
        }
        const std::string comment = "The figure's " + part.mesh + ", shaped on " + part.name + ", in its body's frame";
        if (!writeMesh(out, "ragdoll/", part.mesh, mesh, comment, "figure.mtl", "figure"))
            return false;
    }
    std::string skin;
    return paintFigureSkin(skin) && out.writeFile("ragdoll/figure.png", skin) &&
           out.writeFile("ragdoll/figure.mtl", writeMtl({figureMaterial("figure", "figure.png")}, "The figure's material"));
}

bool makeFace(const DataOutput& out, const FigureDescription& figure)
{
    const FigurePart* head = figure.findPart("Head");
    MeshData mesh;
    std::string picture;
    if (!head || !buildFaceMesh(*head, mesh) || !paintFacePicture(picture))
        return false;
    return writeMesh(out, "", "qmx_face", mesh, "The face on the front of the head, in the head's frame", "qmx_face.mtl",
                     "face") &&
           out.writeFile("qmx_face.mtl", writeMtl({figureMaterial("face", "qmx_face.png")}, "The face picture")) &&
           out.writeFile("qmx_face.png", picture);
}

bool makePointer(const DataOutput& out)
{
    struct PointerFile
    {
        const char* stem;
        MeshData mesh;
        Vec3d colour;       // the vertex colour the mesh loads with
        const char* comment;
    };
    const PointerFile files[] = {
        {"pointer_simple", buildPointerArrow(), {1.0, 0.62, 0.25}, "The aiming arrow: tip at the picked point, tail along +y"},
        {"pointer_simple_outline", buildPointerOutline(), {0.12, 0.07, 0.03}, "The arrow's faint outline"},
        {"pointer_cursor", buildPointerCursor(), {1.0, 1.0, 1.0}, "The cursor ring around the picked point, in the y = 0 plane"},
    };
    for (const PointerFile& file : files)
    {
        const std::string mtl = std::string(file.stem) + ".mtl";
        if (!writeMesh(out, "misc/", file.stem, file.mesh, file.comment, mtl, "pointer") ||
            !out.writeFile("misc/" + mtl, writeMtl({flatMaterial("pointer", file.colour)}, file.comment)))
            return false;
    }
    return true;
}
}

bool makeFigureData(const DataOutput& out)
{
    FigureDescription figure;
    if (!readFigureDescription(out.assetPath("figure/figure.xml"), figure) || !checkFigureDescription(figure))
        return false;
    return out.writeFile("tesk-camo.bin", scrambleModelText(buildModelText(figure))) && makePartMeshes(out, figure) &&
           makeFace(out, figure) && makePointer(out);
}
