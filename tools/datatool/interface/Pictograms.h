// Pictograms.h: the simple filled symbols of the buttons and icons. Each draws itself
// centred on (cx, cy) inside a square of side `size`, in the current source colour
// unless it takes colours of its own.
#pragma once
#include "interface/Canvas.h"

namespace pictogram
{
void gear(cairo_t* cr, double cx, double cy, double size);
void info(cairo_t* cr, double cx, double cy, double size, const Rgb& ground);
void globe(cairo_t* cr, double cx, double cy, double size);
void camera(cairo_t* cr, double cx, double cy, double size, const Rgb& ground);
void pause(cairo_t* cr, double cx, double cy, double size);
void play(cairo_t* cr, double cx, double cy, double size);
void fastForward(cairo_t* cr, double cx, double cy, double size);
void replay(cairo_t* cr, double cx, double cy, double size);
void barChart(cairo_t* cr, double cx, double cy, double size);
void envelope(cairo_t* cr, double cx, double cy, double size, const Rgb& ground);
void star(cairo_t* cr, double cx, double cy, double size);
void cross(cairo_t* cr, double cx, double cy, double size);
void check(cairo_t* cr, double cx, double cy, double size);
void shareNodes(cairo_t* cr, double cx, double cy, double size);
void photo(cairo_t* cr, double cx, double cy, double size, const Rgb& ground);
void people(cairo_t* cr, double cx, double cy, double size);
void megaphone(cairo_t* cr, double cx, double cy, double size);
void podium(cairo_t* cr, double cx, double cy, double size, const Rgb& ground);
void menuBack(cairo_t* cr, double cx, double cy, double size);
// Directions: 0 up, 1 right, 2 down, 3 left.
void chevron(cairo_t* cr, double cx, double cy, double size, int direction, double thickness);
// The ragdoll figure, tumbling: the game's own mascot on the launch pages.
void tumblingFigure(cairo_t* cr, double cx, double cy, double size, double angle);
// A round face: the face page's buttons; mood 0 smiling, 1 neutral.
void face(cairo_t* cr, double cx, double cy, double size, const Rgb& ground, int mood);
}
