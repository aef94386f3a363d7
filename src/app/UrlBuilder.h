// UrlBuilder.h: composes "scheme://host/path?key=value&..." with the query part
// percent-encoded. The builder points to the caller's texts and owns none of them.
#pragma once
#include <cstddef>
#include <cstdint>

class UrlBuilder
{
public:
    static constexpr int32_t maxParams = 20;

    UrlBuilder() = default;

    // Null texts count as empty.
    void setHost(const char* text) { host = text; }
    void setPath(const char* text) { path = text; }   // starts with a slash
    // Adds one query parameter; false when all 20 are in use. No page the game
    // opens has one.
    bool addParam(const char* key, const char* value);

    // False for the unreserved characters of RFC 3986 (letters, digits, - . _ ~),
    // true for every other byte.
    static bool needsEscape(uint8_t byte);
    // The text's length once percent-encoded: 3 per escaped byte, 1 per other.
    static size_t escapedLength(const char* text);
    // Percent-encodes the text ("%" and two upper-case hex digits per escaped byte)
    // into out, terminated. False, with out emptied, when it needs more than outSize
    // bytes (escapedLength + 1).
    static bool escape(const char* text, char* out, size_t outSize);

    // The whole URL's length without the terminator.
    size_t length() const;
    // Writes the URL into out; false, with out emptied, when outSize is below
    // length() + 1.
    bool build(char* out, size_t outSize) const;
    // The URL in a new buffer of length() + 1 bytes that the caller frees with
    // free(); null when it cannot be allocated.
    char* buildAlloc() const;

private:
    const char* scheme = "http";
    const char* host = "localhost";
    const char* path = "/";
    int32_t paramCount = 0;
    const char* paramKeys[maxParams] = {};
    const char* paramValues[maxParams] = {};
};
