// DecalWindowSupport.h: an OpenGL device under Xvfb for the effect tests, generated
// textures for the effect nodes and reading back the frame being drawn.
#pragma once
#include <irrlicht.h>

#include <functional>
#include <string>

namespace effecttest
{
// A windowed OpenGL device (vsync off: under Xvfb a vsync device can die on its first
// frame). Null without a display.
irr::IrrlichtDevice* createGlDevice(irr::u32 width, irr::u32 height);

// Writes a width x height PNG whose pixel at (u, v), both 0..1 at the pixel centres,
// is colourAt(u, v). Row 0 is v near 0.
bool writeTexture(irr::video::IVideoDriver* driver, const std::string& path, irr::u32 width,
                  irr::u32 height, const std::function<irr::video::SColor(float u, float v)>& colourAt);

// The pixel at (x, y), y counted from the top, of the back buffer being drawn: call
// before endScene.
irr::video::SColor readBackPixel(irr::video::IVideoDriver* driver, irr::s32 x, irr::s32 y);

// The whole back buffer as a PNG file. Call before endScene.
bool saveBackBuffer(irr::video::IVideoDriver* driver, const std::string& path);

// A flat quad mesh node of one colour (lighting off), corners given clockwise as seen
// from its visible side.
irr::scene::IMeshSceneNode* addColouredQuad(irr::scene::ISceneManager* smgr,
                                            const irr::core::vector3df corners[4],
                                            irr::video::SColor colour);
}
