// FixtureModel.cpp: the fixture figures and their XML form.
#include "FixtureModel.h"

#include "physics/BodyPart.h"
#include "physics/ModelKeystream.h"

#include <cstdio>

namespace
{
// Six significant digits turn 0.32f into "0.32" and not into its longer binary value. Tests search
// the XML for such short forms, so another format would break their replacements.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", double(value));
    return text;
}

// The child tags are parameters because positions and box sizes use X, Y, Z while rotations use Y,
// P, R. There, Y is the yaw.
std::string triple(const char* tag, const char* a, const char* b, const char* c, const float v[3])
{
    return std::string("<") + tag + "><" + a + ">" + number(v[0]) + "</" + a + "><" + b + ">" + number(v[1])
        + "</" + b + "><" + c + ">" + number(v[2]) + "</" + c + "></" + tag + ">";
}

// The text goes in without escaping, so names must not contain markup characters such as & or <.
std::string value(const char* tag, const std::string& text)
{
    return std::string("<") + tag + ">" + text + "</" + tag + ">";
}

// A box may carry a ball diameter as well: the reader's tests reject a thorax without one, while
// the feet are written with 0.
FixtureBody box(const char* name, int32_t id, float x, float y, float z, float sx, float sy, float sz,
                float ballDiameter, float mass)
{
    return { name, id, { x, y, z }, { 0, 0, 0 }, { sx, sy, sz }, 0.0f, 0.0f, ballDiameter, 1, mass };
}

// Upright capsule: the geometry lies along the body's Z axis, a pitch of 90 stands it up.
FixtureBody capsule(const char* name, int32_t id, float x, float y, float z, float diameter, float length,
                    float mass)
{
    // The struct takes the length before the diameter, the reverse of this function's parameters.
    // Swapping them back would still compile and quietly change the shape.
    return { name, id, { x, y, z }, { 0, 90, 0 }, { 0, 0, 0 }, length, diameter, 0.0f, 2, mass };
}

FixtureBody sphere(const char* name, int32_t id, float x, float y, float z, float diameter, float mass)
{
    return { name, id, { x, y, z }, { 0, 0, 0 }, { 0, 0, 0 }, 0.0f, 0.0f, diameter, 3, mass };
}

FixtureJoint hinge(const char* name, int32_t id, float x, float y, float z, float yaw, int32_t body1,
                   int32_t body2, float lo, float hi)
{
    // Both stop flags are 1, so the two angles take effect; the yaw turns the hinge axis.
    return { false, name, id, { x, y, z }, { yaw, 0, 0 }, body1, body2, lo, hi, 1, 1 };
}

FixtureJoint universal(const char* name, int32_t id, float x, float y, float z, int32_t body1, int32_t body2)
{
    // The leading true sends the joint to the spherical list. Its stops and their flags are all 0.
    return { true, name, id, { x, y, z }, { 0, 0, 0 }, body1, body2, 0, 0, 0, 0 };
}
}

// The layout is part of the contract with the reader's tests, which edit this text by searching
// for exact pieces. Elements inside a body or joint follow each other without blanks, and each
// body or joint ends in one line break.
std::string FixtureModel::xml() const
{
    std::string text = "<?xml version=\"1.0\"?>\n<PultraFile FileVersion=\"1\">\n<Model FileVersion=\"1\">\n"
                       "<Gravity>-9.81</Gravity>\n<Friction>0.5</Friction>\n<ERP>0.2</ERP>\n<CFM>1e-05</CFM>\n"
                       "<StandardSpeed>1</StandardSpeed>\n<SpeedFactor>1</SpeedFactor>\n"
                       "<PoseDelay>0</PoseDelay>\n<PosePhase>0</PosePhase>\n<Bodies>\n";
    for (const FixtureBody& b : bodies)
    {
        // All size fields are written whatever the shape, with 0 for those it does not use.
        text += "<Body>" + value("ID", std::to_string(b.id)) + value("Name", b.name) + value("Twin", "0")
            + triple("Position", "X", "Y", "Z", b.position) + triple("Rotation", "Y", "P", "R", b.rotation)
            + triple("BoxDimensions", "X", "Y", "Z", b.box) + value("TubeLength", number(b.tubeLength))
            + value("TubeDiameter", number(b.tubeDiameter)) + value("BallDiameter", number(b.ballDiameter))
            + value("Shape", std::to_string(b.shape)) + value("Mass", number(b.mass)) + "</Body>\n";
    }
    text += "</Bodies>\n";
    // The file keeps the two kinds of joint in separate lists, so the joints are walked twice:
    // hinges first, then spherical ones. The model's own list may mix them in whatever order.
    for (int pass = 0; pass < 2; ++pass)
    {
        const bool spherical = pass == 1;
        text += spherical ? "<SphericalJoints>\n" : "<RevoluteJoints>\n";
        const char* tag = spherical ? "SphericalJoint" : "RevoluteJoint";
        for (const FixtureJoint& j : joints)
        {
            if (j.spherical != spherical)
                continue;
            // Only hinges get a Length, because the reader ends with an error when it finds one
            // inside a spherical joint.
            text += std::string("<") + tag + ">" + value("ID", std::to_string(j.id)) + value("Name", j.name)
                + value("Twin", "0") + triple("Position", "X", "Y", "Z", j.position)
                + triple("Rotation", "Y", "P", "R", j.rotation) + value("Body1", std::to_string(j.body1))
                + value("Body2", std::to_string(j.body2)) + value("Gain", "1") + value("MaxForce", "10")
                + value("LoStopValue", number(j.loStop)) + value("HiStopValue", number(j.hiStop))
                + value("LoStopFlag", std::to_string(j.loFlag)) + value("HiStopFlag", std::to_string(j.hiFlag))
                + value("Diameter", "0.05") + (spherical ? "" : value("Length", "0.1")) + "</" + tag + ">\n";
        }
        text += spherical ? "</SphericalJoints>\n" : "</RevoluteJoints>\n";
    }
    text += "</Model>\n</PultraFile>\n";
    return text;
}

// Returns a reference, so a test can alter the figure before writing it. The match is exact and
// the first of equal names wins; an unknown name gives the first body, so the list must not be
// empty.
FixtureBody& FixtureModel::body(const std::string& name)
{
    for (FixtureBody& b : bodies)
        if (b.name == name)
            return b;
    return bodies.front();
}

// Works like body(), and so needs a figure that has joints; the scattered one has none.
FixtureJoint& FixtureModel::joint(const std::string& name)
{
    for (FixtureJoint& j : joints)
        if (j.name == name)
            return j;
    return joints.front();
}

FixtureModel standingFigure()
{
    FixtureModel model;
    // Order matters to tests that replace the first match in the XML. The head, for example, is
    // the first body of mass 4 and the first sphere, so edits of those values hit it and not a
    // later part. The feet are 0.08 high with centres at 0.04, which puts their soles at y = 0.
    model.bodies = {
        box("Pelvis", 1, 0.0f, 1.0f, 0.0f, 0.32f, 0.16f, 0.2f, 0.3f, 10.0f),
        box("Abdomen", 2, 0.0f, 1.18f, 0.0f, 0.28f, 0.16f, 0.18f, 0.26f, 8.0f),
        box("Thorax", 3, 0.0f, 1.4f, 0.0f, 0.36f, 0.26f, 0.22f, 0.34f, 15.0f),
        capsule("Neck", 4, 0.0f, 1.585f, 0.0f, 0.1f, 0.05f, 1.0f),
        sphere("Head", 5, 0.0f, 1.74f, 0.0f, 0.22f, 4.0f),
        sphere("LeftShoulder", 6, 0.21f, 1.48f, 0.0f, 0.08f, 1.0f),
        sphere("RightShoulder", 7, -0.21f, 1.48f, 0.0f, 0.08f, 1.0f),
        capsule("LeftArm", 8, 0.24f, 1.31f, 0.0f, 0.09f, 0.18f, 2.0f),
        capsule("RightArm", 9, -0.24f, 1.31f, 0.0f, 0.09f, 0.18f, 2.0f),
        capsule("LeftForearm", 10, 0.24f, 1.03f, 0.0f, 0.08f, 0.18f, 1.5f),
        capsule("RightForearm", 11, -0.24f, 1.03f, 0.0f, 0.08f, 0.18f, 1.5f),
        capsule("LeftThigh", 12, 0.1f, 0.71f, 0.0f, 0.14f, 0.28f, 7.0f),
        capsule("RightThigh", 13, -0.1f, 0.71f, 0.0f, 0.14f, 0.28f, 7.0f),
        capsule("LeftCalf", 14, 0.1f, 0.31f, 0.0f, 0.1f, 0.3f, 4.0f),
        capsule("RightCalf", 15, -0.1f, 0.31f, 0.0f, 0.1f, 0.3f, 4.0f),
        box("LeftFoot", 16, 0.1f, 0.04f, 0.05f, 0.1f, 0.08f, 0.24f, 0.0f, 1.0f),
        box("RightFoot", 17, -0.1f, 0.04f, 0.05f, 0.1f, 0.08f, 0.24f, 0.0f, 1.0f),
    };
    // The two numbers after the yaw are body IDs from the list above. Anchors lie where the parts
    // meet: the head's lower end is 1.74 - 0.11 = 1.63, the height of NeckHead. NeckHead also has
    // to stay first, since tests edit the first hinge and expect its name.
    model.joints = {
        hinge("NeckHead", 101, 0.0f, 1.63f, 0.0f, 0.0f, 4, 5, -30.0f, 30.0f),
        hinge("ThoraxNeck", 102, 0.0f, 1.53f, 0.0f, 90.0f, 3, 4, -20.0f, 20.0f),
        hinge("AbdomenThorax", 103, 0.0f, 1.27f, 0.0f, 90.0f, 2, 3, -30.0f, 30.0f),
        hinge("PelvisAbdomen", 104, 0.0f, 1.09f, 0.0f, 90.0f, 1, 2, -20.0f, 40.0f),
        hinge("LeftCollar", 105, 0.21f, 1.48f, 0.0f, 0.0f, 3, 6, -10.0f, 10.0f),
        hinge("RightCollar", 106, -0.21f, 1.48f, 0.0f, 0.0f, 3, 7, -10.0f, 10.0f),
        hinge("LeftElbow", 107, 0.24f, 1.17f, 0.0f, 90.0f, 8, 10, 0.0f, 140.0f),
        hinge("RightElbow", 108, -0.24f, 1.17f, 0.0f, 90.0f, 9, 11, 0.0f, 140.0f),
        hinge("LeftKnee", 109, 0.1f, 0.51f, 0.0f, 90.0f, 12, 14, -140.0f, 0.0f),
        hinge("RightKnee", 110, -0.1f, 0.51f, 0.0f, 90.0f, 13, 15, -140.0f, 0.0f),
        hinge("LeftAnkle", 111, 0.1f, 0.09f, 0.0f, 90.0f, 14, 16, -30.0f, 30.0f),
        hinge("RightAnkle", 112, -0.1f, 0.09f, 0.0f, 90.0f, 15, 17, -30.0f, 30.0f),
        universal("LeftShoulderJoint", 201, 0.24f, 1.45f, 0.0f, 6, 8),
        universal("RightShoulderJoint", 202, -0.24f, 1.45f, 0.0f, 7, 9),
        universal("LeftHip", 203, 0.1f, 0.92f, 0.0f, 1, 12),
        universal("RightHip", 204, -0.1f, 0.92f, 0.0f, 1, 13),
    };
    return model;
}

FixtureModel scatteredFigure()
{
    FixtureModel model;
    // Names come from the part table, so the figure holds each part once, which the reader insists
    // on. A spacing of 3 leaves gaps of 2.8 between the spheres.
    for (int32_t i = 0; i < bodyPartCount; ++i)
        model.bodies.push_back(sphere(bodyPartName(BodyPart(i)), i + 1, 3.0f * float(i), 0.0f, 0.0f, 0.2f, 1.0f));
    return model;
}

std::string scrambledModelFile(const std::string& text)
{
    // Works on a copy, because the keystream changes its buffer in place. The marker byte is added
    // afterwards and stays unscrambled, which lets the reader tell this form from plain text.
    std::string bytes = text;
    applyModelKeystream(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    return std::string(1, '\0') + bytes;
}
