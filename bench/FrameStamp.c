/* FrameStamp.c: preloaded into the game by the start-up benchmark. Every buffer swap goes
 * on to OpenGL; then its number, the monotonic clock and the process's processor time are
 * written as one line to the file descriptor named by KV_FRAME_STAMP_FD. After the swap
 * numbered KV_FRAME_STAMP_LAST the process ends at once. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*SwapFunction)(void* display, unsigned long drawable);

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

void glXSwapBuffers(void* display, unsigned long drawable)
{
    static SwapFunction swap = NULL;
    static int count = 0;
    if (!swap)
        swap = (SwapFunction)dlsym(RTLD_NEXT, "glXSwapBuffers");
    if (swap)
        swap(display, drawable);
    ++count;

    const int fd = envInt("KV_FRAME_STAMP_FD", -1);
    if (fd >= 0)
    {
        char line[96];
        const int length = snprintf(line, sizeof(line), "%d %lld %lld\n", count, nanoseconds(CLOCK_MONOTONIC),
                                    nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
        if (length > 0 && write(fd, line, (size_t)length) < 0)
            _exit(3);
    }
    if (count >= envInt("KV_FRAME_STAMP_LAST", 2))
        _exit(0);
}
