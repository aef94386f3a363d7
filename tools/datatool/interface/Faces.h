// Faces.h: the DejaVu faces (Debian's fonts-dejavu packages) through one FreeType library.
#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cairo.h>

enum class FaceId
{
    SansBold,
    SansCondensedBold,
    Count
};

// Opens the FreeType library and every face once; false (with a message) when a font
// file is missing. The faces live until closeFaces.
bool openFaces();
void closeFaces();

FT_Library freeTypeLibrary();
FT_Face face(FaceId id);
// A Cairo font face over the same FreeType face, for text baked into pictures.
cairo_font_face_t* cairoFace(FaceId id);
