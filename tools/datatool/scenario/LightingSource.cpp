// LightingSource.cpp: reads the authored lighting files with TinyXML, as the game does.
#include "scenario/LightingSource.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

using irr::core::vector3df;

namespace
{
// The result is false whatever the reason, so a check can print its message and leave the caller
// in one return statement.
bool fail(const std::string& path, const char* why)
{
    std::fprintf(stderr, "datatool: %s: %s\n", path.c_str(), why);
    return false;
}

// The "color" texts our files use: '#' and six (RRGGBB) or eight (AARRGGBB) hex digits.
bool readColourText(const char* text, irr::video::SColor& out)
{
    // TinyXML gives null for an absent attribute; answering false here lets readColour go on to
    // the float form.
    if (!text)
        return false;
    while (*text == '#')
        ++text;
    const size_t length = std::strlen(text);
    // strspn equals the length only when each character is a hex digit. This turns away signs,
    // blanks and "0x", which strtoul would accept.
    if ((length != 6 && length != 8) || std::strspn(text, "0123456789abcdefABCDEF") != length)
        return false;
    const unsigned long value = std::strtoul(text, nullptr, 16);
    // Six digits carry no alpha, so the colour is made opaque: "FF8000" becomes 0xFFFF8000, while
    // "80FF8000" keeps its alpha of 0x80.
    out.color = uint32_t(length == 6 ? (0xFF000000u | value) : value);
    return true;
}

// A colour element in either form: "color", or the floats "r", "g", "b".
bool readColour(const TiXmlElement* element, irr::video::SColor& out)
{
    if (!element)
        return false;
    // The text form wins when both are present. On failure `out` is left untouched, and callers
    // rely on that to keep a default they set beforehand.
    if (readColourText(element->Attribute("color"), out))
        return true;
    double r = 1, g = 1, b = 1;
    if (element->QueryDoubleAttribute("r", &r) != TIXML_SUCCESS ||
        element->QueryDoubleAttribute("g", &g) != TIXML_SUCCESS ||
        element->QueryDoubleAttribute("b", &b) != TIXML_SUCCESS)
        return false;
    // The conversion cuts off the fraction: 0.5 gives 127.5 and is stored as 127. This form has no
    // alpha, so it is opaque.
    out = irr::video::SColor(255, irr::u32(r * 255), irr::u32(g * 255), irr::u32(b * 255));
    return true;
}

// Each coordinate is replaced on its own, so a missing element or attribute keeps the value from
// `start`.
vector3df readPoint(const TiXmlElement* element, const vector3df& start)
{
    vector3df p = start;
    if (element)
    {
        double v;
        if (element->QueryDoubleAttribute("x", &v) == TIXML_SUCCESS)
            p.X = float(v);
        if (element->QueryDoubleAttribute("y", &v) == TIXML_SUCCESS)
            p.Y = float(v);
        if (element->QueryDoubleAttribute("z", &v) == TIXML_SUCCESS)
            p.Z = float(v);
    }
    return p;
}
}

bool readLightingSource(const std::string& path, const std::string& file, LightingSource& out)
{
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()))
        return fail(path, document.ErrorDesc());
    const TiXmlElement* root = document.FirstChildElement("lighting");
    int version = 0;
    if (!root || root->QueryIntAttribute("version", &version) != TIXML_SUCCESS || version >= 3)
        return fail(path, "needs a <lighting> root with a version below 3");

    // Clears what an earlier read left behind. A failure above this line leaves `out` as it was;
    // one below leaves it partly filled.
    out = LightingSource();
    out.file = file;
    if (const TiXmlElement* sky = root->FirstChildElement("skydome"))
    {
        if (const char* texture = sky->Attribute("texture"))
            out.skyTexture = texture;
        double amount;
        if (sky->QueryDoubleAttribute("textureAmount", &amount) == TIXML_SUCCESS)
            out.skyTextureAmount = float(amount);
        if (sky->QueryDoubleAttribute("sphereAmount", &amount) == TIXML_SUCCESS)
            out.skySphereAmount = float(amount);
    }
    if (!readColour(root->FirstChildElement("fog"), out.fogColour))
        return fail(path, "needs a fog colour: the sky's horizon is painted to meet it");
    // The result is ignored because the ground colour is optional: without a readable one, the
    // white set by the reset stays.
    readColour(root->FirstChildElement("groundplane"), out.groundColour);

    bool haveSun = false;
    const TiXmlElement* light = root->FirstChildElement("light");
    if (!light)
        return fail(path, "has no light");
    for (; light; light = light->NextSiblingElement("light"))
    {
        const char* type = light->Attribute("type");
        if (!type || (strcasecmp(type, "Point") && strcasecmp(type, "Spot") && strcasecmp(type, "Directional")))
            return fail(path, "has a light without a type the game knows");
        // The first directional light becomes the sun. The loop still runs on after it, so that
        // the types of the later lights are checked too.
        if (haveSun || strcasecmp(type, "Directional") != 0)
            continue;
        // With neither element given, the defaults put the sun straight overhead: (0, 1, 0) minus
        // (0, 0, 0).
        const vector3df position = readPoint(light->FirstChildElement("position"), vector3df(0, 1, 0));
        const vector3df target = readPoint(light->FirstChildElement("target"), vector3df(0, 0, 0));
        out.towardSun = position - target;
        // The limit is on the squared length, so points closer than 0.001 are refused; they give
        // no usable direction to normalise.
        if (out.towardSun.getLengthSQ() < 1e-6f)
            return fail(path, "its sun has the same position and target");
        out.towardSun.normalize();
        irr::video::SColor diffuse(255, 255, 255, 255);
        readColour(light->FirstChildElement("diffuse"), diffuse);
        // Bytes become 0..1 with alpha dropped and no gamma curve applied: (255, 128, 0) gives
        // about (1, 0.502, 0).
        out.sunColour = vector3df(diffuse.getRed(), diffuse.getGreen(), diffuse.getBlue()) / 255.0f;
        haveSun = true;
    }
    if (!haveSun)
        return fail(path, "has no directional light to bake as the sun");
    return true;
}
