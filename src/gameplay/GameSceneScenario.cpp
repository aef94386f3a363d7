// GameSceneScenario.cpp: turns a scenario's scene file into a playable level: markers,
// cuboids, ground, baked colours, lighting, spawn and cameras.
#include "gameplay/GameScene.h"

#include "app/MersenneTwister.h"
#include "app/NumericHelpers.h"
#include "app/WellFormedXml.h"
#include "gameplay/GameServices.h"
#include "gameplay/ScenarioMarkers.h"
#include "gameplay/ScenarioTable.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"
#include "physics/ScenarioObjects.h"
#include "scene/CuboidSceneNode.h"
#include "scene/DecalSceneNode.h"
#include "scene/EnvironmentSettings.h"
#include "scene/MeshBuilders.h"
#include "scene/PuffSceneNode.h"
#include "scene/SceneFileMeshes.h"
#include "scene/VertexColorFile.h"

#include <irrlicht.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace irr;

namespace
{
const char* const defaultLightingFile = "data/lighting_day.xml";
const char* const defaultGroundTexture = "data/concrete.png";
constexpr s32 lightingMarkerId = 10001;
constexpr s32 groundTextureMarkerId = 10002;
constexpr float defaultFriction = 500.0f;
constexpr float maxFriction = 1000000.0f;

// A marker's name becomes "data/" + name, so it must not reach outside that folder or
// name a drive: empty names and names with "..", "/", "\" or ":" are refused.
bool isPlainFileName(const char* name)
{
    if (!name || !*name)
        return false;
    if (std::strstr(name, ".."))
        return false;
    return std::strpbrk(name, "/\\:") == nullptr;
}

// Markers that the table calls empty nodes count only as the engine's empty node; a mesh
// or anything else with the same name or id is scenery and stays.
scene::ISceneNode* asEmptyMarker(scene::ISceneNode* node)
{
    return node && node->getType() == scene::ESNT_EMPTY ? node : nullptr;
}

// The node's world transformation with every ancestor brought up to date first, so a
// parent moved since the load cannot leave a stale matrix behind.
core::matrix4 worldTransformation(scene::ISceneNode* node)
{
    core::array<scene::ISceneNode*> chain;
    for (scene::ISceneNode* at = node; at; at = at->getParent())
        chain.push_back(at);
    for (s32 i = s32(chain.size()) - 1; i >= 0; --i)
        chain[i]->updateAbsolutePosition();
    return node->getAbsoluteTransformation();
}

// The scale along each axis is the length of that basis row of the matrix. The engine's own
// reading gives the signed diagonal when there is no rotation, so a mirrored box would
// come out with a negative size; mirrored, a box still fills the same space.
core::vector3df basisRowLengths(const core::matrix4& m)
{
    return core::vector3df(core::vector3df(m[0], m[1], m[2]).getLength(), core::vector3df(m[4], m[5], m[6]).getLength(),
                           core::vector3df(m[8], m[9], m[10]).getLength());
}

bool hasVolume(const core::vector3df& scale)
{
    const float smallest = 1e-6f;
    return std::isfinite(scale.X) && std::isfinite(scale.Y) && std::isfinite(scale.Z) && scale.X > smallest &&
           scale.Y > smallest && scale.Z > smallest;
}

// A copy the game screen owns and frees with std::free.
char* copyName(const char* name)
{
    const size_t length = std::strlen(name);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy)
        std::memcpy(copy, name, length + 1);
    return copy;
}

void applyPuffColours(PuffSceneNode* puffNode, const EnvironmentSettings* environment)
{
    if (!puffNode || !environment)
        return;
    puffNode->setPuffColor(environment->getPuffColor());
    puffNode->setTinyPartColor(environment->getTinyPartColor());
    puffNode->setBottomPartDivisor(environment->getBottomPartDivisor());
}

// The files a level names through the markers under "properties".
struct LevelFiles
{
    std::string lighting;        // empty: no lighting file is read
    std::string groundTexture;
};

// Reads and removes the markers of the "properties" block, setting the friction on the way.
LevelFiles readPropertyMarkers(ScenarioMarkers& markers, PhysicsManager* physics)
{
    LevelFiles files;
    files.groundTexture = defaultGroundTexture;
    physics->setFriction(defaultFriction);
    scene::ISceneNode* properties = markers.findByName("properties");
    if (!properties)
    {
        files.lighting = defaultLightingFile;
        return files;
    }
    if (scene::ISceneNode* marker = asEmptyMarker(markers.findById(lightingMarkerId)))
    {
        if (isPlainFileName(marker->getName()))
            files.lighting = std::string("data/") + marker->getName();
        markers.remove(marker);
    }
    if (scene::ISceneNode* marker = asEmptyMarker(markers.findByName("default_friction")))
    {
        physics->setFriction(clampFloat(float(marker->getID()), 0.0f, maxFriction));
        markers.remove(marker);
    }
    if (scene::ISceneNode* marker = asEmptyMarker(markers.findById(groundTextureMarkerId)))
    {
        if (isPlainFileName(marker->getName()))
            files.groundTexture = std::string("data/") + marker->getName();
        markers.remove(marker);
    }
    markers.remove(properties);
    return files;
}

// A cuboid of the scene file, with its place in the world taken before any cuboid was
// removed (a nested cuboid loses its parent when the parent goes).
struct PendingCuboid
{
    CuboidSceneNode* node;   // grabbed while the loader walks the list
    core::matrix4 world;
};

// Replaces every cuboid of the level by a display mesh with the ground texture and a
// physics box, in the scene manager's order, which is also the order of their records in
// the colour file (null: no colours). Returns the number of cuboids.
u32 replaceCuboids(scene::ISceneManager* level, PhysicsManager* physics, MersenneTwister* random,
                   video::ITexture* groundTexture, DecalSceneNode* decalNode, const VertexColorFile* colours)
{
    core::array<scene::ISceneNode*> found;
    level->getSceneNodesFromType(cuboidSceneNodeType, found, level->getRootSceneNode());
    core::array<PendingCuboid> cuboids;
    cuboids.reallocate(found.size());
    for (u32 i = 0; i < found.size(); ++i)
    {
        CuboidSceneNode* node = static_cast<CuboidSceneNode*>(found[i]);
        node->grab();
        cuboids.push_back(PendingCuboid{node, worldTransformation(node)});
    }

    for (u32 i = 0; i < cuboids.size(); ++i)
    {
        CuboidSceneNode* cuboid = cuboids[i].node;
        const core::matrix4& world = cuboids[i].world;
        const core::vector3df scale = basisRowLengths(world);
        // A node written without its scale loads with scale 0: such a cuboid has no volume
        // and no rotation to take from its matrix (it would reach ODE as not-a-number).
        if (!hasVolume(scale))
        {
            cuboid->remove();
            continue;
        }
        const bool scaled = std::fabs(scale.X - 1.0f) > 0.0001f || std::fabs(scale.Y - 1.0f) > 0.0001f ||
                            std::fabs(scale.Z - 1.0f) > 0.0001f;
        core::matrix4 inverseScale;
        inverseScale.setScale(core::vector3df(1.0f / scale.X, 1.0f / scale.Y, 1.0f / scale.Z));
        const core::matrix4 rotation = world * inverseScale;
        const core::vector3df position = world.getTranslation();
        const core::vector3df rotationDegrees = rotation.getRotationDegrees();
        cuboid->setParent(level->getRootSceneNode());
        cuboid->setPosition(position);
        cuboid->setRotation(rotationDegrees);
        cuboid->setScale(scale);

        video::SMaterial material = litLevelMaterial();
        if (scaled)
            material.setFlag(video::EMF_NORMALIZE_NORMALS, true);
        const float v = float(random->nextDouble());
        const float u = float(random->nextDouble());
        scene::IAnimatedMesh* mesh =
            buildTiledBoxMesh(cuboid->getSize(), cuboid->getSubdivisionValue(),
                              cuboid->getSubdivIsCountAndNotSizeGuide(), &material, cuboid->getMeshFaceMask(),
                              cuboid->getVertexColor(), false, core::dimension2df(5, 5), core::vector2df(u, v));
        scene::IAnimatedMeshSceneNode* shown = nullptr;
        if (mesh)
        {
            shown = level->addAnimatedMeshSceneNode(mesh, nullptr, cuboid->getID(), core::vector3df(0, 0, 0),
                                                    core::vector3df(0, 0, 0), core::vector3df(1, 1, 1));
            mesh->drop();
        }
        if (shown)
        {
            shown->setPosition(position);
            shown->setRotation(rotationDegrees);
            shown->setScale(scale);
            for (u32 m = 0; m < shown->getMaterialCount(); ++m)
            {
                video::SMaterial& shownMaterial = shown->getMaterial(m);
                shownMaterial.setFlag(video::EMF_BILINEAR_FILTER, false);
                shownMaterial.setFlag(video::EMF_TRILINEAR_FILTER, false);
                shownMaterial.setTexture(0, groundTexture);
            }
        }

        core::quaternion orientation;
        orientation.set(rotationDegrees * core::DEGTORAD);
        const core::vector3df size = cuboid->getSize();
        const core::vector3df scaledSize(size.X * scale.X, size.Y * scale.Y, size.Z * scale.Z);
        auto box = std::make_unique<BoxObject>(physics, scaledSize.X, scaledSize.Y, scaledSize.Z);
        box->setPosition(position.X, position.Y, position.Z);
        box->setOrientation(orientation.X, orientation.Y, orientation.Z, orientation.W);
        box->setSceneNode(shown);
        const bool dynamic = cuboid->getDynamicSimulation();
        if (dynamic)
            box->setDynamic(true);
        physics->addObject(std::move(box));

        if (decalNode && !dynamic)
            decalNode->addReceiverBox(position, orientation, scaledSize + core::vector3df(0.02f, 0.02f, 0.02f));

        if (colours && shown && !isDynamicCuboid(cuboid) && i < colours->getMeshCount() &&
            colours->getMesh(i).nodeId == u32(cuboid->getID()))
        {
            if (scene::IAnimatedMesh* animated = shown->getMesh())
                colours->getMesh(i).applyTo(animated->getMesh(0, 255, -1, -1), true);
        }

        cuboid->remove();
    }
    for (u32 i = 0; i < cuboids.size(); ++i)
        cuboids[i].node->drop();

    return cuboids.size();
}
}

void GameScene::loadScenario(const char* path)
{
    if (!owner || !path)
        return;
    PhysicsManager* physics = owner->getPhysics();
    scene::ISceneManager* level = owner->getSceneManager();
    io::IFileSystem* fileSystem = owner->getDevice()->getFileSystem();

    currentScenarioDir = path;
    const std::string sceneFile = std::string(path) + ".irr";
    const std::string colourFile = std::string(path) + ".vao";

    level->clear();
    groundTiles = nullptr;
    cameraSensors[0] = cameraSensors[1] = nullptr;
    physics->deleteAllSensors();
    physics->deleteAllObjects();
    physics->addObject(std::make_unique<GroundPlaneObject>(physics, 0.0f, 1.0f, 0.0f, 0.0f));

    camera = level->addCameraSceneNode(nullptr, core::vector3df(0, 0, 0), core::vector3df(0, 0, 100), -1);
    camera->setNearValue(0.3f);
    camera->setFarValue(1100.0f);
    camera->setPosition(core::vector3df(0, 3, -6));
    camera->setTarget(core::vector3df(0, 0.5f, 0));
    camera->setUpVector(core::vector3df(0, 1, 0));
    targetFov = defaultFov = camera->getFOV();

    // A scene that does not load leaves an empty level on which every default applies.
    // The engine's reader runs past its buffer on some malformed files, so it is handed
    // only checked ones; a malformed file fails like a missing one.
    if (io::IReadFile* file = openWellFormedXml(fileSystem, sceneFile.c_str()))
    {
        // The loader's mesh nodes would have the engine load their files unchecked.
        checkSceneFileMeshes(level, file);
        level->loadScene(file);
        file->drop();
    }
    // A camera node in the file became the active camera; the view and the picking
    // belong to ours.
    level->setActiveCamera(camera);

    ScenarioMarkers markers(level);
    const LevelFiles files = readPropertyMarkers(markers, physics);
    // A file that cannot be read (an empty name included) keeps the lighting held so far.
    if (environment)
        environment->load(files.lighting.c_str());
    setGroundTexture(files.groundTexture.c_str());

    core::vector2df groundCentre(0, 0);
    if (scene::ISceneNode* marker = markers.findByName("groundplane"))
    {
        groundCentre.set(marker->getPosition().X, marker->getPosition().Z);
        markers.remove(marker);
    }
    video::SMaterial groundMaterial;
    groundMaterial.setFlag(video::EMF_FOG_ENABLE, true);
    const GroundTiling& tiling = scenarioGroundTiling;
    groundTiles = buildGroundTiles(level, tiling.extent, tiling.tileSize, tiling.ringSizes[0], tiling.ringSizes[1],
                                   tiling.ringSizes[2], tiling.ringSizes[3], groundMaterial, groundCentre,
                                   environment ? environment->getGroundColor() : video::SColor(0xFFFFFFFF),
                                   groundTexture);

    VertexColorFile colours;
    bool coloursUsed = false;
    if (io::IReadFile* file = fileSystem->createAndOpenFile(colourFile.c_str()))
    {
        coloursUsed = colours.read(file) && colours.getMeshCount() > 0;
        file->drop();
    }

    if (decalNode)
    {
        decalNode->clearReceivers();
        decalNode->clearHitDecals();
        decalNode->addReceiverQuad(core::vector3df(-100, 0.02f, -100), core::vector3df(-100, 0.02f, 100),
                                   core::vector3df(100, 0.02f, 100), core::vector3df(100, 0.02f, -100));
    }

    const u32 cuboidCount = replaceCuboids(level, physics, owner->getRandom(), groundTexture, decalNode,
                                           coloursUsed ? &colours : nullptr);
    if (coloursUsed)
        colours.applyToNodesOfType(level, cuboidCount, scene::ESNT_MESH, true);
    // The level's white ambient light would wash the baked colours of the file's mesh
    // nodes out under the engine's default colour material.
    core::array<scene::ISceneNode*> meshNodes;
    level->getSceneNodesFromType(scene::ESNT_MESH, meshNodes, level->getRootSceneNode());
    for (u32 i = 0; i < meshNodes.size(); ++i)
        for (u32 m = 0; m < meshNodes[i]->getMaterialCount(); ++m)
            meshNodes[i]->getMaterial(m).ColorMaterial = litLevelMaterial().ColorMaterial;

    physics->resetRagdoll(0, 1);
    if (environment)
    {
        environment->apply(driver, level, false);
        environment->apply(driver, figureSceneManager, true);
    }

    core::vector3df spawn(0, 0, 0);
    if (scene::ISceneNode* marker = markers.findByName("spawn"))
    {
        const core::aabbox3df& bounds = marker->getBoundingBox();
        spawn = marker->getPosition();
        spawn.Y -= (bounds.MaxEdge.Y - bounds.MinEdge.Y) * 0.5f;
        physics->setRagdollOffset(spawn.X, spawn.Y, spawn.Z);
        markers.remove(marker);
    }

    panoramaFov = defaultFov;
    panoramaTarget = spawn;
    panoramaPos = spawn - core::vector3df(0, 2, 10);
    if (scene::ISceneNode* marker = markers.findByName("panorama_cam_pos"))
    {
        panoramaPos = marker->getPosition();
        markers.remove(marker);
    }
    if (scene::ISceneNode* marker = markers.findByName("panorama_cam_target"))
    {
        panoramaTarget = marker->getPosition();
        markers.remove(marker);
    }
    if (scene::ISceneNode* marker = markers.findByName("panorama_cam_fov"))
    {
        panoramaFov = float(double(marker->getID()) * core::PI64 / 180.0);
        setTargetFov(panoramaFov);
        markers.remove(marker);
    }

    for (RaySensor*& sensor : cameraSensors)
    {
        auto made = std::make_unique<RaySensor>(physics, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1000.0f);
        sensor = made.get();
        physics->addSensor(std::move(made));
    }

    orbitHeight = 0.0f;
    orbitDistance = 10.0f;
    orbitYaw = 0.0f;
    scene::ISceneNode* cameraPosMarker = markers.findByName("camera_pos");
    scene::ISceneNode* cameraTargetMarker = markers.findByName("camera_target");
    if (cameraPosMarker && cameraTargetMarker)
    {
        const core::vector3df target = worldTransformation(cameraTargetMarker).getTranslation();
        core::vector3df from = worldTransformation(cameraPosMarker).getTranslation();
        focus = smoothedFocus = sceneFocus = target;
        from.Y = target.Y;
        orbitDistance = target.getDistanceFrom(from);
        const float fullTurn = 2.0f * core::PI;
        orbitYaw = std::fmod(std::atan2(from.Z - target.Z, from.X - target.X) + fullTurn, fullTurn);
        orbitPos = smoothedCameraPos = from;
        setCamera(from, target, 0.0f);
        markers.remove(cameraPosMarker);
        markers.remove(cameraTargetMarker);
    }

    applyPuffColours(puffNode, environment);

    resetRun();

    const core::vector3df& offset = physics->getRagdollOffset();
    placePointer(core::line3df(offset.X, offset.Y + 3.0f, offset.Z + 10.0f, offset.X, offset.Y + 3.0f, offset.Z - 10.0f));

    pushStrength = 0.5f;
    shownScore = score = finalScore = 0.0;
    pendingBonus = bankedBonus = 0;
    dragActive = false;
    dragMode = DragOrbit;
    showDebugOverlay = false;
    replayRequested = false;
}

video::ITexture* GameScene::setGroundTexture(const char* name)
{
    if (!name || !driver)
        return nullptr;
    if (groundTexture && groundTextureName && std::strcmp(name, groundTextureName) != 0)
    {
        driver->removeTexture(groundTexture);
        groundTexture = nullptr;
        std::free(groundTextureName);
        groundTextureName = nullptr;
    }
    video::ITexture* texture = driver->getTexture(name);
    groundTexture = texture;
    // Copied before the old copy goes: the caller may have passed the held name itself.
    char* copy = copyName(name);
    std::free(groundTextureName);
    groundTextureName = copy;
    return texture;
}

void GameScene::loadLighting(const char* fileName)
{
    if (!environment || !environment->load(fileName))
        return;
    environment->apply(driver, owner->getSceneManager(), false);
    environment->apply(driver, figureSceneManager, true);
    applyPuffColours(puffNode, environment);
}
