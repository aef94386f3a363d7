// UrlBuilder.cpp: URL length, percent-encoding and assembly.
#include "app/UrlBuilder.h"

#include <cstdlib>
#include <cstring>

namespace
{
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

// Appends text to out at *pos, never past outSize - 1.
void append(char* out, size_t outSize, size_t& pos, const char* text)
{
    const size_t n = std::strlen(text);
    // The strict comparison keeps one byte for the terminator: two characters fit in a 3-byte
    // buffer but not in a 2-byte one. A text that does not fit is left out whole.
    if (pos + n < outSize)
        std::memcpy(out + pos, text, n);
    pos += n;
}
}

bool UrlBuilder::addParam(const char* key, const char* value)
{
    if (paramCount >= maxParams)
        return false;
    // Only the pointers are kept, so both texts must outlive the last call to length or build.
    paramKeys[paramCount] = key;
    paramValues[paramCount] = value;
    ++paramCount;
    return true;
}

bool UrlBuilder::needsEscape(uint8_t byte)
{
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    const bool digit = byte >= '0' && byte <= '9';
    return !(letter || digit || byte == '-' || byte == '.' || byte == '_' || byte == '~');
}

size_t UrlBuilder::escapedLength(const char* text)
{
    size_t n = 0;
    // The cast matters where char is signed, as bytes from 0x80 up would be negative. For "a b"
    // the sum is 1 + 3 + 1 = 5.
    for (const char* p = orEmpty(text); *p; ++p)
        n += needsEscape(uint8_t(*p)) ? 3 : 1;
    return n;
}

bool UrlBuilder::escape(const char* text, char* out, size_t outSize)
{
    if (!out || outSize == 0)
        return false;
    // Checking the whole length first lets the loop below write without bounds tests.
    if (escapedLength(text) + 1 > outSize)
    {
        out[0] = '\0';
        return false;
    }
    static const char hexDigits[] = "0123456789ABCDEF";
    char* o = out;
    for (const char* p = orEmpty(text); *p; ++p)
    {
        const uint8_t byte = uint8_t(*p);
        if (needsEscape(byte))
        {
            *o++ = '%';
            *o++ = hexDigits[byte >> 4];
            *o++ = hexDigits[byte & 0x0F];
        }
        else
        {
            *o++ = char(byte);
        }
    }
    *o = '\0';
    return true;
}

size_t UrlBuilder::length() const
{
    // The 3 is for "://", and the 2 per parameter below for its "?" or "&" and its "=". The
    // default URL has 4 + 3 + 9 + 1 = 17 characters; a parameter a with value "b c" adds 2 + 1 +
    // 5, making 25.
    size_t n = std::strlen(orEmpty(scheme)) + 3 + std::strlen(orEmpty(host)) + std::strlen(orEmpty(path));
    for (int32_t i = 0; i < paramCount; ++i)
        n += 2 + escapedLength(paramKeys[i]) + escapedLength(paramValues[i]);
    return n;
}

bool UrlBuilder::build(char* out, size_t outSize) const
{
    if (!out || outSize == 0)
        return false;
    // This one check covers every write below, so length() has to change along with what build
    // writes.
    if (length() + 1 > outSize)
    {
        out[0] = '\0';
        return false;
    }
    size_t pos = 0;
    append(out, outSize, pos, orEmpty(scheme));
    append(out, outSize, pos, "://");
    append(out, outSize, pos, orEmpty(host));
    append(out, outSize, pos, orEmpty(path));
    for (int32_t i = 0; i < paramCount; ++i)
    {
        append(out, outSize, pos, i == 0 ? "?" : "&");
        escape(paramKeys[i], out + pos, outSize - pos);
        // escape ends its output with a terminator, so strlen gives the number of bytes just
        // written; the next append overwrites that terminator.
        pos += std::strlen(out + pos);
        append(out, outSize, pos, "=");
        escape(paramValues[i], out + pos, outSize - pos);
        pos += std::strlen(out + pos);
    }
    out[pos] = '\0';
    return true;
}

char* UrlBuilder::buildAlloc() const
{
    const size_t size = length() + 1;
    char* url = static_cast<char*>(std::malloc(size));
    // When malloc fails, build is skipped and the null pointer is returned below.
    if (url && !build(url, size))
    {
        std::free(url);
        return nullptr;
    }
    return url;
}
