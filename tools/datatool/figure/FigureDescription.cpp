// FigureDescription.cpp: reads and checks the authored figure description.
#include "figure/FigureDescription.h"

#include "DataOutput.h"
#include "physics/BodyPart.h"

#include <expat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <utility>

namespace
{
// The joint tree: head-neck-thorax-abdomen-pelvis, shoulders-arms-forearms,
// thighs-calves-feet. Pairs are (parent, child).
const std::pair<const char*, const char*> jointTree[] = {
    {"Neck", "Head"}, {"Thorax", "Neck"}, {"Abdomen", "Thorax"}, {"Pelvis", "Abdomen"},
    {"Thorax", "LeftShoulder"}, {"LeftShoulder", "LeftArm"}, {"LeftArm", "LeftForearm"},
    {"Thorax", "RightShoulder"}, {"RightShoulder", "RightArm"}, {"RightArm", "RightForearm"},
    {"Pelvis", "LeftThigh"}, {"LeftThigh", "LeftCalf"}, {"LeftCalf", "LeftFoot"},
    {"Pelvis", "RightThigh"}, {"RightThigh", "RightCalf"}, {"RightCalf", "RightFoot"},
};

// The state the expat handlers share, handed to them as user data. It lives on the stack of
// readFigureDescription for one parse, and figure points at that function's local result.
struct ReadContext
{
    FigureDescription* figure = nullptr;
    std::string error;   // the first problem found; parsing stops there
    XML_Parser parser = nullptr;
};

// Expat passes names and values alternately and ends the array with a null, hence the step of two.
// The returned text belongs to the parser, so it must be copied if it is to outlive the handler.
const char* attribute(const char** attributes, const char* name)
{
    for (int i = 0; attributes[i]; i += 2)
        if (std::strcmp(attributes[i], name) == 0)
            return attributes[i + 1];
    return nullptr;
}

// Reads exactly count numbers separated by white space. With count 3, "0 1.5 -2" passes, "0 1.5"
// fails because the third strtod consumes nothing, and "0 1.5 -2 4" fails because the 4 is left
// over. Values read before a failure have already been stored.
bool parseNumbers(const char* text, double* values, int count)
{
    const char* cursor = text;
    for (int i = 0; i < count; ++i)
    {
        char* end = nullptr;
        values[i] = std::strtod(cursor, &end);
        // strtod also accepts "inf" and "nan", and turns an overflowing number into infinity; the
        // finite test keeps these out of the figure.
        if (end == cursor || !std::isfinite(values[i]))
            return false;
        cursor = end;
    }
    while (*cursor == ' ' || *cursor == '\t')
        ++cursor;
    return *cursor == '\0';
}

// Stops the parse for good, which makes XML_Parse return an error. The call does return to the
// handler, so the handler must still leave by itself. Expat may deliver another callback after a
// stop, so a later message does not replace the first.
void fail(ReadContext& context, const std::string& message)
{
    if (context.error.empty())
        context.error = "line " + std::to_string(XML_GetCurrentLineNumber(context.parser)) + ": " + message;
    XML_StopParser(context.parser, XML_FALSE);
}

// Reads a required (or, with fallback, optional) number attribute.
bool number(ReadContext& context, const char** attributes, const char* element, const char* name, double& out,
            const double* fallback = nullptr)
{
    const char* text = attribute(attributes, name);
    if (!text)
    {
        // The fallback covers only an absent attribute; one that is present but malformed still
        // fails below.
        if (fallback)
        {
            out = *fallback;
            return true;
        }
        fail(context, std::string(element) + " lacks " + name);
        return false;
    }
    if (!parseNumbers(text, &out, 1))
    {
        fail(context, std::string(element) + " has a bad " + name + ": " + text);
        return false;
    }
    return true;
}

// The numbers go through a local array, so out changes only when all three are good. A missing
// attribute and a malformed one give the same message.
bool vector(ReadContext& context, const char** attributes, const char* element, const char* name, Vec3d& out)
{
    const char* text = attribute(attributes, name);
    double values[3];
    if (!text || !parseNumbers(text, values, 3))
    {
        fail(context, std::string(element) + " needs " + name + " as three numbers");
        return false;
    }
    out = {values[0], values[1], values[2]};
    return true;
}

// An absent optional attribute counts as success and leaves out as it was. An attribute that is
// present but empty is accepted, even when required.
bool text(ReadContext& context, const char** attributes, const char* element, const char* name, std::string& out,
          bool required = true)
{
    const char* value = attribute(attributes, name);
    if (!value)
    {
        if (required)
            fail(context, std::string(element) + " lacks " + name);
        return !required;
    }
    out = value;
    return true;
}

// Builds the part locally and appends it only when its required attributes have been read. The ||
// chain stops at the first failure, which has already been recorded through fail, so a bare return
// is enough.
void readPart(ReadContext& context, const char** attributes)
{
    FigurePart part;
    double id = 0;
    const double zero = 0;
    std::string shape;
    if (!number(context, attributes, "part", "id", id) || !text(context, attributes, "part", "name", part.name) ||
        !text(context, attributes, "part", "shape", shape) || !vector(context, attributes, "part", "at", part.at) ||
        !number(context, attributes, "part", "mass", part.mass))
        return;
    part.id = int(id);
    // Being optional, these two reads cannot fail, so their results are not tested.
    text(context, attributes, "part", "twin", part.twin, false);
    text(context, attributes, "part", "mesh", part.mesh, false);
    const char* mirrored = attribute(attributes, "mirrored");
    // Only the exact text "true" mirrors a part; an absent attribute or another spelling leaves it
    // unmirrored.
    part.mirrored = mirrored && std::strcmp(mirrored, "true") == 0;
    if (shape == "box")
    {
        part.shape = PartShape::Box;
        // A box without ballRadius gets 0, meaning it has no sphere alternative;
        // checkFigureDescription later rejects that for the parts whose table entry asks for one.
        if (!vector(context, attributes, "part", "size", part.size) ||
            !number(context, attributes, "part", "ballRadius", part.ballRadius, &zero))
            return;
    }
    else if (shape == "sphere")
    {
        part.shape = PartShape::Sphere;
        if (!number(context, attributes, "part", "radius", part.radius))
            return;
    }
    else
    {
        fail(context, "part " + part.name + " has an unknown shape '" + shape + "'");
        return;
    }
    context.figure->parts.push_back(part);
}

// Serves both joint elements: the element name picks the kind and also appears in the messages. A
// universal joint needs only the common attributes, while a hinge also needs its axis and both
// limits.
void readJoint(ReadContext& context, const char* element, const char** attributes)
{
    FigureJoint joint;
    double id = 0;
    if (!number(context, attributes, element, "id", id) || !text(context, attributes, element, "name", joint.name) ||
        !text(context, attributes, element, "parent", joint.parent) ||
        !text(context, attributes, element, "child", joint.child) ||
        !vector(context, attributes, element, "at", joint.at))
        return;
    joint.id = int(id);
    if (std::strcmp(element, "hinge") == 0)
    {
        joint.kind = JointKind::Hinge;
        std::string axis;
        if (!text(context, attributes, element, "axis", axis) ||
            !number(context, attributes, element, "min", joint.minDegrees) ||
            !number(context, attributes, element, "max", joint.maxDegrees))
            return;
        if (axis != "x" && axis != "z")
        {
            fail(context, "hinge " + joint.name + " must turn about x or z, not '" + axis + "'");
            return;
        }
        // The axis is now known to be "x" or "z", so its first character holds all of it.
        joint.axis = axis[0];
    }
    else
        joint.kind = JointKind::Universal;
    context.figure->joints.push_back(joint);
}

void readWorld(ReadContext& context, const char** attributes)
{
    FigureWorld& world = context.figure->world;
    // Pairs each attribute name with the field it fills, so a new world setting needs just one
    // more row. Each of them is required; values stored before a failure do no harm, because the
    // whole figure is then dropped.
    const std::pair<const char*, double*> fields[] = {
        {"gravity", &world.gravity},
        {"friction", &world.friction},
        {"erp", &world.erp},
        {"cfm", &world.cfm},
        {"standardSpeed", &world.standardSpeed},
        {"speedFactor", &world.speedFactor},
        {"poseDelay", &world.poseDelay},
        {"posePhase", &world.posePhase},
    };
    for (const auto& [name, value] : fields)
        if (!number(context, attributes, "world", name, *value))
            return;
}

// Sends each opening tag to its reader. The root element carries nothing to read, and an unknown
// name is an error, so a misspelt tag cannot silently drop a part or joint.
void XMLCALL startElement(void* userData, const XML_Char* name, const XML_Char** attributes)
{
    ReadContext& context = *static_cast<ReadContext*>(userData);
    if (std::strcmp(name, "figure") == 0)
        return;
    if (std::strcmp(name, "world") == 0)
        readWorld(context, attributes);
    else if (std::strcmp(name, "part") == 0)
        readPart(context, attributes);
    else if (std::strcmp(name, "hinge") == 0 || std::strcmp(name, "universal") == 0)
        readJoint(context, name, attributes);
    else
        fail(context, std::string("unknown element <") + name + ">");
}

// The description is held entirely in attributes, so a closing tag has nothing to finish.
void XMLCALL endElement(void*, const XML_Char*) {}

// An absolute tolerance, for comparing authored values: 0.25 and 0.2501 differ by 0.0001 and do
// not match, while 0 and -0 do.
bool near(double a, double b) { return std::fabs(a - b) < 1e-9; }
}

// Returns the first match or null. The pointer leads into parts, so it must not be kept across a
// change to that vector.
const FigurePart* FigureDescription::findPart(const std::string& name) const
{
    for (const FigurePart& part : parts)
        if (part.name == name)
            return &part;
    return nullptr;
}

// Parses into a local figure and moves it to out only at the end, so a failed read leaves the
// caller's figure untouched. It checks the form of the file; whether the parts and joints fit
// together is left to checkFigureDescription.
bool readFigureDescription(const std::string& path, FigureDescription& out)
{
    std::string bytes;
    if (!readWholeFile(path, bytes))
    {
        std::fprintf(stderr, "readFigureDescription: cannot read %s\n", path.c_str());
        return false;
    }
    FigureDescription figure;
    ReadContext context;
    context.figure = &figure;
    context.parser = XML_ParserCreate(nullptr);
    if (!context.parser)
    {
        std::fprintf(stderr, "readFigureDescription: no XML parser\n");
        return false;
    }
    XML_SetUserData(context.parser, &context);
    XML_SetElementHandler(context.parser, startElement, endElement);
    // The whole file goes in as one final chunk, so an element left open at the end is reported as
    // an error.
    const XML_Status status = XML_Parse(context.parser, bytes.data(), int(bytes.size()), XML_TRUE);
    // A message from a handler says more than expat's own "parsing aborted", so it is kept. The
    // line and error code come from the parser and must be read before it is freed.
    if (status != XML_STATUS_OK && context.error.empty())
        context.error = "line " + std::to_string(XML_GetCurrentLineNumber(context.parser)) + ": " +
                        XML_ErrorString(XML_GetErrorCode(context.parser));
    XML_ParserFree(context.parser);
    if (!context.error.empty())
    {
        std::fprintf(stderr, "readFigureDescription: %s: %s\n", path.c_str(), context.error.c_str());
        return false;
    }
    out = std::move(figure);
    return true;
}

// Goes through all the rules instead of stopping at the first broken one, so one run lists the
// problems together; any of them makes the result false.
bool checkFigureDescription(const FigureDescription& figure)
{
    bool sound = true;
    auto problem = [&sound](const std::string& message) {
        std::fprintf(stderr, "checkFigureDescription: %s\n", message.c_str());
        sound = false;
    };

    std::set<std::string> names;
    std::set<int> ids;
    for (const FigurePart& part : figure.parts)
    {
        if (!names.insert(part.name).second)
            problem("part " + part.name + " appears twice");
        // The || keeps an id of 0 or less out of the set, so each such part is reported for its
        // own value and not as a duplicate.
        if (part.id <= 0 || !ids.insert(part.id).second)
            problem("part " + part.name + " needs a unique positive id");
        // Only the measure that belongs to the shape is tested: three edges for a box, the radius
        // for a sphere.
        const bool sized = part.shape == PartShape::Box ? part.size.x > 0 && part.size.y > 0 && part.size.z > 0
                                                        : part.radius > 0;
        if (!sized || part.mass <= 0 || part.ballRadius < 0)
            problem("part " + part.name + " needs positive sizes and mass");
        if (part.mirrored && part.mesh.empty())
            problem("part " + part.name + " is mirrored but has no mesh");
    }
    // The game's own part table names the parts and says which stand on a sphere while aiming.
    if (figure.parts.size() != size_t(bodyPartCount))
        problem("the figure needs exactly " + std::to_string(bodyPartCount) + " parts, not " +
                std::to_string(figure.parts.size()));
    // This loop finds table names the figure lacks; it would not notice an extra part, which is
    // why the count is compared above.
    for (const BodyPartInfo& info : bodyPartTable)
    {
        const FigurePart* part = figure.findPart(info.name);
        if (!part)
            problem(std::string("part ") + info.name + " is missing");
        else if (info.sphereAlternative && (part->shape != PartShape::Box || part->ballRadius <= 0))
            problem(std::string(info.name) + " must be a box with a sphere alternative");
    }

    // Twins are mirror images across x = 0: the mirrored meshes of one side fit the other.
    for (const FigurePart& part : figure.parts)
    {
        if (part.twin.empty())
            continue;
        const FigurePart* twin = figure.findPart(part.twin);
        // The naming must go both ways. The continue also keeps a null twin away from the
        // comparison below.
        if (!twin || twin->twin != part.name)
        {
            problem("part " + part.name + " and its twin " + part.twin + " do not name each other");
            continue;
        }
        // Only x changes sign: a part at (0.2, 1.1, 0) needs its twin at (-0.2, 1.1, 0). When the
        // pair has a mesh, both name the same one and exactly one of them is mirrored. Both halves
        // of a pair pass through here, so a mismatch is reported from each side.
        const bool mirror = twin->shape == part.shape && near(twin->at.x, -part.at.x) && near(twin->at.y, part.at.y) &&
                            near(twin->at.z, part.at.z) && near(twin->size.x, part.size.x) &&
                            near(twin->size.y, part.size.y) && near(twin->size.z, part.size.z) &&
                            near(twin->radius, part.radius) && near(twin->mass, part.mass) && twin->mesh == part.mesh &&
                            (part.mesh.empty() || twin->mirrored != part.mirrored);
        if (!mirror)
            problem("part " + part.name + " is not the mirror image of " + part.twin);
    }

    // A checklist of the (parent, child) pairs still without a joint; the loop below strikes them
    // out.
    std::set<std::pair<std::string, std::string>> expected(std::begin(jointTree), std::end(jointTree));
    std::set<int> jointIds;
    for (const FigureJoint& joint : figure.joints)
    {
        if (joint.id <= 0 || !jointIds.insert(joint.id).second)
            problem("joint " + joint.name + " needs a unique positive id");
        // erase returns 0 for a pair that was never in the tree and also for one already struck
        // out, so a second joint between the same two parts is reported too. The order matters:
        // (Head, Neck) does not match (Neck, Head).
        if (!expected.erase({joint.parent, joint.child}))
            problem("joint " + joint.name + " (" + joint.parent + " to " + joint.child + ") is not in the figure's tree");
        // Equal limits are allowed; universal joints are exempt because no limits are read for
        // them.
        if (joint.kind == JointKind::Hinge && joint.minDegrees > joint.maxDegrees)
            problem("hinge " + joint.name + " has its limits the wrong way round");
    }
    // Whatever is left was matched by no joint.
    for (const auto& [parent, child] : expected)
        problem("no joint joins " + parent + " and " + child);
    return sound;
}
