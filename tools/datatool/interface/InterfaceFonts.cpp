// InterfaceFonts.cpp: the four fonts by index, each rasterised from a DejaVu face.
#include "interface/InterfaceFonts.h"

#include "DataOutput.h"
#include "interface/BitmapFontMaker.h"
#include "interface/Palette.h"

#include <cstdio>

namespace
{
// The line heights these sizes give are what the screens lay out with: change a size
// and the menus, the HUD and the help hints move.
const FontRecipe fontRecipes[] =
{
    // font 0: score, countdown, totals; light digits with a dark outline
    {"score_blocheavy40.fnt", "score_blocheavy40_0.png", "DejaVu Sans Bold", FaceId::SansBold,
     40, 34, 1.0, 2.5, palette::ink},
    // font 1: the launch button's labels, outlined to stay legible on the disc
    {"font_bloc14o.fnt", "font_bloc14o_0.png", "DejaVu Sans Bold", FaceId::SansBold,
     14, 13, 1.0, 1.5, palette::ink},
    // font 2: numbers on the results diagram and the scenario rows, help hint texts
    {"font_bloc15.fnt", "font_bloc15_0.png", "DejaVu Sans Bold", FaceId::SansBold,
     15, 14, 1.0, 0.0, palette::ink},
    // font 3: menu labels and long texts. The condensed face is squeezed further so that
    // "Reset local high scores", with the spacing the game adds to every glyph, keeps 8 px
    // from the edges of a menu button at scale 1. The same font draws brown labels on the
    // buttons and light text over the scene (title card, high score, results): a thin
    // outline inside the face's own spacing and an edge inset into the glyph give the
    // light text a dark rim of 1.25 px, while the brown labels, tinted dark edge and
    // body alike, grow by 0.75 px only and keep their weight.
    {"font_blocextcond30.fnt", "font_blocextcond30_0.png", "DejaVu Sans Condensed Bold", FaceId::SansCondensedBold,
     30, 28, 0.73, 0.75, palette::ink, false, 0.5},
};
}

bool makeInterfaceFonts(const DataOutput& out)
{
    for (const FontRecipe& recipe : fontRecipes)
    {
        BitmapFontFiles files;
        if (!makeBitmapFont(recipe, files))
            return false;
        if (!out.writeFile(recipe.fntFile, files.fnt) || !out.writeFile(recipe.pageFile, files.pagePng))
            return false;
        std::printf("datatool: %s line height %d, base %d, page %dx%d\n", recipe.fntFile, files.lineHeight,
                    files.base, files.pageWidth, files.pageHeight);
    }
    return true;
}
