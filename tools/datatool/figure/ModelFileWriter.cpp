// ModelFileWriter.cpp: the model file's element layout and its scrambled form.
#include "figure/ModelFileWriter.h"

#include "figure/DecimalText.h"
#include "physics/ModelKeystream.h"

#include <cstdint>
#include <map>

namespace
{
// Decimals of every number in the model file.
constexpr int decimals = 5;

// Builds the figure's model XML in a single string and turns that text into the bytes of the file.
// XmlText holds the growing text and the nesting depth, so each open() needs a matching close()
// with the same name. buildModelText() collects the joint ids first, then writes the world values,
// the bodies and the two groups of joints. scrambleModelText() is a separate last step on the
// finished text.
class XmlText
{
public:
    void open(const char* name, const char* attributes = nullptr)
    {
        indent();
        text += std::string("<") + name + (attributes ? std::string(" ") + attributes : "") + ">\n";
        ++depth;
    }
    void close(const char* name)
    {
        // The depth drops before the indent, so that the closing tag lines up with its opening
        // one.
        --depth;
        indent();
        text += std::string("</") + name + ">\n";
    }
    // The content goes in unescaped, so names must not hold markup characters such as < or &.
    void value(const char* name, const std::string& content)
    {
        indent();
        text += std::string("<") + name + ">" + content + "</" + name + ">\n";
    }
    // The argument's type picks the format: a double gets the fixed decimals, an int is written
    // whole. That is why zero lengths are passed as 0.0 and flags as 0 or 1.
    void value(const char* name, double number) { value(name, decimalText(number, decimals)); }
    void value(const char* name, int number) { value(name, std::to_string(number)); }
    // A vector on one line: <Position><X>..</X><Y>..</Y><Z>..</Z></Position>
    void triple(const char* name, const char* const labels[3], double a, double b, double c)
    {
        indent();
        const double values[3] = {a, b, c};
        text += std::string("<") + name + ">";
        for (int i = 0; i < 3; ++i)
            text += std::string("<") + labels[i] + ">" + decimalText(values[i], decimals) + "</" + labels[i] + ">";
        text += std::string("</") + name + ">\n";
    }

    std::string text;

private:
    void indent() { text.append(size_t(depth) * 2, ' '); }
    int depth = 0;
};

const char* const xyz[3] = {"X", "Y", "Z"};
const char* const ypr[3] = {"Y", "P", "R"};

// The other side's name: "LeftKnee" <-> "RightKnee"; the name itself when it has no side.
std::string otherSide(const std::string& name)
{
    // Only a prefix counts, so a name with "Left" further in comes back unchanged. Names shorter
    // than the prefix, even empty ones, just compare as different.
    if (name.compare(0, 4, "Left") == 0)
        return "Right" + name.substr(4);
    if (name.compare(0, 5, "Right") == 0)
        return "Left" + name.substr(5);
    return name;
}

void writeBody(XmlText& xml, const FigureDescription& figure, const FigurePart& part)
{
    // A part without a twin counts as its own twin. If the named twin is not found, the pointer is
    // null and the part's own id is written below.
    const FigurePart* twin = part.twin.empty() ? &part : figure.findPart(part.twin);
    xml.open("Body");
    xml.value("ID", part.id);
    xml.value("Name", part.name);
    xml.value("Twin", twin ? twin->id : part.id);
    xml.triple("Position", xyz, part.at.x, part.at.y, part.at.z);
    xml.triple("Rotation", ypr, 0, 0, 0);   // no part is turned at the start pose
    const double diameter = 2 * part.radius;
    // Both shapes write the same four elements in the same order, with 0 for the tube values. A
    // box still carries a ball diameter, taken from its own ballRadius.
    switch (part.shape)
    {
    case PartShape::Box:
        xml.triple("BoxDimensions", xyz, part.size.x, part.size.y, part.size.z);
        xml.value("TubeLength", 0.0);
        xml.value("TubeDiameter", 0.0);
        xml.value("BallDiameter", 2 * part.ballRadius);
        break;
    case PartShape::Sphere:
        // The box around the ball: a radius of 0.5 gives 1 x 1 x 1.
        xml.triple("BoxDimensions", xyz, diameter, diameter, diameter);
        xml.value("TubeLength", 0.0);
        xml.value("TubeDiameter", 0.0);
        xml.value("BallDiameter", diameter);
        break;
    }
    // The enum's numeric value goes into the file, so renumbering PartShape changes what is
    // written.
    xml.value("Shape", int(part.shape));
    xml.value("Mass", part.mass);
    xml.close("Body");
}

// Gives 0 when no part has that name, so a misspelt body in a joint shows up as id 0 and not as an
// error.
int partId(const FigureDescription& figure, const std::string& name)
{
    const FigurePart* part = figure.findPart(name);
    return part ? part->id : 0;
}

void writeJoint(XmlText& xml, const FigureDescription& figure, const FigureJoint& joint,
                const std::map<std::string, int>& jointIds)
{
    const bool hinge = joint.kind == JointKind::Hinge;
    const char* element = hinge ? "RevoluteJoint" : "SphericalJoint";
    // A joint without a side looks up its own name and so gets its own id; a sided joint whose
    // counterpart is absent falls back to its own id below.
    const auto twin = jointIds.find(otherSide(joint.name));
    xml.open(element);
    xml.value("ID", joint.id);
    xml.value("Name", joint.name);
    xml.value("Twin", twin != jointIds.end() ? twin->second : joint.id);
    xml.triple("Position", xyz, joint.at.x, joint.at.y, joint.at.z);
    // The reader turns (0, -1, 0) by (yaw, -roll, pitch) into the hinge axis: yaw -90
    // gives +x. No rotation at all gives +z.
    xml.triple("Rotation", ypr, hinge && joint.axis == 'x' ? -90 : 0, 0, 0);
    // A hinge's angle is Body1's turn against Body2, so the child goes first. The
    // universal joint fixes its first axis (z) in Body1: the parent.
    xml.value("Body1", partId(figure, hinge ? joint.child : joint.parent));
    xml.value("Body2", partId(figure, hinge ? joint.parent : joint.child));
    xml.value("Gain", 0.0);
    xml.value("MaxForce", 0.0);
    // Only hinges carry limits; a universal joint writes zeros here and clears both flags.
    xml.value("LoStopValue", hinge ? joint.minDegrees : 0.0);
    xml.value("HiStopValue", hinge ? joint.maxDegrees : 0.0);
    xml.value("LoStopFlag", hinge ? 1 : 0);
    xml.value("HiStopFlag", hinge ? 1 : 0);
    xml.value("Diameter", 0.2);
    if (hinge)
        xml.value("Length", 0.2);
    xml.close(element);
}
}

std::string buildModelText(const FigureDescription& figure)
{
    // Filled from all joints before any is written, because a joint's twin may come later in the
    // list.
    std::map<std::string, int> jointIds;
    for (const FigureJoint& joint : figure.joints)
        jointIds[joint.name] = joint.id;

    XmlText xml;
    // Added directly, since open() would count the declaration as a level that nothing closes.
    xml.text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml.open("PultraFile", "FileVersion=\"1\"");
    xml.open("Model", "FileVersion=\"1\"");
    const FigureWorld& world = figure.world;
    xml.value("Gravity", world.gravity);
    xml.value("Friction", world.friction);
    xml.value("ERP", world.erp);
    xml.value("CFM", world.cfm);
    xml.value("StandardSpeed", world.standardSpeed);
    xml.value("SpeedFactor", world.speedFactor);
    xml.value("PoseDelay", world.poseDelay);
    xml.value("PosePhase", world.posePhase);
    xml.open("Bodies");
    for (const FigurePart& part : figure.parts)
        writeBody(xml, figure, part);
    xml.close("Bodies");
    // The list is walked once per joint kind, since each kind has its own group; within a group
    // the figure's order is kept.
    xml.open("RevoluteJoints");
    for (const FigureJoint& joint : figure.joints)
        if (joint.kind == JointKind::Hinge)
            writeJoint(xml, figure, joint, jointIds);
    xml.close("RevoluteJoints");
    xml.open("SphericalJoints");
    for (const FigureJoint& joint : figure.joints)
        if (joint.kind == JointKind::Universal)
            writeJoint(xml, figure, joint, jointIds);
    xml.close("SphericalJoints");
    xml.close("Model");
    xml.close("PultraFile");
    return xml.text;
}

std::string scrambleModelText(const std::string& text)
{
    // The leading 0 byte is built by count, because a "\0" literal would make an empty string. The
    // result can hold zero bytes anywhere, so it must be written by its size.
    std::string bytes(1, '\0');
    bytes += text;
    // Starts at byte 1 so that the leading 0 stays unscrambled; the result is one byte longer than
    // the text.
    applyModelKeystream(reinterpret_cast<uint8_t*>(&bytes[1]), text.size());
    return bytes;
}
