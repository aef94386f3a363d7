// MeshFileCheckTest.cpp: mesh files that crash the engine's OBJ loader or make it read
// past its buffer, and well-formed ones that must load as the engine loads them, through
// loadCheckedMesh on the null driver.
#include "scene/MeshFileCheck.h"
#include "support/EngineDevices.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <string>

using namespace irr;

namespace
{
const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
// Three entries of each kind make 1 to 3 and -3 to -1 valid in each place of a face corner.
const std::string withAll = triangle + "vt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n";
// No test here writes a skin.png, so the case with this material also requires that the mesh
// loads, without a word, when its picture is not there.
const std::string material = "newmtl skin\nKa 0.5 0.5 0.5\nKd 1 1 1\nKs 0 0 0\nNs 0\nmap_Kd skin.png\n";

// Repeats one valid face over the same three vertices, so that the number of corners is the only
// thing that can refuse the mesh.
std::string facesOverTheLimit()
{
    std::string text = triangle;
    // The "<=" adds the one face that crosses the limit. With the 65535 of the expected message,
    // the last pass starts at corners == 65535, which makes 21846 faces or 65538 corners; "<"
    // would stop at exactly 65535 corners, still within the limit.
    for (unsigned corners = 0; corners <= maxMeshElements; corners += 3)
        text += "f 1 2 3\n";
    return text;
}

// One mesh file, its optional material file and the expected outcome. The fault decides which half
// of the test's checks a case goes through.
struct MeshCase
{
    const char* name;
    // A std::string and not a C string, because one case carries a zero byte in the middle of its
    // text.
    std::string obj;
    const char* mtl;     // data/m.mtl; null: no such file
    const char* fault;   // a part of the line that refuses the mesh; "" when it loads
};

// The rows are built from the strings above while the program starts, so those must stay defined
// before this table. The pointer from material.c_str() stays valid because that string is constant
// and lives as long as the table.
const MeshCase meshCases[] = {
    // Loads, as the engine loads it.
    {"a triangle", triangle + "f 1 2 3\n", nullptr, ""},
    {"every corner form, indices from the end",
     withAll + "f 1/1/1 2/2/2 3/3/3\nf -3//-3 -2//-2 -1//-1\nf 1/1 2/2 3/3\n", nullptr, ""},
    {"a quad with its groups, smoothing and comments",
     "# a comment, with 'quotes' and \xc3\xa9\n" + triangle + "v 1 1 0\ng quad\no quad\ns off\nusemtl none\nf 1 2 4 3\n",
     nullptr, ""},
    {"line ends of \\r\\n and blank lines", "v 0 0 0\r\nv 1 0 0\r\n\r\n   v 0 1 0\r\nf 1 2 3\r\n", nullptr, ""},
    {"numbers with signs, exponents and a w", "v +1.5 -2e-3 3.25E+1 1\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5 0\nf 1/1 2/1 3/1\n",
     nullptr, ""},
    {"a material with its picture", "mtllib m.mtl\n" + triangle + "usemtl skin\nf 1 2 3\n", material.c_str(), ""},
    {"a material file that is missing", "mtllib absent.mtl\n" + triangle + "f 1 2 3\n", nullptr, ""},

    // Crashed the engine.
    {"a face index past the three vertices", triangle + "f 1 2 200000000\n", nullptr,
     "line 4: index '200000000' is outside the 3 vertices read so far"},
    {"a face before its vertices", "f 1 2 3\n" + triangle, nullptr, "line 1: index '1' is outside the 0 vertices"},
    {"index 0", triangle + "f 0 1 2\n", nullptr, "index '0' is outside the 3 vertices"},
    {"an index from the end past the start", triangle + "f -4 1 2\n", nullptr, "index '-4' is outside the 3 vertices"},
    {"a texture coordinate that was never read", triangle + "f 1/1 2/2 3/3\n", nullptr,
     "index '1' is outside the 0 texture coordinates"},
    {"a normal that was never read", triangle + "f 1//1 2//2 3//3\n", nullptr, "index '1' is outside the 0 normals"},
    {"an index of 19 digits", triangle + "f 1234567890123456789 2 3\n", nullptr,
     "index '1234567890123456789' is no whole number of at most 9 digits"},
    {"a face without corners", triangle + "f\n", nullptr, "a face takes 3 to 256 corners, not 0"},
    {"a face of two corners", triangle + "f 1 2\n", nullptr, "not 2"},

    // Made the engine read past its buffers, or could.
    {"cut short inside its last line", triangle + "f 1 2 3", nullptr, "it ends inside line 4 (cut short?)"},
    {"empty", "", nullptr, "it is empty"},
    {"a fraction of 20 digits", "v 0.12345678901234567890 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", nullptr,
     "'0.12345678901234567890' is no plain number"},
    {"a zero byte", std::string("v 0 0 0\nv 1\0 0 0\n", 16) + "v 0 1 0\nf 1 2 3\n", nullptr, "control byte 0x00"},

    // Cannot be what the engine reads safely.
    {"a tab between words", "v\t0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", nullptr, "line 1: it holds the control byte 0x09"},
    {"a statement the engine does not know", triangle + "vp 0.5 0.5\nf 1 2 3\n", nullptr, "unknown statement 'vp'"},
    {"a vertex of two numbers", "v 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", nullptr, "'v' takes 3 to 4 numbers, not 2"},
    {"a coordinate of 1e30", "v 1e30 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", nullptr, "'1e30' is no plain number"},
    {"no faces", triangle, nullptr, "it has no faces"},
    {"more face corners than a 16-bit mesh buffer indexes", facesOverTheLimit(), nullptr,
     "more than 65535 face corners"},
    {"a material file name longer than the engine copies", "mtllib " + std::string(600, 'm') + ".mtl\n" + triangle +
     "f 1 2 3\n", nullptr, "line 1: a word of more than 255 characters"},
    {"two material files on one line", "mtllib a.mtl b.mtl\n" + triangle + "f 1 2 3\n", nullptr,
     "'mtllib' takes one file name"},

    // Its material file.
    {"a colour longer than the engine's colour buffer", "mtllib m.mtl\n" + triangle + "f 1 2 3\n",
     "newmtl skin\nKd 999999999.99999e-9 1 1\n", "'999999999.99999e-9' is no plain number"},
    {"a colour of 1e9", "mtllib m.mtl\n" + triangle + "f 1 2 3\n", "newmtl skin\nKd 1e9 0 0\n",
     "its material file 'data/m.mtl': line 2: '1e9' is no plain number"},
    {"a picture that is no PNG", "mtllib m.mtl\n" + triangle + "f 1 2 3\n", "newmtl skin\nmap_Kd skin.tga\n",
     "'map_Kd' takes the name of one PNG picture"},
    {"a picture with options", "mtllib m.mtl\n" + triangle + "f 1 2 3\n", "newmtl skin\nmap_Kd -bm 2 skin.png\n",
     "'map_Kd' takes the name of one PNG picture"},
    {"a material file cut short", "mtllib m.mtl\n" + triangle + "f 1 2 3\n", "newmtl skin\nKd 1 1",
     "its material file 'data/m.mtl': it ends inside line 2"},
};

// The buffers of a mesh, as counts of vertices and indices.
std::string shape(scene::IAnimatedMesh* mesh)
{
    // A null mesh gives an empty string. A mesh with one buffer of 3 vertices and 3 indices gives
    // "3/3 ", so two equal results mean the same buffers in the same order by size; positions and
    // materials are not compared.
    std::string text;
    for (u32 i = 0; mesh && i < mesh->getMesh(0)->getMeshBufferCount(); ++i)
    {
        const scene::IMeshBuffer* buffer = mesh->getMesh(0)->getMeshBuffer(i);
        text += std::to_string(buffer->getVertexCount()) + "/" + std::to_string(buffer->getIndexCount()) + " ";
    }
    return text;
}
}

TEST(MeshFileCheck, RefusesWhatTheEngineCannotLoadAndLoadsTheRestAsTheEngineDoes)
{
    for (const MeshCase& c : meshCases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, declared before the device so that it is destroyed
        // after it.
        testsupport::ScratchDir scratch;
        scratch.writeFile("data/m.obj", c.obj);
        // Without an entry no file is written, so an "mtllib" line in such a case names a file
        // that does not exist.
        if (c.mtl)
            scratch.writeFile("data/m.mtl", c.mtl);
        // A new device for each case brings an empty mesh cache. All cases use the name
        // "data/m.obj", so on a shared device a mesh loaded by an earlier case could be handed out
        // for a later one.
        testsupport::EngineDevice device(testsupport::createNullDevice());
        ::testing::internal::CaptureStderr();
        // The capture starts after the device exists, so only what the load itself prints is
        // compared.
        scene::IAnimatedMesh* mesh = loadCheckedMesh(device.sceneManager(), "data/m.obj");
        // Ends the capture before an ASSERT can leave the test; GoogleTest allows only one stderr
        // capture at a time, so one left open would break the next test that starts one.
        const std::string said = ::testing::internal::GetCapturedStderr();
        // The first character is the terminator when the fault is "", which marks a case that has
        // to load.
        if (*c.fault)
        {
            EXPECT_EQ(mesh, nullptr);
            // Searching backwards from position 0 can match only there, so this tests that the
            // message starts with the prefix.
            EXPECT_EQ(said.rfind("loadCheckedMesh: 'data/m.obj' is refused: ", 0), 0u) << said;
            EXPECT_NE(said.find(c.fault), std::string::npos) << said;
            // The first newline must also be the last character. The prefix check before it rules
            // out an empty text, for which both sides would be npos.
            EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
            // A refused mesh must not stay in the cache, where a later getMesh by the same name
            // would find it.
            EXPECT_FALSE(device.sceneManager()->getMeshCache()->isMeshLoaded("data/m.obj"));
        }
        else
        {
            // A failed ASSERT ends the whole test, including the cases still to come, whereas a
            // failed EXPECT lets the loop go on.
            ASSERT_NE(mesh, nullptr) << said;
            EXPECT_EQ(said, "");
            // The engine's own load of the same file, on a device of its own.
            testsupport::EngineDevice plain(testsupport::createNullDevice());
            // The first device already holds a mesh under this name, and asking it would compare
            // that mesh with itself.
            scene::IAnimatedMesh* direct = plain.sceneManager()->getMesh("data/m.obj");
            ASSERT_NE(direct, nullptr);
            EXPECT_EQ(shape(mesh), shape(direct));
            EXPECT_EQ(mesh, loadCheckedMesh(device.sceneManager(), "data/m.obj")) << "the second ask is the cache's";
        }
    }
}

TEST(MeshFileCheck, TheIssuesReproducerIsRefusedWithOneLineNamingTheFile)
{
    testsupport::ScratchDir scratch;
    scratch.writeFile("data/qmx_face.obj", triangle + "f 1 2 200000000\n");
    testsupport::EngineDevice device(testsupport::createNullDevice());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(loadCheckedMesh(device.sceneManager(), "data/qmx_face.obj"), nullptr);
    // Pins the complete message with its final newline, where the table above compares only the
    // start and a part of it.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "loadCheckedMesh: 'data/qmx_face.obj' is refused: line 4: index '200000000' is outside the 3 vertices "
              "read so far\n");
}

TEST(MeshFileCheck, AMissingFileIsMissingWithoutAWord)
{
    // Stays empty, so the name below leads to no file. The result is null as for a refused mesh;
    // only the silence on stderr tells the two apart.
    testsupport::ScratchDir scratch;
    testsupport::EngineDevice device(testsupport::createNullDevice());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(loadCheckedMesh(device.sceneManager(), "data/absent.obj"), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(MeshFileCheck, OnlyObjFilesAndFilesOfASaneSizeAreLoaded)
{
    testsupport::ScratchDir scratch;
    // The content is the well-formed triangle that loads as an OBJ file, which leaves the file's
    // name as the reason to refuse it.
    scratch.writeFile("data/m.3ds", triangle + "f 1 2 3\n");
    // The filler is one long comment line after a valid mesh. With 24 bytes of vertices, 8 of face
    // and a newline, the file is 33 bytes over the limit, whatever maxMeshFileBytes is.
    scratch.writeFile("data/big.obj", triangle + "f 1 2 3\n" + std::string(maxMeshFileBytes, '#') + "\n");
    testsupport::EngineDevice device(testsupport::createNullDevice());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(loadCheckedMesh(device.sceneManager(), "data/m.3ds"), nullptr);
    EXPECT_EQ(loadCheckedMesh(device.sceneManager(), "data/big.obj"), nullptr);
    // Holds both refusals; each check below looks for a file name together with its own reason, so
    // one message cannot satisfy both.
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("'data/m.3ds' is refused: it is no OBJ file"), std::string::npos) << said;
    EXPECT_NE(said.find("'data/big.obj' is refused: it is larger than 4 MiB"), std::string::npos) << said;
}
