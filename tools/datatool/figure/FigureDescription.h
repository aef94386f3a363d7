// FigureDescription.h: the figure as authored in assets/figure/figure.xml: parts, joints
// and the world values the model file carries.
#pragma once
#include "figure/FigureMath.h"

#include <string>
#include <vector>

enum class PartShape { Box = 1, Sphere = 3 };   // the model file's shape codes (2, the capsule, is not used)

struct FigurePart
{
    int id = 0;
    std::string name;
    std::string twin;          // the same part on the other side; the part itself when empty
    PartShape shape = PartShape::Box;
    Vec3d at;                  // centre at the start pose, soles on y = 0
    Vec3d size;                // box edges
    double radius = 0;         // sphere radius
    double ballRadius = 0;     // sphere alternative of a box (0: none)
    double mass = 0;
    std::string mesh;          // mesh file stem in data/ragdoll/; empty for no mesh
    bool mirrored = false;     // shown with the mirrored copy of that mesh
};

enum class JointKind { Hinge, Universal };

struct FigureJoint
{
    int id = 0;
    std::string name;
    JointKind kind = JointKind::Hinge;
    std::string parent, child;
    Vec3d at;                  // anchor
    char axis = 'x';           // hinges: 'x' or 'z'
    double minDegrees = 0, maxDegrees = 0;   // the child's turn against its parent
};

struct FigureWorld
{
    double gravity = 0, friction = 0, erp = 0, cfm = 0;
    double standardSpeed = 0, speedFactor = 0, poseDelay = 0, posePhase = 0;
};

struct FigureDescription
{
    FigureWorld world;
    std::vector<FigurePart> parts;
    std::vector<FigureJoint> joints;

    const FigurePart* findPart(const std::string& name) const;
};

// Reads the authored description. On failure prints one line naming the file and the
// cause and returns false.
bool readFigureDescription(const std::string& path, FigureDescription& out);

// The checks the model file's reader and the game rely on: the 17 part names, unique
// ids, the joint tree, sane sizes and masses, symmetric twins. Each problem is printed;
// true when there is none.
bool checkFigureDescription(const FigureDescription& figure);
