// ScenarioGeometry.h: the vertices of a scenario as the game will build them: each box
// through the game's own tiled box builder, the ground as the ground tiles lay it out.
#pragma once
#include "scenario/LightBake.h"
#include "scenario/ScenarioLayout.h"

#include <cstdint>
#include <string>
#include <vector>

// The most tiles along any edge of a box. A layout's size guide says where the baked light
// wants vertices; on a large box it would also give tiles a few pixels across at 320 x 480,
// which cost frame time and show nothing. 30 keeps the stairs' one tile per rise on their
// 20-wide steps.
constexpr float maxTilesPerBoxEdge = 30.0f;

// Raises every size guide to the box's longest edge over maxTilesPerBoxEdge (rounded up to
// a hundredth); tile counts stay as the layout gives them.
void limitBoxTiles(ScenarioLayout& layout);

// Resolves every "auto" face subdivision: a face that lies wholly inside other static
// boxes or below the ground is never seen and stays one quad; every other face is tiled.
// Moving boxes keep single quads: they get no baked colours.
void resolveFaceSubdivision(ScenarioLayout& layout, const Occluders& occluders);

// Two static boxes whose faces lie in one plane, facing the same way, and overlap would
// fight over the same pixels: false, with a message naming them.
bool checkNoCoplanarFaces(const ScenarioLayout& layout);

// The bake points of one box, one per vertex in the order the game's builder makes them.
// False (with a message) when the box has too many vertices for one buffer.
bool boxBakePoints(const LayoutBox& box, const Occluders& occluders, std::vector<BakePoint>& points);

// The bake points of the ground tiles around the centre (x, z), built by the game's own
// ground builder as the scenario loader calls it, in their vertex order. False (with a
// message) when the tiles cannot be built.
bool groundBakePoints(const irr::core::vector3df& centre, const Occluders& occluders, std::vector<BakePoint>& points);
