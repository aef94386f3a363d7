// WellFormedXml.cpp: Expat decides whether a text is well-formed before the engine reads it.
#include "app/WellFormedXml.h"

#include "app/WholeFile.h"

#include <expat.h>
#include <irrlicht.h>

#include <climits>
#include <limits>
#include <cstdio>
#include <memory>

using namespace irr;

namespace
{
using ParserOwner = std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)>;

// Parses the whole text with no handlers; the parser is left for its error position.
bool parsesWhole(XML_Parser parser, const char* text, size_t length)
{
    if (length > size_t(INT_MAX))
        return false;
    return XML_Parse(parser, text, int(length), XML_TRUE) == XML_STATUS_OK;
}
}

io::IReadFile* openWellFormedXml(io::IFileSystem* files, const char* path, bool* found)
{
    if (found)
        *found = false;
    c8* bytes = nullptr;
    long size = 0;
    std::string fault;
    // A file that cannot be read whole counts as one not found.
    if (!readWholeFile(files, path, std::numeric_limits<size_t>::max(), bytes, size, fault) || !fault.empty())
        return nullptr;
    if (found)
        *found = true;

    ParserOwner parser(XML_ParserCreate(nullptr), XML_ParserFree);
    if (!parser || !parsesWhole(parser.get(), bytes, size_t(size)))
    {
        std::fprintf(stderr, "openWellFormedXml: '%s' is not well-formed XML (line %lu: %s)\n", path,
                     parser ? static_cast<unsigned long>(XML_GetCurrentLineNumber(parser.get())) : 0ul,
                     parser ? XML_ErrorString(XML_GetErrorCode(parser.get())) : "no parser");
        delete[] bytes;
        return nullptr;
    }
    // The memory file deletes the bytes with delete[] when it is dropped.
    return files->createMemoryReadFile(bytes, s32(size), path, true);
}
