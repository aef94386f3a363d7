// LightingSource.h: what the data tool takes from an authored lighting file: the sun for
// the bake, the fog colour the sky's horizon must meet, the ground colour and the sky dome.
#pragma once
#include <SColor.h>
#include <vector3d.h>

#include <string>

struct LightingSource
{
    std::string file;                         // name inside data/, e.g. "lighting_day.xml"
    std::string skyTexture;                   // as the file names it, e.g. "data/sky_day.png"
    float skyTextureAmount = 1.0f;            // share of the texture height the dome uses
    float skySphereAmount = 1.1f;             // 1 is a half sphere
    irr::video::SColor fogColour{255, 255, 255, 255};
    irr::video::SColor groundColour{255, 255, 255, 255};
    irr::core::vector3df towardSun{0, 1, 0};  // unit, from the first directional light
    irr::core::vector3df sunColour{1, 1, 1};  // its diffuse colour
};

// Reads the parts above from assets/scenario/<file>, and checks what the game's reader
// insists on (a "lighting" root with a version below 3, at least one light, every light
// with a known type). A file without a directional light cannot light a bake: false.
bool readLightingSource(const std::string& path, const std::string& file, LightingSource& out);
