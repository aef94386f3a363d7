// FigureModelFile.h: an independent reader of the generated model file for the figure
// tests: the bodies and joints as the file states them, before any game code sees them.
#pragma once
#include <string>
#include <vector>

namespace figuretest
{
struct BodyRecord
{
    int id = 0, twin = 0, shape = 0;
    std::string name;
    double position[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};   // yaw, pitch, roll in degrees
    double box[3] = {0, 0, 0};
    double tubeLength = 0, tubeDiameter = 0, ballDiameter = 0, mass = 0;
};

struct JointRecord
{
    bool hinge = true;   // RevoluteJoint; else SphericalJoint
    int id = 0, twin = 0, body1 = 0, body2 = 0, loStopFlag = 0, hiStopFlag = 0;
    std::string name;
    double position[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};
    double gain = 0, maxForce = 0, loStop = 0, hiStop = 0, diameter = 0, length = 0;
};

struct ModelRecord
{
    double gravity = 0, friction = 0, erp = 0, cfm = 0;
    std::vector<BodyRecord> bodies;
    std::vector<JointRecord> joints;

    const BodyRecord* body(const std::string& name) const;
    const BodyRecord* bodyById(int id) const;
    const JointRecord* joint(const std::string& name) const;
};

// The file's text: the bytes after the 0 marker descrambled, or the bytes as they are.
std::string modelFileText(const std::string& fileBytes);

// Parses the text strictly: every element must be one the game's reader knows, in its
// place, with one value. On failure error names the line and the cause.
bool parseModelText(const std::string& text, ModelRecord& out, std::string& error);

// Reads <data>/tesk-camo.bin of the generated game data.
bool loadGeneratedModel(ModelRecord& out, std::string& error);
}
