// WorldTextures.cpp: paints the world's textures texel by texel and writes them as PNGs.
#include "scenario/WorldTextures.h"

#include "DataOutput.h"
#include "PngEncoding.h"

#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

using namespace irr;
using core::vector3df;

namespace
{
constexpr float pi = 3.14159265f;

// ---- noise --------------------------------------------------------------------------

float hash2(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / float(0x1000000);
}

float fade(float t)
{
    return t * t * (3 - 2 * t);
}

// Value noise on a square lattice; with a period above 0 the lattice wraps, so the
// noise tiles every `period` units.
float valueNoise(float x, float y, uint32_t seed, int period)
{
    const float fx = std::floor(x), fy = std::floor(y);
    int x0 = int(fx), y0 = int(fy);
    const float tx = fade(x - fx), ty = fade(y - fy);
    int x1 = x0 + 1, y1 = y0 + 1;
    if (period > 0)
    {
        auto wrap = [period](int v) { return ((v % period) + period) % period; };
        x0 = wrap(x0), x1 = wrap(x1), y0 = wrap(y0), y1 = wrap(y1);
    }
    const float a = hash2(x0, y0, seed), b = hash2(x1, y0, seed);
    const float c = hash2(x0, y1, seed), d = hash2(x1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Octaves of value noise, 0..1; each octave doubles the frequency (and the period).
float fractalNoise(float x, float y, int octaves, uint32_t seed, int period = 0)
{
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i)
    {
        sum += amplitude * valueNoise(x, y, seed + uint32_t(i) * 101u, period);
        total += amplitude;
        x *= 2, y *= 2, period *= 2, amplitude *= 0.5f;
    }
    return sum / total;
}

float smoothStep(float edge0, float edge1, float x)
{
    const float t = std::min(1.0f, std::max(0.0f, (x - edge0) / (edge1 - edge0)));
    return t * t * (3 - 2 * t);
}

float clamp01(float v)
{
    return std::min(1.0f, std::max(0.0f, v));
}

// ---- colours and images ---------------------------------------------------------------

struct Rgb
{
    float r, g, b;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
};

Rgb mix(const Rgb& a, const Rgb& b, float t)
{
    return a * (1 - t) + b * t;
}

Rgb fromHex(uint32_t rgb)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}

Rgb fromColour(const video::SColor& c)
{
    return {c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f};
}

u32 toByte(float v)
{
    return u32(clamp01(v) * 255.0f + 0.5f);
}

using Painter = std::function<video::SColor(float u, float v, u32 x, u32 y)>;

bool writeImage(const DataOutput& out, const std::string& name, u32 width, u32 height,
                bool alpha, const Painter& paint)
{
    const u32 channels = alpha ? 4 : 3;
    std::vector<unsigned char> texels(size_t(width) * height * channels);
    unsigned char* at = texels.data();
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x, at += channels)
        {
            const video::SColor colour = paint((x + 0.5f) / width, (y + 0.5f) / height, x, y);
            at[0] = u8(colour.getRed());
            at[1] = u8(colour.getGreen());
            at[2] = u8(colour.getBlue());
            if (alpha)
                at[3] = u8(colour.getAlpha());
        }
    std::string png;
    return encodePng(texels.data(), width, height, alpha, png) && out.writeFile(name, png);
}

// A texel whose colour is constant and only its alpha carries the shape: RGB stays
// meaningful under the transparent border, so filtering never darkens the edge.
video::SColor shaded(float alpha, const Rgb& colour)
{
    return video::SColor(toByte(alpha), toByte(colour.r), toByte(colour.g), toByte(colour.b));
}

// ---- the textures -------------------------------------------------------------------

// Poured concrete: a broad cloudy variation, a finer mottle, grain and a few pores.
// It tiles (every noise wraps on the texture's edge) and stays near 0.85 of white, so
// that it tints the baked light only a little.
video::SColor concreteTexel(float u, float v, u32 x, u32 y)
{
    const float broad = fractalNoise(u * 6, v * 6, 4, 7, 6) - 0.5f;
    const float mottle = fractalNoise(u * 40, v * 40, 2, 19, 40) - 0.5f;
    const float grain = hash2(int(x), int(y), 23) - 0.5f;
    const float pore = hash2(int(x) / 2, int(y) / 2, 31) < 0.006f ? -0.10f : 0.0f;
    const float streak = (fractalNoise(u * 3, v * 24, 3, 41, 3) - 0.5f) * 0.5f;
    const float value = 0.86f + 0.10f * broad + 0.05f * mottle + 0.035f * grain + 0.03f * streak + pore;
    return video::SColor(255, toByte(value * 1.00f), toByte(value * 0.985f), toByte(value * 0.96f));
}

// The figure's shadow seen along its slanted projection: dark in the middle, fading out
// well before the edge, since the patch reaches the edge of the projection box.
video::SColor shadowBlobTexel(float u, float v, u32, u32)
{
    const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
    const float alpha = std::pow(1.0f - smoothStep(0.0f, 0.48f, r), 1.6f);
    return shaded(alpha, {1, 1, 1});
}

// Depth along the projection (v): nothing above the figure, full on the floor it stands
// on (about halfway), fading out as the floor falls away below it.
video::SColor shadowGradientTexel(float, float v, u32, u32)
{
    return shaded(smoothStep(0.20f, 0.38f, v) * (1.0f - smoothStep(0.52f, 0.98f, v)), {1, 1, 1});
}

// A scuff with radiating cracks where a body part struck.
video::SColor hitDecalTexel(float u, float v, u32, u32)
{
    const float dx = u - 0.5f, dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    const float ragged = fractalNoise(std::cos(angle) * 3 + 5, std::sin(angle) * 3 + 5, 3, 53);
    float alpha = 0.8f * (1.0f - smoothStep(0.06f, 0.12f + 0.14f * ragged, r));
    const int cracks = 6;
    for (int k = 0; k < cracks; ++k)
    {
        const float heading = (k + 0.35f * hash2(k, 1, 61)) * 2 * pi / cracks;
        const float length = 0.22f + 0.16f * hash2(k, 2, 61);
        const float wiggle = 0.10f * (fractalNoise(r * 30, float(k) * 3.7f, 2, 67) - 0.5f);
        float delta = std::fabs(std::remainder(angle - heading - wiggle, 2 * pi)) * r;
        const float width = 0.022f * (1.0f - r / length);
        if (r < length && width > 0)
            alpha = std::max(alpha, 0.75f * (1.0f - smoothStep(width * 0.3f, width, delta)));
    }
    const float dust = fractalNoise(u * 16, v * 16, 3, 71);
    alpha = std::max(alpha, 0.35f * smoothStep(0.62f, 0.78f, dust) * (1.0f - smoothStep(0.15f, 0.34f, r)));
    alpha *= 1.0f - smoothStep(0.40f, 0.46f, r);
    return shaded(alpha, fromHex(0x463e38));
}

// Depth along the decal's projection (v): the struck surface lies in the middle.
video::SColor hitGradientTexel(float, float v, u32, u32)
{
    return shaded(smoothStep(0.08f, 0.35f, v) * (1.0f - smoothStep(0.65f, 0.92f, v)), {1, 1, 1});
}

// A soft, lumpy cloud of dust. The puff quads turn their texture by up to about a third
// of a radian and wrap, so everything stays within 0.30 of the middle on both axes:
// no wrapped texel is ever inside the cloud.
video::SColor puffTexel(float u, float v, u32, u32)
{
    const float dx = u - 0.5f, dy = v - 0.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float angle = std::atan2(dy, dx);
    // A ragged outline (noise around the rim) over a body that thins towards it.
    const float rim = 0.20f + 0.08f * fractalNoise(std::cos(angle) * 2.5f + 3, std::sin(angle) * 2.5f + 3, 3, 79);
    const float body = 1.0f - smoothStep(0.0f, rim, r);
    const float fluff = smoothStep(0.25f, 0.75f, fractalNoise(u * 9, v * 9, 4, 83));
    float alpha = clamp01(1.5f * std::pow(body, 0.8f) * (0.4f + 0.6f * fluff));
    alpha *= 1.0f - smoothStep(0.25f, 0.29f, std::max(r, std::max(std::fabs(dx), std::fabs(dy))));
    return shaded(alpha * 0.9f, {1, 1, 1});
}

// ---- sky panoramas --------------------------------------------------------------------

// How each sky looks beyond what its lighting file fixes (horizon = fog colour, sun).
struct SkyStyle
{
    const char* texture;     // as the lighting file names it
    uint32_t zenith;         // RRGGBB straight up
    uint32_t upper;          // RRGGBB a third of the way up
    uint32_t sunGlow;        // RRGGBB of the light around the sun
    float glowStrength;
    float horizonGlow;       // warmth along the horizon under the sun
    float cloudCover;        // 0 clear .. 1 overcast
    uint32_t cloudLight;     // RRGGBB of the sunlit side of the clouds
    uint32_t cloudShade;     // RRGGBB of their shaded side
    uint32_t seed;
};

const SkyStyle skyStyles[] = {
    //  texture                  zenith    upper     glow      glow  horizon cover  lit       shade     seed
    {"data/sky_day.png",        0x2f6cc0, 0x6f9fd6, 0xfff4d8, 0.55f, 0.10f, 0.42f, 0xffffff, 0xa8b6c8, 11},
    {"data/sky_evening.png",    0x24427e, 0x6a7fb0, 0xffc27a, 0.85f, 0.55f, 0.36f, 0xffd6a8, 0x8a7c94, 23},
    {"data/sky_easteregg.png",  0x2a0b4a, 0x7a2a8c, 0x9dff6a, 0.90f, 0.45f, 0.40f, 0xb6ffd0, 0x5a2a78, 37},
};

const SkyStyle* styleFor(const std::string& texture)
{
    for (const SkyStyle& style : skyStyles)
        if (texture == style.texture)
            return &style;
    return nullptr;
}

// The dome maps the texture's top row to the zenith and row v to the elevation
// 90 - sphere x 90 x v / textureAmount degrees, column u to the azimuth 2 pi u measured
// from +Z towards +X. A sky painted as a function of direction is therefore seamless
// where u = 1 meets u = 0.
struct SkyPainter
{
    const SkyStyle& style;
    const LightingSource& lighting;

    vector3df directionAt(float u, float v) const
    {
        const float elevation = pi / 2 * (1.0f - lighting.skySphereAmount * v / lighting.skyTextureAmount);
        const float azimuth = 2 * pi * u;
        return vector3df(std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                         std::cos(elevation) * std::cos(azimuth));
    }

    video::SColor texel(float u, float v) const
    {
        const vector3df d = directionAt(u, v);
        const Rgb horizon = fromColour(lighting.fogColour);
        const float elevation = std::asin(std::max(-1.0f, std::min(1.0f, d.Y)));
        const vector3df sun = lighting.towardSun;
        const float toSun = std::acos(std::max(-1.0f, std::min(1.0f, d.dotProduct(sun))));
        const Rgb glowColour = fromHex(style.sunGlow);

        Rgb colour;
        if (elevation >= 0)
        {
            const float up = std::pow(std::sin(elevation), 0.75f);
            colour = up < 0.35f ? mix(horizon, fromHex(style.upper), up / 0.35f)
                                : mix(fromHex(style.upper), fromHex(style.zenith), (up - 0.35f) / 0.65f);
        }
        else
            colour = horizon * (1.0f - 0.12f * smoothStep(0.0f, 0.16f, -elevation));

        // Warmth along the horizon below the sun, then the glow around it.
        vector3df flatD(d.X, 0, d.Z), flatSun(sun.X, 0, sun.Z);
        flatD.normalize();
        flatSun.normalize();
        const float sideways = std::acos(std::max(-1.0f, std::min(1.0f, flatD.dotProduct(flatSun))));
        const float band = std::exp(-std::fabs(elevation) / 0.22f) * std::exp(-sideways / 1.0f);
        colour = mix(colour, glowColour, clamp01(style.horizonGlow * band));
        const float glow = style.glowStrength * (0.5f * std::exp(-toSun / 0.10f) + 0.5f * std::exp(-toSun / 0.45f));

        // Clouds on a flat layer overhead, thinned towards the horizon where they would
        // shrink below a texel.
        if (elevation > 0.01f)
        {
            const float scale = 1.1f / std::max(d.Y, 0.02f);
            const float px = d.X * scale + 13.0f, pz = d.Z * scale + 7.0f;
            const float density = fractalNoise(px, pz, 6, style.seed);
            const float threshold = 1.0f - style.cloudCover;
            float cover = smoothStep(threshold, threshold + 0.22f, density);
            cover *= smoothStep(0.04f, 0.30f, elevation);
            if (cover > 0)
            {
                // Lit where the layer thins towards the sun, shaded where it thickens.
                const float step = 0.06f;
                const float ahead = fractalNoise(px + sun.X * step * 10, pz + sun.Z * step * 10, 6, style.seed);
                const float light = clamp01(0.55f + (density - ahead) * 5.0f);
                Rgb cloud = mix(fromHex(style.cloudShade), fromHex(style.cloudLight), light);
                cloud = mix(cloud, horizon, clamp01(1.0f - elevation / 0.6f) * 0.6f);
                cloud = cloud + glowColour * (glow * 0.6f);
                colour = mix(colour, cloud, cover * 0.92f);
            }
        }
        colour = mix(colour, glowColour, clamp01(glow));
        // The sun's disc, soft-edged.
        const float disc = 1.0f - smoothStep(0.016f, 0.024f, toSun);
        colour = mix(colour, Rgb{1.0f, 0.98f, 0.92f} + glowColour * 0.1f, disc);
        return video::SColor(255, toByte(colour.r), toByte(colour.g), toByte(colour.b));
    }
};
}

bool makeWorldTextures(const DataOutput& out, const std::vector<LightingSource>& lightings)
{
    bool ok = writeImage(out, "concrete.png", 512, 512, false, concreteTexel) &&
              writeImage(out, "shadowblob.png", 128, 128, true, shadowBlobTexel) &&
              writeImage(out, "shadowgrad.png", 64, 64, true, shadowGradientTexel) &&
              writeImage(out, "hitdecal.png", 128, 128, true, hitDecalTexel) &&
              writeImage(out, "hitdecalgrad.png", 64, 64, true, hitGradientTexel) &&
              writeImage(out, "puff.png", 128, 128, true, puffTexel);

    std::set<std::string> painted;
    for (const LightingSource& lighting : lightings)
    {
        if (!ok || lighting.skyTexture.empty() || painted.count(lighting.skyTexture))
            continue;
        const SkyStyle* style = styleFor(lighting.skyTexture);
        if (!style || lighting.skyTexture.compare(0, 5, "data/") != 0)
        {
            std::fprintf(stderr, "datatool: %s names the sky %s, which the tool does not paint\n",
                         lighting.file.c_str(), lighting.skyTexture.c_str());
            ok = false;
            break;
        }
        const SkyPainter painter{*style, lighting};
        ok = writeImage(out, lighting.skyTexture.substr(5), 2048, 512, false,
                        [&painter](float u, float v, u32, u32) { return painter.texel(u, v); });
        painted.insert(lighting.skyTexture);
    }
    return ok;
}
