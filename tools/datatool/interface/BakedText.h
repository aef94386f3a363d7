// BakedText.h: text drawn into pictures (logo, splash, quick start, combo badges, snapshot frame).
#pragma once
#include "interface/Canvas.h"
#include "interface/Faces.h"

enum class TextAnchor { Left, Centre, Right };

struct TextStyle
{
    FaceId face = FaceId::SansBold;
    double size = 20;            // em in pixels
    double xScale = 1.0;         // horizontal squeeze, as the condensed menu font has
    Rgb    fill = {1, 1, 1};
    double outline = 0;          // outline width in pixels, drawn under the fill
    Rgb    outlineColour = {0, 0, 0};
};

// Width in pixels of a text in a style.
double bakedTextWidth(cairo_t* cr, const TextStyle& style, const char* text);
// Draws a text with its base line at y, anchored on x.
void drawBakedText(cairo_t* cr, const TextStyle& style, const char* text, double x, double baseline,
                   TextAnchor anchor = TextAnchor::Centre);
// Adds the text's outline to the current path instead of drawing it (for gradient fills).
void bakedTextPath(cairo_t* cr, const TextStyle& style, const char* text, double x, double baseline,
                   TextAnchor anchor = TextAnchor::Centre);
