// PngEncoding.cpp: PNG encoding through libpng, into memory.
#include "PngEncoding.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Encodes texel rows to a PNG in memory: encodePng has libpng write through callbacks into a local
// string, and reencodePng decodes a finished PNG to RGB or RGBA and passes the texels back through
// encodePng. The caller's string is replaced only after everything has succeeded.
void appendBytes(png_structp writer, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
}

// libpng's default flush would take the io pointer for a FILE, so an empty one is supplied.
void flushNothing(png_structp)
{
}
}

bool encodePng(const unsigned char* texels, uint32_t width, uint32_t height, bool alpha, std::string& png)
{
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    if (!info)
    {
        png_destroy_write_struct(&writer, nullptr);
        std::fprintf(stderr, "datatool: cannot start a PNG encoder\n");
        return false;
    }
    // Declared before setjmp, so the jump back does not bypass its destructor.
    std::string out;
    // libpng reports its errors by a long jump back here.
    if (setjmp(png_jmpbuf(writer)))
    {
        png_destroy_write_struct(&writer, &info);
        std::fprintf(stderr, "datatool: cannot encode a %ux%u picture\n", unsigned(width), unsigned(height));
        return false;
    }
    png_set_write_fn(writer, &out, appendBytes, flushNothing);
    png_set_IHDR(writer, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(writer, 9);
    png_write_info(writer, info);
    // Widened before multiplying, so the row offsets below are computed in size_t.
    const size_t rowBytes = size_t(width) * (alpha ? 4 : 3);
    for (uint32_t y = 0; y < height; ++y)
        png_write_row(writer, const_cast<png_bytep>(texels + y * rowBytes));
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    png.swap(out);
    return true;
}

bool reencodePng(std::string& png)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return false;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on the format chosen just above: 2 x 2 texels take 16 bytes as RGBA,
    // 12 as RGB. The zero stride below means tightly packed rows, as encodePng expects.
    std::vector<unsigned char> texels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, texels.data(), 0, nullptr))
    {
        png_image_free(&image);
        return false;
    }
    return encodePng(texels.data(), image.width, image.height, alpha, png);
}
