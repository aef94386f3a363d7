// FixtureModel.h: small ragdoll model files written by the tests (and the benchmark).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FixtureBody
{
    std::string name;
    int32_t id;
    float position[3];
    float rotation[3];        // yaw, pitch, roll in degrees
    float box[3];
    float tubeLength;
    float tubeDiameter;
    float ballDiameter;
    int shape;                // 1 box, 2 capsule, 3 sphere
    float mass;
};

struct FixtureJoint
{
    bool spherical;
    std::string name;
    int32_t id;
    float position[3];
    float rotation[3];
    int32_t body1;
    int32_t body2;
    float loStop;             // degrees
    float hiStop;
    int loFlag;
    int hiFlag;
};

struct FixtureModel
{
    std::vector<FixtureBody> bodies;
    std::vector<FixtureJoint> joints;

    // The model file's XML text, one body or joint per line.
    std::string xml() const;
    FixtureBody& body(const std::string& name);
    FixtureJoint& joint(const std::string& name);
};

// A standing figure, feet on y = 0, with 12 hinges and 4 universal joints. The file
// IDs run from the pelvis up and out, so key order differs from BodyPart order.
FixtureModel standingFigure();

// The 17 parts as spheres of diameter 0.2 and mass 1, 3 apart along X, no joints:
// every part can be moved and hit on its own. IDs are BodyPart index + 1.
FixtureModel scatteredFigure();

// The key under which the reader files a body or joint of the given file ID: the ID
// with the top bit set.
inline int32_t modelKey(int32_t fileId)
{
    return int32_t(uint32_t(fileId) | 0x80000000u);
}

// The scrambled form of a model file: a 0 byte, then the text under the keystream.
std::string scrambledModelFile(const std::string& text);
