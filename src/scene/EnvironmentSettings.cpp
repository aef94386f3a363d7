// EnvironmentSettings.cpp: reading lighting files and applying them to a scene manager.
#include "scene/EnvironmentSettings.h"

#include "app/DataFolderPath.h"

#include "scene/ColorString.h"
#include "scene/MeshBuilders.h"

#include <irrlicht.h>
#include <tinyxml.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>

using namespace irr;

namespace
{
// Light types by the engine's index.
const char* const lightTypeNames[] = {"Point", "Spot", "Directional"};
// read() loops up to ELT_COUNT over this table and casts the index found to E_LIGHT_TYPE, so a
// missing name would make it read past the end.
static_assert(sizeof(lightTypeNames) / sizeof(lightTypeNames[0]) == video::ELT_COUNT, "one name per light type");

// An integer attribute, read as its leading number ("12px" is 12); out-of-range values are
// limited to the int range. False when absent or not a number.
bool intAttribute(const TiXmlElement* element, const char* name, int& value)
{
    const char* text = element->Attribute(name);
    if (!text)
        return false;
    char* end = nullptr;
    const long parsed = std::strtol(text, &end, 10);
    // With no digits to read, strtol leaves `end` at the start of the text. `value` is then
    // untouched, so the caller's default stands.
    if (end == text)
        return false;
    value = parsed > INT_MAX ? INT_MAX : parsed < INT_MIN ? INT_MIN : int(parsed);
    return true;
}

// Takes the leading number, so "2.5m" gives 2.5. When the attribute is absent or not a number,
// `value` keeps what the caller put there; the readers below rely on this for their defaults.
// strtof also accepts "nan" and "inf", so results need not be finite.
bool floatAttribute(const TiXmlElement* element, const char* name, f32& value)
{
    const char* text = element->Attribute(name);
    if (!text)
        return false;
    char* end = nullptr;
    const float parsed = std::strtof(text, &end);
    if (end == text)
        return false;
    value = parsed;
    return true;
}

// A channel 0..1 to its byte: times 255, truncated, low 8 bits. The float goes through an
// integer limited to the int range first, so that no value (NaN included) converts undefined.
u32 wrappedByte(f32 unit)
{
    double scaled = double(unit) * 255.0;
    // NaN is the one value that differs from itself. Both limit comparisons below are false for
    // it, so it has to be caught here.
    if (!(scaled == scaled))
        scaled = 0.0;
    scaled = scaled > 2147483647.0 ? 2147483647.0 : scaled < -2147483648.0 ? -2147483648.0 : scaled;
    // 0.5 scales to 127.5 and gives 127; 1.0 gives 255. Values outside 0..1 wrap instead of
    // saturating: 1.2 scales to 306 and gives 50, and -0.1 becomes -25 and gives 231.
    return u32(int64_t(scaled)) & 0xFF;
}

video::SColor toColor(const video::SColorf& c)
{
    // SColor takes alpha first while SColorf takes it last, so the channels change places here and
    // in toColorf.
    return video::SColor(wrappedByte(c.a), wrappedByte(c.r), wrappedByte(c.g), wrappedByte(c.b));
}

video::SColorf toColorf(u32 argb)
{
    const video::SColor c(argb);
    return video::SColorf(c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f, c.getAlpha() / 255.0f);
}

s32 skyResolution(int value)
{
    // apply() casts the result to u32, where a negative count from a file would turn into a huge
    // one.
    return value < EnvironmentSettings::minSkyResolution   ? EnvironmentSettings::minSkyResolution
           : value > EnvironmentSettings::maxSkyResolution ? EnvironmentSettings::maxSkyResolution
                                                           : value;
}

// Removes every node of the type, one at a time until none is left.
void removeNodesOfType(scene::ISceneManager* sceneManager, scene::ESCENE_NODE_TYPE type)
{
    // The search starts again from the root each time, because remove() can delete the node
    // together with its children. A node that someone else still references survives without a
    // parent, which is what apply() tests on a record's old light.
    while (scene::ISceneNode* node = sceneManager->getSceneNodeFromType(type, sceneManager->getRootSceneNode()))
        node->remove();
}

// Takes a reference to `node` and gives up the one on the node held before.
template <class Node>
void replaceHeld(Node*& held, Node* node)
{
    // The grab comes first: if `node` is the one already held and ours is its last reference,
    // dropping first would delete it. A null `node` just releases the old one.
    if (node)
        node->grab();
    if (held)
        held->drop();
    held = node;
}
}

LightRecord::~LightRecord()
{
    // Gives up the record's references. A node still in a scene lives on, since its parent holds
    // it too.
    setNode(nullptr);
    setBodyNode(nullptr);
}

void LightRecord::setNode(scene::ILightSceneNode* lightNode)
{
    replaceHeld(node, lightNode);
}

void LightRecord::setBodyNode(scene::ISceneNode* partNode)
{
    replaceHeld(bodyNode, partNode);
}

// Each attribute that is absent keeps the value passed in: starting from (0, 1, 0), an element
// with just x="3" gives (3, 1, 0). The attribute names are parameters because attenuation and cone
// settings are read through here as well.
void readVector3Element(const TiXmlElement* parent, const char* child, const char* nameX, const char* nameY,
                        const char* nameZ, f32& x, f32& y, f32& z)
{
    const TiXmlElement* element = parent ? parent->FirstChildElement(child) : nullptr;
    if (!element)
        return;
    floatAttribute(element, nameX, x);
    floatAttribute(element, nameY, y);
    floatAttribute(element, nameZ, z);
}

void readColorfElement(const TiXmlElement* parent, const char* child, video::SColorf& colour)
{
    const TiXmlElement* element = parent ? parent->FirstChildElement(child) : nullptr;
    if (!element)
        return;
    // A "color" string takes precedence: when it is present, the separate channel attributes are
    // not looked at.
    if (const char* text = element->Attribute("color"))
    {
        colour = toColorf(parseColorString(text));
        return;
    }
    floatAttribute(element, "r", colour.r);
    floatAttribute(element, "g", colour.g);
    floatAttribute(element, "b", colour.b);
    floatAttribute(element, "a", colour.a);
}

void readColorElement(const TiXmlElement* parent, const char* child, video::SColor& colour)
{
    const TiXmlElement* element = parent ? parent->FirstChildElement(child) : nullptr;
    if (!element)
        return;
    if (const char* text = element->Attribute("color"))
    {
        colour.set(parseColorString(text));
        return;
    }
    // One variable serves all four channels. It is used only after a successful read, so a missing
    // channel keeps its old byte and does not pick up the previous channel's number.
    f32 value = 0;
    if (floatAttribute(element, "r", value))
        colour.setRed(wrappedByte(value));
    if (floatAttribute(element, "g", value))
        colour.setGreen(wrappedByte(value));
    if (floatAttribute(element, "b", value))
        colour.setBlue(wrappedByte(value));
    if (floatAttribute(element, "a", value))
        colour.setAlpha(wrappedByte(value));
}

EnvironmentSettings::EnvironmentSettings(BodyNodeLookup findBodyNode) : bodyNodeLookup(std::move(findBodyNode))
{
}

EnvironmentSettings::~EnvironmentSettings()
{
    lights.deleteAllAndFree();
}

void EnvironmentSettings::clearLights()
{
    lights.deleteAll();
}

const LightRecord* EnvironmentSettings::getLight(u32 index) const
{
    // The index is checked while still unsigned, so a huge value yields null and does not become a
    // negative list position.
    return index < getLightCount() ? lights.get(s32(index)) : nullptr;
}

bool EnvironmentSettings::load(const char* path)
{
    FILE* file = (path && *path) ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    std::string text;
    char chunk[4096];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        text.append(chunk, got);
    // fread returns 0 both at the end of the file and on an error. The stream has to be asked
    // which it was before it is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
    {
        std::printf("EnvironmentSettings::load: read error in '%s'\n", path);
        return false;
    }

    // TinyXML steps over a whole UTF-8 sequence at a time: a file cut inside one would make
    // it read past the end, so zero bytes stand there for the longest sequence and more.
    text.append(8, '\0');
    TiXmlDocument document;
    document.Parse(text.c_str());
    // TinyXML keeps the part it read before an error: a broken file must not pass for a
    // shorter, valid one.
    if (document.Error())
    {
        std::printf("EnvironmentSettings::load: '%s' line %d: %s\n", path, document.ErrorRow(), document.ErrorDesc());
        return false;
    }
    // Up to this point nothing has been changed, so an unreadable or malformed file leaves the
    // previous settings and lights in place.
    return read(document);
}

bool EnvironmentSettings::read(const TiXmlDocument& document)
{
    // The old lights go before the root element is even checked. A false return from here on
    // therefore leaves no lights, or just those read before the failure, and other settings may
    // already be overwritten.
    clearLights();

    const TiXmlElement* root = document.FirstChildElement("lighting");
    if (!root)
        return false;
    int version = 0;
    if (!intAttribute(root, "version", version) || version >= 3)
        return false;

    // Cleared first so that a file without a sky, or with a refused texture path, does not keep
    // the previous file's sky. apply() makes no dome for an empty name.
    skyTextureName = "";
    if (const TiXmlElement* sky = root->FirstChildElement("skydome"))
    {
        if (const char* texture = sky->Attribute("texture"))
        {
            if (isInsideDataFolder(texture))
                skyTextureName = texture;
            else
                std::printf("EnvironmentSettings::read: sky texture '%s' is outside data/: no sky\n", texture);
        }
        int value = 0;
        if (intAttribute(sky, "hres", value))
            horizontalResolution = skyResolution(value);
        if (intAttribute(sky, "vres", value))
            verticalResolution = skyResolution(value);
        if (version >= 2)
        {
            if (intAttribute(sky, "hrepeats", value))
                horizontalRepeats = value;
        }
        else
        {
            horizontalRepeats = 1;
        }
        floatAttribute(sky, "textureAmount", textureAmount);
        floatAttribute(sky, "sphereAmount", sphereAmount);
        // Filtering is on unless the attribute reads as the number 0: "0" turns it off, while "1",
        // "no" or no attribute leave it on. The order of the test matters, as `value` may still
        // hold an earlier attribute's number.
        bilinear = !intAttribute(sky, "bilinear", value) || value != 0;
    }

    if (const TiXmlElement* fog = root->FirstChildElement("fog"))
    {
        fogOn = true;
        // The range is reset for each fog element, so an omitted start or end means 0 or 100 and
        // not the previous file's value.
        fogStart = 0.0f;
        fogEnd = 100.0f;
        readColorElement(root, "fog", fogColor);
        floatAttribute(fog, "start", fogStart);
        floatAttribute(fog, "end", fogEnd);
    }

    // These defaults are set outside the test below, so they also apply to a file with no
    // particles element. The puff default is white with alpha 160/255, about 0.63.
    puffColor = toColorf(0xA0FFFFFF);
    tinyPartColor = toColorf(0xFF000000);
    bottomPartDivisor = 4;
    if (const TiXmlElement* particles = root->FirstChildElement("particles"))
    {
        readColorfElement(particles, "puff", puffColor);
        readColorfElement(particles, "tinyparts", tinyPartColor);
        int divisor = 0;
        // Keeps the divisor at 1 or more: 6 stays 6, while 0 and negative numbers fall back to 4.
        if (intAttribute(particles, "bottompartdivisor", divisor))
            bottomPartDivisor = divisor < 1 ? 4 : divisor;
    }

    groundColor.set(0xFFFFFFFF);
    readColorElement(root, "groundplane", groundColor);
    readColorfElement(root, "ambient", ambientColor);
    readColorfElement(root, "shadow", shadowColor);

    const TiXmlElement* element = root->FirstChildElement("light");
    // A file without a single light is refused, though the sky, fog, particle and colour settings
    // above have been taken over by then.
    if (!element)
        return false;
    for (; element; element = element->NextSiblingElement("light"))
    {
        LightRecord* record = new LightRecord();
        if (const char* name = element->Attribute("name"))
            record->name = name;

        const char* type = element->Attribute("type");
        int typeIndex = -1;
        // A null type skips the loop and leaves the index at -1. Case is ignored, so "spot" gives
        // 1, the engine's spot light.
        for (int i = 0; type && i < video::ELT_COUNT; ++i)
        {
            if (strcasecmp(type, lightTypeNames[i]) == 0)
                typeIndex = i;
        }
        if (typeIndex < 0)
        {
            std::printf("EnvironmentSettings::read: light '%s' has no known type\n", record->name.c_str());
            // The record is not in the list yet, so nothing else would free it.
            delete record;
            return false;
        }
        video::SLight& light = record->light;
        light.Type = video::E_LIGHT_TYPE(typeIndex);
        floatAttribute(element, "radius", light.Radius);
        int castShadows = 0;
        // Shadows need an explicit nonzero number; an absent attribute switches them off, whatever
        // SLight's own default is.
        light.CastShadows = intAttribute(element, "castShadows", castShadows) && castShadows != 0;

        record->position.set(0, 1, 0);
        readVector3Element(element, "position", "x", "y", "z", record->position.X, record->position.Y,
                           record->position.Z);
        readVector3Element(element, "target", "x", "y", "z", record->target.X, record->target.Y, record->target.Z);
        readColorfElement(element, "ambient", light.AmbientColor);
        readColorfElement(element, "diffuse", light.DiffuseColor);
        readColorfElement(element, "specular", light.SpecularColor);
        // Set after the read, so an alpha given in the file for the specular colour has no effect.
        light.SpecularColor.a = 1.0f;
        readVector3Element(element, "attenuation", "constant", "linear", "quadratic", light.Attenuation.X,
                           light.Attenuation.Y, light.Attenuation.Z);
        light.OuterCone = 45.0f;
        light.InnerCone = 0.0f;
        light.Falloff = 2.0f;
        readVector3Element(element, "cone", "outerAngle", "innerAngle", "falloff", light.OuterCone, light.InnerCone,
                           light.Falloff);
        if (const TiXmlElement* parent = element->FirstChildElement("parent"))
        {
            // A parent element without this attribute leaves the light unattached.
            if (const char* body = parent->Attribute("ragdollBody"))
            {
                record->bodyName = body;
                record->attached = true;
            }
        }
        // From here the list owns the record, and clearLights() or the destructor deletes it.
        lights.push(record);
    }
    return true;
}

scene::ILightSceneNode* EnvironmentSettings::addLightNode(scene::ISceneManager* sceneManager, scene::ISceneNode* parent,
                                                          const LightRecord& record) const
{
    // A null parent puts the light under the scene root; under a body part, the record's position
    // counts as an offset from that part. The returned node belongs to its parent.
    scene::ILightSceneNode* node =
        sceneManager->addLightSceneNode(parent, record.position, record.light.DiffuseColor, record.light.Radius, -1);
    if (!node)
        return nullptr;
    node->setName(record.name);
    node->setLightData(record.light);
    // A light node shines along its own rotation, so spot and directional lights are aimed from
    // position to target this way; the light data carries no target.
    node->setRotation(lookAtRotation(record.position, record.target));
    return node;
}

void EnvironmentSettings::apply(video::IVideoDriver* driver, scene::ISceneManager* sceneManager, bool figureScene)
{
    if (!driver || !sceneManager)
        return;
    // Clearing first lets apply() be called again on the same scene without doubling its lights or
    // sky.
    removeNodesOfType(sceneManager, scene::ESNT_LIGHT);
    removeNodesOfType(sceneManager, scene::ESNT_SKY_BOX);
    removeNodesOfType(sceneManager, scene::ESNT_SKY_DOME);

    if (!figureScene)
    {
        // Reset inside the level branch, so applying the figure scene leaves the level's sky
        // texture as it was.
        skyTexture = nullptr;
        video::ITexture* texture = skyTextureName.empty() ? nullptr : driver->getTexture(skyTextureName);
        if (texture)
        {
            scene::ISceneNode* dome = sceneManager->addSkyDomeSceneNode(
                texture, u32(horizontalResolution), u32(verticalResolution), textureAmount, sphereAmount, 1000.0f,
                nullptr, -1);
            if (dome)
            {
                video::SMaterial& material = dome->getMaterial(0);
                material.setFlag(video::EMF_BILINEAR_FILTER, bilinear);
                material.TextureLayer[0].TextureWrapU = video::ETC_REPEAT;
                material.TextureLayer[0].TextureWrapV = video::ETC_REPEAT;
                // The engine's dome maps the texture once around; repeats scale u instead.
                material.getTextureMatrix(0).setTextureScale(f32(horizontalRepeats), 1.0f);
            }
            skyTexture = texture;
        }
    }

    // The level's shading is baked into its vertex colours: it wants a white ambient light.
    video::SColorf ambient = ambientColor;
    if (!figureScene)
        ambient.r = ambient.g = ambient.b = 1.0f;
    sceneManager->setAmbientLight(ambient);
    sceneManager->setShadowColor(toColor(shadowColor));

    for (s32 i = 0; i < lights.count(); ++i)
    {
        LightRecord& record = *lights.get(i);
        // The level scene gets just the lights attached to a body; the figure scene gets all of
        // them.
        if (!record.attached && !figureScene)
            continue;
        scene::ILightSceneNode* node = addLightNode(sceneManager, nullptr, record);
        if (!node)
            continue;
        // The record moves the level scene's light; a light whose scene was cleared, or whose
        // lights were replaced, is no longer in a scene and gives way to the new one.
        if (!record.node || !figureScene || !record.node->getParent())
            record.setNode(node);

        // Without a lookup function, or when it finds no such body, the light stays where the
        // record placed it.
        scene::ISceneNode* part = (record.attached && bodyNodeLookup) ? bodyNodeLookup(record.bodyName.c_str()) : nullptr;
        if (!part)
            continue;
        if (figureScene)
        {
            // As a child of the part, this light follows it through the scene graph and needs no
            // update call.
            addLightNode(sceneManager, part, record);
        }
        else
        {
            // Here the light stays under the root, so the record remembers the part for
            // updateAttachedLights() to copy its position. Placing the light now as well keeps it
            // right until the first such call.
            record.setBodyNode(part);
            node->setPosition(part->getAbsolutePosition());
        }
    }

    // Linear fog grows evenly from start to end: with the default 0 and 100, a point 25 units away
    // is a quarter fogged. The density argument plays no part in this mode.
    if (fogOn)
        driver->setFog(fogColor, video::EFT_FOG_LINEAR, fogStart, fogEnd, 0.01f, false, false);
}

void EnvironmentSettings::updateAttachedLights()
{
    for (s32 i = 0; i < lights.count(); ++i)
    {
        LightRecord& record = *lights.get(i);
        // Call this after the body nodes have moved, since the absolute position is the one from
        // their last update. Lights for which no part was found have no body node and are skipped.
        // Just the position follows the body; the rotation stays as it was aimed at creation.
        if (record.attached && record.node && record.bodyNode)
            record.node->setPosition(record.bodyNode->getAbsolutePosition());
    }
}
