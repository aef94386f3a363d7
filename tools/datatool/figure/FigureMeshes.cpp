// FigureMeshes.cpp: profile tables of the figure's meshes. Each mesh is a loft whose
// sections are given as fractions of the part's own body, so the meshes follow the
// figure description when it changes.
#include "figure/FigureMeshes.h"

#include <string>
#include <vector>

namespace
{
// One section of a profile, in fractions of the body. t runs along the loft from -1 to
// +1 (bottom to top; for the foot from the toes to the heel). lateral and medial are
// the reach away from and towards the body's middle; wPos and wNeg the reach along the
// second cross axis (vertical lofts: back and front; the foot: up and down to the sole).
// cMedial and cW move the section's centre. nPos and nNeg are the superellipse exponents
// of the wPos and wNeg halves: 2 is round, higher is boxier.
struct ProfileRow
{
    double t, lateral, medial, wPos, wNeg, cMedial, cW, nPos, nNeg;
};

struct Profile
{
    const char* mesh;
    char axis;                      // 'y' upright, 'z' along the foot
    double capStart, capEnd;        // rounding at the -1 and +1 ends, in fractions of the half length
    // The mesh's tessellation: rings between the poles and vertices around each. As many
    // as a figure filling the 320 x 480 screen needs (at the camera's narrowest zoom a
    // coarser one shows facets in its outline); every triangle more costs frame time.
    int rings, segments;
    std::vector<ProfileRow> rows;
};

// clang-format off
const Profile profiles[] =
{
    // The head: a sphere body; the mesh is an egg a little taller than the ball, the jaw
    // forward of the skull's back. Fractions of the radius.
    { "head", 'y', 0.30, 0.62, 22, 18, {
        //  t      lat   med   back  front cMed  cW     nPos nNeg
        { -1.04,  0.40, 0.40, 0.30, 0.62, 0,   -0.04,  2.0, 2.0 },
        { -0.70,  0.62, 0.62, 0.62, 0.85, 0,    0,     2.0, 2.2 },
        { -0.25,  0.76, 0.76, 0.90, 0.96, 0,    0,     2.0, 2.3 },
        {  0.25,  0.79, 0.79, 0.98, 0.94, 0,    0,     2.0, 2.2 },
        {  0.70,  0.74, 0.74, 0.92, 0.85, 0,    0,     2.0, 2.0 },
        {  1.12,  0.60, 0.60, 0.75, 0.65, 0,    0,     2.0, 2.0 },
    }},
    // The neck: a short round column; fractions of the box's half edges.
    { "neck", 'y', 0.45, 0.45, 10, 14, {
        { -1.00,  0.92, 0.92, 0.94, 0.88, 0,    0,     2.0, 2.0 },
        {  0.00,  0.86, 0.86, 0.90, 0.84, 0,    0,     2.0, 2.0 },
        {  1.00,  0.84, 0.84, 0.88, 0.82, 0,    0.04,  2.0, 2.0 },
    }},
    // The upper arm (left side): deltoid at the top, narrowing to the elbow.
    { "arm", 'y', 0.20, 0.28, 18, 14, {
        { -1.00,  0.78, 0.74, 0.78, 0.74, 0,    0,     2.3, 2.3 },
        { -0.76,  0.78, 0.74, 0.78, 0.74, 0,    0,     2.3, 2.3 },
        { -0.33,  0.85, 0.80, 0.80, 0.88, 0,    0,     2.3, 2.3 },
        {  0.22,  0.93, 0.86, 0.88, 0.93, 0,    0,     2.3, 2.3 },
        {  0.65,  1.00, 0.95, 0.97, 0.97, 0,    0,     2.3, 2.3 },
        {  1.00,  1.00, 1.00, 0.97, 0.97, 0,    0,     2.3, 2.3 },
    }},
    // The forearm with the hand (left side): the palm faces the thigh, the thumb side
    // forwards; the hand is a flat paddle with rounded fingers.
    { "forearm", 'y', 0.20, 0.16, 22, 14, {
        { -1.00,  0.36, 0.30, 0.66, 0.70, 0.02, 0,     2.2, 2.2 },
        { -0.68,  0.40, 0.32, 0.78, 0.84, 0.03, 0,     2.4, 2.4 },
        { -0.39,  0.47, 0.38, 0.84, 0.98, 0.04, 0,     2.4, 2.4 },
        { -0.18,  0.58, 0.52, 0.64, 0.66, 0,    0,     2.2, 2.2 },
        {  0.18,  0.82, 0.77, 0.82, 0.78, 0,    0,     2.3, 2.3 },
        {  0.71,  0.97, 0.92, 0.97, 0.92, 0,    0,     2.3, 2.3 },
        {  1.00,  0.92, 0.92, 0.92, 0.92, 0,    0,     2.3, 2.3 },
    }},
    // The thigh (right side): full at the hip, the front muscles forward, tapering to the knee.
    { "thigh", 'y', 0.11, 0.23, 20, 15, {
        { -1.00,  0.70, 0.68, 0.64, 0.70, 0,    0,     2.3, 2.3 },
        { -0.76,  0.74, 0.70, 0.68, 0.76, 0,    0,     2.3, 2.3 },
        { -0.36,  0.82, 0.78, 0.76, 0.84, 0,    0,     2.3, 2.3 },
        {  0.18,  0.92, 0.88, 0.86, 0.94, 0,    0,     2.3, 2.3 },
        {  0.69,  0.98, 0.92, 0.95, 0.98, 0,    0,     2.3, 2.3 },
        {  1.00,  0.98, 0.90, 0.96, 0.96, 0,    0,     2.3, 2.3 },
    }},
    // The calf (right side): the muscle bulges behind and inwards below the knee; the
    // ankle bone shows on the inside.
    { "calf", 'y', 0.10, 0.16, 20, 14, {
        { -1.00,  0.56, 0.58, 0.52, 0.54, 0,    0,     2.3, 2.3 },
        { -0.78,  0.56, 0.62, 0.56, 0.56, 0,    0,     2.3, 2.3 },
        { -0.52,  0.60, 0.60, 0.56, 0.60, 0,    0,     2.3, 2.3 },
        { -0.09,  0.78, 0.78, 0.78, 0.70, 0,    0,     2.3, 2.3 },
        {  0.38,  0.94, 0.98, 1.00, 0.82, 0,    0,     2.3, 2.3 },
        {  0.76,  0.92, 0.92, 0.86, 0.92, 0,    0,     2.3, 2.3 },
        {  1.00,  0.90, 0.90, 0.84, 0.90, 0,    0,     2.3, 2.3 },
    }},
    // The foot (right side), from the toes (t = -1, towards -z) to the heel: a flat sole,
    // the big toe on the inside, the instep high behind the ball. Fractions of the box's
    // half edges: lateral and medial of x, wPos (up) and wNeg (down) of y.
    { "foot", 'z', 0.22, 0.28, 20, 16, {
        { -1.00,  0.78, 0.84, 0.22, 0.95, 0.10, 0.04,  2.2, 5.0 },
        { -0.70,  0.92, 1.00, 0.38, 1.00, 0.04, 0,     2.2, 5.0 },
        { -0.30,  0.90, 0.95, 0.62, 1.00, 0,    0,     2.2, 5.0 },
        {  0.15,  0.80, 0.82, 0.95, 1.00, 0,    0,     2.2, 5.0 },
        {  0.55,  0.68, 0.70, 0.88, 1.00, 0,    0,     2.2, 5.0 },
        {  1.00,  0.58, 0.58, 0.45, 1.00, 0,    0,     2.2, 4.0 },
    }},
    // The chest: the shoulders round off just past the box's edges to meet the arms, the
    // ribcage forward, narrowing to the waist. Fractions of the box's half edges (x
    // across, z for back and front, t of y).
    { "thorax", 'y', 0.27, 0.40, 20, 20, {
        { -1.06,  0.78, 0.78, 0.84, 0.80, 0,    0,     2.6, 2.6 },
        { -0.68,  0.86, 0.86, 0.92, 0.88, 0,    0,     2.6, 2.6 },
        { -0.14,  0.94, 0.94, 0.96, 1.00, 0,    0,     2.6, 2.4 },
        {  0.40,  1.00, 1.00, 0.96, 1.00, 0,    0,     2.6, 2.4 },
        {  0.76,  1.04, 1.04, 0.90, 0.86, 0,    0,     2.6, 2.6 },
        {  1.00,  0.98, 0.98, 0.76, 0.70, 0,    0,     2.6, 2.6 },
    }},
    // The belly: it reaches into the chest and the hips above and below it, so the torso
    // shows no gap when it bends.
    { "abdomen", 'y', 0.20, 0.20, 14, 20, {
        { -1.30,  0.92, 0.92, 0.90, 0.90, 0,    0,     2.4, 2.4 },
        {  0.00,  0.97, 0.97, 0.94, 1.00, 0,    0,     2.4, 2.2 },
        {  1.30,  0.98, 0.98, 0.92, 0.92, 0,    0,     2.4, 2.4 },
    }},
    // The hips: widest across the hip joints, the seat behind, rounded underneath
    // between the thighs.
    { "pelvis", 'y', 0.40, 0.22, 16, 20, {
        { -1.00,  0.78, 0.78, 0.86, 0.80, 0,    0,     2.4, 2.4 },
        { -0.45,  0.97, 0.97, 1.00, 0.90, 0,    0,     2.4, 2.4 },
        {  0.36,  1.00, 1.00, 0.96, 0.92, 0,    0,     2.4, 2.4 },
        {  1.06,  0.92, 0.92, 0.90, 0.90, 0,    0,     2.4, 2.4 },
    }},
};
// clang-format on

const Profile* findProfile(const std::string& mesh)
{
    for (const Profile& profile : profiles)
        if (mesh == profile.mesh)
            return &profile;
    return nullptr;
}
}

bool partLoft(const FigurePart& part, LoftSpec& out)
{
    const Profile* profile = findProfile(part.mesh);
    if (!profile)
        return false;
    // The body's half extents in the figure's frame: along the loft's axis, across (u = x)
    // and along the section's second axis (w).
    double halfLength = 0, halfU = 0, halfW = 0;
    switch (part.shape)
    {
    case PartShape::Box:
        halfU = part.size.x / 2;
        halfLength = (profile->axis == 'y' ? part.size.y : part.size.z) / 2;
        halfW = (profile->axis == 'y' ? part.size.z : part.size.y) / 2;
        break;
    case PartShape::Sphere:
        halfLength = halfU = halfW = part.radius;
        break;
    }
    // Lateral is +x on the figure's left side, -x on its right; the middle parts are symmetric.
    const double outwards = part.at.x < 0 ? -1.0 : 1.0;

    LoftSpec spec;
    spec.axis = profile->axis;
    spec.capStart = profile->capStart * halfLength;
    spec.capEnd = profile->capEnd * halfLength;
    spec.rings = profile->rings;
    spec.segments = profile->segments;
    for (const ProfileRow& row : profile->rows)
    {
        LoftSection s;
        s.t = row.t * halfLength;
        s.uPos = (outwards > 0 ? row.lateral : row.medial) * halfU;
        s.uNeg = (outwards > 0 ? row.medial : row.lateral) * halfU;
        s.wPos = row.wPos * halfW;
        s.wNeg = row.wNeg * halfW;
        s.cu = -outwards * row.cMedial * halfU;
        s.cw = row.cW * halfW;
        s.nPos = row.nPos;
        s.nNeg = row.nNeg;
        spec.sections.push_back(s);
    }
    out = spec;
    return true;
}

bool buildPartMesh(const FigurePart& part, MeshData& out)
{
    LoftSpec spec;
    if (!partLoft(part, spec))
        return false;
    // No part is turned at the start pose: the figure's frame is the body's.
    out = buildLoft(spec);
    return true;
}
