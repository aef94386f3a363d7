// FigureMeshTest.cpp: the figure's, face and pointer meshes as the engine loads them
// from the generated data: each part's mesh fits its body (mirrored where the game
// mirrors it), faces outwards, and the face and pointer sit where the game puts them.
#include "data/FigureRig.h"

#include "physics/PhysicsShape.h"
#include "scene/MeshBuilders.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace figuretest;
using namespace irr;

namespace
{
struct Triangle
{
    core::vector3df a, b, c;
    core::vector3df na, nb, nc;
};

// The mesh's triangles in the body's frame.
std::vector<Triangle> triangles(scene::IMesh* mesh)
{
    std::vector<Triangle> out;
    for (u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        const u16* indices = buffer->getIndices();
        for (u32 i = 0; i + 2 < buffer->getIndexCount(); i += 3)
        {
            Triangle t;
            core::vector3df* corners[3] = {&t.a, &t.b, &t.c};
            core::vector3df* normals[3] = {&t.na, &t.nb, &t.nc};
            for (int k = 0; k < 3; ++k)
            {
                *corners[k] = buffer->getPosition(indices[i + k]);
                *normals[k] = buffer->getNormal(indices[i + k]);
            }
            out.push_back(t);
        }
    }
    return out;
}

core::vector3df faceNormal(const Triangle& t) { return (t.b - t.a).crossProduct(t.c - t.a); }

double signedVolume(const std::vector<Triangle>& tris)
{
    double volume = 0;
    for (const Triangle& t : tris)
        volume += t.a.dotProduct(t.b.crossProduct(t.c));
    return volume / 6;
}

// Distance along the ray from the origin in direction d to the mesh; -1 when it misses.
float rayDistance(const std::vector<Triangle>& tris, core::vector3df d)
{
    float best = -1;
    for (const Triangle& t : tris)
    {
        const core::vector3df e1 = t.b - t.a, e2 = t.c - t.a, p = d.crossProduct(e2);
        const float det = e1.dotProduct(p);
        if (std::fabs(det) < 1e-12f)
            continue;
        const core::vector3df s = -t.a;
        const float u = s.dotProduct(p) / det;
        const core::vector3df q = s.crossProduct(e1);
        const float v = d.dotProduct(q) / det;
        const float distance = e2.dotProduct(q) / det;
        if (u >= 0 && v >= 0 && u + v <= 1 && distance > 0 && (best < 0 || distance < best))
            best = distance;
    }
    return best;
}

// How deep a world point lies inside a box or sphere geometry; minus its distance when outside.
double pointDepth(dGeomID geom, bool sphere, core::vector3df half, core::vector3df p)
{
    const dReal* c = dGeomGetPosition(geom);
    const dReal* r = dGeomGetRotation(geom);   // rows of 4
    const double d[3] = {p.X - c[0], p.Y - c[1], p.Z - c[2]};
    if (sphere)
        return half.X - std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double h[3] = {half.X, half.Y, half.Z};
    double inside = 1e9, outside = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        const double local = r[axis] * d[0] + r[4 + axis] * d[1] + r[8 + axis] * d[2];
        const double gap = std::fabs(local) - h[axis];
        inside = std::min(inside, -gap);
        outside += gap > 0 ? gap * gap : 0;
    }
    return outside > 0 ? -std::sqrt(outside) : inside;
}

class FigureMeshes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.ready());
        device = testsupport::createNullDevice();
        ASSERT_NE(device, nullptr);
        io::IFileSystem* files = device->getFileSystem();
        // As the game mounts them: case and paths kept.
        ASSERT_TRUE(files->addFileArchive("data/ragdoll.zip", false, false, io::EFAT_ZIP));
        ASSERT_TRUE(files->addFileArchive("data/misc.zip", false, false, io::EFAT_ZIP));
        scenes = device->getSceneManager();
    }
    void TearDown() override
    {
        for (scene::IMesh* copy : mirroredCopies)
            copy->drop();
        if (device)
            device->drop();
    }
    scene::IMesh* mesh(const char* file)
    {
        scene::IAnimatedMesh* animated = scenes->getMesh(file);
        return animated ? animated->getMesh(0) : nullptr;
    }
    // The mesh as the game shows it on a part: the file's, or the game's mirrored copy of it.
    scene::IMesh* mesh(const char* file, bool mirrored)
    {
        if (!mirrored)
            return mesh(file);
        scene::IMesh* copy = createMirroredMesh(scenes->getMeshManipulator(), scenes->getMesh(file));
        if (copy)
            mirroredCopies.push_back(copy);
        return copy;
    }
    // The figure's colour, as its parts' texture carries it; black when it cannot be read.
    video::SColor paint()
    {
        video::IImage* skin = device->getVideoDriver()->createImageFromFile("data/ragdoll/figure.png");
        EXPECT_NE(skin, nullptr);
        if (!skin)
            return video::SColor(255, 0, 0, 0);
        const video::SColor colour = skin->getPixel(0, 0);
        skin->drop();
        return colour;
    }

    FigureRig rig;   // also the working folder, with the generated data/ in it
    IrrlichtDevice* device = nullptr;
    scene::ISceneManager* scenes = nullptr;
    std::vector<scene::IMesh*> mirroredCopies;
};
}

TEST_F(FigureMeshes, EveryMeshLoadsAsTheGameLoadsIt)
{
    const char* const files[] = {
        "data/ragdoll/neck.obj", "data/ragdoll/head.obj", "data/ragdoll/forearm.obj", "data/ragdoll/arm.obj",
        "data/ragdoll/foot.obj", "data/ragdoll/thigh.obj", "data/ragdoll/calf.obj", "data/ragdoll/thorax.obj",
        "data/ragdoll/abdomen.obj", "data/ragdoll/pelvis.obj", "data/qmx_face.obj", "data/misc/pointer_simple.obj",
        "data/misc/pointer_simple_outline.obj", "data/misc/pointer_cursor.obj",
    };
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        scene::IMesh* m = mesh(file);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->getMeshBufferCount(), 1u) << "one material per mesh";
        scene::IMeshBuffer* buffer = m->getMeshBuffer(0);
        EXPECT_GT(buffer->getVertexCount(), 100u);
        EXPECT_EQ(buffer->getIndexCount() % 3, 0u);
        EXPECT_LT(buffer->getVertexCount(), 65536u);
    }
}

TEST_F(FigureMeshes, PartMeshesFitTheirBodies)
{
    rig.build(core::vector3df(0, 0, 0), 0);
    for (const PartMesh& entry : partMeshes)
    {
        SCOPED_TRACE(entry.part);
        scene::IMesh* m = mesh(entry.file, entry.mirrored);
        ASSERT_NE(m, nullptr);
        // The transform the game's pose copy gives the part's scene node.
        const ModelBody& body = rig.part(entry.part);
        scene::ISceneNode* placed = body.getSceneNode();
        placed->updateAbsolutePosition();
        const core::matrix4 node = placed->getAbsoluteTransformation();
        dGeomID geom = body.getShape()->getGeom();
        const bool sphere = body.Shape == ShapeSphere;
        const core::vector3df half = sphere ? core::vector3df(body.ballRadius) : body.BoxDimensions * 0.5f;
        core::aabbox3df reach;
        bool first = true;
        double deepestOutside = 0;
        for (const Triangle& t : triangles(m))
            for (core::vector3df p : {t.a, t.b, t.c})
            {
                if (first)
                    reach.reset(p);
                reach.addInternalPoint(p);
                first = false;
                core::vector3df world = p;
                node.transformVect(world);
                const double depth = pointDepth(geom, sphere, half, world);
                deepestOutside = std::min(deepestOutside, depth);
            }
        // The torso meshes reach a little into their neighbours, the head is an egg on a ball.
        EXPECT_GT(deepestOutside, -0.085) << "the mesh sticks out of its body";
        // And the mesh fills its body: it reaches most of the way to each side.
        const f32 lows[3] = {reach.MinEdge.X, reach.MinEdge.Y, reach.MinEdge.Z};
        const f32 highs[3] = {reach.MaxEdge.X, reach.MaxEdge.Y, reach.MaxEdge.Z};
        const f32 halves[3] = {half.X, half.Y, half.Z};
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GT(highs[axis], 0.6f * halves[axis]) << "axis " << axis;
            EXPECT_LT(lows[axis], -0.6f * halves[axis]) << "axis " << axis;
        }
    }
}

TEST_F(FigureMeshes, MeshesAreClosedAndFaceOutwards)
{
    const char* const closed[] = {
        "data/ragdoll/neck.obj", "data/ragdoll/head.obj", "data/ragdoll/forearm.obj", "data/ragdoll/arm.obj",
        "data/ragdoll/foot.obj", "data/ragdoll/thigh.obj", "data/ragdoll/calf.obj", "data/ragdoll/thorax.obj",
        "data/ragdoll/abdomen.obj", "data/ragdoll/pelvis.obj", "data/misc/pointer_simple.obj",
        "data/misc/pointer_simple_outline.obj",
    };
    for (const char* file : closed)
        for (bool mirrored : {false, true})
        {
            SCOPED_TRACE(std::string(file) + (mirrored ? " mirrored" : ""));
            scene::IMesh* m = mesh(file, mirrored);
            ASSERT_NE(m, nullptr);
            const std::vector<Triangle> tris = triangles(m);
            // The engine draws a triangle's front where (b - a) x (c - a) points.
            EXPECT_GT(signedVolume(tris), 0.0);
            int against = 0;
            for (const Triangle& t : tris)
                if (faceNormal(t).dotProduct(t.na + t.nb + t.nc) < 0)
                    ++against;
            EXPECT_EQ(against, 0) << "triangles facing against their normals";
        }
}

TEST_F(FigureMeshes, SidesAreModelledAsTheMirroringExpects)
{
    // The arm meshes are the left side: the shoulder's roundness is on the outside (+x).
    scene::IMesh* arm = mesh("data/ragdoll/arm.obj");
    ASSERT_NE(arm, nullptr);
    const core::aabbox3df armBox = arm->getBoundingBox();
    EXPECT_GT(armBox.MaxEdge.X, -armBox.MinEdge.X);
    // The leg meshes are the right side: the big toe is on the inside (+x), and it is the
    // foremost point of the foot (towards -z).
    scene::IMesh* foot = mesh("data/ragdoll/foot.obj");
    ASSERT_NE(foot, nullptr);
    scene::IMeshBuffer* buffer = foot->getMeshBuffer(0);
    core::vector3df front = buffer->getPosition(0);
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
        if (buffer->getPosition(i).Z < front.Z)
            front = buffer->getPosition(i);
    EXPECT_GT(front.X, 0.0f);
    // The sole is flat on the box's floor.
    EXPECT_NEAR(foot->getBoundingBox().MinEdge.Y, -0.1f, 0.002f);
}

// The engine lights a mesh through its vertex colours and clamps the light at white: the
// figure's colour is a texture, which the light only darkens, while the vertex colours stay
// white for the hit tint to turn orange-red.
TEST_F(FigureMeshes, FigureMaterialCarriesItsColourInATexture)
{
    const video::SColor skin = paint();
    EXPECT_LT(std::min({skin.getRed(), skin.getGreen(), skin.getBlue()}), 200u) << "a colour, not white";
    EXPECT_GT(skin.getLuminance(), 60.0f) << "a colour, not black";
    for (const PartMesh& entry : partMeshes)
    {
        SCOPED_TRACE(entry.file);
        scene::IMesh* m = mesh(entry.file);
        ASSERT_NE(m, nullptr);
        scene::IMeshBuffer* buffer = m->getMeshBuffer(0);
        const video::SMaterial& material = buffer->getMaterial();
        EXPECT_TRUE(material.Lighting);
        ASSERT_NE(material.getTexture(0), nullptr);
        EXPECT_NE(std::string(material.getTexture(0)->getName().getPath().c_str()).find("data/ragdoll/figure.png"),
                  std::string::npos);
        // Below white, so the figure keeps its shading under a bright ambient light.
        EXPECT_LT(material.AmbientColor.getRed(), 200u);
        EXPECT_EQ(static_cast<video::S3DVertex*>(buffer->getVertices())[0].Color, video::SColor(255, 255, 255, 255));
    }
}

TEST_F(FigureMeshes, FaceLiesOnTheFrontOfTheHeadWithItsPicture)
{
    scene::IMesh* face = mesh("data/qmx_face.obj");
    scene::IMesh* head = mesh("data/ragdoll/head.obj");
    ASSERT_TRUE(face && head);
    scene::IMeshBuffer* buffer = face->getMeshBuffer(0);
    video::ITexture* texture = buffer->getMaterial().getTexture(0);
    ASSERT_NE(texture, nullptr) << "the face mesh names its picture";
    EXPECT_NE(std::string(texture->getName().getPath().c_str()).find("data/qmx_face.png"), std::string::npos);

    const std::vector<Triangle> headTriangles = triangles(head);
    core::vector2df uvLow(1, 1), uvHigh(0, 0);
    for (u32 i = 0; i < buffer->getVertexCount(); ++i)
    {
        const core::vector3df p = buffer->getPosition(i);
        EXPECT_LT(p.Z, -0.05f) << "on the front of the head";
        const float surface = rayDistance(headTriangles, p / p.getLength());
        ASSERT_GT(surface, 0);
        EXPECT_GT(p.getLength() - surface, 0.001f) << "above the head's surface";
        EXPECT_LT(p.getLength() - surface, 0.02f) << "close to the head's surface";
        const core::vector2df uv = static_cast<video::S3DVertex*>(buffer->getVertices())[i].TCoords;
        uvLow.X = std::min(uvLow.X, uv.X);
        uvLow.Y = std::min(uvLow.Y, uv.Y);
        uvHigh.X = std::max(uvHigh.X, uv.X);
        uvHigh.Y = std::max(uvHigh.Y, uv.Y);
    }
    // The whole picture, as a disc of radius 0.5 around its middle.
    EXPECT_NEAR(uvLow.X, 0, 0.01);
    EXPECT_NEAR(uvLow.Y, 0, 0.01);
    EXPECT_NEAR(uvHigh.X, 1, 0.01);
    EXPECT_NEAR(uvHigh.Y, 1, 0.01);

    video::IImage* picture = device->getVideoDriver()->createImageFromFile("data/qmx_face.png");
    ASSERT_NE(picture, nullptr);
    const core::dimension2du size = picture->getDimension();
    EXPECT_EQ(size, core::dimension2du(256, 256));
    // The rim is the figure's colour, so the disc's edge never shows; the middle has a face.
    const video::SColor skin = paint();
    int dark = 0;
    for (int k = 0; k < 64; ++k)
    {
        const double a = 2 * 3.14159265358979 * k / 64;
        const video::SColor rim = picture->getPixel(u32(128 + 122 * std::cos(a)), u32(128 + 122 * std::sin(a)));
        EXPECT_NEAR(rim.getRed(), skin.getRed(), 2);
        EXPECT_NEAR(rim.getGreen(), skin.getGreen(), 2);
        EXPECT_NEAR(rim.getBlue(), skin.getBlue(), 2);
    }
    for (u32 y = 40; y < 216; ++y)
        for (u32 x = 40; x < 216; ++x)
            if (picture->getPixel(x, y).getLuminance() < 80)
                ++dark;
    EXPECT_GT(dark, 500) << "eyes and mouth";
    picture->drop();
}

TEST_F(FigureMeshes, PointerStandsOnThePickedPointAlongItsUpAxis)
{
    scene::IMesh* arrow = mesh("data/misc/pointer_simple.obj");
    scene::IMesh* outline = mesh("data/misc/pointer_simple_outline.obj");
    scene::IMesh* cursor = mesh("data/misc/pointer_cursor.obj");
    ASSERT_TRUE(arrow && outline && cursor);
    const core::aabbox3df a = arrow->getBoundingBox(), o = outline->getBoundingBox(), c = cursor->getBoundingBox();
    // The arrow's tip is just above the origin, its tail up the y axis.
    EXPECT_GT(a.MinEdge.Y, 0.0f);
    EXPECT_LT(a.MinEdge.Y, 0.15f);
    EXPECT_GT(a.MaxEdge.Y, 1.0f);
    EXPECT_LT(std::max(a.MaxEdge.X, a.MaxEdge.Z), 0.5f);
    EXPECT_NEAR(a.MaxEdge.X, -a.MinEdge.X, 0.01f) << "round about the y axis";
    // The outline surrounds the arrow.
    EXPECT_TRUE(a.isFullInside(core::aabbox3df(o.MinEdge - core::vector3df(0.001f), o.MaxEdge + core::vector3df(0.001f))));
    EXPECT_LT(o.MinEdge.X, a.MinEdge.X);
    EXPECT_GT(o.MaxEdge.Y, a.MaxEdge.Y);
    // The cursor lies flat around the point.
    EXPECT_NEAR(c.MinEdge.Y, 0.0f, 1e-4f);
    EXPECT_NEAR(c.MaxEdge.Y, 0.0f, 1e-4f);
    EXPECT_GT(c.MaxEdge.X, 0.5f);
    EXPECT_LT(c.MaxEdge.X, 1.0f);

    // The game keeps the outline's own colour and only sets its alpha: it loads dark.
    const video::SColor outlineColour = static_cast<video::S3DVertex*>(outline->getMeshBuffer(0)->getVertices())[0].Color;
    EXPECT_LT(outlineColour.getLuminance(), 60.0f);
    for (scene::IMesh* m : {arrow, outline, cursor})
        EXPECT_EQ(m->getMeshBuffer(0)->getMaterial().getTexture(0), nullptr);
}
