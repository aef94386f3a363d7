// Credits.cpp: converts the authored credits to the game's 8-bit credits file.
#include "interface/Credits.h"

#include "DataOutput.h"

#include <cctype>
#include <cstdio>

// Turns UTF-8 credits into one byte per character, checks their colour lines and writes the
// result. makeCredits reads the whole source, converts it through utf8ToLatin1 and validates the
// converted bytes, so nothing is written unless every step before has passed. The conversion
// builds a separate string and swaps it in at the end, leaving the output argument untouched on
// failure.
bool utf8ToLatin1(const std::string& utf8, std::string& latin1)
{
    std::string bytes;
    for (size_t i = 0; i < utf8.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80)
            bytes += char(c);
        else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                 (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80)
        {
            // Two-byte sequences starting C2 or C3 are exactly U+0080..U+00FF.
            bytes += char(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            // Steps over the continuation byte just used. The section sign, C2 A7, gives (2 << 6)
            // | 0x27 = 0xA7.
            ++i;
        }
        else
            return false;
    }
    latin1.swap(bytes);
    return true;
}

bool makeCredits(const DataOutput& out)
{
    const std::string source = out.assetPath("interface/about.txt");
    std::string utf8, text;
    if (!readWholeFile(source, utf8))
    {
        std::fprintf(stderr, "datatool: cannot read %s\n", source.c_str());
        return false;
    }
    if (!utf8ToLatin1(utf8, text))
    {
        std::fprintf(stderr, "datatool: %s holds a character outside Latin-1\n", source.c_str());
        return false;
    }
    // Every colour line must carry six hex digits; a typo would recolour the rest silently.
    size_t start = 0;
    int lineNumber = 1;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.size() >= 2 && static_cast<unsigned char>(line[0]) == 0xA7 && line[1] == '#')
        {
            // Eight bytes are the sign, the '#' and six digits. Lines are split at '\n' alone, so
            // a trailing '\r' makes nine and is rejected.
            bool ok = line.size() == 8;
            for (size_t k = 2; ok && k < 8; ++k)
                ok = std::isxdigit(static_cast<unsigned char>(line[k])) != 0;
            if (!ok)
            {
                std::fprintf(stderr, "datatool: %s:%d: a colour line is \xC2\xA7#RRGGBB\n", source.c_str(), lineNumber);
                return false;
            }
        }
        // On a last line without a newline, end is the text's size, so start passes it and the
        // loop stops.
        start = end + 1;
        ++lineNumber;
    }
    return out.writeFile("about.txt", text);
}
