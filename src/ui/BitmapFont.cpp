// BitmapFont.cpp: a font read from a BMFont text description, its glyphs on sprite pages.
#include "ui/BitmapFont.h"

#include "ui/DrawFlags.h"
#include "ui/IDrawer2D.h"
#include "ui/ISprite.h"

#include <irrlicht.h>

#include <cstdio>
#include <cstring>
#include <utility>

// Reads a BMFont text description into glyph, kerning and page tables, then measures and draws
// byte strings with them. Loading parses into a temporary, creates a sprite for each page, and
// only then moves the result into data, which the lookups read. measure() and draw() each walk the
// text byte by byte, decoding escapes, finding the glyph and its kerning, and advancing; draw()
// calls measure() first when the text is centred or right-aligned. Glyph lookup is a binary
// search, so the glyph table must stay sorted by id.
FontPage::FontPage() = default;
FontPage::~FontPage() = default;
// Being noexcept lets a vector of pages move its elements when it grows.
FontPage::FontPage(FontPage&&) noexcept = default;
FontPage& FontPage::operator=(FontPage&&) noexcept = default;

namespace
{
constexpr int32_t noLimit = 0x7fffffff;

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Numbers are read as int and tested with these before parse() narrows them, so 70000 is refused
// instead of being stored as 4464.
bool isU16(int value) { return inRange(value, 0, 0xFFFF); }
bool isS16(int value) { return inRange(value, -0x8000, 0x7FFF); }
bool isU8(int value) { return inRange(value, 0, 0xFF); }

// Closes the file on every way out of the reader.
struct FileCloser
{
    FILE* file;
    ~FileCloser()
    {
        // The guard is built before the open is checked, so it may hold null, which fclose does
        // not accept.
        if (file)
            std::fclose(file);
    }
};

// Binary search of the glyph table (ascending ids); the index or -1.
int32_t searchGlyph(const std::vector<FontChar>& chars, uint32_t code)
{
    // Signed bounds are needed: an empty table starts with hi at -1, and a code below the first id
    // drives hi there.
    int32_t lo = 0, hi = static_cast<int32_t>(chars.size()) - 1;
    while (lo <= hi)
    {
        const int32_t mid = (lo + hi) / 2;
        const uint32_t id = chars[static_cast<size_t>(mid)].id;
        if (id == code)
            return mid;
        if (id < code)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

// Page names come from the file: '\' is read as '/', and only relative names
// without a ".." part are taken, so a font cannot reach outside the game's folders.
bool cleanPageName(const char* written, std::string& name)
{
    name = written;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    if (name.empty() || name[0] == '/')
        return false;
    size_t start = 0;
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes. The <= lets the last part be tested even when it is empty.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// The font path's folder: up to and including its last '/', or when there is none
// its last '\'; empty when it has neither.
std::string folderOf(const std::string& fontPath)
{
    size_t cut = fontPath.rfind('/');
    if (cut == std::string::npos)
        cut = fontPath.rfind('\\');
    // The separator is kept so that a page name can be appended directly: "fonts/a.fnt" gives
    // "fonts/".
    return cut == std::string::npos ? std::string() : fontPath.substr(0, cut + 1);
}

// The character at text[i] of a run of at most limit bytes, with a backslash escape decoded
// (i then stands on the escaped byte). False when the escaped byte would lie past the
// limit or at the NUL: the run ends there.
bool readChar(const char* text, int32_t& i, int32_t limit, bool escapes, uint8_t& c)
{
    c = static_cast<uint8_t>(text[i]);
    if (!escapes || c != '\\')
        return true;
    // An escape uses up two bytes of the limit. With a limit of 3, a backslash at index 2 has its
    // partner at 3, so the run ends without it. The caller's own ++i then steps past the escaped
    // byte.
    ++i;
    if (i >= limit || text[i] == 0)
        return false;
    c = unescapeChar(static_cast<uint8_t>(text[i]));
    return true;
}
}

// Only remembers its arguments; no file is touched until load(). A null path becomes an empty one.
BitmapFont::BitmapFont(IDrawer2D* drawer, const char* fontPath) : drawer(drawer), path(fontPath ? fontPath : "")
{
}

BitmapFont::~BitmapFont() = default;

bool BitmapFont::load()
{
    return loadFile();
}

bool BitmapFont::loadFile()
{
    loaded = false;
    // Cleared before parsing, so a failed reload leaves an empty, unloaded font and not the
    // previous one.
    data = BitmapFontData();
    BitmapFontData parsed;
    // Page sprites are created only after the whole description has parsed, so a malformed file
    // costs no image loading.
    if (!parse(path.c_str(), parsed) || !makePages(parsed))
        return false;
    data = std::move(parsed);
    loaded = true;
    return true;
}

bool BitmapFont::parse(const char* fontPath, BitmapFontData& d) const
{
    FileCloser closer{std::fopen(fontPath, "r")};
    FILE* file = closer.file;
    if (!file)
        return false;

    int size, bold, italic, unicode, stretchH, smooth, aa, pad[4], space[2], outline;
    char charset[64] = {};
    // The 16 counts the stored values only. The starred conversion at the end is not counted; it
    // eats the line break so that the next read starts at "common". An empty face name fails,
    // because %[ must match at least one character.
    if (std::fscanf(file,
                    "info face=\"%63[^\"]\" size=%d bold=%d italic=%d charset=\"%63s unicode=%d stretchH=%d "
                    "smooth=%d aa=%d padding=%d,%d,%d,%d spacing=%d,%d outline=%d%*[\n\r]",
                    d.face, &size, &bold, &italic, charset, &unicode, &stretchH, &smooth, &aa, &pad[0],
                    &pad[1], &pad[2], &pad[3], &space[0], &space[1], &outline) != 16)
        return false;
    if (!isU16(size) || !isU16(stretchH) || !isU8(aa) || !isU16(outline))
        return false;
    for (int i = 0; i < 4; ++i)
        if (!isU16(pad[i]))
            return false;
    for (int i = 0; i < 2; ++i)
        if (!isU16(space[i]))
            return false;
    // The token runs up to the next blank and so ends with the closing quote.
    const size_t charsetLength = std::strlen(charset);
    // An empty charset is read as a lone quote and becomes an empty string here.
    if (charsetLength > 0)
        charset[charsetLength - 1] = 0;
    std::memcpy(d.charset, charset, sizeof(d.charset));
    d.size = static_cast<uint16_t>(size);
    d.bold = bold != 0;
    d.italic = italic != 0;
    d.unicode = unicode != 0;
    d.stretchH = static_cast<uint16_t>(stretchH);
    d.smooth = smooth != 0;
    d.aa = static_cast<uint8_t>(aa);
    for (int i = 0; i < 4; ++i)
        d.padding[i] = static_cast<uint16_t>(pad[i]);
    for (int i = 0; i < 2; ++i)
        d.spacing[i] = static_cast<uint16_t>(space[i]);
    d.outline = static_cast<uint16_t>(outline);

    int lineHeight, base, scaleW, scaleH, pages, packed, alphaChnl, redChnl, greenChnl, blueChnl;
    if (std::fscanf(file,
                    "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%d packed=%d alphaChnl=%d "
                    "redChnl=%d greenChnl=%d blueChnl=%d%*[\n\r]",
                    &lineHeight, &base, &scaleW, &scaleH, &pages, &packed, &alphaChnl, &redChnl, &greenChnl,
                    &blueChnl) != 10)
        return false;
    // At least one page is required, and the page count later bounds each glyph's page number.
    if (!isU16(lineHeight) || !isU16(base) || !isU16(scaleW) || !isU16(scaleH) || !inRange(pages, 1, maxPages) ||
        !isU8(alphaChnl) || !isU8(redChnl) || !isU8(greenChnl) || !isU8(blueChnl))
        return false;
    d.lineHeight = static_cast<uint16_t>(lineHeight);
    d.base = static_cast<uint16_t>(base);
    d.scaleW = static_cast<uint16_t>(scaleW);
    d.scaleH = static_cast<uint16_t>(scaleH);
    d.pages = static_cast<uint16_t>(pages);
    d.packed = packed != 0;
    d.alphaChnl = static_cast<uint8_t>(alphaChnl);
    d.redChnl = static_cast<uint8_t>(redChnl);
    d.greenChnl = static_cast<uint8_t>(greenChnl);
    d.blueChnl = static_cast<uint8_t>(blueChnl);

    // draw() finds a page by its position in this list; the id on the page line is stored but not
    // used for that.
    d.pageList.resize(static_cast<size_t>(pages));
    for (FontPage& page : d.pageList)
    {
        int id;
        if (std::fscanf(file, "page id=%d file=\"%127[^\"]\"%*[\n\r]", &id, page.file) != 2 || !isU16(id))
            return false;
        page.id = static_cast<uint16_t>(id);
    }

    int charCount;
    // The count is bounded before it sizes the reservation below.
    if (std::fscanf(file, "chars count=%d\n", &charCount) != 1 || !inRange(charCount, 0, maxGlyphs))
        return false;
    d.chars.reserve(static_cast<size_t>(charCount) + 1);   // room for an inserted space
    bool hasSpace = false;
    size_t controlCount = 0;
    for (int i = 0; i < charCount; ++i)
    {
        int id, x, y, width, height, xoffset, yoffset, xadvance, page, chnl;
        // Glyph lines are usually padded into columns, and each starred blank set swallows one run
        // of padding.
        if (std::fscanf(file,
                        "char%*[ ]id=%d%*[ ]x=%d%*[ ]y=%d%*[ ]width=%d%*[ ]height=%d%*[ ]xoffset=%d%*[ ]"
                        "yoffset=%d%*[ ]xadvance=%d%*[ ]page=%d%*[ ]chnl=%d%*[\n\r]",
                        &id, &x, &y, &width, &height, &xoffset, &yoffset, &xadvance, &page, &chnl) != 10)
            return false;
        if (id < 0 || !isU16(x) || !isU16(y) || !isU16(width) || !isU16(height) || !isS16(xoffset) ||
            !isS16(yoffset) || !isS16(xadvance) || !inRange(page, 0, pages - 1) || !isU8(chnl))
            return false;
        // Lookups are binary searches: ids out of order would hide glyphs.
        if (!d.chars.empty() && static_cast<uint32_t>(id) <= d.chars.back().id)
            return false;
        FontChar glyph;
        glyph.id = static_cast<uint32_t>(id);
        glyph.x = static_cast<uint16_t>(x);
        glyph.y = static_cast<uint16_t>(y);
        glyph.width = static_cast<uint16_t>(width);
        glyph.height = static_cast<uint16_t>(height);
        glyph.xoffset = static_cast<int16_t>(xoffset);
        glyph.yoffset = static_cast<int16_t>(yoffset);
        glyph.xadvance = static_cast<int16_t>(xadvance);
        glyph.page = static_cast<uint16_t>(page);
        glyph.chnl = static_cast<uint8_t>(chnl);
        d.chars.push_back(glyph);
        if (id == 32)
            hasSpace = true;
        // As ids ascend, this count is also the index of the first glyph that is not a control
        // code.
        if (id < 32)
            ++controlCount;
    }
    if (!hasSpace)
    {
        // Every font needs a blank: one a third of the font size wide, sorted in
        // right after the control codes.
        FontChar blank;
        // A font of size 32 gets a blank 10 wide. With three control codes it goes in at index 3,
        // which keeps the ids ascending. It is added before the kernings are read, so pairs that
        // start with a space can find their glyph.
        blank.id = 32;
        blank.xadvance = static_cast<int16_t>(d.size / 3);
        d.chars.insert(d.chars.begin() + static_cast<std::ptrdiff_t>(controlCount), blank);
    }
    d.charCount = static_cast<int32_t>(d.chars.size());

    int kerningCount = 0;
    if (std::fscanf(file, "kernings count=%d%*[\n\r]", &kerningCount) != 1)
        kerningCount = 0;   // a font without kerning
    else if (!inRange(kerningCount, 0, maxKernings))
        return false;
    d.kernings.reserve(static_cast<size_t>(kerningCount));
    for (int i = 0; i < kerningCount; ++i)
    {
        int first, second, amount;
        if (std::fscanf(file, "kerning first=%d%*[ ]second=%d%*[ ]amount=%d%*[ \n\r]", &first, &second,
                        &amount) != 3)
            return false;
        if (first < 0 || second < 0 || !isS16(amount))
            return false;
        FontKerning kerning;
        kerning.first = static_cast<uint32_t>(first);
        kerning.second = static_cast<uint32_t>(second);
        kerning.amount = static_cast<int16_t>(amount);
        d.kernings.push_back(kerning);
        // Links a glyph to the first of its pairs: if pairs 4, 5 and 6 start with the same
        // character, its firstKerning stays 4. The search uses d.chars because data is still empty
        // at this point. A pair whose first character has no glyph is kept but not linked.
        const int32_t glyph = searchGlyph(d.chars, kerning.first);
        if (glyph >= 0 && d.chars[static_cast<size_t>(glyph)].firstKerning == 0xFFFF)
            d.chars[static_cast<size_t>(glyph)].firstKerning = static_cast<uint16_t>(i);
    }
    d.kerningCount = static_cast<int32_t>(d.kernings.size());
    return true;
}

bool BitmapFont::makePages(BitmapFontData& d) const
{
    // Sprites come from the drawer, so without one the font cannot load.
    if (!drawer)
        return false;
    const std::string folder = folderOf(path);
    for (FontPage& page : d.pageList)
    {
        std::string name;
        if (!cleanPageName(page.file, name))
            return false;
        // Ask the file system first: the engine logs every image it cannot open, and
        // page names are usually written relative to the font, not the working folder.
        irr::IrrlichtDevice* device = drawer->getDevice();
        const bool asWritten = !device || device->getFileSystem()->existFile(name.c_str());
        if (asWritten)
            page.image.reset(drawer->createSprite(name.c_str(), DF_USE_DEFAULT));
        // Tried when the name was not found as written or its sprite could not be created. For
        // "fonts/a.fnt" and page "a_0.png", the second attempt is "fonts/a_0.png".
        if (!page.image && !folder.empty())
            page.image.reset(drawer->createSprite((folder + name).c_str(), DF_USE_DEFAULT));
        // One missing page fails the whole load, and the caller then drops the parsed tables.
        if (!page.image)
            return false;
    }
    return true;
}

int32_t BitmapFont::findChar(uint32_t code) const
{
    return searchGlyph(data.chars, code);
}

int32_t BitmapFont::getKerning(uint32_t first, uint32_t second) const
{
    // Looks the first glyph up itself; measure() and draw() already know its index and call
    // findKerning() directly.
    return findKerning(first, second, findChar(first));
}

int32_t BitmapFont::findKerning(uint32_t first, uint32_t second, int32_t index) const
{
    int32_t start = 0;
    // With a valid glyph index the scan starts at that glyph's first pair, and 0xFFFF means it has
    // none. A negative index scans the whole list from the start.
    if (index >= 0)
    {
        if (index >= data.charCount)
            return 0;
        const uint16_t firstKerning = data.chars[static_cast<size_t>(index)].firstKerning;
        if (firstKerning == 0xFFFF)
            return 0;
        start = firstKerning;
    }
    bool inGroup = false;
    for (int32_t i = start; i < data.kerningCount; ++i)
    {
        const FontKerning& kerning = data.kernings[static_cast<size_t>(i)];
        if (kerning.first == first)
        {
            if (kerning.second == second)
                return kerning.amount;
            inGroup = true;
        }
        else if (inGroup)
            return 0;   // the first character's group is over
    }
    return 0;
}

float BitmapFont::measure(const char* text, float scale, int32_t maxChars) const
{
    // The same result as for an empty string, where no glyph cancels the spacing taken off at the
    // end.
    if (!text)
        return -spacing * scale;
    // The limit counts bytes, not glyphs, and a negative one means up to the NUL.
    const int32_t limit = maxChars < 0 ? noLimit : maxChars;
    const bool escapes = escapesEnabled();
    // Summed as 64-bit integers and scaled once at the end, so long texts neither overflow nor
    // gather rounding errors.
    int64_t sum = 0;
    int32_t previous = -1;   // glyph index of the previous measured character
    for (int32_t i = 0; i < limit && text[i] != 0; ++i)
    {
        uint8_t c = 0;
        if (!readChar(text, i, limit, escapes, c))
            break;
        // Text is looked up one byte at a time, so only glyph ids 0 to 255 can be reached from
        // here.
        const int32_t index = findChar(c);
        if (index < 0)
        {
            // A character without a glyph has no width and breaks the kerning chain: its
            // neighbours are not kerned against each other.
            previous = -1;
            continue;
        }
        if (previous >= 0)
            sum += findKerning(data.chars[static_cast<size_t>(previous)].id, c, previous);
        sum += data.chars[static_cast<size_t>(index)].xadvance + spacing;
        previous = index;
    }
    // Spacing follows each glyph, so the last one is taken off: two glyphs of advance 10 with
    // spacing 2 and no kerning measure 12 + 12 - 2 = 22.
    return static_cast<float>(sum - spacing) * scale;
}

float BitmapFont::draw(float x, float y, const char* text, uint32_t align, float scale, const ColorRGBA& colour,
                       int32_t maxChars)
{
    if (!text)
        return -spacing * scale;
    float px = x, py = y;
    // Centring wins when both flags are set. The same maxChars is passed on, so a shortened text
    // is aligned by its shortened width.
    if (align & DF_CENTER_X)
        px -= measure(text, scale, maxChars) * 0.5f;
    else if (align & DF_RIGHT)
        px -= measure(text, scale, maxChars);
    if (align & DF_CENTER_Y)
        py -= getScaledLineHeight(scale) * 0.5f;
    else if (align & DF_BOTTOM)
        py -= getScaledLineHeight(scale);

    // Glyphs may switch pages from one character to the next, so all pages get the scale before
    // the loop.
    for (FontPage& page : data.pageList)
        if (page.image)
            page.image->setUniformScale(scale);
    // Exactly 1 takes the path without the transform and scale flags; other values, however close,
    // use them.
    const bool unscaled = scale == 1.0f;
    const uint32_t glyphFlags = unscaled ? (DF_COLOR | DF_ALPHA) : (DF_COLOR | DF_ALPHA | DF_TRANSFORM | DF_SCALE);

    const int32_t limit = maxChars < 0 ? noLimit : maxChars;
    const bool escapes = escapesEnabled();
    float drawn = 0.0f;
    int32_t previous = -1;
    for (int32_t i = 0; i < limit && text[i] != 0; ++i)
    {
        uint8_t c = 0;
        if (!readChar(text, i, limit, escapes, c))
            break;
        // Kerning shifts the pen before the glyph is placed, so it changes the gap in front of
        // this character.
        if (previous >= 0)
            px += findKerning(data.chars[static_cast<size_t>(previous)].id, c, previous) * scale;
        const int32_t index = findChar(c);
        if (index < 0)
        {
            previous = -1;
            continue;
        }
        const FontChar& glyph = data.chars[static_cast<size_t>(index)];
        const Rectf region(glyph.x, glyph.y, glyph.width, glyph.height);
        const float advance = (glyph.xadvance + spacing) * scale;
        float gx, gy;
        if (unscaled)
        {
            // Unscaled glyphs are cut to whole pixels, as centring can leave the pen on a half:
            // 10.5 with offset 1 draws at 11. Only the drawn position is cut; px keeps its
            // fraction.
            gx = static_cast<float>(static_cast<int32_t>(px + glyph.xoffset));
            gy = static_cast<float>(static_cast<int32_t>(py + glyph.yoffset));
        }
        else
        {
            gx = px + glyph.xoffset * scale;
            gy = py + glyph.yoffset * scale;
        }
        if (glyph.page < data.pageList.size() && data.pageList[glyph.page].image)
            data.pageList[glyph.page].image->drawColored(glyphBlend, glyphFlags, gx, gy, colour, &region);
        // The pen moves on even when the page had no image to draw from, so the following glyphs
        // keep their places.
        px += advance;
        drawn += advance;
        previous = index;
    }
    return drawn - spacing * scale;
}
