// BakedText.cpp: Cairo text through the DejaVu faces, outlined where a picture needs it.
#include "interface/BakedText.h"

namespace
{
// Measures, places and paints one line of text with Cairo. Drawing builds a path through
// bakedTextPath(), which anchors it by the measured width, then strokes and fills that path. Font
// changes stay inside save/restore pairs, so the caller's font is untouched.
void selectFont(cairo_t* cr, const TextStyle& style)
{
    cairo_set_font_face(cr, cairoFace(style.face));
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, style.size * style.xScale, style.size);
    cairo_set_font_matrix(cr, &matrix);
}

double anchoredX(cairo_t* cr, const TextStyle& style, const char* text, double x, TextAnchor anchor)
{
    if (anchor == TextAnchor::Left)
        return x;
    const double width = bakedTextWidth(cr, style, text);
    // With a width of 30 and x = 100, the text starts at 85 for Centre and at 70 for Right.
    return anchor == TextAnchor::Centre ? x - width / 2 : x - width;
}
}

double bakedTextWidth(cairo_t* cr, const TextStyle& style, const char* text)
{
    cairo_save(cr);
    selectFont(cr, style);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_restore(cr);
    // The advance, not the inked width, so trailing spaces count too.
    return extents.x_advance;
}

void bakedTextPath(cairo_t* cr, const TextStyle& style, const char* text, double x, double baseline,
                   TextAnchor anchor)
{
    const double left = anchoredX(cr, style, text, x, anchor);
    cairo_save(cr);
    selectFont(cr, style);
    cairo_move_to(cr, left, baseline);
    cairo_text_path(cr, text);
    cairo_restore(cr);   // the path survives save/restore
}

void drawBakedText(cairo_t* cr, const TextStyle& style, const char* text, double x, double baseline,
                   TextAnchor anchor)
{
    cairo_save(cr);
    // Drops any path the caller left, which would otherwise be painted with the text.
    cairo_new_path(cr);
    bakedTextPath(cr, style, text, x, baseline, anchor);
    if (style.outline > 0)
    {
        setSource(cr, style.outlineColour);
        cairo_set_line_width(cr, style.outline * 2);   // half the stroke lies under the fill
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Preserving keeps the path for the fill below.
        cairo_stroke_preserve(cr);
    }
    setSource(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}
