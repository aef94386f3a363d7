// Faces.cpp: loads the DejaVu font files the interface fonts and pictures are made from.
#include "interface/Faces.h"

#include <cairo-ft.h>

#include <cstdio>
#include <string>

namespace
{
// Opens one FreeType library and, for each FaceId, a FreeType face with a Cairo face built over
// it, all kept in file-wide tables that the accessors index by id. openFaces must succeed before
// the accessors are of use; until then, and after closeFaces, they return null. Teardown runs in
// the opposite order to opening, because each layer refers to the one beneath it.
const char* const fontFolder = "/usr/share/fonts/truetype/dejavu/";
const char* const fontFiles[] =
{
    "DejaVuSans-Bold.ttf",
    "DejaVuSansCondensed-Bold.ttf",
};
static_assert(sizeof(fontFiles) / sizeof(fontFiles[0]) == size_t(FaceId::Count), "one file per face");

// Also serves as the "already open" flag: openFaces returns at once while it is set.
FT_Library library = nullptr;
FT_Face faces[size_t(FaceId::Count)] = {};
cairo_font_face_t* cairoFaces[size_t(FaceId::Count)] = {};
}

bool openFaces()
{
    if (library)
        return true;
    if (FT_Init_FreeType(&library) != 0)
    {
        std::fprintf(stderr, "datatool: FreeType does not start\n");
        library = nullptr;
        return false;
    }
    for (size_t i = 0; i < size_t(FaceId::Count); ++i)
    {
        const std::string path = std::string(fontFolder) + fontFiles[i];
        if (FT_New_Face(library, path.c_str(), 0, &faces[i]) != 0)
        {
            std::fprintf(stderr, "datatool: cannot open the font %s (package fonts-dejavu-core/-extra)\n", path.c_str());
            faces[i] = nullptr;
            // Releases the faces opened so far and the library; null entries are skipped, so a
            // later openFaces starts afresh.
            closeFaces();
            return false;
        }
        // Cairo does not take ownership of the FreeType face, which has to outlive it.
        cairoFaces[i] = cairo_ft_font_face_create_for_ft_face(faces[i], 0);
    }
    return true;
}

void closeFaces()
{
    for (size_t i = 0; i < size_t(FaceId::Count); ++i)
    {
        // Cairo may still hold the FreeType face through cached scaled fonts; drop its
        // face first and let the FreeType face go last.
        if (cairoFaces[i])
            cairo_font_face_destroy(cairoFaces[i]);
        cairoFaces[i] = nullptr;
    }
    // Empties Cairo's caches, whose scaled fonts could otherwise still point at the FreeType faces
    // released next.
    cairo_debug_reset_static_data();
    for (size_t i = 0; i < size_t(FaceId::Count); ++i)
    {
        if (faces[i])
            FT_Done_Face(faces[i]);
        faces[i] = nullptr;
    }
    if (library)
        FT_Done_FreeType(library);
    library = nullptr;
}

FT_Library freeTypeLibrary() { return library; }
FT_Face face(FaceId id) { return faces[size_t(id)]; }
cairo_font_face_t* cairoFace(FaceId id) { return cairoFaces[size_t(id)]; }
