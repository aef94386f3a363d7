// FigurePaint.h: the figure's one colour. Every part's mesh carries it as a small texture,
// and the face picture is painted on it, so that the face disc's rim never shows.
#pragma once
#include <string>

// A mid slate blue: lit by a full light it stays a colour, not white, and the game's light
// text reads over it; the hit tint (white towards orange-red in the vertex colours)
// darkens it towards red-brown.
struct PaintColour
{
    double r, g, b;
};
constexpr PaintColour figurePaint = {0.47, 0.55, 0.71};

// The parts' texture as PNG bytes: 8 x 8, opaque, all of the figure's colour.
bool paintFigureSkin(std::string& png);
