// ScenarioPreview.cpp: a small depth-buffered renderer of a layout's boxes, the ground and
// the figure's place, for the scenario list's preview cells.
#include "interface/ScenarioPreview.h"

#include "scenario/LightBake.h"
#include "screens/PreviewAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;
using irr::core::vector3df;

namespace
{
// Samples per pixel along each axis; the picture is the mean of each pixel's samples.
constexpr int supersample = 4;
// The camera's horizontal field of view.
constexpr float fieldOfViewDegrees = 40.0f;
// The part of the scenario the picture frames, round the figure's start (world units):
// behind it, ahead of it down the way (-Z) and to either side. What lies outside is drawn
// where the frame reaches it.
constexpr float frameBehind = 6.0f;
constexpr float frameAhead = 24.0f;
constexpr float frameSide = 14.0f;
// Pixels kept clear round what the picture frames.
constexpr float frameMargin = 3.0f;
// The camera looks from where the scenario's menu camera stands, round the vertical (from
// the front and a little to the right without one), as high up as puts the horizon this
// share of the picture's height below its top: a band of sky over the scenery.
constexpr float horizonRow = 0.2f;
const vector3df defaultViewFrom(0.4f, 0.0f, -0.9f);
// The figure where it stands: legs, body and head as boxes (centre above the spawn point,
// size), in a dark blue that stands out from the pale scenery.
struct FigureBlock
{
    vector3df centre, size;
};
const FigureBlock figureBlocks[] = {
    {{0.0f, 1.05f, 0.0f}, {0.9f, 2.1f, 0.5f}},
    {{0.0f, 2.95f, 0.0f}, {1.3f, 1.7f, 0.6f}},
    {{0.0f, 4.05f, 0.0f}, {0.65f, 0.7f, 0.65f}},
};
constexpr uint32_t figureColour = 0x2E3B66;
// The world texture's mean brightness, which the game multiplies into every surface.
constexpr float textureShade = 0.9f;
// The open ground drawn round the scenery, half its edge.
constexpr float groundReach = 2000.0f;

struct Rgbf
{
    float r = 0, g = 0, b = 0;
};

Rgbf displayColour(uint32_t rrggbb)
{
    return Rgbf{((rrggbb >> 16) & 255) / 255.0f, ((rrggbb >> 8) & 255) / 255.0f, (rrggbb & 255) / 255.0f};
}

Rgbf displayColour(const irr::video::SColor& c)
{
    return Rgbf{c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f};
}

Rgbf mixRgb(const Rgbf& a, const Rgbf& b, float t)
{
    return Rgbf{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// One flat-shaded quad of the scene, corners in order round it.
struct Quad
{
    vector3df corner[4];
    Rgbf colour;
};

// How a surface facing `normal` looks: its display colour times the light of the sun and
// the sky, through the bake's own exposure curve, so that the preview's faces come out
// about as light as the game's baked ones.
Rgbf shade(const Rgbf& tint, const vector3df& normal, const PreviewScene& scene)
{
    const BakeSettings& bake = scene.layout.bake;
    const float up = std::max(-1.0f, std::min(1.0f, normal.Y));
    const float skyShare = 0.5f + 0.5f * up;   // of the sky a face sees; the rest is ground
    const vector3df sky = (bake.skyZenith * skyShare + bake.skyHorizon * (1.0f - skyShare)) * 2.0f;
    const vector3df bounce = bake.skyHorizon * bake.groundTint * 1.5f;
    const vector3df ambient = sky * skyShare + bounce * (1.0f - skyShare);
    const float sunFacing = std::max(0.0f, normal.dotProduct(scene.lighting.towardSun));
    const vector3df light = ambient + scene.lighting.sunColour * (bake.sunStrength * sunFacing);
    return Rgbf{tint.r * textureShade * lightToDisplay(light.X, bake.exposure),
                tint.g * textureShade * lightToDisplay(light.Y, bake.exposure),
                tint.b * textureShade * lightToDisplay(light.Z, bake.exposure)};
}

// The six faces of a box placed as the game places it.
void addBox(const PlacedBox& box, const Rgbf& tint, const PreviewScene& scene, std::vector<Quad>& quads)
{
    const float half[3] = {box.half.X, box.half.Y, box.half.Z};
    for (int axis = 0; axis < 3; ++axis)
        for (int side = -1; side <= 1; side += 2)
        {
            const vector3df normal = box.axis[axis] * float(side);
            const vector3df centre = box.centre + normal * half[axis];
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const vector3df du = box.axis[u] * half[u], dv = box.axis[v] * half[v];
            Quad q;
            q.corner[0] = centre - du - dv;
            q.corner[1] = centre + du - dv;
            q.corner[2] = centre + du + dv;
            q.corner[3] = centre - du + dv;
            q.colour = shade(tint, normal, scene);
            quads.push_back(q);
        }
}

PlacedBox uprightBox(const vector3df& centre, const vector3df& size)
{
    LayoutBox box;
    box.centre = centre;
    box.size = size;
    return PlacedBox::fromLayout(box);
}

// The world-aligned bounds of a placed box.
void boxBounds(const PlacedBox& box, vector3df& low, vector3df& high)
{
    const float big = std::numeric_limits<float>::max();
    low = vector3df(big, big, big);
    high = vector3df(-big, -big, -big);
    for (int i = 0; i < 8; ++i)
    {
        const vector3df p = box.centre + box.axis[0] * (i & 1 ? box.half.X : -box.half.X) +
                            box.axis[1] * (i & 2 ? box.half.Y : -box.half.Y) +
                            box.axis[2] * (i & 4 ? box.half.Z : -box.half.Z);
        low = vector3df(std::min(low.X, p.X), std::min(low.Y, p.Y), std::min(low.Z, p.Z));
        high = vector3df(std::max(high.X, p.X), std::max(high.Y, p.Y), std::max(high.Z, p.Z));
    }
}

struct Camera
{
    vector3df eye, forward, right, up;
    float focal = 1;          // pixels per unit of view-space slope
    float cx = 0, cy = 0;     // the picture point straight ahead
    static constexpr float nearDepth = 0.1f;

    vector3df toView(const vector3df& p) const
    {
        const vector3df d = p - eye;
        return vector3df(d.dotProduct(right), d.dotProduct(up), d.dotProduct(forward));
    }
    void toPicture(const vector3df& view, float& x, float& y) const
    {
        x = cx + view.X / view.Z * focal;
        y = cy - view.Y / view.Z * focal;
    }
};

// Looks along `direction` (towards the scene) from far enough that every point lies in the
// w x h picture, `margin` pixels inside its edges, and centres the points' extent in it.
Camera frameCamera(const vector3df& direction, const std::vector<vector3df>& points, float w, float h, float margin)
{
    Camera cam;
    cam.forward = direction;
    cam.forward.normalize();
    cam.right = cam.forward.crossProduct(vector3df(0, 1, 0));
    cam.right.normalize();
    cam.right = -cam.right;   // the engine's left-handed frame: right = up x forward
    cam.up = cam.forward.crossProduct(cam.right);
    cam.up.normalize();
    cam.focal = (w / 2) / std::tan(fieldOfViewDegrees * irr::core::DEGTORAD / 2);
    vector3df centre;
    for (const vector3df& p : points)
        centre += p;
    centre /= float(points.size());
    auto extent = [&](float distance, float& x0, float& y0, float& x1, float& y1)
    {
        cam.eye = centre - cam.forward * distance;
        cam.cx = cam.cy = 0;
        x0 = y0 = std::numeric_limits<float>::max();
        x1 = y1 = -std::numeric_limits<float>::max();
        for (const vector3df& p : points)
        {
            const vector3df v = cam.toView(p);
            if (v.Z < Camera::nearDepth)
                return false;
            float x, y;
            cam.toPicture(v, x, y);
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
        return x1 - x0 <= w - 2 * margin && y1 - y0 <= h - 2 * margin;
    };
    // The extent shrinks as the camera backs away: find the nearest distance that fits.
    float nearDistance = 1, farDistance = 1;
    float x0, y0, x1, y1;
    while (!extent(farDistance, x0, y0, x1, y1) && farDistance < 1e5f)
        farDistance *= 2;
    for (int i = 0; i < 40; ++i)
    {
        const float mid = (nearDistance + farDistance) / 2;
        (extent(mid, x0, y0, x1, y1) ? farDistance : nearDistance) = mid;
    }
    extent(farDistance, x0, y0, x1, y1);
    cam.cx = w / 2 - (x0 + x1) / 2;
    cam.cy = h / 2 - (y0 + y1) / 2;
    return cam;
}

struct Sample
{
    float depth = std::numeric_limits<float>::max();
    Rgbf colour;
    bool covered = false;
};

// Fills a triangle given in view space into the sample grid, keeping the nearest surface.
void rasterise(const Camera& cam, const vector3df view[3], const Rgbf& colour, int w, int h, std::vector<Sample>& grid)
{
    float x[3], y[3];
    for (int i = 0; i < 3; ++i)
        cam.toPicture(view[i], x[i], y[i]);
    const float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (std::fabs(area) < 1e-6f)
        return;
    const int xa = std::max(0, int(std::floor(std::min({x[0], x[1], x[2]}))));
    const int xb = std::min(w - 1, int(std::ceil(std::max({x[0], x[1], x[2]}))));
    const int ya = std::max(0, int(std::floor(std::min({y[0], y[1], y[2]}))));
    const int yb = std::min(h - 1, int(std::ceil(std::max({y[0], y[1], y[2]}))));
    for (int py = ya; py <= yb; ++py)
        for (int px = xa; px <= xb; ++px)
        {
            const float sx = px + 0.5f, sy = py + 0.5f;
            const float b0 = ((x[1] - sx) * (y[2] - sy) - (x[2] - sx) * (y[1] - sy)) / area;
            const float b1 = ((x[2] - sx) * (y[0] - sy) - (x[0] - sx) * (y[2] - sy)) / area;
            const float b2 = 1 - b0 - b1;
            if (b0 < 0 || b1 < 0 || b2 < 0)
                continue;
            // Depth is linear in the picture as its reciprocal.
            const float depth = 1 / (b0 / view[0].Z + b1 / view[1].Z + b2 / view[2].Z);
            Sample& s = grid[size_t(py) * size_t(w) + size_t(px)];
            if (depth < s.depth)
            {
                s.depth = depth;
                s.colour = colour;
                s.covered = true;
            }
        }
}

// Clips a quad to the part in front of the camera and fills it as a fan of triangles.
void drawQuad(const Camera& cam, const Quad& q, int w, int h, std::vector<Sample>& grid)
{
    std::vector<vector3df> in, out;
    for (const vector3df& c : q.corner)
        in.push_back(cam.toView(c));
    for (size_t i = 0; i < in.size(); ++i)
    {
        const vector3df& a = in[i];
        const vector3df& b = in[(i + 1) % in.size()];
        const bool aIn = a.Z >= Camera::nearDepth, bIn = b.Z >= Camera::nearDepth;
        if (aIn)
            out.push_back(a);
        if (aIn != bIn)
            out.push_back(a + (b - a) * ((Camera::nearDepth - a.Z) / (b.Z - a.Z)));
    }
    for (size_t i = 2; i < out.size(); ++i)
    {
        const vector3df tri[3] = {out[0], out[i - 1], out[i]};
        rasterise(cam, tri, q.colour, w, h, grid);
    }
}
}

bool loadPreviewScene(const std::string& scenarioFolder, const std::string& scenePath, PreviewScene& out)
{
    std::vector<fs::path> layouts;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(scenarioFolder, error))
        if (entry.path().extension() == ".layout")
            layouts.push_back(entry.path());
    std::sort(layouts.begin(), layouts.end());
    int found = 0;
    for (const fs::path& path : layouts)
    {
        ScenarioLayout layout;
        if (!readScenarioLayout(path.string(), layout))
            return false;
        if (layout.scene != scenePath)
            continue;
        ++found;
        out.layout = layout;
    }
    if (found != 1)
    {
        std::fprintf(stderr, "datatool: %d layouts in %s have the scene %s; its preview needs one\n", found,
                     scenarioFolder.c_str(), scenePath.c_str());
        return false;
    }
    return readLightingSource(scenarioFolder + "/" + out.layout.lighting, out.layout.lighting, out.lighting);
}

void drawScenarioPreview(Canvas& canvas, int x, int y, int w, int h, const PreviewScene& scene)
{
    const ScenarioLayout& layout = scene.layout;
    std::vector<Quad> quads;
    std::vector<vector3df> framed;
    const vector3df frameLow = layout.spawn - vector3df(frameSide, layout.spawn.Y, frameAhead);
    const vector3df frameHigh = layout.spawn + vector3df(frameSide, 1e4f, frameBehind);
    auto frame = [&](const PlacedBox& box)
    {
        // The part of the box inside the framed region counts towards the framing.
        vector3df low, high;
        boxBounds(box, low, high);
        low = vector3df(std::max(low.X, frameLow.X), std::max(low.Y, frameLow.Y), std::max(low.Z, frameLow.Z));
        high = vector3df(std::min(high.X, frameHigh.X), std::min(high.Y, frameHigh.Y), std::min(high.Z, frameHigh.Z));
        if (low.X > high.X || low.Y > high.Y || low.Z > high.Z)
            return;
        for (int i = 0; i < 8; ++i)
            framed.push_back(vector3df(i & 1 ? high.X : low.X, i & 2 ? high.Y : low.Y, i & 4 ? high.Z : low.Z));
    };
    for (const LayoutBox& box : layout.boxes)
    {
        const PlacedBox placed = PlacedBox::fromLayout(box);
        addBox(placed, displayColour(box.colour), scene, quads);
        frame(placed);
    }
    for (const FigureBlock& block : figureBlocks)
    {
        const PlacedBox placed = uprightBox(layout.spawn + block.centre, block.size);
        addBox(placed, displayColour(figureColour), scene, quads);
        frame(placed);
    }
    // The open ground, in the colour the game's ground tiles show under open sky.
    const vector3df g(layout.groundCentre.X, 0, layout.groundCentre.Z);
    Quad ground;
    ground.corner[0] = g + vector3df(-groundReach, 0, -groundReach);
    ground.corner[1] = g + vector3df(-groundReach, 0, groundReach);
    ground.corner[2] = g + vector3df(groundReach, 0, groundReach);
    ground.corner[3] = g + vector3df(groundReach, 0, -groundReach);
    const vector3df groundTint = layout.bake.groundTint;
    const Rgbf groundLook = shade(Rgbf{1, 1, 1}, vector3df(0, 1, 0), scene);
    ground.colour = Rgbf{groundLook.r * groundTint.X / textureShade, groundLook.g * groundTint.Y / textureShade,
                         groundLook.b * groundTint.Z / textureShade};
    quads.push_back(ground);

    vector3df from = layout.hasPanorama ? layout.panoramaPos - layout.panoramaTarget : defaultViewFrom;
    from.Y = 0;
    from.normalize();
    const int sw = w * supersample, sh = h * supersample;
    auto look = [&](float elevation, float& horizon)
    {
        const vector3df direction = -(from * std::cos(elevation) + vector3df(0, std::sin(elevation), 0));
        const Camera cam = frameCamera(direction, framed, float(sw), float(sh), frameMargin * supersample);
        float x = 0;
        cam.toPicture(cam.toView(cam.eye - from * 1e5f), x, horizon);
        return cam;
    };
    // A higher camera sees the horizon higher over the scenery it frames.
    float low = 0.0f, high = 30.0f * irr::core::DEGTORAD, horizonY = 0;
    for (int i = 0; i < 30; ++i)
    {
        const float mid = (low + high) / 2;
        look(mid, horizonY);
        (horizonY > horizonRow * sh ? low : high) = mid;
    }
    const Camera cam = look(high, horizonY);
    std::vector<Sample> grid(size_t(sw) * size_t(sh));
    for (const Quad& q : quads)
        drawQuad(cam, q, sw, sh, grid);

    // Sky from its zenith's colour at the top to the fog's at the horizon and below; the
    // scene fades into the fog with distance, as the game's fog does.
    const Rgbf fog = displayColour(scene.lighting.fogColour);
    const vector3df zenithLight = layout.bake.skyZenith * 2.0f;
    const Rgbf zenith{lightToDisplay(zenithLight.X, layout.bake.exposure),
                      lightToDisplay(zenithLight.Y, layout.bake.exposure),
                      lightToDisplay(zenithLight.Z, layout.bake.exposure)};
    // The sky reaches its zenith's colour this share of the picture's height above the
    // horizon.
    const float skyRise = 0.3f;
    // Fog from the figure's distance on, thick four times as far.
    const float fogStart = cam.toView(layout.spawn).Z;
    auto fogAmount = [&](float depth) { return std::min(0.7f, std::max(0.0f, (depth - fogStart) / (fogStart * 4))); };

    cairo_surface_t* surface = canvas.surface();
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
        {
            Rgbf sum;
            for (int j = 0; j < supersample; ++j)
                for (int i = 0; i < supersample; ++i)
                {
                    const int sx = px * supersample + i, sy = py * supersample + j;
                    const Sample& s = grid[size_t(sy) * size_t(sw) + size_t(sx)];
                    Rgbf c;
                    if (s.covered)
                        c = mixRgb(s.colour, fog, fogAmount(s.depth));
                    else
                        c = mixRgb(fog, zenith, std::min(1.0f, std::max(0.0f, (horizonY - sy) / (skyRise * sh))));
                    sum.r += c.r, sum.g += c.g, sum.b += c.b;
                }
            const float n = float(supersample * supersample);
            auto byte = [n](float v) { return uint32_t(std::lround(std::min(1.0f, std::max(0.0f, v / n)) * 255.0f)); };
            uint32_t* d = reinterpret_cast<uint32_t*>(pixels + (y + py) * stride) + (x + px);
            *d = 0xFF000000u | (byte(sum.r) << 16) | (byte(sum.g) << 8) | byte(sum.b);
        }
    cairo_surface_mark_dirty(surface);
}

void drawScenarioPreviewAtlas(Canvas& canvas, const std::vector<PreviewScene>& scenes)
{
    cairo_t* cr = canvas.cr();
    for (size_t row = 0; row < scenes.size(); ++row)
    {
        const Rectf cell = previewAtlasCell(uint32_t(canvas.width()), int32_t(row));
        const int x = int(cell.x), y = int(cell.y), w = int(cell.w), h = int(cell.h);
        drawScenarioPreview(canvas, x, y, w, h, scenes[row]);
        // Shade for the score.
        cairo_save(cr);
        cairo_pattern_t* shade = cairo_pattern_create_linear(x + w - 110, 0, x + w, 0);
        cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0.1, 0.05, 0.02, 0.5);
        cairo_rectangle(cr, x + w - 110, y, 110, 24);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
        cairo_restore(cr);
    }
}
