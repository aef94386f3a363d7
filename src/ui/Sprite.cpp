// Sprite.cpp: the one sprite implementation: builds one textured quad per draw call.
#include "ui/Sprite.h"

#include "ui/DrawFlags.h"
#include "ui/IDrawer2D.h"

#include <irrlicht.h>

#include <cmath>
#include <utility>

using namespace irr;

namespace
{
// Draws a texture, or a region of it, as one quad through the engine's video driver. The public
// draw calls all end in render, which gets corners, texture coordinates and colour from buildQuad
// and the render state from buildMaterial, then submits two triangles. The setters only store
// state, which stays in force for later draws. The size from setSize counts only in draws without
// DF_TRANSFORM; scale and rotation count only in draws with it, each under its own flag.
video::SColor toEngineColour(const ColorRGBA& c)
{
    // SColor takes alpha first.
    return video::SColor(c.a, c.r, c.g, c.b);
}

f32 blendFunction(uint32_t blend)
{
    // Ordinary alpha blending, kept for any mode without a case of its own below.
    video::E_BLEND_FACTOR source = video::EBF_SRC_ALPHA;
    video::E_BLEND_FACTOR destination = video::EBF_ONE_MINUS_SRC_ALPHA;
    switch (blend)
    {
    case BM_ADD:
        destination = video::EBF_ONE;
        break;
    // The result is the destination times the source colour, so the source's alpha has no effect
    // in this mode.
    case BM_MULTIPLY:
        source = video::EBF_ZERO;
        destination = video::EBF_SRC_COLOR;
        break;
    // The colour already contains its alpha; multiplying by it again would darken soft edges.
    case BM_PREMULTIPLIED:
        source = video::EBF_ONE;
        break;
    default:
        break;
    }
    // Alpha comes from the vertex colour as well as the texture, which lets a draw's colour fade
    // the sprite.
    return video::pack_textureBlendFunc(source, destination, video::EMFN_MODULATE_1X,
                                        video::EAS_VERTEX_COLOR | video::EAS_TEXTURE);
}
}

Sprite::Sprite(IDrawer2D* drawer, uint32_t width, uint32_t height, uint32_t flags,
               video::ITexture* texture, const UvRect& uv)
    : ISprite(width, height, flags), drawer(drawer), texture(texture), uv(uv),
      halfSize(width * 0.5f, height * 0.5f), colour(255, 255, 255, 255),
      drawSize(static_cast<float>(width), static_cast<float>(height)), scale(1.0f, 1.0f)
{
    // The driver is held without a grab, so the device must outlive the sprite's drawing.
    if (drawer && drawer->getDevice())
        driver = drawer->getDevice()->getVideoDriver();
    if (texture)
        texture->grab();
}

Sprite::~Sprite()
{
    if (texture)
        texture->drop();
}

void Sprite::setColor(const ColorRGBA& c)
{
    colour = toEngineColour(c);
}

void Sprite::setSize(float w, float h)
{
    drawSize = Vec2(w, h);
    // Kept apart from the size itself because a region draws at its own size until one is set: a
    // 16 x 16 region of a 64 x 64 sprite covers 16 x 16 pixels, not 64 x 64.
    drawSizeSet = true;
}

void Sprite::resetSize()
{
    drawSize = Vec2(static_cast<float>(width), static_cast<float>(height));
    drawSizeSet = false;
}

void Sprite::setRotation(float radians)
{
    rotation = radians;
}

void Sprite::setScale(float x, float y)
{
    scale = Vec2(x, y);
}

void Sprite::setUniformScale(float s)
{
    scale = Vec2(s, s);
}

void Sprite::drawColored(uint32_t blend, uint32_t drawFlags, float x, float y, const ColorRGBA& c,
                         const Rectf* region)
{
    render(blend, drawFlags, x, y, toEngineColour(c), region);
}

void Sprite::drawBlended(uint32_t blend, uint32_t drawFlags, float x, float y, const Rectf* region)
{
    render(blend, drawFlags, x, y, colour, region);
}

void Sprite::draw(float x, float y)
{
    drawBlended(blendMode, flags, x, y, nullptr);
}

bool Sprite::buildQuad(uint32_t drawFlags, float x, float y, video::SColor given, const Rectf* region,
                       SpriteQuad& quad) const
{
    Rectf r(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    bool hasRegion = true;
    // The caller's region takes precedence over the sprite's own source rectangle.
    if (region)
        r = *region;
    else if (hasSourceRect)
        r = sourceRect;
    else
        hasRegion = false;
    // An empty region would divide by zero in the centring and shows nothing anyway.
    if (!(r.w > 0.0f) || !(r.h > 0.0f) || width == 0 || height == 0)
        return false;

    // The two bits act independently. Given half-transparent red, DF_COLOR alone yields opaque
    // red, DF_ALPHA alone half-transparent white, and neither opaque white.
    video::SColor vertexColour = (drawFlags & DF_COLOR) ? given : video::SColor(255, 255, 255, 255);
    if (!(drawFlags & DF_ALPHA))
        vertexColour.setAlpha(255);
    else if (!(drawFlags & DF_COLOR))
        vertexColour.setAlpha(given.getAlpha());
    quad.colour = vertexColour;

    float uLeft = uv.topLeft.x, vTop = uv.topLeft.y;
    float uRight = uv.bottomRight.x, vBottom = uv.bottomRight.y;
    if (drawFlags & DF_MIRROR_U)
        std::swap(uLeft, uRight);
    if (drawFlags & DF_MIRROR_V)
        std::swap(vTop, vBottom);
    float hx = halfSize.x, hy = halfSize.y;
    if (hasRegion)
    {
        // Counted from the mirrored side when mirrored.
        const float du = uRight - uLeft;
        const float dv = vBottom - vTop;
        // With u from 0 to 1, width 64 and a region at x 16 of width 16, u runs 0.25 to 0.5;
        // mirrored, du is -1 and u runs 0.75 to 0.5. The right edge is computed from the left edge
        // already moved here.
        uLeft += du * r.x / width;
        vTop += dv * r.y / height;
        uRight = uLeft + du * r.w / width;
        vBottom = vTop + dv * r.h / height;
        hx = r.w * 0.5f;
        hy = r.h * 0.5f;
    }
    quad.uv[0] = Vec2(uLeft, vTop);
    quad.uv[1] = Vec2(uRight, vTop);
    quad.uv[2] = Vec2(uLeft, vBottom);
    quad.uv[3] = Vec2(uRight, vBottom);

    const float pivotX = hasPivot ? pivot.x : hx;
    const float pivotY = hasPivot ? pivot.y : hy;
    if (!(drawFlags & DF_TRANSFORM))
    {
        float w = drawSize.x, h = drawSize.y;
        if (hasRegion && !drawSizeSet)
        {
            w = r.w;
            h = r.h;
        }
        float px = x, py = y;
        if (drawFlags & DF_RIGHT)
            px -= w;
        // The pivot is in image pixels and is rescaled to the drawn size: pivot 16 in a 64-wide
        // image drawn 128 wide moves it left by 32. Without a pivot this is half of w.
        if (drawFlags & DF_CENTER_X)
            px -= w * pivotX / (2.0f * hx);
        if (drawFlags & DF_BOTTOM)
            py -= h;
        if (drawFlags & DF_CENTER_Y)
            py -= h * pivotY / (2.0f * hy);
        quad.position[0] = Vec2(px, py);
        quad.position[1] = Vec2(px + w, py);
        quad.position[2] = Vec2(px, py + h);
        quad.position[3] = Vec2(px + w, py + h);
        return true;
    }

    // The anchor is measured from the quad's centre and starts at the top-left corner. Subtracting
    // it puts the anchor at the origin, so scaling and rotation leave that point at (x, y). For hx
    // 32 the corners span 0 to 64 by default and -64 to 0 with DF_RIGHT.
    float ox = -hx, oy = -hy;
    if (drawFlags & DF_RIGHT)
        ox = hx;
    // Tested after DF_RIGHT, so centring wins when both bits are set.
    if (drawFlags & DF_CENTER_X)
        ox = pivotX - hx;
    if (drawFlags & DF_BOTTOM)
        oy = hy;
    if (drawFlags & DF_CENTER_Y)
        oy = pivotY - hy;
    const Vec2 corners[4] =
    {
        Vec2(-hx - ox, -hy - oy),
        Vec2(hx - ox, -hy - oy),
        Vec2(-hx - ox, hy - oy),
        Vec2(hx - ox, hy - oy),
    };
    const float cosine = std::cos(rotation);
    const float sine = std::sin(rotation);
    for (int i = 0; i < 4; ++i)
    {
        Vec2 c = corners[i];
        // Scaling comes before rotation; the other way round, unequal factors would skew a turned
        // sprite.
        if (drawFlags & DF_SCALE)
            c = Vec2(c.x * scale.x, c.y * scale.y);
        // A quarter turn takes (1, 0) to (0, 1), which is down the screen, so positive angles turn
        // clockwise.
        if (drawFlags & DF_ROTATE)
            c = Vec2(c.x * cosine - c.y * sine, c.x * sine + c.y * cosine);
        quad.position[i] = Vec2(c.x + x, c.y + y);
    }
    return true;
}

video::SMaterial Sprite::buildMaterial(uint32_t blend) const
{
    video::SMaterial material;
    if (drawer)
        material = drawer->getMaterial();
    material.MaterialTypeParam = blendFunction(blend);
    // Wrap and filters follow the sprite's own flags, not those of the draw call. The bits only
    // switch settings on; without them the copied material's settings remain.
    if (flags & DF_WRAP)
    {
        material.TextureLayer[0].TextureWrapU = video::ETC_REPEAT;
        material.TextureLayer[0].TextureWrapV = video::ETC_REPEAT;
    }
    if (flags & DF_TRILINEAR)
        material.TextureLayer[0].TrilinearFilter = true;
    if (flags & DF_BILINEAR)
        material.TextureLayer[0].BilinearFilter = true;
    material.setTexture(0, texture);
    return material;
}

void Sprite::render(uint32_t blend, uint32_t drawFlags, float x, float y, video::SColor given,
                    const Rectf* region)
{
    if (!driver)
        return;
    SpriteQuad quad;
    if (!buildQuad(drawFlags, x, y, given, region, quad))
        return;
    // The driver draws with the material set last, so this must precede the draw call.
    driver->setMaterial(buildMaterial(blend));

    video::S3DVertex vertices[4];
    for (int i = 0; i < 4; ++i)
    {
        vertices[i].Pos = core::vector3df(quad.position[i].x, quad.position[i].y, 0.0f);
        vertices[i].Normal = core::vector3df(0.0f, 0.0f, -1.0f);
        vertices[i].Color = quad.colour;
        vertices[i].TCoords = core::vector2df(quad.uv[i].x, quad.uv[i].y);
    }
    // Both triangles run clockwise on screen before any transform and share the diagonal from 1 to
    // 2. Reversing just one would make back-face culling treat the halves differently.
    static const u16 indices[6] = { 0, 1, 2, 3, 2, 1 };
    driver->drawVertexPrimitiveList(vertices, 4, indices, 2, video::EVT_STANDARD, scene::EPT_TRIANGLES,
                                    video::EIT_16BIT);
}
