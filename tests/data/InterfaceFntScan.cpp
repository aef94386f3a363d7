// InterfaceFntScan.cpp: the font reader's scan formats, line by line.
#include "InterfaceFntScan.h"

#include <cstdio>

// Searches in file order, so the first of two glyphs with the same id wins. The pointer leads into
// `glyphs` and is valid only while that vector is unchanged.
const FntGlyph* FntFile::glyph(int id) const
{
    for (const FntGlyph& g : glyphs)
        if (g.id == id)
            return &g;
    return nullptr;
}

// The order of the pair counts: (A, V) and (V, A) are separate entries. A pair that is not listed
// gives 0, the same as no adjustment.
int FntFile::kerning(int first, int second) const
{
    for (const FntKerning& k : kernings)
        if (k.first == first && k.second == second)
            return k.amount;
    return 0;
}

float FntFile::measure(const std::string& text, float scale) const
{
    int sum = 0, previous = -1;
    // Reading the bytes as unsigned keeps Latin-1 characters at 128 to 255, where the glyph ids
    // are, instead of negative values. It also leaves -1 free to mean "no drawn neighbour".
    for (unsigned char c : text)
    {
        const FntGlyph* g = glyph(c);
        if (!g)
        {
            previous = -1;
            continue;
        }
        if (previous >= 0)
            sum += kerning(previous, c);
        sum += g->xadvance;
        previous = c;
    }
    // Whole pixels are summed first and scaled once. Advances of 10 and 12 with a kerning of -1
    // make 21, which is 10.5 at scale 0.5.
    return sum * scale;
}

// Lists each missing character once, in order of first appearance, so a test failure shows a short
// list.
std::string FntFile::missingGlyphs(const std::string& text) const
{
    std::string missing;
    for (unsigned char c : text)
        if (!glyph(c) && missing.find(char(c)) == std::string::npos)
            missing += char(c);
    return missing;
}

// `ok` guards every later step, so after the first failure nothing more is read and `error` names
// the line that broke. The file is closed on both outcomes, and `out` is assigned only at the end,
// so a failed scan leaves the caller's font as it was.
bool scanFnt(const std::string& path, FntFile& out, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
    {
        error = "cannot open " + path;
        return false;
    }
    FntFile f;
    char face[64] = {}, charset[64] = {}, pageFile[128] = {};
    int bold, italic, unicode, stretchH, smooth, aa, padding[4], spacing[2], outline;
    // %63s stops at a blank, not at a quote, so it takes the closing quote along, and the format
    // has none after it. The skipped line end (%*) does not count, which leaves 16 values. The
    // widths are one below the buffer sizes, for the terminator.
    bool ok = std::fscanf(file,
        "info face=\"%63[^\"]\" size=%d bold=%d italic=%d charset=\"%63s unicode=%d stretchH=%d smooth=%d aa=%d "
        "padding=%d,%d,%d,%d spacing=%d,%d outline=%d%*[\n\r]",
        face, &f.size, &bold, &italic, charset, &unicode, &stretchH, &smooth, &aa, &padding[0], &padding[1],
        &padding[2], &padding[3], &spacing[0], &spacing[1], &outline) == 16;
    if (!ok)
        error = "info line";
    int packed, alpha, red, green, blue;
    if (ok && !(ok = std::fscanf(file,
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%d packed=%d alphaChnl=%d redChnl=%d greenChnl=%d "
        "blueChnl=%d%*[\n\r]",
        &f.lineHeight, &f.base, &f.scaleW, &f.scaleH, &f.pages, &packed, &alpha, &red, &green, &blue) == 10))
        error = "common line";
    for (int i = 0; ok && i < f.pages; ++i)
    {
        int id;
        if (!(ok = std::fscanf(file, "page id=%d file=\"%127[^\"]\"%*[\n\r]", &id, pageFile) == 2))
            error = "page line";
    }
    int count = 0;
    if (ok && !(ok = std::fscanf(file, "chars count=%d\n", &count) == 1))
        error = "chars count line";
    for (int i = 0; ok && i < count; ++i)
    {
        FntGlyph g;
        // A plain blank in a format matches any white space or none, while %*[ ] demands at least
        // one blank and does not cross a line end. A missing blank therefore ends the scan with
        // fewer than 10 values.
        ok = std::fscanf(file,
            "char%*[ ]id=%d%*[ ]x=%d%*[ ]y=%d%*[ ]width=%d%*[ ]height=%d%*[ ]xoffset=%d%*[ ]yoffset=%d%*[ ]"
            "xadvance=%d%*[ ]page=%d%*[ ]chnl=%d%*[\n\r]",
            &g.id, &g.x, &g.y, &g.width, &g.height, &g.xoffset, &g.yoffset, &g.xadvance, &g.page, &g.chnl) == 10;
        if (ok)
            f.glyphs.push_back(g);
        else
            error = "char line " + std::to_string(i);
    }
    // The kerning section is optional: without its header the scan still succeeds and
    // hadKerningLine stays false. Once a count has been read, that many pairs must follow.
    int kernings = 0;
    if (ok && std::fscanf(file, "kernings count=%d%*[\n\r]", &kernings) == 1)
    {
        f.hadKerningLine = true;
        for (int i = 0; ok && i < kernings; ++i)
        {
            FntKerning k;
            ok = std::fscanf(file, "kerning first=%d%*[ ]second=%d%*[ ]amount=%d%*[ \n\r]", &k.first, &k.second,
                             &k.amount) == 3;
            if (ok)
                f.kernings.push_back(k);
            else
                error = "kerning line " + std::to_string(i);
        }
    }
    std::fclose(file);
    if (!ok)
    {
        error += " of " + path + " does not scan";
        return false;
    }
    f.face = face;
    f.charset = charset;
    if (!f.charset.empty())
        f.charset.pop_back();   // the token ends with the closing quote
    f.pageFile = pageFile;
    out = f;
    return true;
}
