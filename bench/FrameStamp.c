/* FrameStamp.c: preloaded into the game, or into a benchmark that draws it, to see its
 * frames from outside. Every buffer swap goes on to OpenGL; before it:
 * - KV_FRAME_STAMP_FD: the swap's number, the monotonic clock and the process's processor
 *   time are written as one line to that file descriptor (the start-up benchmark);
 * - KV_FRAME_PICTURE_DIR: every KV_FRAME_PICTURE_EVERY-th frame's back buffer (the
 *   viewport) is written into that folder as frame-NNNNN.png, for a person to look at.
 * After the swap numbered KV_FRAME_STAMP_LAST, when that is set, the process ends at once. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <png.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFunction)(void* display, unsigned long drawable);
typedef void (*ReadBufferFunction)(unsigned int mode);
typedef void (*ReadPixelsFunction)(int x, int y, int width, int height, unsigned int format, unsigned int type,
                                   void* pixels);
typedef void (*GetIntegerFunction)(unsigned int name, int* values);

/* The OpenGL numbers used here, so that no OpenGL header is needed. */
enum { glBack = 0x0405, glRgba = 0x1908, glUnsignedByte = 0x1401, glViewport = 0x0BA2 };

static long long nanoseconds(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static int envInt(const char* name, int fallback)
{
    const char* text = getenv(name);
    return text && *text ? atoi(text) : fallback;
}

static void writePicture(const char* folder, int number)
{
    ReadBufferFunction readBuffer = (ReadBufferFunction)dlsym(RTLD_DEFAULT, "glReadBuffer");
    ReadPixelsFunction readPixels = (ReadPixelsFunction)dlsym(RTLD_DEFAULT, "glReadPixels");
    GetIntegerFunction getInteger = (GetIntegerFunction)dlsym(RTLD_DEFAULT, "glGetIntegerv");
    if (!readBuffer || !readPixels || !getInteger)
        return;
    int view[4] = {0, 0, 0, 0};
    getInteger(glViewport, view);
    if (view[2] <= 0 || view[3] <= 0)
        return;
    const size_t rowBytes = (size_t)view[2] * 4;
    unsigned char* pixels = malloc(rowBytes * (size_t)view[3]);
    if (!pixels)
        return;
    readBuffer(glBack);
    readPixels(view[0], view[1], view[2], view[3], glRgba, glUnsignedByte, pixels);
    for (size_t i = 3; i < rowBytes * (size_t)view[3]; i += 4)
        pixels[i] = 255;   /* the frame as shown: opaque */

    char path[4096];
    snprintf(path, sizeof(path), "%s/frame-%05d.png", folder, number);
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = (png_uint_32)view[2];
    image.height = (png_uint_32)view[3];
    image.format = PNG_FORMAT_RGBA;
    /* OpenGL's rows run bottom up, which a negative stride tells libpng. */
    png_image_write_to_file(&image, path, 0, pixels, -(png_int_32)(view[2] * 4), NULL);
    free(pixels);
}

/* The settings, read once: the environment does not change while the process runs. */
static struct
{
    int read;
    SwapFunction swap;
    const char* pictureFolder;
    int pictureEvery;
    int stampFd;
    int lastSwap;
} settings;

static void readSettings(void)
{
    settings.swap = (SwapFunction)dlsym(RTLD_NEXT, "glXSwapBuffers");
    const char* folder = getenv("KV_FRAME_PICTURE_DIR");
    settings.pictureFolder = folder && *folder ? folder : NULL;
    settings.pictureEvery = envInt("KV_FRAME_PICTURE_EVERY", 1);
    if (settings.pictureEvery < 1)
        settings.pictureEvery = 1;
    settings.stampFd = envInt("KV_FRAME_STAMP_FD", -1);
    settings.lastSwap = envInt("KV_FRAME_STAMP_LAST", 0);
    settings.read = 1;
}

void glXSwapBuffers(void* display, unsigned long drawable)
{
    static int count = 0;
    if (!settings.read)
        readSettings();
    ++count;
    if (settings.pictureFolder && count % settings.pictureEvery == 0)
        writePicture(settings.pictureFolder, count);
    if (settings.swap)
        settings.swap(display, drawable);

    if (settings.stampFd >= 0)
    {
        char line[96];
        const int length = snprintf(line, sizeof(line), "%d %lld %lld\n", count, nanoseconds(CLOCK_MONOTONIC),
                                    nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
        if (length > 0 && write(settings.stampFd, line, (size_t)length) < 0)
            _exit(3);
    }
    if (settings.lastSwap > 0 && count >= settings.lastSwap)
        _exit(0);
}
