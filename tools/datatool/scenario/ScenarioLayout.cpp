// ScenarioLayout.cpp: reads the ".layout" text files that describe the scenarios.
//
// One statement a line, words separated by blanks, '#' starts a comment:
//   scene data/scene1                 scene path without extension
//   lighting lighting_day.xml         lighting file in data/
//   ground-texture concrete.png       texture of the boxes and the ground, in data/
//   friction 500                      friction of ordinary contacts
//   groundplane X Z                   centre of the ground tiles
//   spawn X Y Z                       floor point the figure stands on
//   panorama X Y Z target X Y Z fov DEGREES
//   camera X Y Z target X Y Z
//   bake sky-zenith R G B | sky-horizon R G B | ground-tint R G B | sun S | sun-cone DEG | exposure E
//   box NAME centre X Y Z size X Y Z [rotate X Y Z] [colour RRGGBB] [subdiv S | subdiv-count N]
//       [faces 111011] [dynamic] [material NAME]
//   stairs NAME top X Y Z steps N rise R run D width W [toward -z|+z|-x|+x] [colour RRGGBB] [subdiv S]
// A stairs statement expands into N boxes NAME_01.. standing on the ground, the first one
// right at the top edge, each `rise` lower than the one before. A size guide (subdiv S)
// asks for tiles of S at the finest: the data tool gives no box more than
// maxTilesPerBoxEdge tiles along an edge (ScenarioGeometry.h).
#include "scenario/ScenarioLayout.h"

#include "scene/DecalSceneNode.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

using irr::core::vector3df;

namespace
{
// Cuboid ids start here: clear of the marker ids (10001, 10002), the friction and field
// of view carried in marker ids, and the ground tiles' id.
constexpr int firstCuboidId = 1001;
// The decal node takes the ground and the six faces of each static box as receivers, up
// to its limit: boxes past that would show no shadow blob and no hit marks.
constexpr int maxStaticBoxes = (maxDecalReceivers - 1) / 6;

// Names the scenario loader looks up: no box may take one of them.
const char* const markerNames[] = {"properties", "default_friction", "groundplane", "spawn",
                                   "panorama_cam_pos", "panorama_cam_target", "panorama_cam_fov",
                                   "camera_pos", "camera_target"};

class LineReader
{
public:
    LineReader(const std::string& file, int line, const std::string& text)
        : file(file), line(line), words(text)
    {
    }

    bool word(std::string& out)
    {
        return static_cast<bool>(words >> out);
    }
    bool number(float& out)
    {
        std::string text;
        if (!word(text))
            return fail("a number is missing");
        char* end = nullptr;
        out = std::strtof(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0')
            return fail("'" + text + "' is not a number");
        return true;
    }
    bool integer(int& out)
    {
        float value = 0;
        if (!number(value))
            return false;
        out = int(value);
        if (float(out) != value)
            return fail("a whole number is expected");
        return true;
    }
    bool vector(vector3df& out)
    {
        return number(out.X) && number(out.Y) && number(out.Z);
    }
    bool colour(irr::video::SColor& out)
    {
        std::string text;
        if (!word(text))
            return fail("a colour is missing");
        char* end = nullptr;
        const unsigned long value = std::strtoul(text.c_str(), &end, 16);
        if (text.size() != 6 || *end != '\0')
            return fail("colour '" + text + "' is not RRGGBB");
        out = irr::video::SColor(255, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
        return true;
    }
    bool keyword(const char* expected)
    {
        std::string text;
        if (!word(text) || text != expected)
            return fail(std::string("'") + expected + "' expected");
        return true;
    }
    const std::string& fileName() const { return file; }
    int lineNumber() const { return line; }
    bool fail(const std::string& why) const
    {
        std::fprintf(stderr, "datatool: %s:%d: %s\n", file.c_str(), line, why.c_str());
        return false;
    }

private:
    std::string file;
    int line;
    std::istringstream words;
};

bool readBoxOptions(LineReader& in, LayoutBox& box, bool allowPlacement)
{
    std::string option;
    while (in.word(option))
    {
        if (allowPlacement && option == "centre")
        {
            if (!in.vector(box.centre))
                return false;
        }
        else if (allowPlacement && option == "size")
        {
            if (!in.vector(box.size))
                return false;
        }
        else if (allowPlacement && option == "rotate")
        {
            if (!in.vector(box.rotation))
                return false;
        }
        else if (option == "colour")
        {
            if (!in.colour(box.colour))
                return false;
        }
        else if (option == "subdiv")
        {
            box.subdivisionIsCount = false;
            if (!in.number(box.subdivision))
                return false;
            if (box.subdivision <= 0.0f)
                return in.fail("subdiv must be above 0");
        }
        else if (option == "subdiv-count")
        {
            box.subdivisionIsCount = true;
            if (!in.number(box.subdivision))
                return false;
        }
        else if (option == "faces")
        {
            if (!in.word(box.faceSubdivision) || box.faceSubdivision.size() != 6 ||
                box.faceSubdivision.find_first_not_of("01") != std::string::npos)
                return in.fail("faces wants six characters 0 or 1, face +X first");
        }
        else if (option == "dynamic")
            box.dynamic = true;
        else if (option == "material")
        {
            if (!in.word(box.physicsMaterial))
                return in.fail("material name missing");
        }
        else
            return in.fail("unknown box option '" + option + "'");
    }
    if (box.size.X <= 0 || box.size.Y <= 0 || box.size.Z <= 0)
        return in.fail("box '" + box.name + "' needs a size above 0 on every axis");
    return true;
}

bool readStairs(LineReader& in, const std::string& name, std::vector<LayoutBox>& boxes)
{
    vector3df top;
    int steps = 0;
    float rise = 0, run = 0, width = 0;
    if (!in.keyword("top") || !in.vector(top) || !in.keyword("steps") || !in.integer(steps) ||
        !in.keyword("rise") || !in.number(rise) || !in.keyword("run") || !in.number(run) ||
        !in.keyword("width") || !in.number(width))
        return false;
    if (steps < 1 || steps > 99 || rise <= 0 || run <= 0 || width <= 0)
        return in.fail("stairs need 1..99 steps and a rise, run and width above 0");
    if (top.Y - steps * rise <= 0.0f)
        return in.fail("the lowest step of '" + name + "' would not stand above the ground");

    // Everything after the dimensions is shared by every step.
    LayoutBox shared;
    shared.name = name;
    shared.size = vector3df(1, 1, 1);
    shared.subdivision = -1.0f;
    std::string rest;
    vector3df toward(0, 0, -1);
    {
        std::string option;
        std::ostringstream others;
        while (in.word(option))
        {
            if (option == "toward")
            {
                std::string axis;
                in.word(axis);
                if (axis == "-z")
                    toward = vector3df(0, 0, -1);
                else if (axis == "+z")
                    toward = vector3df(0, 0, 1);
                else if (axis == "-x")
                    toward = vector3df(-1, 0, 0);
                else if (axis == "+x")
                    toward = vector3df(1, 0, 0);
                else
                    return in.fail("toward wants -z, +z, -x or +x");
            }
            else
                others << option << ' ';
        }
        rest = others.str();
    }
    LineReader sharedReader(in.fileName(), in.lineNumber(), rest);
    if (!readBoxOptions(sharedReader, shared, false))
        return false;
    // By default the tiles of a riser are one rise tall, so that the edge where the next
    // step meets it falls on a row of vertices. A hair more than the rise keeps rounding
    // from adding a row.
    if (shared.subdivision < 0.0f)
    {
        shared.subdivision = rise * 1.0005f;
        shared.subdivisionIsCount = false;
    }

    const bool alongX = toward.X != 0.0f;
    for (int k = 1; k <= steps; ++k)
    {
        LayoutBox step = shared;
        char suffix[8];
        std::snprintf(suffix, sizeof(suffix), "_%02d", k);
        step.name = name + suffix;
        const float height = top.Y - k * rise;
        const float along = (k - 0.5f) * run;
        step.centre = vector3df(top.X + toward.X * along, height / 2.0f, top.Z + toward.Z * along);
        step.size = alongX ? vector3df(run, height, width) : vector3df(width, height, run);
        boxes.push_back(step);
    }
    return true;
}

bool readBake(LineReader& in, BakeSettings& bake)
{
    std::string what;
    if (!in.word(what))
        return in.fail("bake wants a setting");
    if (what == "sky-zenith")
        return in.vector(bake.skyZenith);
    if (what == "sky-horizon")
        return in.vector(bake.skyHorizon);
    if (what == "ground-tint")
        return in.vector(bake.groundTint);
    if (what == "sun")
        return in.number(bake.sunStrength);
    if (what == "sun-cone")
        return in.number(bake.sunConeDegrees);
    if (what == "exposure")
        return in.number(bake.exposure);
    return in.fail("unknown bake setting '" + what + "'");
}

bool readStatement(LineReader& in, const std::string& kind, ScenarioLayout& layout, bool& haveSpawn)
{
    if (kind == "scene")
        return in.word(layout.scene) || in.fail("scene path missing");
    if (kind == "lighting")
        return in.word(layout.lighting) || in.fail("lighting file missing");
    if (kind == "ground-texture")
        return in.word(layout.groundTexture) || in.fail("texture name missing");
    if (kind == "friction")
        return in.integer(layout.friction);
    if (kind == "groundplane")
        return in.number(layout.groundCentre.X) && in.number(layout.groundCentre.Z);
    if (kind == "spawn")
        return (haveSpawn = in.vector(layout.spawn));
    if (kind == "panorama")
    {
        layout.hasPanorama = true;
        return in.vector(layout.panoramaPos) && in.keyword("target") && in.vector(layout.panoramaTarget) &&
               in.keyword("fov") && in.integer(layout.panoramaFov);
    }
    if (kind == "camera")
    {
        layout.hasCamera = true;
        return in.vector(layout.cameraPos) && in.keyword("target") && in.vector(layout.cameraTarget);
    }
    if (kind == "bake")
        return readBake(in, layout.bake);
    if (kind == "box")
    {
        LayoutBox box;
        if (!in.word(box.name))
            return in.fail("box name missing");
        if (!readBoxOptions(in, box, true))
            return false;
        layout.boxes.push_back(box);
        return true;
    }
    if (kind == "stairs")
    {
        std::string name;
        if (!in.word(name))
            return in.fail("stairs name missing");
        return readStairs(in, name, layout.boxes);
    }
    return in.fail("unknown statement '" + kind + "'");
}

bool checkLayout(ScenarioLayout& layout)
{
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "datatool: %s: %s\n", layout.sourceFile.c_str(), why.c_str());
        return false;
    };
    if (layout.scene.empty() || layout.lighting.empty())
        return fail("a layout needs a scene path and a lighting file");
    if (layout.scene.compare(0, 5, "data/") != 0)
        return fail("the scene path must start with data/");
    if (layout.scene.size() > 123)
        return fail("the scene path is longer than the loader's 123 characters");
    if (!layout.hasCamera || !layout.hasPanorama)
        return fail("a layout needs its camera and panorama markers");
    if (layout.boxes.empty())
        return fail("a layout without boxes");
    int staticBoxes = 0;
    for (const LayoutBox& box : layout.boxes)
        staticBoxes += box.dynamic ? 0 : 1;
    if (staticBoxes > maxStaticBoxes)
        return fail("more than " + std::to_string(maxStaticBoxes) + " static boxes: the rest would take no shadow");

    std::set<std::string> names(std::begin(markerNames), std::end(markerNames));
    std::set<int> reservedIds = {10001, 10002, layout.friction, layout.panoramaFov};
    int nextId = firstCuboidId;
    for (LayoutBox& box : layout.boxes)
    {
        if (!names.insert(box.name).second)
            return fail("the name '" + box.name + "' is used twice (or is a marker's)");
        while (reservedIds.count(nextId))
            ++nextId;
        box.id = nextId++;
    }
    return true;
}
}

bool readScenarioLayout(const std::string& path, ScenarioLayout& layout)
{
    std::ifstream file(path);
    if (!file)
    {
        std::fprintf(stderr, "datatool: cannot read %s\n", path.c_str());
        return false;
    }
    layout = ScenarioLayout();
    layout.sourceFile = path;
    bool haveSpawn = false;
    std::string text;
    int lineNumber = 0;
    while (std::getline(file, text))
    {
        ++lineNumber;
        const size_t comment = text.find('#');
        if (comment != std::string::npos)
            text.erase(comment);
        LineReader in(path, lineNumber, text);
        std::string kind;
        if (!in.word(kind))
            continue;
        if (!readStatement(in, kind, layout, haveSpawn))
            return false;
        std::string extra;
        if (kind != "box" && kind != "stairs" && in.word(extra))
            return in.fail("unexpected '" + extra + "'");
    }
    if (!haveSpawn)
    {
        std::fprintf(stderr, "datatool: %s: no spawn point\n", path.c_str());
        return false;
    }
    return checkLayout(layout);
}
