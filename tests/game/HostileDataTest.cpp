// HostileDataTest.cpp: the game started on the null driver beside each damaged data file
// that crashed it: the file is refused with one line naming it, and the game starts and
// plays as without the file (or, without its interface images, does not start); and the
// game's own archives and meshes all pass the checks.
#include "HostileGameData.h"

#include "app/ZipArchiveCheck.h"
#include "game/GameApp.h"
#include "gameplay/GameScene.h"
#include "physics/RagdollModel.h"
#include "scene/MeshFileCheck.h"
#include "support/EngineDevices.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <memory>
#include <ostream>

using namespace irr;

namespace
{
// The application with a clock that moves 9 ms at every reading, so every pass of the
// main loop runs about one tick and draws one frame.
class SteppedGame : public GameApp
{
public:
    explicit SteppedGame(IrrlichtDevice* device) : GameApp(device)
    {
        setTimeSource([this] { return fakeMs += 9; });
    }
    void passes(int count)
    {
        for (int i = 0; i < count; ++i)
            pumpOnePass();
    }

private:
    uint32_t fakeMs = 1000;
};

const char* const partNames[] = {"Neck",     "Head",     "LeftForearm", "RightForearm", "LeftArm",
                                 "RightArm", "RightFoot", "LeftFoot",   "RightThigh",   "LeftThigh",
                                 "RightCalf", "LeftCalf", "Thorax",     "Abdomen",      "Pelvis"};

void pressSpace(IrrlichtDevice* device)
{
    SEvent event{};
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = KEY_SPACE;
    event.KeyInput.PressedDown = true;
    device->postEventFromUser(event);
    event.KeyInput.PressedDown = false;
    device->postEventFromUser(event);
}

class HostileData : public ::testing::TestWithParam<HostileGameData> {};
}

void PrintTo(const HostileGameData& data, std::ostream* out)
{
    *out << data.name;
}

TEST_P(HostileData, IsRefusedByNameAndTheGamePlaysWithoutIt)
{
    const HostileGameData& c = GetParam();
    testsupport::ScratchDir scratch;
    arrangeHostileData(scratch, c);
    IrrlichtDevice* device = testsupport::createNullDevice(testsupport::gameScreenSize());
    ASSERT_NE(device, nullptr);
    {
        SteppedGame game(device);
        ::testing::internal::CaptureStderr();
        const bool started = game.initGame(device, nullptr);
        if (started)
        {
            device->setEventReceiver(&game);
            game.setState(1);
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
        ASSERT_EQ(started, c.lack != HostileLack::Start);
        if (started)
        {
            GameScene* scene = static_cast<GameScene*>(game.getState(1));
            RagdollModel* model = game.getPhysics()->getModel();
            for (const char* part : partNames)
            {
                SCOPED_TRACE(part);
                scene::ISceneNode* node = model->findBody(part)->getSceneNode();
                ASSERT_NE(node, nullptr);
                const bool arm = std::string(part) == "LeftArm" || std::string(part) == "RightArm";
                const bool cube = c.lack == HostileLack::PartMeshes || (c.lack == HostileLack::ArmMeshes && arm);
                EXPECT_EQ(node->getType(), cube ? scene::ESNT_CUBE : scene::ESNT_MESH);
            }
            EXPECT_EQ(scene->faceNode == nullptr, c.lack == HostileLack::Face);
            EXPECT_EQ(scene->pointerArrow == nullptr,
                      c.lack == HostileLack::PointerArrow || c.lack == HostileLack::Pointer);
            EXPECT_EQ(scene->pointerCursor == nullptr, c.lack == HostileLack::Pointer);

            // Leave the splash, aim, launch and tumble a while, drawing every pass.
            game.passes(2);
            pressSpace(device);
            game.passes(30);
            EXPECT_EQ(scene->getState(), GameState::Aim);
            pressSpace(device);
            game.passes(300);
            EXPECT_EQ(scene->getState(), GameState::Play);
            device->setEventReceiver(nullptr);
        }
    }
    device->drop();
}

INSTANTIATE_TEST_SUITE_P(StartUp, HostileData, ::testing::ValuesIn(hostileGameData()),
                         [](const ::testing::TestParamInfo<HostileGameData>& info) { return testNameOf(info.param); });

// What the game mounts and loads at start-up passes the checks: nothing of its own data is
// refused.
TEST(HostileData, TheGamesOwnArchivesAndMeshesPass)
{
    testsupport::ScratchDir scratch;
    scratch.linkGameData();
    testsupport::EngineDevice device(testsupport::createNullDevice());
    io::IFileSystem* files = device.get()->getFileSystem();
    ::testing::internal::CaptureStderr();
    for (const char* archive : {"data/images.zip", "data/ragdoll.zip", "data/misc.zip"})
        EXPECT_TRUE(addCheckedZipArchive(files, archive)) << archive;
    for (const char* mesh : {"data/ragdoll/neck.obj", "data/ragdoll/head.obj", "data/ragdoll/forearm.obj",
                             "data/ragdoll/arm.obj", "data/ragdoll/foot.obj", "data/ragdoll/thigh.obj",
                             "data/ragdoll/calf.obj", "data/ragdoll/thorax.obj", "data/ragdoll/abdomen.obj",
                             "data/ragdoll/pelvis.obj", "data/qmx_face.obj", "data/misc/pointer_simple.obj",
                             "data/misc/pointer_simple_outline.obj", "data/misc/pointer_cursor.obj"})
        EXPECT_NE(loadCheckedMesh(device.sceneManager(), mesh), nullptr) << mesh;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}
