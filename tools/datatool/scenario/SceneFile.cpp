// SceneFile.cpp: the engine's XML scene format, written the way the engine writes it.
#include "scenario/SceneFile.h"

#include <cstdio>

using irr::core::vector3df;

namespace
{
// Turns a checked layout into scene XML by appending to one string, top to bottom, with nothing
// revisited. sceneFileText drives the work: marker and cuboid each write a whole node through a
// SceneWriter, which holds the text and the current indent depth. The calls must pair up in order:
// open, the attributes, endAttributes, any child nodes, close, and a single finish at the end.
// Nothing checks this order, so a skipped call gives badly nested XML.
class SceneWriter
{
public:
    std::string text = "<?xml version=\"1.0\"?>\n<irr_scene>\n";

    // Leaves the depth two levels deeper, one for the node and one for its attribute list;
    // endAttributes and close each take one level back.
    void open(const char* type)
    {
        indent();
        text += "<node type=\"";
        text += type;
        text += "\">\n";
        ++depth;
        indent();
        text += "<attributes>\n";
        ++depth;
    }
    void endAttributes()
    {
        --depth;
        indent();
        text += "</attributes>\n";
    }
    void close()
    {
        --depth;
        indent();
        text += "</node>\n";
    }
    void finish() { text += "</irr_scene>\n"; }

    // The base attributes every scene node reads, in the engine's own order.
    void baseAttributes(const std::string& name, int id, const vector3df& position, const vector3df& rotation,
                        int culling)
    {
        attribute("string", "Name", escaped(name));
        attribute("int", "Id", std::to_string(id));
        attribute("vector3d", "Position", vector(position));
        attribute("vector3d", "Rotation", vector(rotation));
        attribute("vector3d", "Scale", vector(vector3df(1, 1, 1)));
        attribute("bool", "Visible", "true");
        attribute("int", "AutomaticCulling", std::to_string(culling));
        attribute("int", "DebugDataVisible", "0");
        attribute("bool", "IsDebugObject", "false");
    }

    // The value goes in verbatim, so free text must pass through escaped() first or a quote in it
    // would end the attribute early.
    void attribute(const char* kind, const char* name, const std::string& value)
    {
        indent();
        text += "<";
        text += kind;
        text += " name=\"";
        text += name;
        text += "\" value=\"";
        text += value;
        text += "\" />\n";
    }

    static std::string vector(const vector3df& v)
    {
        char buffer[96];
        std::snprintf(buffer, sizeof(buffer), "%f, %f, %f", v.X, v.Y, v.Z);
        return buffer;
    }
    // Six decimals: a default stair subdivision for a rise of 0.3 is 0.30015 and comes out as
    // 0.300150, so its small margin over the rise survives.
    static std::string number(float v)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof(buffer), "%f", v);
        return buffer;
    }
    // One pass over the raw text, so the ampersands of inserted entities are not escaped again:
    // a&b becomes a&amp;b.
    static std::string escaped(const std::string& raw)
    {
        std::string out;
        for (char c : raw)
        {
            if (c == '&')
                out += "&amp;";
            else if (c == '<')
                out += "&lt;";
            else if (c == '>')
                out += "&gt;";
            else if (c == '"')
                out += "&quot;";
            else
                out += c;
        }
        return out;
    }

private:
    void indent() { text.append(size_t(depth), '\t'); }
    // Starts at 1 because the root element is already open in the initial text.
    int depth = 1;
};

// Empty nodes: the engine culls none of them (culling off, as it writes them).
void marker(SceneWriter& out, const std::string& name, int id, const vector3df& position)
{
    out.open("empty");
    out.baseAttributes(name, id, position, vector3df(0, 0, 0), 0);
    out.endAttributes();
    out.close();
}

void cuboid(SceneWriter& out, const LayoutBox& box)
{
    out.open("qzCuboid");
    out.baseAttributes(box.name, box.id, box.centre, box.rotation, 1);
    out.attribute("vector3d", "Size", SceneWriter::vector(box.size));
    out.attribute("float", "SubdivisionValue", SceneWriter::number(box.subdivision));
    out.attribute("bool", "SubdivIsCountAndNotSizeGuide", box.subdivisionIsCount ? "true" : "false");
    // Needs no escaping: the layout reader accepts only the characters 0 and 1 here.
    out.attribute("string", "FaceSubDivEnabled", box.faceSubdivision);
    char colour[16];
    // Eight hex digits, alpha first: the layout colour FF8000 is stored with alpha 255 and gives
    // ffff8000.
    std::snprintf(colour, sizeof(colour), "%08x", box.colour.color);
    out.attribute("color", "VertexColors", colour);
    out.attribute("int", "VertexAlpha", std::to_string(box.colour.getAlpha()));
    out.attribute("bool", "DynamicSimulation", box.dynamic ? "true" : "false");
    out.attribute("string", "PhysicsMaterialName", SceneWriter::escaped(box.physicsMaterial));
    out.endAttributes();
    out.close();
}
}

std::string sceneFileText(const ScenarioLayout& layout)
{
    SceneWriter out;
    const vector3df origin(0, 0, 0);

    // The settings the loader reads from "properties": the lighting file (id 10001), the
    // friction (carried in the marker's id) and the ground texture (id 10002).
    out.open("empty");
    // This node stays open after its attributes, so the three markers that follow become its
    // children.
    out.baseAttributes("properties", -1, origin, origin, 0);
    out.endAttributes();
    marker(out, layout.lighting, 10001, origin);
    marker(out, "default_friction", layout.friction, origin);
    marker(out, layout.groundTexture, 10002, origin);
    out.close();

    marker(out, "groundplane", -1, vector3df(layout.groundCentre.X, 0, layout.groundCentre.Z));
    // The loader lowers the spawn marker by half its height: an empty node is 2 units tall.
    marker(out, "spawn", -1, layout.spawn + vector3df(0, 1, 0));
    marker(out, "panorama_cam_pos", -1, layout.panoramaPos);
    marker(out, "panorama_cam_target", -1, layout.panoramaTarget);
    // The angle travels in the id, so 60 degrees is written as Id 60; the position is unused
    // filler.
    marker(out, "panorama_cam_fov", layout.panoramaFov, origin);
    marker(out, "camera_pos", -1, layout.cameraPos);
    marker(out, "camera_target", -1, layout.cameraTarget);

    // Ids were handed out in this same order when the layout was checked.
    for (const LayoutBox& box : layout.boxes)
        cuboid(out, box);
    out.finish();
    return out.text;
}
