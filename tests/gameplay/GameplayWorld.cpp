// GameplayWorld.cpp: the game screen's test world on an engine device.
#include "GameplayWorld.h"

#include "app/GameApp.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "scene/DecalMaterialRenderer.h"
#include "scene/DecalSceneNode.h"
#include "scene/EnvironmentSettings.h"
#include "scene/MeshBuilders.h"
#include "scene/PuffSceneNode.h"
#include "screens/ImageList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

using namespace irr;
namespace fs = std::filesystem;

namespace
{
struct PartMesh
{
    const char* part;
    const char* mesh;
    bool mirrored;
};

// The figure's meshes as the game screen attaches them.
const PartMesh partMeshes[] = {
    {"Neck", "data/ragdoll/neck.obj", false},         {"Head", "data/ragdoll/head.obj", false},
    {"LeftForearm", "data/ragdoll/forearm.obj", false}, {"RightForearm", "data/ragdoll/forearm.obj", true},
    {"LeftArm", "data/ragdoll/arm.obj", false},       {"RightArm", "data/ragdoll/arm.obj", true},
    {"RightFoot", "data/ragdoll/foot.obj", false},    {"LeftFoot", "data/ragdoll/foot.obj", true},
    {"RightThigh", "data/ragdoll/thigh.obj", false},  {"LeftThigh", "data/ragdoll/thigh.obj", true},
    {"RightCalf", "data/ragdoll/calf.obj", false},    {"LeftCalf", "data/ragdoll/calf.obj", true},
    {"Thorax", "data/ragdoll/thorax.obj", false},     {"Abdomen", "data/ragdoll/abdomen.obj", false},
    {"Pelvis", "data/ragdoll/pelvis.obj", false},
};
}

GameplayWorld::GameplayWorld(const GameplayWorldOptions& options)
{
    // data/ is a real folder of links, so fixture files can sit beside the game's data.
    fs::create_directory(fs::path(folder.path()) / "data");
    for (const fs::directory_entry& entry : fs::directory_iterator(testsupport::gameDataDir()))
        fs::create_symlink(entry.path(), fs::path(folder.path()) / "data" / entry.path().filename());

    SIrrlichtCreationParameters params;
    params.DriverType = options.driverType;
    params.WindowSize = core::dimension2d<u32>(320, 480);
    params.Vsync = false;
    params.LoggingLevel = ELL_NONE;
    engine = createDeviceEx(params);
    if (!engine)
        return;

    application = std::make_unique<GameApp>(engine);
    // The start-up's services; its result only says whether the game screen joined too.
    application->initGame(engine, &bridge);
    if (!application->getPhysics()->getModel() || !application->getDrawer2D() || !application->getFont(0))
        return;
    gameScene = std::make_unique<GameScene>();
    wireScene(options);
    isReady = true;
}

GameplayWorld::~GameplayWorld()
{
    if (application)
    {
        PhysicsManager* physicsManager = application->getPhysics();
        if (physicsManager->getListener() == gameScene.get())
            physicsManager->setListener(nullptr);
        if (RagdollModel* figure = physicsManager->getModel())
            for (auto& entry : figure->bodies)
                entry.second->setSceneNode(nullptr);
    }
    if (gameScene)
    {
        scene::ISceneManager* figureScene = gameScene->figureSceneManager;
        gameScene.reset();
        if (figureScene)
            figureScene->drop();
    }
    application.reset();
    if (engine)
        engine->drop();
}

void GameplayWorld::wireScene(const GameplayWorldOptions& options)
{
    GameScene& s = *gameScene;
    s.owner = application.get();
    s.driver = engine->getVideoDriver();
    io::IFileSystem* files = engine->getFileSystem();
    files->addFileArchive("data/ragdoll.zip", false, false, io::EFAT_ZIP);
    files->addFileArchive("data/misc.zip", false, false, io::EFAT_ZIP);
    s.figureSceneManager = engine->getSceneManager()->createNewSceneManager(false);
    s.cuboidFactory = registerCuboidSceneNodeFactory(engine->getSceneManager());
    createDecalMaterial(s.driver);
    application->getPhysics()->setListener(&s);

    s.eventFeed.setup(application->getImageList()->get(65), 48, 48, 2000, 8);
    PhysicsManager* physicsManager = application->getPhysics();
    s.environment = new EnvironmentSettings([physicsManager](const char* name) -> scene::ISceneNode* {
        ModelBody* body = physicsManager->getModel()->findBody(name);
        return body ? body->getSceneNode() : nullptr;
    });
    scene::ISceneNode* root = s.figureSceneManager->getRootSceneNode();
    s.puffNode = new PuffSceneNode(root, s.figureSceneManager, -1);
    s.puffNode->setAutomaticCulling(scene::EAC_OFF);
    s.puffNode->drop();
    s.decalNode = new DecalSceneNode(root, s.figureSceneManager, -2);
    s.decalNode->setAutomaticCulling(scene::EAC_OFF);
    s.decalNode->drop();
    s.overlayCamera = s.figureSceneManager->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0),
                                                               core::vector3df(0, 0, 100), -1);
    if (options.figureNodes)
        attachFigureNodes(options.figureMeshes);
    if (options.pointer)
        createPointerNodes();
    physicsManager->resetRagdoll(0, 1);
}

void GameplayWorld::attachFigureNodes(bool meshes)
{
    GameScene& s = *gameScene;
    scene::ISceneManager* figureScene = s.figureSceneManager;
    for (const PartMesh& row : partMeshes)
    {
        ModelBody* body = model().findBody(row.part);
        if (!body)
            continue;
        scene::ISceneNode* node = nullptr;
        if (meshes)
        {
            scene::IAnimatedMesh* loaded = figureScene->getMesh(row.mesh);
            scene::IMesh* mesh = loaded ? loaded->getMesh(0) : nullptr;
            scene::IMesh* mirrored = nullptr;
            if (loaded && row.mirrored)
                mesh = mirrored = createMirroredMesh(figureScene->getMeshManipulator(), loaded);
            if (mesh)
            {
                figureScene->getMeshManipulator()->setVertexColors(mesh, video::SColor(255, 255, 255, 255));
                node = figureScene->addMeshSceneNode(mesh, nullptr, body->getId());
            }
            if (mirrored)
                mirrored->drop();
        }
        if (!node)
            node = figureScene->addEmptySceneNode(nullptr, body->getId());
        body->setSceneNode(node);
    }
}

void GameplayWorld::createPointerNodes()
{
    GameScene& s = *gameScene;
    scene::ISceneManager* figureScene = s.figureSceneManager;
    scene::IMeshManipulator* manipulator = figureScene->getMeshManipulator();
    s.pointerRoot = figureScene->addDummyTransformationSceneNode(nullptr, -1);
    auto add = [&](const char* file, s32 id) -> scene::IMeshSceneNode* {
        scene::IAnimatedMesh* mesh = figureScene->getMesh(file);
        return mesh ? figureScene->addMeshSceneNode(mesh->getMesh(0), s.pointerRoot, id) : nullptr;
    };
    s.pointerArrow = add("data/misc/pointer_simple.obj", 2);
    s.pointerOutline = add("data/misc/pointer_simple_outline.obj", 3);
    s.pointerCursor = add("data/misc/pointer_cursor.obj", 1);
    if (s.pointerArrow)
    {
        s.pointerArrow->setMaterialFlag(video::EMF_LIGHTING, false);
        s.pointerArrow->setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        s.pointerArrow->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
        manipulator->setVertexColors(s.pointerArrow->getMesh(), video::SColor(255, 80, 50, 20));
    }
    if (s.pointerOutline)
    {
        s.pointerOutline->setMaterialFlag(video::EMF_LIGHTING, false);
        s.pointerOutline->setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
        s.pointerOutline->setMaterialFlag(video::EMF_ZBUFFER, false);
        manipulator->setVertexColorAlpha(s.pointerOutline->getMesh(), 64);
    }
    if (s.pointerCursor)
    {
        scene::SMesh* glowMesh = manipulator->createMeshCopy(s.pointerCursor->getMesh());
        s.pointerCursor->setMaterialFlag(video::EMF_LIGHTING, false);
        s.pointerCursor->setMaterialType(video::EMT_TRANSPARENT_VERTEX_ALPHA);
        s.pointerCursor->setMaterialFlag(video::EMF_ZBUFFER, false);
        s.pointerCursor->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
        s.pointerCursor->setMaterialFlag(video::EMF_BACK_FACE_CULLING, false);
        manipulator->setVertexColors(s.pointerCursor->getMesh(), video::SColor(64, 0, 0, 0));
        s.pointerGlow = figureScene->addMeshSceneNode(glowMesh, s.pointerRoot, 4);
        glowMesh->drop();
        s.pointerGlow->setMaterialFlag(video::EMF_LIGHTING, false);
        s.pointerGlow->setMaterialType(video::EMT_TRANSPARENT_ADD_COLOR);
        s.pointerGlow->setMaterialFlag(video::EMF_ZBUFFER, false);
        s.pointerGlow->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
    }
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
    video::IVideoDriver* driver = engine->getVideoDriver();
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(8, 8));
    if (!image)
        return false;
    image->fill(colour);
    const bool written = driver->writeImageToFile(image, relativePath.c_str());
    image->drop();
    return written;
}

std::string vectorText(const core::vector3df& v)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%f, %f, %f", v.X, v.Y, v.Z);
    return text;
}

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
    return leaveOpen ? *this : close();
}

std::string SceneText::text() const
{
    return "<?xml version=\"1.0\"?>\n<irr_scene>\n" + body + "</irr_scene>\n";
}
