// SetUpTest.cpp: the game screen built by the real start-up on the generated data: the
// state table, the figure's meshes with their mirrored sides and the face, the pointer,
// the credits text, the scenario chosen from the stored setting.
#include "gameplay/GameScene.h"
#include "gameplay/GameSceneFixture.h"
#include "gameplay/ScenarioTable.h"
#include "physics/RagdollModel.h"
#include "scene/DecalSceneNode.h"
#include "scene/PuffSceneNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using namespace irr;

namespace
{
// Starts the whole game in a scratch folder whose data/ the caller may arrange first
// (by default a link to the generated data), and enters state 1.
class StartedGame
{
public:
    // The folder is arranged before the device and the game exist, so start-up already finds the
    // files it reads. State 1 is entered only when initGame succeeds, which is why each test
    // asserts `started` before it touches the scene.
    explicit StartedGame(const std::function<void(const testsupport::ScratchDir&)>& arrange = nullptr)
    {
        if (arrange)
            arrange(scratch);
        else
            scratch.linkGameData();
        device = testsupport::createNullDevice(testsupport::gameScreenSize());
        game = std::make_unique<GameApp>(device);
        started = game->initGame(device, nullptr);
        if (started)
            game->setState(1);
    }
    ~StartedGame()
    {
        // The game must go before the device it was given. Left to the member destructors, it
        // would be destroyed after this body, when the device has already been dropped.
        game.reset();
        device->drop();
    }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    // The cast is unchecked: it relies on start-up registering a GameScene under index 1. A null
    // state stays null through the cast.
    GameScene* scene() const { return static_cast<GameScene*>(game->getState(1)); }
    // Null has two meanings here: the model has no body of that name, or the body exists but
    // carries no scene node.
    scene::ISceneNode* partNode(const char* name) const
    {
        ModelBody* body = game->getPhysics()->getModel()->findBody(name);
        return body ? body->getSceneNode() : nullptr;
    }

    // Declared first and so destroyed last: the folder outlives the game and the device that work
    // in it.
    testsupport::ScratchDir scratch;
    IrrlichtDevice* device = nullptr;
    std::unique_ptr<GameApp> game;
    bool started = false;
};

// Call this from inside an arranged scratch folder, before the game starts. The assertion returns
// from this helper only, so after a failed save the caller still goes on and starts the game.
void writeOptionsWithLastScenario(int32_t row)
{
    OptionsStore options;
    options.setting("LastScen", 1) = row;
    ASSERT_TRUE(options.save());
}

// Whether the driver holds a texture whose file name ends in `name`.
bool hasTextureNamed(video::IVideoDriver* driver, const std::string& name)
{
    for (u32 i = 0; i < driver->getTextureCount(); ++i)
    {
        const std::string path = driver->getTextureByIndex(i)->getName().getPath().c_str();
        // The length test must come first. For a 5-character path and the 12 characters of
        // "qmx_face.png", the unsigned subtraction 5 - 12 would wrap to a huge offset and compare
        // would throw.
        if (path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
            return true;
    }
    return false;
}

// The bodies expected to carry a mesh node. The two shoulders are left out on purpose: the mesh
// test checks that they have no node at all.
const char* const meshedParts[] = {"Neck",      "Head",       "LeftForearm", "RightForearm", "LeftArm",
                                   "RightArm",  "RightFoot",  "LeftFoot",    "RightThigh",   "LeftThigh",
                                   "RightCalf", "LeftCalf",   "Thorax",      "Abdomen",      "Pelvis"};
}

TEST(SetUp, StartUpRegistersTheGameScreenAsStateOne)
{
    StartedGame run;
    ASSERT_TRUE(run.started);
    // Index 0 stays empty, so the game screen is reached only through index 1, the one StartedGame
    // enters.
    EXPECT_EQ(run.game->getState(0), nullptr);
    GameScene* scene = run.scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(run.game->currentState(), scene);
    EXPECT_EQ(scene->owner, run.game.get());
    EXPECT_EQ(run.game->getPhysics()->getListener(), scene);
    EXPECT_NE(scene->figureSceneManager, nullptr);
    EXPECT_NE(scene->cuboidFactory, nullptr);
    EXPECT_EQ(scene->getState(), GameState::Splash);
    // Current and requested state must agree after start-up; a difference would mean that a change
    // is still waiting for the next tick.
    EXPECT_EQ(scene->getRequestedState(), GameState::Splash);
    EXPECT_EQ(scene->splashFade.getTarget(), 1.0f);
    EXPECT_NE(scene->environment, nullptr);
    EXPECT_NE(scene->puffNode, nullptr);
    EXPECT_NE(scene->decalNode, nullptr);
    EXPECT_EQ(scene->decalNode->getID(), -2);
    EXPECT_EQ(scene->decalNode->getAutomaticCulling(), scene::EAC_OFF);
    ASSERT_NE(scene->overlayCamera, nullptr);
    EXPECT_FLOAT_EQ(scene->overlayCamera->getNearValue(), 0.3f);
    EXPECT_FLOAT_EQ(scene->overlayCamera->getFarValue(), 1100.0f);
    EXPECT_EQ(scene->figureSceneManager->getActiveCamera(), scene->overlayCamera);
}

TEST(SetUp, ReleaseLetsGoOfThePhysicsListener)
{
    StartedGame run;
    ASSERT_TRUE(run.started);
    // Released by hand while the game is still alive, so that the physics object can be asked
    // afterwards what it still points to.
    run.scene()->release();
    EXPECT_EQ(run.game->getPhysics()->getListener(), nullptr);
    EXPECT_EQ(run.partNode("Head"), nullptr) << "the parts forget the figure scene's nodes";
}

TEST(SetUp, FigurePartsGetTheirMeshesWithMirroredSides)
{
    StartedGame run;
    ASSERT_TRUE(run.started);
    GameScene* scene = run.scene();
    for (const char* name : meshedParts)
    {
        SCOPED_TRACE(name);
        scene::ISceneNode* node = run.partNode(name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getType(), scene::ESNT_MESH);
        EXPECT_EQ(node->getSceneManager(), scene->figureSceneManager);
        // The node carries the id of its physics body, which ties the two together without
        // comparing names.
        EXPECT_EQ(node->getID(), run.game->getPhysics()->getModel()->findBody(name)->getId());
    }
    EXPECT_EQ(run.partNode("LeftShoulder"), nullptr);
    EXPECT_EQ(run.partNode("RightShoulder"), nullptr);

    struct Pair
    {
        const char* fileSide;
        const char* mirroredSide;
    };
    // The side that comes from the file differs by limb: left for the arm and forearm, right for
    // the foot, thigh and calf. The first name of each pair is therefore the reference, whichever
    // side it is.
    const Pair pairs[] = {{"LeftArm", "RightArm"},     {"LeftForearm", "RightForearm"}, {"RightFoot", "LeftFoot"},
                          {"RightThigh", "LeftThigh"}, {"RightCalf", "LeftCalf"}};
    for (const Pair& p : pairs)
    {
        SCOPED_TRACE(p.mirroredSide);
        auto* file = static_cast<scene::IMeshSceneNode*>(run.partNode(p.fileSide));
        auto* mirrored = static_cast<scene::IMeshSceneNode*>(run.partNode(p.mirroredSide));
        // The two sides need meshes of their own. With a shared one, mirroring or tinting one limb
        // would change the other as well.
        ASSERT_NE(file->getMesh(), mirrored->getMesh());
        const core::aabbox3df a = file->getMesh()->getBoundingBox();
        const core::aabbox3df b = mirrored->getMesh()->getBoundingBox();
        // Mirroring negates X, which also swaps the box's edges: a box from -1 to 3 becomes one
        // from -3 to 1, so the new minimum is the negated old maximum. Y must come through
        // unchanged.
        EXPECT_NEAR(b.MinEdge.X, -a.MaxEdge.X, 1e-4f);
        EXPECT_NEAR(b.MaxEdge.X, -a.MinEdge.X, 1e-4f);
        EXPECT_NEAR(b.MaxEdge.Y, a.MaxEdge.Y, 1e-4f);
        // The hit tint rewrites the colours: they start white and are dynamic.
        scene::IMeshBuffer* buffer = mirrored->getMesh()->getMeshBuffer(0);
        EXPECT_EQ(buffer->getHardwareMappingHint_Vertex(), scene::EHM_DYNAMIC);
        EXPECT_EQ(static_cast<video::S3DVertex*>(buffer->getVertices())[0].Color, video::SColor(255, 255, 255, 255));
    }
}

TEST(SetUp, TheFaceSitsOnTheHead)
{
    StartedGame run;
    ASSERT_TRUE(run.started);
    GameScene* scene = run.scene();
    ASSERT_NE(scene->faceNode, nullptr);
    // As a child of the head's node the face follows the head without being moved itself.
    EXPECT_EQ(scene->faceNode->getParent(), run.partNode("Head"));
    EXPECT_NE(scene->faceTexture, nullptr);
    EXPECT_EQ(scene->faceNode->getMaterial(0).getTexture(0), scene->faceTexture);
    EXPECT_TRUE(scene->faceNode->getMaterial(0).getFlag(video::EMF_TRILINEAR_FILTER));
    // The mesh's own picture, which a saved face would replace and remove.
    EXPECT_TRUE(hasTextureNamed(run.device->getVideoDriver(), "qmx_face.png"));
}

TEST(SetUp, ASavedFacePictureReplacesTheFaceTexture)
{
    // The picture has to be on disk before the game starts, because start-up decides then which
    // face to show. The writing device is local to the lambda, apart from the device the game gets
    // later.
    StartedGame run([](const testsupport::ScratchDir& scratch) {
        scratch.linkGameData();
        // A 4 x 4 picture written by the engine itself.
        testsupport::EngineDevice writer(testsupport::createNullDevice(testsupport::gameScreenSize()));
        // The save folder does not exist yet in a new scratch folder, so it is made before the
        // image is written into it.
        fs::create_directories("AppData/Kelvarro");
        ASSERT_TRUE(testsupport::writeImage(writer.driver(), "AppData/Kelvarro/lastface.png", core::dimension2du(4, 4),
                                            video::SColor(255, 200, 10, 10)));
    });
    ASSERT_TRUE(run.started);
    GameScene* scene = run.scene();
    ASSERT_NE(scene->faceTexture, nullptr);
    EXPECT_NE(std::string(scene->faceTexture->getName().getPath().c_str()).find("lastface.png"), std::string::npos);
    EXPECT_EQ(scene->faceNode->getMaterial(0).getTexture(0), scene->faceTexture);
    EXPECT_FALSE(hasTextureNamed(run.device->getVideoDriver(), "qmx_face.png"))
        << "the face mesh's own picture is removed from the driver";
    // Setting the same texture again changes nothing.
    video::ITexture* same = scene->faceTexture;
    // Replacing a face takes the old picture out of the driver, so passing the current texture is
    // the delicate case: it must not be treated as an old picture to get rid of.
    scene->setFaceTexture(same);
    EXPECT_EQ(scene->faceTexture, same);
}

// One arm mesh serves both sides, the right being the mirror of the left, so a single missing file
// must turn both arms into cubes while the other limbs keep their meshes.
TEST(SetUp, AMissingArmMeshGivesBothArmsCubes)
{
    StartedGame run([](const testsupport::ScratchDir&) {
        // data/ as links to the generated files, but the figure's meshes loose and without
        // the arm: copied out of the archive through the engine's file system.
        fs::create_directories("data/ragdoll");
        // The archive is left out of the links. Otherwise the arm would still be found inside it
        // and the fallback would never be reached.
        for (const auto& entry : fs::directory_iterator(testsupport::gameDataDir()))
            if (entry.path().filename() != "ragdoll.zip")
                fs::create_symlink(entry.path(), fs::path("data") / entry.path().filename());
        testsupport::EngineDevice reader(testsupport::createNullDevice(testsupport::gameScreenSize()));
        io::IFileSystem* files = reader.get()->getFileSystem();
        const std::string zip = std::string(testsupport::gameDataDir()) + "/ragdoll.zip";
        // Paths inside the archive are kept (the second false), so entries are opened by their
        // full name, such as data/ragdoll/neck.obj, which is also where the loose copy goes.
        ASSERT_TRUE(files->addFileArchive(zip.c_str(), false, false, io::EFAT_ZIP));
        // Nine files cover thirteen bodies, since forearm, foot, thigh and calf each serve two
        // sides. With "arm" absent, only LeftArm and RightArm lack a source.
        for (const char* name : {"neck", "head", "forearm", "foot", "thigh", "calf", "thorax", "abdomen", "pelvis"})
        {
            const std::string path = std::string("data/ragdoll/") + name + ".obj";
            io::IReadFile* in = files->createAndOpenFile(path.c_str());
            ASSERT_NE(in, nullptr) << path;
            std::string bytes(size_t(in->getSize()), '\0');
            ASSERT_EQ(in->read(&bytes[0], u32(bytes.size())), s32(bytes.size()));
            in->drop();
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement. Binary mode keeps the bytes as they were in the archive.
            std::ofstream(path, std::ios::binary) << bytes;
        }
    });
    ASSERT_TRUE(run.started);
    for (const char* arm : {"LeftArm", "RightArm"})
    {
        SCOPED_TRACE(arm);
        ASSERT_NE(run.partNode(arm), nullptr);
        EXPECT_EQ(run.partNode(arm)->getType(), scene::ESNT_CUBE);
    }
    EXPECT_EQ(run.partNode("LeftForearm")->getType(), scene::ESNT_MESH);
    EXPECT_EQ(run.partNode("RightCalf")->getType(), scene::ESNT_MESH);
}

TEST(SetUp, ThePointerHasItsFourMeshesHiddenOutsideAim)
{
    StartedGame run;
    ASSERT_TRUE(run.started);
    GameScene* scene = run.scene();
    ASSERT_NE(scene->pointerRoot, nullptr);
    // Start-up ends in the splash state, and the pointer is visible only in Aim.
    EXPECT_FALSE(scene->pointerRoot->isVisible());
    struct PointerNode
    {
        const char* name;
        scene::IMeshSceneNode* node;
        s32 id;
        video::E_MATERIAL_TYPE type;
        bool zBuffer;
    };
    // Expected id, blending and depth use for each node. The ids do not follow the order of the
    // rows, and the arrow alone uses the depth buffer.
    const PointerNode nodes[] = {
        {"arrow", scene->pointerArrow, 2, video::EMT_TRANSPARENT_ADD_COLOR, true},
        {"outline", scene->pointerOutline, 3, video::EMT_TRANSPARENT_VERTEX_ALPHA, false},
        {"cursor", scene->pointerCursor, 1, video::EMT_TRANSPARENT_VERTEX_ALPHA, false},
        {"glow", scene->pointerGlow, 4, video::EMT_TRANSPARENT_ADD_COLOR, false},
    };
    for (const PointerNode& p : nodes)
    {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(p.node->getParent(), scene->pointerRoot);
        EXPECT_EQ(p.node->getID(), p.id);
        EXPECT_EQ(p.node->getMaterial(0).MaterialType, p.type);
        EXPECT_FALSE(p.node->getMaterial(0).Lighting);
        EXPECT_EQ(p.node->getMaterial(0).ZBuffer != video::ECFN_NEVER, p.zBuffer);
    }
    // The glow is a copy taken before the cursor was darkened.
    EXPECT_NE(scene->pointerGlow->getMesh(), scene->pointerCursor->getMesh());
    // Looks at the first vertex of the first buffer only, taking it as a sample of the mesh's
    // colour.
    auto firstColour = [](scene::IMeshSceneNode* node) {
        return static_cast<video::S3DVertex*>(node->getMesh()->getMeshBuffer(0)->getVertices())[0].Color;
    };
    EXPECT_EQ(firstColour(scene->pointerCursor), video::SColor(64, 0, 0, 0));
    EXPECT_NE(firstColour(scene->pointerGlow), video::SColor(64, 0, 0, 0));
    EXPECT_EQ(firstColour(scene->pointerArrow), video::SColor(255, 80, 50, 20));
    EXPECT_EQ(firstColour(scene->pointerOutline).getAlpha(), 64u);
}

TEST(SetUp, CreditsTextIsReadWhole)
{
    StartedGame run;
    ASSERT_TRUE(run.started);
    ASSERT_NE(run.scene()->aboutTexts[0], nullptr);
    // The text is compared as a C string, so both a short read and a missing terminator would show
    // up as a difference from the file.
    EXPECT_EQ(std::string(run.scene()->aboutTexts[0]), testsupport::readFile("data/about.txt"));
}

TEST(SetUp, MissingCreditsLeaveTheTextNull)
{
    StartedGame run([](const testsupport::ScratchDir&) {
        fs::create_directories("data");
        // Everything except the credits is linked, so a failure here can only come from the
        // missing text. Start-up itself must still succeed.
        for (const auto& entry : fs::directory_iterator(testsupport::gameDataDir()))
            if (entry.path().filename() != "about.txt")
                fs::create_symlink(entry.path(), fs::path("data") / entry.path().filename());
    });
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.scene()->aboutTexts[0], nullptr);
}

TEST(SetUp, TheStoredScenarioIsChosenWithinTheTable)
{
    struct RowCase
    {
        const char* name;
        bool stored;
        int32_t value;
        int32_t row;
    };
    // The stored 0 tells the default of 1 apart from a real choice of row 0. The values 7 and -1
    // lie beyond either end of the table, and both must give row 0, not the nearest row.
    const RowCase cases[] = {
        {"a fresh options file starts with row 1", false, 0, 1},
        {"a stored 0", true, 0, 0},
        {"a stored 7 falls back to row 0", true, 7, 0},
        {"a stored -1 falls back to row 0", true, -1, 0},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The index is a global that survives from one case to the next. No case expects -5, so a
        // start-up that leaves it untouched fails instead of passing on an old value.
        currentScenarioIndex = -5;
        StartedGame run([&](const testsupport::ScratchDir& scratch) {
            scratch.linkGameData();
            if (c.stored)
                writeOptionsWithLastScenario(c.value);
        });
        ASSERT_TRUE(run.started);
        EXPECT_EQ(currentScenarioIndex, c.row);
        EXPECT_STREQ(currentScenarioDir, ScenarioTable[c.row].scenePath);
    }
}

TEST(SetUp, TheLastFacePathHasTheSaveFolderAndMakesIt)
{
    testsupport::ScratchDir scratch;
    // The double slash is part of the expected string. Building the path also creates the folder,
    // which the next check relies on, as the scratch folder starts without it.
    EXPECT_EQ(buildLastFacePath(), "AppData/Kelvarro//lastface.png");
    EXPECT_TRUE(fs::is_directory("AppData/Kelvarro"));
}
