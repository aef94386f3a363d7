// GameScene.cpp: the game screen's life: construction, start-up, entry, the figure's
// meshes with the face, and the aiming pointer.
#include "gameplay/GameScene.h"

#include "app/OptionsStore.h"
#include "app/SaveFolder.h"
#include "app/SoundManager.h"
#include "app/ZipArchiveCheck.h"
#include "gameplay/GameServices.h"
#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsManager.h"
#include "physics/PhysicsShape.h"
#include "physics/RagdollModel.h"
#include "scene/CuboidSceneNodeFactory.h"
#include "scene/DecalMaterialRenderer.h"
#include "scene/DecalSceneNode.h"
#include "scene/EnvironmentSettings.h"
#include "scene/MeshBuilders.h"
#include "scene/MeshFileCheck.h"
#include "scene/PuffSceneNode.h"
#include "screens/ImageList.h"
#include "ui/GuiContext.h"

#include <irrlicht.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

using namespace irr;

namespace
{
// The credits files the about page can show, by aboutTextIndex.
const char* const aboutFileTable[] = {"data/about.txt"};
// enter fills aboutTexts with the same index it uses on this table, so both arrays need the same
// length. Here that is 1 == 1, and adding a file means widening aboutTexts too.
static_assert(sizeof(aboutFileTable) / sizeof(aboutFileTable[0]) == sizeof(GameScene::aboutTexts) / sizeof(char*),
              "one credits text per file");

// Event feed: icon sheet image 65, 48 x 48 cells, entries live 2 s, 8 rows.
constexpr ImageId eventIconsImage = 65;

// The figure's part meshes. The arm files model the left side, the leg files the right;
// the other side shows a mirrored copy.
enum PartMeshFile
{
    // These values index partMeshFiles as well as the meshes and mirrored arrays in
    // createRagdollVisuals, so the order here and the order of the paths must change together.
    MeshNeck,
    MeshHead,
    MeshForearm,
    MeshArm,
    MeshFoot,
    MeshThigh,
    MeshCalf,
    MeshThorax,
    MeshAbdomen,
    MeshPelvis,
    PartMeshFileCount
};

// MeshForearm is 2, so the third path must be the forearm's. A list that is too short would still
// compile and leave null paths at its end.
const char* const partMeshFiles[PartMeshFileCount] = {
    "data/ragdoll/neck.obj",    "data/ragdoll/head.obj",  "data/ragdoll/forearm.obj", "data/ragdoll/arm.obj",
    "data/ragdoll/foot.obj",    "data/ragdoll/thigh.obj", "data/ragdoll/calf.obj",    "data/ragdoll/thorax.obj",
    "data/ragdoll/abdomen.obj", "data/ragdoll/pelvis.obj",
};

// Mirrored copies are made in this order.
const PartMeshFile mirroredFiles[] = {MeshArm, MeshCalf, MeshFoot, MeshForearm, MeshThigh};

struct PartMeshRow
{
    const char* partName;
    PartMeshFile file;
    // A true here needs the file to be listed in mirroredFiles as well. Otherwise its mirrored
    // entry stays null and the part gets the placeholder cube.
    bool mirrored;
};

// Attached in this order; "LeftShoulder" and "RightShoulder" get no mesh.
const PartMeshRow partMeshRows[] = {
    {"Neck", MeshNeck, false},          {"Head", MeshHead, false},
    {"LeftForearm", MeshForearm, false}, {"RightForearm", MeshForearm, true},
    {"LeftArm", MeshArm, false},         {"RightArm", MeshArm, true},
    {"RightFoot", MeshFoot, false},      {"LeftFoot", MeshFoot, true},
    {"RightThigh", MeshThigh, false},    {"LeftThigh", MeshThigh, true},
    {"RightCalf", MeshCalf, false},      {"LeftCalf", MeshCalf, true},
    {"Thorax", MeshThorax, false},       {"Abdomen", MeshAbdomen, false},
    {"Pelvis", MeshPelvis, false},
};

// 180 / pi: the physics shapes report radians while Irrlicht nodes take degrees, so 1.5708 becomes
// about 90.
constexpr float radiansToDegrees = 57.29578f;

// The whole file as a zero-terminated text in a malloc'ed buffer, or null when it cannot
// be opened, measured, allocated or read in full.
char* readWholeFile(const char* path)
{
    // Binary mode keeps the byte count from ftell equal to what fread delivers. With line ends
    // translated, the read would come up short and be rejected below.
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    char* text = nullptr;
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        const long size = std::ftell(file);
        if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0)
        {
            // The extra zeroed byte ends the text. An empty file gives a one-byte buffer holding
            // "", because reading 0 of 0 bytes counts as success, so empty and unreadable files
            // stay distinguishable.
            text = static_cast<char*>(std::calloc(size_t(size) + 1, 1));
            if (text && std::fread(text, 1, size_t(size), file) != size_t(size))
            {
                std::free(text);
                text = nullptr;
            }
        }
    }
    std::fclose(file);
    return text;
}

// With lighting off the vertex colours reach the screen directly, which is what createPointer
// relies on when it recolours its meshes.
void setNodeMaterials(scene::ISceneNode* node, video::E_MATERIAL_TYPE type)
{
    node->setMaterialFlag(video::EMF_LIGHTING, false);
    node->setMaterialType(type);
}
}

// The folder text comes back as a malloc'ed buffer that this function must free; the path is built
// from it first. An empty result tells the caller there is nowhere to look.
std::string buildLastFacePath()
{
    char* folder = makeSaveFolderPath(saveFolderName);
    if (!folder)
        return std::string();
    std::string path = std::string(folder) + "/lastface.png";
    std::free(folder);
    return path;
}

// A failed allocation leaves a null context instead of throwing, and init then refuses to start.
GameScene::GameScene(GameServices* services)
    : owner(services), mainGui(new (std::nothrow) GuiContext), pauseGui(new (std::nothrow) GuiContext)
{
}

// leave may already have run. It nulls each pointer it frees, so a second run does no harm. The
// credits texts are freed here because leave keeps them.
GameScene::~GameScene()
{
    // A screen destroyed without leaving must not leak what leaving frees.
    GameScene::leave();
    for (char*& text : aboutTexts)
    {
        std::free(text);
        text = nullptr;
    }
}

// Must succeed before enter, which uses the figure scene manager and the driver set here. The null
// checks come first, so a failure there has changed nothing.
bool GameScene::init()
{
    if (!owner || !mainGui || !pauseGui)
        return false;
    IrrlichtDevice* device = owner->getDevice();
    io::IFileSystem* files = device->getFileSystem();
    // A missing or refused archive leaves its meshes missing.
    addCheckedZipArchive(files, "data/ragdoll.zip");
    addCheckedZipArchive(files, "data/misc.zip");
    scene::ISceneManager* levelScene = owner->getSceneManager();
    // A separate, empty scene manager for the figure, the pointer and the effects, not a copy of
    // the level's content. The create call hands over a reference, which release gives back with
    // drop.
    figureSceneManager = levelScene->createNewSceneManager(false);
    cuboidFactory = registerCuboidSceneNodeFactory(levelScene);
    driver = owner->getDriver();
    if (owner->getOptions()->getMusicVolume() > 0)
        owner->getSoundManager()->setMusic(2);
    createDecalMaterial(driver);
    owner->getPhysics()->setListener(this);
    return true;
}

// Harmless after a failed init or a second call: a null owner returns at once, and the scene
// manager is dropped only while it is set. The listener slot is cleared only if this screen still
// holds it, so another listener stays registered.
void GameScene::release()
{
    if (!owner)
        return;
    PhysicsManager* physics = owner->getPhysics();
    if (physics->getListener() == this)
        physics->setListener(nullptr);
    // The figure's nodes live in the figure scene manager, which goes now: the parts
    // must not keep pointing at them.
    if (RagdollModel* model = physics->getModel())
        for (auto& entry : model->bodies)
            entry.second->setSceneNode(nullptr);
    delete environment;
    environment = nullptr;
    if (figureSceneManager)
    {
        figureSceneManager->drop();
        figureSceneManager = nullptr;
    }
}

void GameScene::enter(uint32_t timeMs)
{
    (void)timeMs;
    clockStartMs = 0;
    sceneClockMs = 0;
    simulationPaused = false;
    stepsLeft = 0;
    pinchActive = false;

    createButtonStyles();
    eventFeed.setup(owner->getImageList()->get(eventIconsImage), 48, 48, 2000, 8);
    // Without its font or frame the overlay draws what it can; the game goes on either way.
    tutorialOverlay.init(owner->getFont(2), owner->getImageList());

    PhysicsManager* physics = owner->getPhysics();
    // Comes before createRagdollVisuals, which places the part nodes at the positions and angles
    // the bodies have at that moment.
    physics->resetRagdoll(0, 1);

    overlayCamera = figureSceneManager->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0),
                                                           core::vector3df(0, 0, 100), -1);
    overlayCamera->setNearValue(0.3f);
    overlayCamera->setFarValue(1100.0f);
    overlayCamera->setUpVector(core::vector3df(0, 1, 0));
    // defaultFov is in radians: 1.2566371 is 72 degrees.
    overlayCamera->setFOV(defaultFov);

    for (size_t i = 0; i < sizeof(aboutFileTable) / sizeof(aboutFileTable[0]); ++i)
    {
        // Frees the text of an earlier visit; on the first visit the pointer is null and free does
        // nothing. If the read fails the entry becomes null and the about page draws no credits.
        std::free(aboutTexts[i]);
        aboutTexts[i] = readWholeFile(aboutFileTable[i]);
    }

    delete environment;
    // The callback looks the part up by name on each call and keeps no node pointer, so it can be
    // made before the part nodes exist. It returns null while the model, the part or its node is
    // missing.
    environment = new (std::nothrow) EnvironmentSettings([physics](const char* partName) -> scene::ISceneNode* {
        RagdollModel* model = physics->getModel();
        ModelBody* body = model ? model->findBody(partName) : nullptr;
        return body ? body->getSceneNode() : nullptr;
    });

    scene::ISceneNode* figureRoot = figureSceneManager->getRootSceneNode();
    puffNode = new PuffSceneNode(figureRoot, figureSceneManager, -1);
    puffNode->setAutomaticCulling(scene::EAC_OFF);
    // The parent holds its own reference, so dropping the one from new leaves the figure root as
    // owner. puffNode is then a plain pointer, valid as long as the root keeps the node; decalNode
    // works the same way.
    puffNode->drop();
    decalNode = new DecalSceneNode(figureRoot, figureSceneManager, -2);
    decalNode->setAutomaticCulling(scene::EAC_OFF);
    decalNode->drop();

    createRagdollVisuals();

    int32_t row = owner->getOptions()->setting("LastScen", 1);
    // The stored row indexes ScenarioTable, so a negative value, or one equal to or above
    // scenarioCount, falls back to row 0.
    if (row < 0 || row >= scenarioCount)
        row = 0;
    selectScenario(row);
    loadScenario(ScenarioTable[row].scenePath);

    createPointer();
    resetRun();
    AnimatedValueRegistry::instance().updateAll(0);
    // The state is forced last, once the scenario, the pointer and the run's values are in place.
    forceState(GameState::Splash);
}

// Frees what enter made for one visit and nulls the pointers, because the destructor calls this
// again.
void GameScene::leave()
{
    styles.clear();
    delete environment;
    environment = nullptr;
    std::free(groundTextureName);
    groundTextureName = nullptr;
}

// Loads each mesh file once, makes the mirrored copies, then hands each row's mesh to
// attachPartMesh. The face goes on last because it hangs from the head's node, which that loop
// creates.
void GameScene::createRagdollVisuals()
{
    RagdollModel* model = owner->getPhysics()->getModel();
    if (!model)
        return;
    scene::IMeshManipulator* manipulator = figureSceneManager->getMeshManipulator();

    scene::IAnimatedMesh* meshes[PartMeshFileCount] = {};
    scene::IMesh* mirrored[PartMeshFileCount] = {};
    for (int i = 0; i < PartMeshFileCount; ++i)
        meshes[i] = loadCheckedMesh(figureSceneManager, partMeshFiles[i]);
    for (PartMeshFile file : mirroredFiles)
        mirrored[file] = createMirroredMesh(manipulator, meshes[file]);

    for (const PartMeshRow& row : partMeshRows)
    {
        // From arm.obj, "LeftArm" takes the loaded mesh and "RightArm" the mirrored copy. A mesh
        // that failed to load is passed on as null and becomes a cube.
        scene::IMesh* mesh = row.mirrored ? mirrored[row.file] : nullptr;
        if (!row.mirrored && meshes[row.file])
            mesh = meshes[row.file]->getMesh(0);
        attachPartMesh(model, row.partName, mesh);
    }
    for (scene::IMesh* mesh : mirrored)
        if (mesh)
            mesh->drop();   // the part nodes hold them

    // Cleared first, so the early returns below leave it null and setFaceTexture then does
    // nothing.
    faceNode = nullptr;
    ModelBody* head = model->findBody("Head");
    scene::ISceneNode* headNode = head ? head->getSceneNode() : nullptr;
    scene::IAnimatedMesh* faceMesh = loadCheckedMesh(figureSceneManager, "data/qmx_face.obj");
    if (!faceMesh || !headNode)
        return;
    // As a child of the head node with no offset, the face follows the head without being moved
    // itself.
    faceNode = figureSceneManager->addMeshSceneNode(faceMesh->getMesh(0), headNode, -1, core::vector3df(0, 0, 0),
                                                   core::vector3df(0, 0, 0), core::vector3df(1, 1, 1));
    if (!faceNode)
        return;
    video::SMaterial& material = faceNode->getMaterial(0);
    material.setFlag(video::EMF_BILINEAR_FILTER, true);
    material.setFlag(video::EMF_TRILINEAR_FILTER, true);
    faceTexture = material.getTexture(0);

    // Only a picture that is there is asked for: the engine reports every missing texture.
    io::IFileSystem* files = owner->getDevice()->getFileSystem();
    const std::string facePath = buildLastFacePath();
    if (!facePath.empty() && files->existFile(facePath.c_str()))
        if (video::ITexture* saved = driver->getTexture(facePath.c_str()))
            setFaceTexture(saved);
}

// Finds the body by name and gives it a node at its present position and rotation. An unknown name
// is ignored, so no node is made for it.
void GameScene::attachPartMesh(RagdollModel* model, const char* partName, scene::IMesh* mesh)
{
    ModelBody* body = model ? model->findBody(partName) : nullptr;
    if (!body)
        return;
    const core::vector3df position = body->getPosition();
    core::vector3df rotation;
    // Without a shape the rotation stays at zero.
    if (PhysicsShape* shape = body->getShape())
        if (shape->getEulerRadians(rotation.X, rotation.Y, rotation.Z))
            rotation *= radiansToDegrees;

    scene::ISceneNode* figureRoot = figureSceneManager->getRootSceneNode();
    scene::ISceneNode* node = nullptr;
    if (!mesh)
    {
        // A part without a mesh stays visible as a cube with sides of 0.5.
        node = figureSceneManager->addCubeSceneNode(0.5f, figureRoot, -1, position, rotation,
                                                    core::vector3df(1, 1, 1));
    }
    else
    {
        scene::IMeshManipulator* manipulator = figureSceneManager->getMeshManipulator();
        manipulator->setVertexColors(mesh, video::SColor(255, 255, 255, 255));
        // The hit tint rewrites these colours every physics step.
        mesh->setHardwareMappingHint(scene::EHM_DYNAMIC, scene::EBT_VERTEX_AND_INDEX);
        // Marks the vertices as changed, so a hardware copy of the buffer is uploaded again with
        // the white colours.
        mesh->setDirty(scene::EBT_VERTEX);
        node = figureSceneManager->addMeshSceneNode(mesh, figureRoot, body->getId(), position, rotation,
                                                    core::vector3df(1, 1, 1));
    }
    // release resets this link before the scene manager and its nodes go.
    body->setSceneNode(node);
}

// Swaps the face picture and has the driver remove the old one, so the order matters: clear the
// users of the old texture, remove it, then set the new one. The caller must not use the old
// pointer afterwards.
void GameScene::setFaceTexture(video::ITexture* texture)
{
    if (!faceNode)
        return;
    video::SMaterial& material = faceNode->getMaterial(0);
    video::ITexture* previous = material.getTexture(0);
    // Without this check, setting the current picture again would remove the very texture that is
    // about to be shown.
    if (previous == texture)
        return;
    material.setTexture(0, nullptr);
    if (previous)
    {
        // The face mesh's own buffers name the texture too, and materials hold no
        // reference: clear them before the driver frees it.
        if (scene::IMesh* mesh = faceNode->getMesh())
            for (u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
            {
                video::SMaterial& own = mesh->getMeshBuffer(i)->getMaterial();
                if (own.getTexture(0) == previous)
                    own.setTexture(0, texture);
            }
        driver->removeTexture(previous);
    }
    material.setFlag(video::EMF_BILINEAR_FILTER, true);
    material.setFlag(video::EMF_TRILINEAR_FILTER, true);
    material.setTexture(0, texture);
    faceTexture = texture;
}

// Hangs up to four meshes under one root, so moving or hiding the root affects them together. A
// mesh that fails to load leaves its node null and the others are still made.
void GameScene::createPointer()
{
    scene::ISceneManager* manager = figureSceneManager;
    scene::IMeshManipulator* manipulator = manager->getMeshManipulator();
    pointerRoot = manager->addDummyTransformationSceneNode(manager->getRootSceneNode(), -1);
    if (!pointerRoot)
        return;

    auto load = [&](const char* path) -> scene::IMesh* {
        scene::IAnimatedMesh* mesh = loadCheckedMesh(manager, path);
        return mesh ? mesh->getMesh(0) : nullptr;
    };
    auto addNode = [&](scene::IMesh* mesh, s32 id) -> scene::IMeshSceneNode* {
        if (!mesh)
            return nullptr;
        return manager->addMeshSceneNode(mesh, pointerRoot, id, core::vector3df(0, 0, 0), core::vector3df(0, 0, 0),
                                         core::vector3df(1, 1, 1));
    };

    scene::IMesh* arrowMesh = load("data/misc/pointer_simple.obj");
    // The material adds light to what is behind it, so this colour sets how much the arrow
    // brightens the picture; black would add nothing.
    if (arrowMesh)
        manipulator->setVertexColors(arrowMesh, video::SColor(255, 80, 50, 20));
    pointerArrow = addNode(arrowMesh, 2);
    if (pointerArrow)
    {
        setNodeMaterials(pointerArrow, video::EMT_TRANSPARENT_ADD_COLOR);
        // The depth test stays on, so nearer surfaces still hide the arrow, but the arrow leaves
        // no depth that would block things drawn later.
        pointerArrow->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
    }

    scene::IMesh* outlineMesh = load("data/misc/pointer_simple_outline.obj");
    if (outlineMesh)
        manipulator->setVertexColorAlpha(outlineMesh, 64);
    pointerOutline = addNode(outlineMesh, 3);
    if (pointerOutline)
    {
        setNodeMaterials(pointerOutline, video::EMT_TRANSPARENT_VERTEX_ALPHA);
        // Without the depth test the outline shows even where the figure covers the arrow.
        pointerOutline->setMaterialFlag(video::EMF_ZBUFFER, false);
    }

    scene::IMesh* cursorMesh = load("data/misc/pointer_cursor.obj");
    // The glow keeps the file's own colours: copy before the cursor is darkened.
    scene::SMesh* glowMesh = cursorMesh ? manipulator->createMeshCopy(cursorMesh) : nullptr;
    // Black at alpha 64 darkens what lies behind the cursor by about a quarter.
    if (cursorMesh)
        manipulator->setVertexColors(cursorMesh, video::SColor(64, 0, 0, 0));
    pointerCursor = addNode(cursorMesh, 1);
    if (pointerCursor)
    {
        setNodeMaterials(pointerCursor, video::EMT_TRANSPARENT_VERTEX_ALPHA);
        pointerCursor->setMaterialFlag(video::EMF_ZBUFFER, false);
        pointerCursor->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
        // Keeps the cursor visible from behind as well.
        pointerCursor->setMaterialFlag(video::EMF_BACK_FACE_CULLING, false);
    }

    pointerGlow = addNode(glowMesh, 4);
    if (glowMesh)
        glowMesh->drop();   // the node holds it
    if (pointerGlow)
    {
        setNodeMaterials(pointerGlow, video::EMT_TRANSPARENT_ADD_COLOR);
        pointerGlow->setMaterialFlag(video::EMF_ZBUFFER, false);
        pointerGlow->setMaterialFlag(video::EMF_ZWRITE_ENABLE, false);
    }
    // Shown only in Aim, which makes it visible on entry.
    pointerRoot->setVisible(false);
}
