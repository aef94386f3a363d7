// DecalWindowSupport.h: generated textures and flat scenery for the effect window tests.
#pragma once
#include <irrlicht.h>

#include <functional>
#include <string>

namespace effecttest
{
// The colour depth the effect tests ask their OpenGL window for.
constexpr irr::u8 windowBits = 24;

// Writes a width x height PNG whose pixel at (u, v), both 0..1 at the pixel centres,
// is colourAt(u, v). Row 0 is v near 0.
bool writeTexture(irr::video::IVideoDriver* driver, const std::string& path, irr::u32 width,
                  irr::u32 height, const std::function<irr::video::SColor(float u, float v)>& colourAt);

// A flat quad mesh node of one colour (lighting off), corners given clockwise as seen
// from its visible side.
irr::scene::IMeshSceneNode* addColouredQuad(irr::scene::ISceneManager* smgr,
                                            const irr::core::vector3df corners[4],
                                            irr::video::SColor colour);
}
