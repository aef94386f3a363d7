// Platform.cpp: POSIX implementations of the message box, folder creation and clocks.
#include "app/Platform.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>
#include <sys/time.h>

namespace
{
// Passes messages to a replaceable sink and wraps the POSIX calls for folders and time.
// showMessage formats into a local buffer and hands it to messageSink, which is never null because
// setMessageSink turns null into the default.
void writeToStderr(const char* caption, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
}

MessageSink messageSink = writeToStderr;
}

void showMessage(const char* caption, const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);   // cuts and terminates
    va_end(args);
    // The text lives on this stack frame, so a sink that keeps it must copy it.
    messageSink(caption ? caption : "", text);
}

void setMessageSink(MessageSink sink)
{
    messageSink = sink ? sink : writeToStderr;
}

MessageSink defaultMessageSink()
{
    return writeToStderr;
}

void createFolder(const char* path)
{
    if (path && *path)
        mkdir(path, 0755);
}

uint32_t tickCountMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Summed in 64 bits and cut only at the end: 4294967 s and 296 ms give 0.
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

LocalDateTime localDateTime()
{
    timeval now{};
    gettimeofday(&now, nullptr);
    time_t seconds = now.tv_sec;
    tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_hour, local.tm_min, local.tm_sec, int(now.tv_usec / 1000)};
}

void setDoublePrecisionFpu()
{
}
