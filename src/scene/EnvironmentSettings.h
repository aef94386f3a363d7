// EnvironmentSettings.h: the look of a level (sky dome, fog, ground, ambient and shadow
// colours, dust colours, lights) as a lighting file gives it, applied to the level's and the
// figure's scene managers.
#pragma once
#include <SColor.h>
#include <irrString.h>
#include <vector3d.h>
#include <SLight.h>   // after vector3d.h, which it uses without including

#include "app/TypedArray.h"

#include <functional>

class TiXmlDocument;
class TiXmlElement;
namespace irr
{
namespace video { class ITexture; class IVideoDriver; }
namespace scene { class ILightSceneNode; class ISceneManager; class ISceneNode; }
}

// Finds the scene node of a body part of the figure by name (without regard to case), or
// null. The game screen wires it to the ragdoll.
using BodyNodeLookup = std::function<irr::scene::ISceneNode*(const char* partName)>;

// One light of the lighting file.
struct LightRecord
{
    LightRecord() = default;
    ~LightRecord();
    LightRecord(const LightRecord&) = delete;
    LightRecord& operator=(const LightRecord&) = delete;

    // Both nodes are held by reference, so clearing a scene manager never leaves them dangling.
    void setNode(irr::scene::ILightSceneNode* lightNode);
    void setBodyNode(irr::scene::ISceneNode* partNode);

    irr::core::stringc name;
    irr::scene::ILightSceneNode* node = nullptr;   // the light this record moves; see apply
    irr::video::SLight light;
    irr::core::vector3df position{0, 1, 0};       // for a light following a part in the figure scene: the offset
    irr::core::vector3df target{0, 0, 0};         // where spot and directional lights face
    bool attached = false;                        // follows a body part
    irr::core::stringc bodyName;
    irr::scene::ISceneNode* bodyNode = nullptr;   // the part's node, found when applied to the level scene
};

class EnvironmentSettings
{
public:
    explicit EnvironmentSettings(BodyNodeLookup findBodyNode = BodyNodeLookup());
    ~EnvironmentSettings();
    EnvironmentSettings(const EnvironmentSettings&) = delete;
    EnvironmentSettings& operator=(const EnvironmentSettings&) = delete;

    void setBodyNodeLookup(BodyNodeLookup findBodyNode) { bodyNodeLookup = std::move(findBodyNode); }

    // Reads a lighting file. A file that cannot be opened or is not well-formed XML changes
    // nothing and gives false; otherwise the result is read's.
    bool load(const char* path);
    // Reads a parsed lighting document. False for no "lighting" root, a version that is
    // missing or 3 and above, no light, or a light without a known type; whatever was read
    // before the fault stays, the light being read is dropped.
    bool read(const TiXmlDocument& document);

    // Replaces the lights and sky of `sceneManager` by this lighting's. The level scene
    // (figureScene false) gets the sky dome, a white ambient light and only the lights that
    // follow body parts; the figure scene gets the file's ambient colour and every light.
    void apply(irr::video::IVideoDriver* driver, irr::scene::ISceneManager* sceneManager, bool figureScene);
    // Once a frame: lights that follow body parts move to their part's place.
    void updateAttachedLights();

    irr::video::ITexture* getSkyTexture() const { return skyTexture; }
    const irr::video::SColor& getGroundColor() const { return groundColor; }
    const irr::video::SColorf& getPuffColor() const { return puffColor; }
    const irr::video::SColorf& getTinyPartColor() const { return tinyPartColor; }
    irr::s32 getBottomPartDivisor() const { return bottomPartDivisor; }
    irr::u32 getLightCount() const { return irr::u32(lights.count()); }
    const LightRecord* getLight(irr::u32 index) const;

    // Sky dome resolutions are kept within these, whatever the file says.
    static constexpr irr::s32 minSkyResolution = 3;
    static constexpr irr::s32 maxSkyResolution = 128;

private:
    void clearLights();
    irr::scene::ILightSceneNode* addLightNode(irr::scene::ISceneManager* sceneManager, irr::scene::ISceneNode* parent,
                                              const LightRecord& record) const;

    irr::core::stringc skyTextureName;   // empty: no sky dome
    irr::s32 horizontalResolution = 10;
    irr::s32 verticalResolution = 10;
    irr::s32 horizontalRepeats = 1;
    irr::f32 textureAmount = 1.0f;       // part of the texture's height on the dome
    irr::f32 sphereAmount = 1.1f;        // 1 is a half sphere
    bool bilinear = true;
    bool fogOn = false;
    irr::video::SColor fogColor{0xFFFFFFFF};
    irr::video::SColor groundColor{0xFFFFFFFF};
    irr::f32 fogStart = 0.0f;
    irr::f32 fogEnd = 100.0f;
    irr::video::SColorf ambientColor{0, 0, 0, 1};
    irr::video::SColorf shadowColor{0, 0, 0, 1};
    irr::video::ITexture* skyTexture = nullptr;   // the driver's, set by applying to the level scene
    irr::video::SColorf puffColor{0, 0, 0, 1};
    irr::video::SColorf tinyPartColor{0, 0, 0, 1};
    irr::s32 bottomPartDivisor = 4;
    TypedArray<LightRecord*> lights;   // owned, in file order
    BodyNodeLookup bodyNodeLookup;
};

// Reads "x", "y", "z" (or other names) of the child element `child` of `parent`; only the
// attributes present are written. Nothing happens without the child.
void readVector3Element(const TiXmlElement* parent, const char* child, const char* nameX, const char* nameY,
                        const char* nameZ, irr::f32& x, irr::f32& y, irr::f32& z);
// The colour of the child element `child`: a "color" text (parseColorString), or the float
// attributes "r", "g", "b", "a" in 0..1, each present one setting its channel.
void readColorfElement(const TiXmlElement* parent, const char* child, irr::video::SColorf& colour);
// As readColorfElement; the floats are multiplied by 255, truncated, and keep their low 8
// bits (1.0 gives 255; values outside 0..1 wrap around).
void readColorElement(const TiXmlElement* parent, const char* child, irr::video::SColor& colour);
