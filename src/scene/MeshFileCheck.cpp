// MeshFileCheck.cpp: OBJ and material files checked line by line, as the engine's OBJ
// loader reads them, before the engine may load them.
#include "scene/MeshFileCheck.h"

#include "app/WholeFile.h"

#include <irrlicht.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

using namespace irr;

namespace
{
// The engine copies words into buffers of 16 bytes (colours) to 512 (names) and cuts what
// does not fit, so a longer word would be read as another one than the one checked.
constexpr size_t maxWordChars = 255;
constexpr size_t maxNumberChars = 15;
constexpr size_t maxDigits = 9;          // in the whole and in the fraction part of a number
constexpr double maxMagnitude = 1.0e6;   // of a coordinate, a colour, a shininess

using Words = std::vector<std::string_view>;
using LineVisitor = std::function<std::string(const Words& words)>;

std::string quoted(std::string_view word)
{
    return "'" + std::string(word) + "'";
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The words of one line: runs of bytes between blanks.
Words splitWords(std::string_view line)
{
    Words words;
    size_t at = 0;
    while (at < line.size())
    {
        while (at < line.size() && line[at] == ' ')
            ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ')
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Hands every line that holds a word to `visit`, numbered from 1, and returns the first
// fault. The engine breaks lines at '\n' and at '\r' alike and skips blanks and empty
// lines; it takes tabs and other control bytes for blanks in some places and not in
// others, so they are refused. A last line without its line break is a file cut short
// (and the engine would read a byte past its buffer there).
std::string visitLines(const char* bytes, size_t size, const LineVisitor& visit)
{
    if (size == 0)
        return "it is empty";
    if (size > maxMeshFileBytes)
        return "it is larger than " + std::to_string(maxMeshFileBytes >> 20) + " MiB";
    unsigned line = 1;
    size_t start = 0;
    for (size_t i = 0; i < size; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n' || c == '\r')
        {
            const Words words = splitWords(std::string_view(bytes + start, i - start));
            if (!words.empty())
            {
                std::string fault;
                for (std::string_view word : words)
                    if (word.size() > maxWordChars && words[0][0] != '#')   // comments are skipped whole
                        fault = "a word of more than " + std::to_string(maxWordChars) + " characters";
                if (fault.empty())
                    fault = visit(words);
                if (!fault.empty())
                    return "line " + std::to_string(line) + ": " + fault;
            }
            if (c == '\n' || i + 1 == size || bytes[i + 1] != '\n')
                ++line;
            start = i + 1;
        }
        else if (c < 0x20 || c == 0x7F)
        {
            char code[8];
            std::snprintf(code, sizeof(code), "0x%02X", c);
            return "line " + std::to_string(line) + ": it holds the control byte " + code;
        }
    }
    if (start != size)
        return "it ends inside line " + std::to_string(line) + " (cut short?)";
    return std::string();
}

// A decimal number the engine's float reader takes as written: at most 15 characters of
// sign, at most 9 digits, optionally a point and at most 9 more, optionally an exponent of
// 1 or 2 digits; no more than 1e6 in size.
bool readNumber(std::string_view word, double& value)
{
    if (word.empty() || word.size() > maxNumberChars)
        return false;
    size_t at = 0;
    if (word[at] == '-' || word[at] == '+')
        ++at;
    const size_t whole = at;
    while (at < word.size() && isDigit(word[at]))
        ++at;
    if (at == whole || at - whole > maxDigits)
        return false;
    if (at < word.size() && word[at] == '.')
    {
        const size_t fraction = ++at;
        while (at < word.size() && isDigit(word[at]))
            ++at;
        if (at - fraction > maxDigits)
            return false;
    }
    if (at < word.size() && (word[at] == 'e' || word[at] == 'E'))
    {
        ++at;
        if (at < word.size() && (word[at] == '-' || word[at] == '+'))
            ++at;
        const size_t exponent = at;
        while (at < word.size() && isDigit(word[at]))
            ++at;
        if (at == exponent || at - exponent > 2)
            return false;
    }
    if (at != word.size())
        return false;
    value = std::strtod(std::string(word).c_str(), nullptr);
    return std::isfinite(value) && std::fabs(value) <= maxMagnitude;
}

// `words` after the first are between `least` and `most` numbers.
std::string numbersFault(const Words& words, size_t least, size_t most)
{
    const size_t count = words.size() - 1;
    if (count < least || count > most)
    {
        const std::string wanted = least == most ? std::to_string(least)
                                                 : std::to_string(least) + " to " + std::to_string(most);
        return quoted(words[0]) + " takes " + wanted + " numbers, not " + std::to_string(count);
    }
    double value = 0;
    for (size_t i = 1; i < words.size(); ++i)
        if (!readNumber(words[i], value))
            return quoted(words[i]) + " is no plain number of at most 1e6";
    return std::string();
}

// The running counts of an OBJ file, which face indices point into.
struct ObjCounts
{
    unsigned positions = 0;
    unsigned textureCoords = 0;
    unsigned normals = 0;
    unsigned corners = 0;
};

// One index of a face corner: 1..count from the start, -1..-count from the end of what
// was read so far. The engine subtracts 1 or adds the count and reads there unchecked.
std::string indexFault(std::string_view text, unsigned count, const char* what)
{
    size_t at = text.empty() || text[0] != '-' ? 0 : 1;
    const size_t digits = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at == digits || at != text.size() || at - digits > maxDigits)
        return "index " + quoted(text) + " is no whole number of at most 9 digits";
    const long value = std::strtol(std::string(text).c_str(), nullptr, 10);
    if (value == 0 || std::labs(value) > long(count))
        return "index " + quoted(text) + " is outside the " + std::to_string(count) + " " + what + " read so far";
    return std::string();
}

// A face corner: "v", "v/t", "v//n" or "v/t/n".
std::string cornerFault(std::string_view corner, const ObjCounts& counts)
{
    std::string_view parts[3];
    size_t count = 0, start = 0;
    for (size_t i = 0; i <= corner.size(); ++i)
    {
        if (i < corner.size() && corner[i] != '/')
            continue;
        if (count == 3)
            return "corner " + quoted(corner) + " has more than three indices";
        parts[count++] = corner.substr(start, i - start);
        start = i + 1;
    }
    const bool textureCoord = count >= 2 && !parts[1].empty();
    const bool normal = count == 3 && !parts[2].empty();
    if ((count == 2 && !textureCoord) || (count == 3 && !normal))
        return "corner " + quoted(corner) + " has an empty index";
    std::string fault = indexFault(parts[0], counts.positions, "vertices");
    if (fault.empty() && textureCoord)
        fault = indexFault(parts[1], counts.textureCoords, "texture coordinates");
    if (fault.empty() && normal)
        fault = indexFault(parts[2], counts.normals, "normals");
    return fault;
}

std::string countFault(unsigned& count, const char* what)
{
    if (++count > maxMeshElements)
        return "more than " + std::to_string(maxMeshElements) + " " + what;
    return std::string();
}

std::string objLineFault(const Words& words, ObjCounts& counts, std::vector<std::string>& materialFiles)
{
    const std::string_view key = words[0];
    if (key[0] == '#')
        return std::string();
    if (key == "v")
    {
        const std::string fault = numbersFault(words, 3, 4);
        return fault.empty() ? countFault(counts.positions, "vertices") : fault;
    }
    if (key == "vt")
    {
        const std::string fault = numbersFault(words, 2, 3);
        return fault.empty() ? countFault(counts.textureCoords, "texture coordinates") : fault;
    }
    if (key == "vn")
    {
        const std::string fault = numbersFault(words, 3, 3);
        return fault.empty() ? countFault(counts.normals, "normals") : fault;
    }
    if (key == "f")
    {
        // A face of no corners makes the engine's triangle loop count down from 0.
        const size_t corners = words.size() - 1;
        if (corners < 3 || corners > maxFaceCorners)
            return "a face takes 3 to " + std::to_string(maxFaceCorners) + " corners, not " + std::to_string(corners);
        for (size_t i = 1; i < words.size(); ++i)
        {
            std::string fault = cornerFault(words[i], counts);
            if (fault.empty())
                fault = countFault(counts.corners, "face corners");
            if (!fault.empty())
                return fault;
        }
        return std::string();
    }
    if (key == "mtllib")
    {
        if (words.size() != 2)
            return "'mtllib' takes one file name";
        materialFiles.emplace_back(words[1]);
        return std::string();
    }
    // Names and switches the engine reads as one word, or skips.
    if (key == "g" || key == "o" || key == "s" || key == "usemtl" || key == "l" || key == "p")
        return std::string();
    return "unknown statement " + quoted(key);
}

bool endsInPng(std::string_view name)
{
    if (name.size() < 5)
        return false;
    std::string end(name.substr(name.size() - 4));
    for (char& c : end)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".png";
}

std::string mtlLineFault(const Words& words)
{
    const std::string_view key = words[0];
    if (key[0] == '#')
        return std::string();
    if (key == "newmtl")
        return words.size() == 2 ? std::string() : "'newmtl' takes one name";
    if (key == "Ka" || key == "Kd" || key == "Ks" || key == "Ke" || key == "Tf")
        return numbersFault(words, 3, 3);
    if (key == "Ns" || key == "Ni" || key == "d" || key == "Tr")
        return numbersFault(words, 1, 1);
    if (key == "illum")
    {
        if (words.size() != 2 || words[1].size() > 2 || !isDigit(words[1][0]) ||
            (words[1].size() == 2 && !isDigit(words[1][1])))
            return "'illum' takes one model number";
        return std::string();
    }
    if (key == "map_Kd" || key == "map_Ka" || key == "map_Ks" || key == "map_Ns" || key == "map_d" ||
        key == "map_opacity" || key == "map_bump" || key == "bump" || key == "map_refl" || key == "refl")
    {
        // Options ("-bm 2") are refused with the rest: a picture is one word.
        if (words.size() != 2 || words[1][0] == '-' || !endsInPng(words[1]))
            return quoted(key) + " takes the name of one PNG picture";
        return std::string();
    }
    return "unknown statement " + quoted(key);
}

// The whole file through the file system, into a buffer the caller frees with delete[].
// False when the file cannot be opened; a file that opens but cannot be read whole gives
// a fault.
bool readWhole(io::IFileSystem* files, const io::path& path, c8*& bytes, long& size, std::string& fault)
{
    if (!readWholeFile(files, path.c_str(), maxMeshFileBytes, bytes, size, fault))
        return false;
    if (!fault.empty())
        fault = "it " + fault;
    return true;
}

// The material file the engine opens for the name `name` in an OBJ file at `meshPath`, in
// the engine's own order of places; an empty path when none of them holds a file.
io::path findMaterialFile(io::IFileSystem* files, const io::path& meshPath, const std::string& name)
{
    const io::path file(name.c_str());
    const io::path folder = files->getFileDir(meshPath) + "/";
    const io::path base = files->getFileBasename(file);
    for (const io::path& candidate : {file, folder + file, base, folder + base})
        if (files->existFile(candidate))
            return candidate;
    return io::path();
}

std::string materialFault(io::IFileSystem* files, const io::path& meshPath, const std::string& name)
{
    const io::path path = findMaterialFile(files, meshPath, name);
    if (path.empty())
        return std::string();   // the engine goes on without it, as it should
    c8* bytes = nullptr;
    long size = 0;
    std::string fault;
    if (readWhole(files, path, bytes, size, fault) && fault.empty())
        fault = mtlTextFault(bytes, size_t(size));
    delete[] bytes;
    if (fault.empty())
        return std::string();
    return "its material file '" + std::string(path.c_str()) + "': " + fault;
}
}

ObjTextCheck checkObjText(const char* bytes, size_t size)
{
    ObjTextCheck check;
    ObjCounts counts;
    check.fault = visitLines(bytes, size, [&](const Words& words) {
        return objLineFault(words, counts, check.materialFiles);
    });
    if (check.fault.empty() && counts.corners == 0)
        check.fault = "it has no faces";
    return check;
}

std::string mtlTextFault(const char* bytes, size_t size)
{
    return visitLines(bytes, size, mtlLineFault);
}

scene::IAnimatedMesh* loadCheckedMesh(scene::ISceneManager* manager, const char* path)
{
    if (!manager || !path)
        return nullptr;
    if (scene::IAnimatedMesh* cached = manager->getMeshCache()->getMeshByName(path))
        return cached;
    io::IFileSystem* files = manager->getFileSystem();
    c8* bytes = nullptr;
    long size = 0;
    std::string fault;
    if (!readWhole(files, path, bytes, size, fault))
        return nullptr;
    if (fault.empty() && !core::hasFileExtension(path, "obj"))
        fault = "it is no OBJ file, the one kind of mesh file that is checked";
    if (fault.empty())
    {
        const ObjTextCheck check = checkObjText(bytes, size_t(size));
        fault = check.fault;
        for (size_t i = 0; fault.empty() && i < check.materialFiles.size(); ++i)
            fault = materialFault(files, path, check.materialFiles[i]);
    }
    if (!fault.empty())
    {
        std::fprintf(stderr, "loadCheckedMesh: '%s' is refused: %s\n", path, fault.c_str());
        delete[] bytes;
        return nullptr;
    }
    // The engine reads these very bytes: nothing changes between the check and the load.
    io::IReadFile* checked = files->createMemoryReadFile(bytes, s32(size), path, true);
    if (!checked)
    {
        delete[] bytes;
        return nullptr;
    }
    scene::IAnimatedMesh* mesh = manager->getMesh(checked);
    checked->drop();
    return mesh;
}
