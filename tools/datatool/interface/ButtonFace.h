// ButtonFace.h: the one raised button face every button picture is built on: a rounded
// face over a darker lip, sunk onto the lip when pressed.
#pragma once
#include "interface/Canvas.h"

struct ButtonFace
{
    double x = 0, y = 0, w = 0, h = 0;   // the whole button, lip included
    double radius = 8;
    double lip = 4;                      // depth of the side seen below the face
    bool orange = false;                 // the warm face of primary actions and "lit" states
    bool pressed = false;                // the "-down" picture
    // Sides that run on past the picture: tabs glued to a screen edge show no border there.
    bool flushLeft = false, flushRight = false, flushTop = false, flushBottom = false;
};

// Draws the face; returns how far it sank (add it to everything drawn on the face).
double drawButtonFace(cairo_t* cr, const ButtonFace& face);
// The face's own colour at its middle, for pictograms that cut holes into themselves.
Rgb faceGround(const ButtonFace& face);
