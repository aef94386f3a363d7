// ScenarioData.cpp: makes the two scenarios, lighting files, baked vertex colours and world textures.
//
// Sources, all in assets/scenario/: one ".layout" per scenario and the lighting files,
// which are shipped as written. Each scenario becomes "<scene>.irr" (markers and cuboids)
// and "<scene>.vao": one colour record per cuboid in scene order, then one for the
// ground tiles, lit by the sun of the scenario's lighting file.
#include "scenario/ScenarioData.h"

#include "DataOutput.h"
#include "scenario/LightBake.h"
#include "scenario/LightingSource.h"
#include "scenario/ScenarioGeometry.h"
#include "scenario/ScenarioLayout.h"
#include "scenario/SceneFile.h"
#include "scenario/VertexColourWriter.h"
#include "scenario/WorldTextures.h"
#include "scene/MeshBuilders.h"

#include <algorithm>
#include <cstdio>
#include <map>

using irr::core::vector3df;

namespace
{
// Every lighting file the game can ask for: the scenes name the first two, the pause
// menu's hidden spot the last one, and the day lighting is the loader's fallback.
const char* const lightingFiles[] = {"lighting_day.xml", "lighting_evening.xml", "lighting_easteregg.xml"};

const char* const layoutFiles[] = {"scene1.layout", "scene2.layout"};

void appendColour(std::vector<uint8_t>& rgb, const vector3df& light, float exposure)
{
    rgb.push_back(lightToByte(light.X, exposure));
    rgb.push_back(lightToByte(light.Y, exposure));
    rgb.push_back(lightToByte(light.Z, exposure));
}

// The ground tiles already carry the lighting file's ground colour; their record holds
// what turns that colour into the baked one: light x ground tint / ground colour.
void appendGroundColour(std::vector<uint8_t>& rgb, const vector3df& light, const BakeSettings& bake,
                        const irr::video::SColor& groundColour)
{
    const float tint[3] = {bake.groundTint.X, bake.groundTint.Y, bake.groundTint.Z};
    const float lit[3] = {light.X, light.Y, light.Z};
    const float ground[3] = {groundColour.getRed() / 255.0f, groundColour.getGreen() / 255.0f,
                             groundColour.getBlue() / 255.0f};
    for (int c = 0; c < 3; ++c)
    {
        const float wanted = lightToDisplay(lit[c], bake.exposure) * tint[c];
        const float factor = ground[c] > 0 ? wanted / ground[c] : 0.0f;
        rgb.push_back(uint8_t(std::min(255.0f, factor * 255.0f + 0.5f)));
    }
}

bool makeScenario(const DataOutput& out, const std::string& layoutFile,
                  const std::map<std::string, LightingSource>& lightings)
{
    ScenarioLayout layout;
    if (!readScenarioLayout(out.assetPath("scenario/" + layoutFile), layout))
        return false;
    const auto lighting = lightings.find(layout.lighting);
    if (lighting == lightings.end())
    {
        std::fprintf(stderr, "datatool: %s names the lighting %s, which is not shipped\n", layoutFile.c_str(),
                     layout.lighting.c_str());
        return false;
    }

    limitBoxTiles(layout);
    std::vector<PlacedBox> placed;
    for (const LayoutBox& box : layout.boxes)
        placed.push_back(PlacedBox::fromLayout(box));
    if (!checkNoCoplanarFaces(layout))
        return false;
    const Occluders occluders(placed, linearAlbedo(layout.bake.groundTint));
    resolveFaceSubdivision(layout, occluders);

    // Every vertex of the scenario in one list, so that the bake spreads over all cores.
    std::vector<BakePoint> points;
    std::vector<size_t> firstPoint;
    for (const LayoutBox& box : layout.boxes)
    {
        std::vector<BakePoint> boxPoints;
        if (!boxBakePoints(box, occluders, boxPoints))
            return false;
        firstPoint.push_back(points.size());
        points.insert(points.end(), boxPoints.begin(), boxPoints.end());
    }
    firstPoint.push_back(points.size());
    std::vector<BakePoint> ground;
    if (!groundBakePoints(layout.groundCentre, occluders, ground))
        return false;
    points.insert(points.end(), ground.begin(), ground.end());

    SunLight sun;
    sun.towardSun = lighting->second.towardSun;
    sun.colour = lighting->second.sunColour * layout.bake.sunStrength;
    const LightBaker baker(occluders, sun, layout.bake);
    const std::vector<vector3df> light = baker.lightPoints(points);

    std::vector<ColourRecord> records;
    for (size_t b = 0; b < layout.boxes.size(); ++b)
    {
        ColourRecord record;
        record.nodeId = layout.boxes[b].id;
        for (size_t i = firstPoint[b]; i < firstPoint[b + 1]; ++i)
        {
            // Moving boxes keep their record's place but are never coloured.
            if (layout.boxes[b].dynamic)
                record.rgb.insert(record.rgb.end(), {255, 255, 255});
            else
                appendColour(record.rgb, light[i], layout.bake.exposure);
        }
        records.push_back(std::move(record));
    }
    ColourRecord groundRecord;
    groundRecord.nodeId = groundTilesNodeId;
    for (size_t i = firstPoint.back(); i < points.size(); ++i)
        appendGroundColour(groundRecord.rgb, light[i], layout.bake, lighting->second.groundColour);
    records.push_back(std::move(groundRecord));

    const std::string scene = layout.scene.substr(std::string("data/").size());
    return out.writeFile(scene + ".irr", sceneFileText(layout)) &&
           out.writeFile(scene + ".vao", vertexColourFileBytes(records));
}
}

bool makeScenarioData(const DataOutput& out)
{
    std::map<std::string, LightingSource> lightings;
    std::vector<LightingSource> inOrder;
    for (const char* file : lightingFiles)
    {
        const std::string source = out.assetPath(std::string("scenario/") + file);
        LightingSource lighting;
        std::string bytes;
        if (!readLightingSource(source, file, lighting) || !readWholeFile(source, bytes) ||
            !out.writeFile(file, bytes))
            return false;
        lightings[file] = lighting;
        inOrder.push_back(lighting);
    }
    for (const char* layout : layoutFiles)
        if (!makeScenario(out, layout, lightings))
            return false;
    return makeWorldTextures(out, inOrder);
}
