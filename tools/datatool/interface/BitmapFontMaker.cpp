// BitmapFontMaker.cpp: FreeType glyphs, shelf packing on one power-of-two page, and the
// ".fnt" text in exactly the shape the game's font reader scans.
#include "interface/BitmapFontMaker.h"

#include "interface/Canvas.h"

#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
// Transparent pixels kept between glyphs and around the page edge, so that bilinear
// filtering of one glyph never picks up its neighbour.
constexpr int gutter = 2;

struct Glyph
{
    uint32_t code = 0;
    int width = 0, height = 0;     // of the baked tile
    int left = 0, top = 0;         // tile's top-left relative to the pen on the base line (top up)
    int advance = 0;
    std::vector<uint8_t> rgba;     // straight (not premultiplied) RGBA, width x height
    int x = 0, y = 0;              // place on the page
};

struct Coverage
{
    int width = 0, rows = 0, left = 0, top = 0;
    std::vector<uint8_t> alpha;
};

bool renderToCoverage(FT_Glyph glyph, Coverage& out)
{
    FT_Glyph bitmapGlyph = glyph;
    if (FT_Glyph_To_Bitmap(&bitmapGlyph, FT_RENDER_MODE_NORMAL, nullptr, 0) != 0)
        return false;
    const FT_BitmapGlyph bitmap = reinterpret_cast<FT_BitmapGlyph>(bitmapGlyph);
    out.width = int(bitmap->bitmap.width);
    out.rows = int(bitmap->bitmap.rows);
    out.left = bitmap->left;
    out.top = bitmap->top;
    out.alpha.assign(size_t(out.width) * size_t(out.rows), 0);
    for (int y = 0; y < out.rows; ++y)
        for (int x = 0; x < out.width; ++x)
            out.alpha[size_t(y) * size_t(out.width) + size_t(x)] = bitmap->bitmap.buffer[y * bitmap->bitmap.pitch + x];
    FT_Done_Glyph(bitmapGlyph);
    return true;
}

// The white body over its optional dark edge, composited into one straight-alpha tile
// ("over" in premultiplied terms).
void bakeTile(const Coverage& body, const Coverage* edge, const Rgb& edgeColour, Glyph& glyph)
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Coverage* c : {&body, edge})
    {
        if (!c || c->width == 0)
            continue;
        x0 = any ? std::min(x0, c->left) : c->left;
        y0 = any ? std::max(y0, c->top) : c->top;
        x1 = any ? std::max(x1, c->left + c->width) : c->left + c->width;
        y1 = any ? std::min(y1, c->top - c->rows) : c->top - c->rows;
        any = true;
    }
    glyph.width = any ? x1 - x0 : 0;
    glyph.height = any ? y0 - y1 : 0;
    glyph.left = any ? x0 : body.left;
    glyph.top = any ? y0 : body.top;
    glyph.rgba.assign(size_t(glyph.width) * size_t(glyph.height) * 4, 0);
    auto sample = [](const Coverage* c, int gx, int gy) -> double
    {
        if (!c)
            return 0.0;
        const int cx = gx - c->left, cy = c->top - gy;
        if (cx < 0 || cy < 0 || cx >= c->width || cy >= c->rows)
            return 0.0;
        return c->alpha[size_t(cy) * size_t(c->width) + size_t(cx)] / 255.0;
    };
    for (int ty = 0; ty < glyph.height; ++ty)
        for (int tx = 0; tx < glyph.width; ++tx)
        {
            const int gx = x0 + tx, gy = y0 - ty;   // pixel's glyph-space column and row (top up)
            const double fa = sample(&body, gx, gy);
            const double ea = sample(edge, gx, gy);
            const double a = fa + ea * (1 - fa);
            double r = 1, g = 1, b = 1;
            if (a > 0)
            {
                r = (fa + edgeColour.r * ea * (1 - fa)) / a;
                g = (fa + edgeColour.g * ea * (1 - fa)) / a;
                b = (fa + edgeColour.b * ea * (1 - fa)) / a;
            }
            uint8_t* p = &glyph.rgba[(size_t(ty) * size_t(glyph.width) + size_t(tx)) * 4];
            p[0] = uint8_t(std::lround(r * 255));
            p[1] = uint8_t(std::lround(g * 255));
            p[2] = uint8_t(std::lround(b * 255));
            p[3] = uint8_t(std::lround(a * 255));
        }
}

// The glyph's outline stroked with `stroker`, rendered: the outside border is the glyph
// grown by the stroker's radius, the inside border the glyph shrunk by it.
bool renderBorder(FT_Glyph glyph, FT_Stroker stroker, bool inside, Coverage& out)
{
    FT_Glyph stroked = nullptr;
    if (FT_Glyph_Copy(glyph, &stroked) != 0)
        return false;
    const bool ok = FT_Glyph_StrokeBorder(&stroked, stroker, inside ? 1 : 0, 1) == 0 && renderToCoverage(stroked, out);
    FT_Done_Glyph(stroked);
    return ok;
}

bool loadGlyph(const FontRecipe& recipe, FT_Face face, FT_Stroker outer, FT_Stroker inner, uint32_t code, Glyph& out)
{
    const FT_UInt index = FT_Get_Char_Index(face, code);   // Latin-1 codes are their Unicode points
    if (index == 0 && code != 32 && code != 160)
    {
        std::fprintf(stderr, "datatool: %s has no glyph for %u\n", recipe.faceName, code);
        return false;
    }
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
    {
        std::fprintf(stderr, "datatool: %s cannot load glyph %u\n", recipe.faceName, code);
        return false;
    }
    out.code = code;
    // Light hinting keeps the advance whole. A wide outline widens every glyph by its
    // width, to keep neighbouring outlines off each other's fill; a thin one fits the
    // face's own side bearings.
    const int widening = recipe.outlineWidens ? int(std::lround(recipe.outline)) : 0;
    out.advance = int(std::lround(face->glyph->advance.x / 64.0)) + widening;
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0)
        return false;
    // The white body and the dark shape under it: the body is the glyph, or with an
    // inset edge the glyph shrunk by the inset; the dark shape the glyph grown by the
    // outline, or without one the glyph itself.
    Coverage body, edge;
    bool ok = inner ? renderBorder(glyph, inner, true, body) : renderToCoverage(glyph, body);
    if (ok && outer)
        ok = renderBorder(glyph, outer, false, edge);
    else if (ok && inner)
        ok = renderToCoverage(glyph, edge);
    FT_Done_Glyph(glyph);
    if (!ok)
    {
        std::fprintf(stderr, "datatool: %s cannot render glyph %u\n", recipe.faceName, code);
        return false;
    }
    bakeTile(body, inner || outer ? &edge : nullptr, rgb(recipe.outlineColour), out);
    // Half the outline sits left of the glyph's own origin; shift the pen so the fill
    // keeps its designed side bearing inside the widened advance.
    if (widening > 0)
        out.left += int(std::lround(recipe.outline * 0.5));
    return true;
}

// Shelf packing, tallest glyphs first, into the smallest power-of-two page that holds them.
bool packGlyphs(std::vector<Glyph>& glyphs, int& pageWidth, int& pageHeight)
{
    std::vector<Glyph*> order;
    for (Glyph& g : glyphs)
        if (g.width > 0)
            order.push_back(&g);
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b)
                     { return a->height > b->height || (a->height == b->height && a->code < b->code); });
    // Square pages first, then pages twice as wide as they are high.
    for (int size = 64; size <= 2048; size *= 2)
        for (int width : {size, size * 2})
        {
            const int height = size;
            int x = gutter, y = gutter, shelf = 0;
            bool fits = true;
            for (Glyph* g : order)
            {
                if (x + g->width + gutter > width)
                {
                    x = gutter;
                    y += shelf + gutter;
                    shelf = 0;
                }
                if (y + g->height + gutter > height || g->width + 2 * gutter > width)
                {
                    fits = false;
                    break;
                }
                g->x = x;
                g->y = y;
                x += g->width + gutter;
                shelf = std::max(shelf, g->height);
            }
            if (fits)
            {
                pageWidth = width;
                pageHeight = height;
                return true;
            }
        }
    return false;
}
}

bool makeBitmapFont(const FontRecipe& recipe, BitmapFontFiles& files)
{
    FT_Face face = ::face(recipe.faceId);
    if (!face || FT_Set_Pixel_Sizes(face, 0, FT_UInt(recipe.emPixels)) != 0)
    {
        std::fprintf(stderr, "datatool: %s cannot be sized to %d px\n", recipe.faceName, recipe.emPixels);
        return false;
    }
    FT_Matrix squeeze = {FT_Fixed(std::lround(recipe.xScale * 65536.0)), 0, 0, 0x10000};
    FT_Set_Transform(face, &squeeze, nullptr);

    auto makeStroker = [](double radius) -> FT_Stroker
    {
        FT_Stroker stroker = nullptr;
        if (radius <= 0 || FT_Stroker_New(freeTypeLibrary(), &stroker) != 0)
            return nullptr;
        FT_Stroker_Set(stroker, FT_Fixed(std::lround(radius * 64.0)), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        return stroker;
    };
    FT_Stroker outer = makeStroker(recipe.outline);
    FT_Stroker inner = makeStroker(recipe.insetEdge);
    bool ok = (outer != nullptr) == (recipe.outline > 0) && (inner != nullptr) == (recipe.insetEdge > 0);

    std::vector<Glyph> glyphs;
    for (uint32_t code = 32; code <= 255 && ok; ++code)
    {
        if (code > 126 && code < 160)
            continue;   // control codes never get glyphs
        Glyph g;
        ok = loadGlyph(recipe, face, outer, inner, code, g);
        glyphs.push_back(std::move(g));
    }
    if (outer)
        FT_Stroker_Done(outer);
    if (inner)
        FT_Stroker_Done(inner);

    // Kerning of every pair the face knows, in whole pixels at this size, grouped by
    // first character as the reader expects.
    struct Pair { uint32_t first, second; int amount; };
    std::vector<Pair> kernings;
    if (ok && FT_HAS_KERNING(face))
        for (const Glyph& a : glyphs)
            for (const Glyph& b : glyphs)
            {
                FT_Vector k;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a.code), FT_Get_Char_Index(face, b.code),
                                   FT_KERNING_UNFITTED, &k) != 0)
                    continue;
                const int amount = int(std::lround(k.x * recipe.xScale / 64.0));
                if (amount != 0)
                    kernings.push_back({a.code, b.code, amount});
            }
    FT_Set_Transform(face, nullptr, nullptr);
    if (!ok)
        return false;

    // Vertical metrics: the line holds the face's ascender and descender plus the outline.
    const double ascender = face->size->metrics.ascender / 64.0;
    const double descender = -face->size->metrics.descender / 64.0;
    const int pad = recipe.outlineWidens ? int(std::ceil(recipe.outline)) : 0;
    files.base = int(std::lround(ascender)) + pad;
    files.lineHeight = int(std::lround(ascender + descender)) + 2 * pad;

    if (!packGlyphs(glyphs, files.pageWidth, files.pageHeight))
    {
        std::fprintf(stderr, "datatool: the glyphs of %s do not fit a page\n", recipe.fntFile);
        return false;
    }

    Canvas page(files.pageWidth, files.pageHeight);
    unsigned char* pixels = cairo_image_surface_get_data(page.surface());
    const int stride = cairo_image_surface_get_stride(page.surface());
    for (const Glyph& g : glyphs)
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
            {
                const uint8_t* s = &g.rgba[(size_t(y) * size_t(g.width) + size_t(x)) * 4];
                uint32_t* d = reinterpret_cast<uint32_t*>(pixels + (g.y + y) * stride) + (g.x + x);
                // Cairo keeps premultiplied native-endian ARGB.
                const uint32_t a = s[3];
                auto pre = [a](uint8_t c) { return uint32_t((c * a + 127) / 255); };
                *d = (a << 24) | (pre(s[0]) << 16) | (pre(s[1]) << 8) | pre(s[2]);
            }
    cairo_surface_mark_dirty(page.surface());
    if (!page.toPng(files.pagePng))
        return false;

    const bool edged = recipe.outline > 0 || recipe.insetEdge > 0;
    char line[512];
    std::string& fnt = files.fnt;
    fnt.clear();
    std::snprintf(line, sizeof(line),
                  "info face=\"%s\" size=%d bold=1 italic=0 charset=\"ANSI\" unicode=0 stretchH=%d smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=%d,%d outline=%d\n",
                  recipe.faceName, recipe.nominalSize, int(std::lround(recipe.xScale * 100)), gutter, gutter,
                  int(std::lround(recipe.outline)));
    fnt += line;
    std::snprintf(line, sizeof(line),
                  "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=%d redChnl=%d "
                  "greenChnl=%d blueChnl=%d\n",
                  files.lineHeight, files.base, files.pageWidth, files.pageHeight,
                  0, edged ? 0 : 4, edged ? 0 : 4, edged ? 0 : 4);
    fnt += line;
    std::snprintf(line, sizeof(line), "page id=0 file=\"%s\"\n", recipe.pageFile);
    fnt += line;
    std::snprintf(line, sizeof(line), "chars count=%d\n", int(glyphs.size()));
    fnt += line;
    for (const Glyph& g : glyphs)
    {
        std::snprintf(line, sizeof(line),
                      "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      g.code, g.width > 0 ? g.x : 0, g.width > 0 ? g.y : 0, g.width, g.height,
                      g.left, files.base - g.top, g.advance);
        fnt += line;
    }
    std::snprintf(line, sizeof(line), "kernings count=%d\n", int(kernings.size()));
    fnt += line;
    for (const Pair& k : kernings)
    {
        std::snprintf(line, sizeof(line), "kerning first=%u second=%u amount=%d\n", k.first, k.second, k.amount);
        fnt += line;
    }
    return true;
}
