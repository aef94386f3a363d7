// Platform.h: the thin layer over the operating system: message boxes, folders, clocks.
#pragma once
#include <cstdint>

// Shows a message the player must see (start-up failures, a damaged model file).
// The text is formatted printf-style into 2048 bytes, cut to fit and terminated.
void showMessage(const char* caption, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Where messages go. The default writes "caption: text" to standard error and never
// blocks; tests install their own sink to capture them.
using MessageSink = void (*)(const char* caption, const char* text);
void setMessageSink(MessageSink sink);
MessageSink defaultMessageSink();

// Creates one folder; a failure (the folder exists, no permission) is ignored.
void createFolder(const char* path);

// Milliseconds on a monotonic clock, wrapping at 2^32: unaffected by the wall clock.
uint32_t tickCountMs();

struct LocalDateTime
{
    int year, month, day;                  // month 1..12, day 1..31
    int hour, minute, second, millisecond;
};
LocalDateTime localDateTime();

// The game asks for 53-bit floating-point precision at start and every frame. That is
// the x87 control word; on x86-64 arithmetic runs in SSE registers, so it has no effect.
void setDoublePrecisionFpu();
