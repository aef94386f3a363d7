// GameplayWorld.cpp: the game screen's test world on an engine device.
#include "GameplayWorld.h"

#include "game/GameApp.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"
#include "support/EngineDevices.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

using namespace irr;
namespace fs = std::filesystem;

// Builds the test world in stages: link the game data, create the device, start the application,
// fetch its game screen and enter it. A stage that fails returns early and leaves isReady false,
// so callers check ready() before they use accessors that dereference the application or the
// scene. SceneText is separate from the world: its calls append nodes to one string, and text()
// wraps that string as a scene document.
GameplayWorld::GameplayWorld(const GameplayWorldOptions& options)
{
    // data/ is a real folder of links, so fixture files can sit beside the game's data.
    fs::create_directory(fs::path(folder.path()) / "data");
    // The listing is not recursive: a subfolder becomes a single link, so whatever is inside it is
    // shared with the source data.
    for (const fs::directory_entry& entry : fs::directory_iterator(testsupport::gameDataDir()))
        fs::create_symlink(entry.path(), fs::path(folder.path()) / "data" / entry.path().filename());

    engine = testsupport::createQuietDevice(options.driverType, testsupport::gameScreenSize());
    if (!engine)
        return;

    application = std::make_unique<GameApp>(engine);
    if (!application->initGame(engine, &bridge))
        return;
    // The cast is unchecked, so state 1 must be a GameScene. A null state stays null through it
    // and is caught by the next test.
    gameScene = static_cast<GameScene*>(application->getState(1));
    if (!gameScene || !application->getPhysics()->getModel())
        return;
    application->setState(1);   // enters the game screen
    isReady = true;
}

GameplayWorld::~GameplayWorld()
{
    // The game screen and the figure's nodes go with the application, before the device.
    application.reset();
    // Null when the device could not be created.
    if (engine)
        engine->drop();
}

PhysicsManager& GameplayWorld::physics()
{
    return *application->getPhysics();
}

RagdollModel& GameplayWorld::model()
{
    return *application->getPhysics()->getModel();
}

ModelBody& GameplayWorld::part(const char* name)
{
    ModelBody* body = model().findBody(name);
    EXPECT_NE(body, nullptr) << name;
    return *body;
}

scene::ISceneManager* GameplayWorld::level() const
{
    return engine->getSceneManager();
}

void GameplayWorld::writeFile(const std::string& relativePath, const std::string& bytes) const
{
    folder.writeFile(relativePath, bytes);
}

bool GameplayWorld::writeTexture(const std::string& relativePath, video::SColor colour) const
{
    return testsupport::writeImage(engine->getVideoDriver(), relativePath, core::dimension2du(8, 8), colour);
}

std::string vectorText(const core::vector3df& v)
{
    // Six decimals for each part: (1, 2.5, -3) becomes "1.000000, 2.500000, -3.000000".
    char text[96];
    std::snprintf(text, sizeof(text), "%f, %f, %f", v.X, v.Y, v.Z);
    return text;
}

// Leaves the node element open, so nodes added next become its children until close(). The name
// and the extra attributes go in unescaped and must already be valid XML.
SceneText& SceneText::open(const std::string& type, const std::string& name, int id, core::vector3df position,
                           core::vector3df rotation, core::vector3df scale, const std::string& extraAttributes)
{
    std::ostringstream out;
    out << "<node type=\"" << type << "\"><attributes>"
        << "<string name=\"Name\" value=\"" << name << "\" />"
        << "<int name=\"Id\" value=\"" << id << "\" />"
        << "<vector3d name=\"Position\" value=\"" << vectorText(position) << "\" />"
        << "<vector3d name=\"Rotation\" value=\"" << vectorText(rotation) << "\" />"
        << "<vector3d name=\"Scale\" value=\"" << vectorText(scale) << "\" />"
        << "<bool name=\"Visible\" value=\"true\" />"
        << "<int name=\"AutomaticCulling\" value=\"0\" />"
        << "<int name=\"DebugDataVisible\" value=\"0\" />"
        << "<bool name=\"IsDebugObject\" value=\"false\" />" << extraAttributes << "</attributes>\n";
    body += out.str();
    return *this;
}

// Ends the innermost open node, so each open() needs one matching close().
SceneText& SceneText::close()
{
    body += "</node>\n";
    return *this;
}

SceneText& SceneText::empty(const std::string& name, int id, core::vector3df position)
{
    return open("empty", name, id, position).close();
}

SceneText& SceneText::cuboid(const std::string& name, int id, core::vector3df position, core::vector3df size,
                             core::vector3df rotation, core::vector3df scale, bool dynamic, bool leaveOpen)
{
    // These attributes follow the shared ones inside the same attributes element.
    std::ostringstream extra;
    extra << "<vector3d name=\"Size\" value=\"" << vectorText(size) << "\" />"
          << "<float name=\"SubdivisionValue\" value=\"0.5\" />"
          << "<bool name=\"SubdivIsCountAndNotSizeGuide\" value=\"false\" />"
          << "<string name=\"FaceSubDivEnabled\" value=\"111011\" />"
          << "<color name=\"VertexColors\" value=\"ffffffff\" />"
          << "<int name=\"VertexAlpha\" value=\"255\" />"
          << "<bool name=\"DynamicSimulation\" value=\"" << (dynamic ? "true" : "false") << "\" />"
          << "<string name=\"PhysicsMaterialName\" value=\"default\" />";
    open("qzCuboid", name, id, position, rotation, scale, extra.str());
    // With leaveOpen the caller adds the children and then calls close().
    return leaveOpen ? *this : close();
}

// Builds a new string and leaves the body as it is, so more nodes can be added afterwards. Nodes
// still open are not closed here.
std::string SceneText::text() const
{
    return "<?xml version=\"1.0\"?>\n<irr_scene>\n" + body + "</irr_scene>\n";
}
