// FigureModelFile.cpp: a strict Expat reader of the model file's element layout.
#include "data/FigureModelFile.h"

#include "physics/ModelKeystream.h"
#include "support/TestSupport.h"

#include <expat.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace figuretest
{
namespace
{
// Turns the model's XML text into plain records through Expat and refuses what doesn't fit the
// expected layout. Expat calls start, characters and end in document order, and they share one
// Parse: start pushes the element's name and opens a new record, characters gathers text, and end
// passes that text to storeValue or appends the finished record to the model. fail stops the
// parser, and parseModelText hands over a model only if no error was kept. Scrambled bytes must go
// through modelFileText first.
struct Parse
{
    ModelRecord* model = nullptr;
    std::vector<std::string> path;   // element names from the root
    std::string textBuffer;
    std::string error;
    XML_Parser parser = nullptr;
    BodyRecord body;
    JointRecord joint;
};

void fail(Parse& p, const std::string& message)
{
    // Expat can still deliver a callback after it is stopped, such as the end of an empty element,
    // so the first message is kept as the cause.
    if (p.error.empty())
        p.error = "line " + std::to_string(XML_GetCurrentLineNumber(p.parser)) + ": " + message;
    XML_StopParser(p.parser, XML_FALSE);
}

bool toNumber(const std::string& text, double& out)
{
    // strtod stops at the first character it can't use, so something must have been read and
    // nothing may be left: "1.5" passes, "1.5m" and an empty text don't.
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != text.c_str() && *end == '\0';
}

// The parent decides what a letter means: Y is index 1 in a Position or BoxDimensions, but index 0
// in a Rotation. Longer names give -1, so XY isn't taken for X.
int axisIndex(const std::string& parent, const std::string& name)
{
    const char* labels = parent == "Rotation" ? "YPR" : "XYZ";
    const char* at = name.size() == 1 ? std::strchr(labels, name[0]) : nullptr;
    return at ? int(at - labels) : -1;
}

// Stores one value element's text according to where it stands.
void storeValue(Parse& p, const std::string& text)
{
    const std::vector<std::string>& path = p.path;
    const std::string& name = path.back();
    const std::string& parent = path[path.size() - 2];
    double number = 0;
    const bool numeric = toNumber(text, number);
    if (name != "Name" && !numeric)
        return fail(p, name + " holds no number: '" + text + "'");
    if (parent == "Model")
    {
        // StandardSpeed, SpeedFactor, PoseDelay and PosePhase are let through without being
        // stored, but their text has still had to be a number.
        if (name == "Gravity") p.model->gravity = number;
        else if (name == "Friction") p.model->friction = number;
        else if (name == "ERP") p.model->erp = number;
        else if (name == "CFM") p.model->cfm = number;
        else if (name != "StandardSpeed" && name != "SpeedFactor" && name != "PoseDelay" && name != "PosePhase")
            fail(p, "unknown model value " + name);
        return;
    }
    if (parent == "Position" || parent == "Rotation" || parent == "BoxDimensions")
    {
        const std::string& owner = path[path.size() - 3];
        const int axis = axisIndex(parent, name);
        if (axis < 0)
            return fail(p, name + " inside " + parent);
        // target stays null when BoxDimensions stands outside a Body, as a joint record has no box
        // to fill, and the parse then fails.
        double* target = nullptr;
        if (owner == "Body")
            target = parent == "Position" ? p.body.position : parent == "Rotation" ? p.body.rotation : p.body.box;
        else if (parent != "BoxDimensions")
            target = parent == "Position" ? p.joint.position : p.joint.rotation;
        if (!target)
            return fail(p, parent + " inside " + owner);
        target[axis] = number;
        return;
    }
    if (parent == "Body")
    {
        BodyRecord& b = p.body;
        if (name == "ID") b.id = int(number);
        else if (name == "Name") b.name = text;
        else if (name == "Twin") b.twin = int(number);
        else if (name == "TubeLength") b.tubeLength = number;
        else if (name == "TubeDiameter") b.tubeDiameter = number;
        else if (name == "BallDiameter") b.ballDiameter = number;
        else if (name == "Shape") b.shape = int(number);
        else if (name == "Mass") b.mass = number;
        else fail(p, "unknown body value " + name);
        return;
    }
    if (parent == "RevoluteJoint" || parent == "SphericalJoint")
    {
        JointRecord& j = p.joint;
        if (name == "ID") j.id = int(number);
        else if (name == "Name") j.name = text;
        else if (name == "Twin") j.twin = int(number);
        else if (name == "Body1") j.body1 = int(number);
        else if (name == "Body2") j.body2 = int(number);
        else if (name == "Gain") j.gain = number;
        else if (name == "MaxForce") j.maxForce = number;
        else if (name == "LoStopValue") j.loStop = number;
        else if (name == "HiStopValue") j.hiStop = number;
        else if (name == "LoStopFlag") j.loStopFlag = int(number);
        else if (name == "HiStopFlag") j.hiStopFlag = int(number);
        else if (name == "Diameter") j.diameter = number;
        else if (name == "Length" && parent == "RevoluteJoint") j.length = number;
        else fail(p, "unknown joint value " + name);
        return;
    }
    fail(p, "value " + name + " inside " + parent);
}

// The names listed here may hold elements but no text. A new grouping element must be added, or
// end would treat it as a value.
bool isContainer(const std::string& name)
{
    for (const char* c : {"PultraFile", "Model", "Bodies", "RevoluteJoints", "SphericalJoints", "Body", "RevoluteJoint",
                          "SphericalJoint", "Position", "Rotation", "BoxDimensions"})
        if (name == c)
            return true;
    return false;
}

void XMLCALL start(void* data, const XML_Char* name, const XML_Char**)
{
    Parse& p = *static_cast<Parse*>(data);
    p.path.push_back(name);
    p.textBuffer.clear();
    if (p.path.size() == 1 && p.path[0] != "PultraFile")
        fail(p, "the root is not PultraFile");
    // A fresh record keeps the previous body's values out of this one; a value the file leaves out
    // stays at its default.
    if (std::strcmp(name, "Body") == 0)
        p.body = BodyRecord();
    else if (std::strcmp(name, "RevoluteJoint") == 0 || std::strcmp(name, "SphericalJoint") == 0)
    {
        p.joint = JointRecord();
        p.joint.hinge = std::strcmp(name, "RevoluteJoint") == 0;
    }
}

void XMLCALL end(void* data, const XML_Char* name)
{
    Parse& p = *static_cast<Parse*>(data);
    if (std::strcmp(name, "Body") == 0)
        p.model->bodies.push_back(p.body);
    else if (std::strcmp(name, "RevoluteJoint") == 0 || std::strcmp(name, "SphericalJoint") == 0)
        p.model->joints.push_back(p.joint);
    else if (!isContainer(name))
    {
        if (p.textBuffer.empty())
            fail(p, std::string(name) + " has no value");
        else
            storeValue(p, p.textBuffer);
    }
    p.textBuffer.clear();
    // The path is popped last because storeValue finds the element and its parents at the path's
    // end.
    p.path.pop_back();
}

// Expat may deliver one element's text in several pieces, none of them zero-terminated, so each is
// built from its length and appended until end uses the whole.
void XMLCALL characters(void* data, const XML_Char* text, int length)
{
    Parse& p = *static_cast<Parse*>(data);
    std::string piece(text, size_t(length));
    // Indentation and line breaks between elements arrive here too, and must be dropped before the
    // container check would reject them.
    if (piece.find_first_not_of(" \t\r\n") == std::string::npos)
        return;
    if (p.path.empty() || isContainer(p.path.back()))
        return fail(p, "text inside " + (p.path.empty() ? std::string("nothing") : p.path.back()));
    p.textBuffer += piece;
}
}

// The result points into bodies, so it is valid only until that vector changes or the record is
// destroyed. With duplicate names the first in file order wins.
const BodyRecord* ModelRecord::body(const std::string& name) const
{
    for (const BodyRecord& b : bodies)
        if (b.name == name)
            return &b;
    return nullptr;
}

const BodyRecord* ModelRecord::bodyById(int id) const
{
    for (const BodyRecord& b : bodies)
        if (b.id == id)
            return &b;
    return nullptr;
}

const JointRecord* ModelRecord::joint(const std::string& name) const
{
    for (const JointRecord& j : joints)
        if (j.name == name)
            return &j;
    return nullptr;
}

std::string modelFileText(const std::string& fileBytes)
{
    if (fileBytes.empty() || fileBytes[0] != '\0')
        return fileBytes;
    // The marker byte is not scrambled data, so the keystream starts with the byte after it.
    std::string text = fileBytes.substr(1);
    applyModelKeystream(reinterpret_cast<uint8_t*>(&text[0]), text.size());
    return text;
}

bool parseModelText(const std::string& text, ModelRecord& out, std::string& error)
{
    // The parse fills a local model, so a failure leaves the caller's out as it was.
    ModelRecord model;
    Parse p;
    p.model = &model;
    p.parser = XML_ParserCreate(nullptr);
    XML_SetUserData(p.parser, &p);
    XML_SetElementHandler(p.parser, start, end);
    XML_SetCharacterDataHandler(p.parser, characters);
    // When a handler has called fail, XML_Parse reports an error as well; the handler's own
    // message is more exact and is kept.
    if (XML_Parse(p.parser, text.data(), int(text.size()), XML_TRUE) != XML_STATUS_OK && p.error.empty())
        p.error = "line " + std::to_string(XML_GetCurrentLineNumber(p.parser)) + ": " +
                  XML_ErrorString(XML_GetErrorCode(p.parser));
    XML_ParserFree(p.parser);
    error = p.error;
    if (!error.empty())
        return false;
    out = std::move(model);
    return true;
}

bool loadGeneratedModel(ModelRecord& out, std::string& error)
{
    const std::string path = std::string(testsupport::gameDataDir()) + "/tesk-camo.bin";
    if (!testsupport::fileExists(path))
    {
        error = "no " + path;
        return false;
    }
    return parseModelText(modelFileText(testsupport::readFile(path)), out, error);
}
}
