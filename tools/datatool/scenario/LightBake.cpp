// LightBake.cpp: ray casting against oriented boxes and the ground, and the light model
// of the baked vertex colours.
#include "scenario/LightBake.h"

#include <matrix4.h>

#include <algorithm>
#include <cmath>
#include <thread>

using irr::core::vector2df;
using irr::core::vector3df;

namespace
{
// Rays start this far off their surface so that they do not hit it again.
constexpr float surfaceLift = 0.003f;
// Sky rays that meet nothing within this distance see the sky.
constexpr float skyReach = 30.0f;
constexpr float sunReach = 1000.0f;
constexpr int skySamples = 320;
constexpr int sunSamples = 36;
// The patch around a vertex is sampled on a fixed 4 x 4 grid.
constexpr int patchGrid = 4;

vector3df times(const vector3df& a, const vector3df& b)
{
    return vector3df(a.X * b.X, a.Y * b.Y, a.Z * b.Z);
}

// A right-handed frame (t, b, n) around a unit normal.
void frameAround(const vector3df& n, vector3df& t, vector3df& b)
{
    // A helper nearly parallel to n would give a cross product close to zero, with no usable
    // direction. For n = (0, 1, 0) the X axis is taken, which gives t = (0, 0, 1) and b = (1, 0,
    // 0).
    const vector3df helper = std::fabs(n.Y) < 0.9f ? vector3df(0, 1, 0) : vector3df(1, 0, 0);
    t = helper.crossProduct(n);
    t.normalize();
    b = n.crossProduct(t);
}

vector2df patchOffset(int sample)
{
    // A fixed shuffle of the cells keeps the offsets of neighbouring sky samples apart.
    static const int order[patchGrid * patchGrid] = {0, 10, 5, 15, 2, 8, 7, 13, 1, 11, 4, 14, 3, 9, 6, 12};
    // Offsets lie strictly between 0 and 1, at cell centres. Sample 1 takes cell 10, column 2 and
    // row 2, so (0.625, 0.625).
    const int cell = order[sample % (patchGrid * patchGrid)];
    return vector2df((cell % patchGrid + 0.5f) / patchGrid, (cell / patchGrid + 0.5f) / patchGrid);
}
}

PlacedBox PlacedBox::fromLayout(const LayoutBox& box)
{
    PlacedBox placed;
    placed.centre = box.centre;
    placed.half = box.size * 0.5f;
    irr::core::matrix4 rotation;
    rotation.setRotationDegrees(box.rotation);
    const vector3df unit[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i)
    {
        placed.axis[i] = unit[i];
        rotation.rotateVect(placed.axis[i]);
        placed.axis[i].normalize();
    }
    placed.albedo = linearAlbedo(vector3df(box.colour.getRed() / 255.0f, box.colour.getGreen() / 255.0f,
                                           box.colour.getBlue() / 255.0f));
    placed.dynamic = box.dynamic;
    return placed;
}

// The axes are orthonormal, so three dot products undo the rotation without a matrix inverse.
vector3df PlacedBox::toLocal(const vector3df& world) const
{
    const vector3df d = world - centre;
    return vector3df(d.dotProduct(axis[0]), d.dotProduct(axis[1]), d.dotProduct(axis[2]));
}

// Rotates only. To place a point, the caller adds the centre itself.
vector3df PlacedBox::toWorldDirection(const vector3df& local) const
{
    return axis[0] * local.X + axis[1] * local.Y + axis[2] * local.Z;
}

// The comparisons are strict, so with a margin of 0 a point exactly on a face counts as outside.
bool PlacedBox::contains(const vector3df& point, float margin) const
{
    const vector3df p = toLocal(point);
    return std::fabs(p.X) < half.X - margin && std::fabs(p.Y) < half.Y - margin && std::fabs(p.Z) < half.Z - margin;
}

Occluders::Occluders(const std::vector<PlacedBox>& boxes, const vector3df& groundAlbedo)
    : groundAlbedo(groundAlbedo)
{
    // Skipping boxes shifts the indices: boxesNear, boxesAlong and trace count within this
    // filtered list, not the constructor's. Indices are 16 bits wide, so the list must stay within
    // 65536 boxes.
    for (const PlacedBox& box : boxes)
        if (!box.dynamic)   // moving crates would leave their shadow behind
            placed.push_back(box);
}

// Narrows one nearest distance, first by the ground and then by each candidate. The hit is written
// only when something is found, so after false it still holds the values of an earlier ray.
bool Occluders::trace(const vector3df& origin, const vector3df& direction, float maxDistance,
                      const std::vector<uint16_t>& candidates, RayHit& hit) const
{
    bool found = false;
    float best = maxDistance;
    if (origin.Y < 0.0f)
    {
        hit.distance = 0;
        hit.normal = -direction;
        hit.albedo = vector3df(0, 0, 0);
        return true;
    }
    // Only a falling ray can meet y = 0, and the threshold keeps the division away from zero. From
    // height 2 with direction Y of -0.5 the ground lies at distance 4.
    if (direction.Y < -1e-6f)
    {
        const float t = origin.Y / -direction.Y;
        if (t < best)
        {
            best = t;
            found = true;
            hit.distance = t;
            hit.normal = vector3df(0, 1, 0);
            hit.albedo = groundAlbedo;
        }
    }
    for (uint16_t index : candidates)
    {
        const PlacedBox& box = placed[index];
        const vector3df o = box.toLocal(origin);
        const vector3df d(direction.dotProduct(box.axis[0]), direction.dotProduct(box.axis[1]),
                          direction.dotProduct(box.axis[2]));
        const float oa[3] = {o.X, o.Y, o.Z};
        const float da[3] = {d.X, d.Y, d.Z};
        const float ha[3] = {box.half.X, box.half.Y, box.half.Z};
        // The ray is inside the box where its spans between the three pairs of faces overlap: from
        // the latest entry, tNear, to the earliest exit, tFar. With half edges of 1, a start at
        // local X = -3 and direction +X, that is 2 to 4, entering through the -X face.
        float tNear = -1e30f, tFar = 1e30f;
        int nearAxis = -1;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a)
        {
            // A ray parallel to a pair of faces is between them for its whole length or not at
            // all, and dividing by its component would blow up.
            if (std::fabs(da[a]) < 1e-9f)
            {
                miss = std::fabs(oa[a]) > ha[a];
                continue;
            }
            float t1 = (-ha[a] - oa[a]) / da[a];
            float t2 = (ha[a] - oa[a]) / da[a];
            if (t1 > t2)
                std::swap(t1, t2);
            if (t1 > tNear)
            {
                tNear = t1;
                nearAxis = a;
            }
            tFar = std::min(tFar, t2);
            miss = tNear > tFar;
        }
        // A ray leaving a surface it starts on (tFar about 0) is no hit.
        if (miss || tFar <= 1e-4f || nearAxis < 0)
            continue;
        const float t = std::max(tNear, 0.0f);
        if (t >= best)
            continue;
        best = t;
        found = true;
        hit.distance = t;
        hit.albedo = box.albedo;
        if (tNear <= 0.0f)
            hit.normal = -direction;   // started inside: no light gets here
        else
        {
            // The face entered looks against the ray, so its normal takes the opposite sign on
            // that axis.
            vector3df local(0, 0, 0);
            (nearAxis == 0 ? local.X : nearAxis == 1 ? local.Y : local.Z) = da[nearAxis] > 0 ? -1.0f : 1.0f;
            hit.normal = box.toWorldDirection(local);
        }
    }
    return found;
}

bool Occluders::isBuried(const vector3df& point, float margin) const
{
    auto insideOne = [&](const vector3df& p, float m) {
        if (p.Y < -m)
            return true;
        for (const PlacedBox& box : placed)
            if (box.contains(p, m))
                return true;
        return false;
    };
    if (insideOne(point, margin))
        return true;
    // Without a margin the cube shrinks to the point itself, which has just been tested.
    if (margin <= 0.0f)
        return false;
    // A point on the face two boxes share lies in neither by the margin, yet inside the
    // solid they make: so do the corners of the cube of that margin around it, which lie
    // off the face, in one box or the other.
    for (int corner = 0; corner < 8; ++corner)
    {
        // The low three bits of the corner number pick the signs: corner 5 is (+, -, +).
        const vector3df step(corner & 1 ? margin : -margin, corner & 2 ? margin : -margin,
                             corner & 4 ? margin : -margin);
        if (!insideOne(point + step, 0.0f))
            return false;
    }
    return true;
}

void Occluders::boxesNear(const vector3df& point, float reach, std::vector<uint16_t>& out) const
{
    out.clear();
    for (size_t i = 0; i < placed.size(); ++i)
    {
        // Testing the bounding sphere may list a box that no ray meets, but does not drop one
        // within reach.
        const float limit = reach + placed[i].boundingRadius();
        if ((placed[i].centre - point).getLengthSQ() <= limit * limit)
            out.push_back(uint16_t(i));
    }
}

void Occluders::boxesAlong(const vector3df& point, const vector3df& direction, float slack,
                           std::vector<uint16_t>& out) const
{
    out.clear();
    for (size_t i = 0; i < placed.size(); ++i)
    {
        const vector3df toCentre = placed[i].centre - point;
        const float along = toCentre.dotProduct(direction);
        // Sun rays fan out, so the tolerance grows by 5 units per 100 along the ray. That covers a
        // cone of up to about 2.8 degrees; a wider sunConeDegrees needs a larger factor here.
        const float radius = placed[i].boundingRadius() + slack + std::max(along, 0.0f) * 0.05f;
        if (along < -radius)
            continue;
        const float across = (toCentre - direction * std::max(along, 0.0f)).getLength();
        if (across <= radius)
            out.push_back(uint16_t(i));
    }
}

// The occluders are kept by reference and must outlive the baker, while the sun and settings are
// copied.
LightBaker::LightBaker(const Occluders& occluders, const SunLight& sun, const BakeSettings& settings)
    : occluders(occluders), sun(sun), settings(settings)
{
    // Fibonacci spiral: even, cosine-weighted coverage of the hemisphere with no noise,
    // so that neighbouring vertices see the same pattern and shade smoothly.
    const float golden = 2.39996323f;
    for (int i = 0; i < skySamples; ++i)
    {
        // The square root gives each sample an equal share of the disc. Raising the disc onto the
        // hemisphere then builds in the cosine weight, so lightPoint takes a plain average.
        const float r = std::sqrt((i + 0.5f) / skySamples);
        const float phi = i * golden;
        hemisphere.push_back(vector3df(r * std::cos(phi), r * std::sin(phi), std::sqrt(std::max(0.0f, 1 - r * r))));
    }
    for (int i = 0; i < sunSamples; ++i)
    {
        const float r = std::sqrt((i + 0.5f) / sunSamples);
        const float phi = i * golden;
        sunDisc.push_back(vector2df(r * std::cos(phi), r * std::sin(phi)));
    }
}

vector3df LightBaker::skyRadiance(const vector3df& direction) const
{
    // Clamping keeps a negative base out of the power, so directions below the horizon get the
    // horizon colour. A Y of 0.5 is already 0.66 of the way to the zenith.
    const float up = std::pow(std::max(direction.Y, 0.0f), 0.6f);
    return settings.skyHorizon + (settings.skyZenith - settings.skyHorizon) * up;
}

vector3df LightBaker::surfaceRadiance(const RayHit& hit) const
{
    // trace reports distance 0 for a start inside a box or below the ground, which must stay
    // black.
    if (hit.distance <= 0.0f)
        return vector3df(0, 0, 0);
    // One bounce, guessed rather than traced: the surface is taken as sunlit by its
    // facing, three quarters of the time, plus the sky's average from its side.
    const vector3df skyAverage = (settings.skyZenith + settings.skyHorizon) * 0.5f;
    const float facing = std::max(0.0f, hit.normal.dotProduct(sun.towardSun));
    // The sky's share is 0.8 for a surface facing up, 0.45 for a wall and 0.1 for an underside.
    const vector3df arriving = sun.colour * (facing * 0.75f) + skyAverage * (0.45f + 0.35f * hit.normal.Y);
    return times(hit.albedo, arriving);
}

vector3df LightBaker::lightPoint(const BakePoint& point, std::vector<uint16_t>& near) const
{
    vector3df t, b;
    frameAround(point.normal, t, b);
    // Half the sum of both widths is at least the half diagonal, so the box lists cover every ray
    // origin on the patch.
    const float patchRadius = (point.patchU.getLength() + point.patchV.getLength()) * 0.5f;
    // This is a corner of the patch, from which offsets of 0 to 1 span it.
    const vector3df base = point.position - point.patchU * 0.5f - point.patchV * 0.5f + point.normal * surfaceLift;

    occluders.boxesNear(point.position, skyReach + patchRadius, near);
    vector3df sky(0, 0, 0);
    RayHit hit;
    for (int i = 0; i < skySamples; ++i)
    {
        const vector2df offset = patchOffset(i);
        const vector3df origin = base + point.patchU * offset.X + point.patchV * offset.Y;
        const vector3df& h = hemisphere[i];
        const vector3df direction = t * h.X + b * h.Y + point.normal * h.Z;
        if (occluders.trace(origin, direction, skyReach, near, hit))
            sky += surfaceRadiance(hit);
        else
            sky += skyRadiance(direction);
    }
    sky /= float(skySamples);

    vector3df direct(0, 0, 0);
    const float facing = point.normal.dotProduct(sun.towardSun);
    if (facing > 0.0f)
    {
        vector3df st, sb;
        frameAround(sun.towardSun, st, sb);
        const float spread = std::tan(settings.sunConeDegrees * 3.14159265f / 180.0f);
        // Refills the same scratch list, so the sky loop must be finished by now. Its boxes end
        // near skyReach, too short for sun shadows.
        occluders.boxesAlong(point.position, sun.towardSun, patchRadius + 0.1f, near);
        int lit = 0;
        for (int i = 0; i < sunSamples; ++i)
        {
            // A step of 5 shares no factor with 16, so any 16 samples in a row visit every cell
            // once.
            const vector2df offset = patchOffset(i * 5 + 3);
            const vector3df origin = base + point.patchU * offset.X + point.patchV * offset.Y;
            vector3df direction = sun.towardSun + (st * sunDisc[i].X + sb * sunDisc[i].Y) * spread;
            direction.normalize();
            if (!occluders.trace(origin, direction, sunReach, near, hit))
                ++lit;
        }
        direct = sun.colour * (facing * lit / float(sunSamples));
    }
    return sky + direct;
}

std::vector<vector3df> LightBaker::lightPoints(const std::vector<BakePoint>& points) const
{
    std::vector<vector3df> light(points.size());
    // hardware_concurrency may return 0 when the count is unknown.
    const unsigned cores = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < cores; ++w)
    {
        workers.emplace_back([&, w]() {
            std::vector<uint16_t> scratch;
            // With 4 workers, worker 1 takes points 1, 5, 9 and so on. No element has two writers,
            // so no lock is needed.
            for (size_t i = w; i < points.size(); i += cores)
                light[i] = lightPoint(points[i], scratch);
        });
    }
    // The workers use this function's locals by reference, so all must end before it returns.
    for (std::thread& worker : workers)
        worker.join();
    return light;
}

vector3df LightBaker::openGroundLight() const
{
    vector3df sky(0, 0, 0);
    // The samples are built around +Z; swapping Y and Z turns them to face up.
    for (const vector3df& h : hemisphere)
        sky += skyRadiance(vector3df(h.X, h.Z, h.Y));
    sky /= float(hemisphere.size());
    return sky + sun.colour * std::max(0.0f, sun.towardSun.Y);
}

vector3df linearAlbedo(const vector3df& display)
{
    // The boxes' and the ground's texture averages about 0.85 of white.
    const float textureMean = 0.85f;
    return vector3df(std::pow(display.X, 2.2f), std::pow(display.Y, 2.2f), std::pow(display.Z, 2.2f)) * textureMean;
}

float lightToDisplay(float linear, float exposure)
{
    float v = std::max(0.0f, linear * exposure);
    // A soft shoulder instead of a hard clip keeps the brightest faces apart.
    const float knee = 0.8f;
    // The curve leaves the knee with slope 1 and levels off towards 1, so there is no visible
    // step. An input of 1 becomes about 0.926.
    if (v > knee)
        v = knee + (1.0f - knee) * (1.0f - std::exp(-(v - knee) / (1.0f - knee)));
    return std::pow(v, 1.0f / 2.2f);
}

uint8_t lightToByte(float linear, float exposure)
{
    // The cast truncates, so adding 0.5 rounds to nearest. A linear 1 at exposure 1 ends as 246.
    const float v = lightToDisplay(linear, exposure) * 255.0f + 0.5f;
    return uint8_t(std::min(255.0f, std::max(0.0f, v)));
}
