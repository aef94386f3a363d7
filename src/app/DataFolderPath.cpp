// DataFolderPath.cpp: checks a file name against the data folder.
#include "app/DataFolderPath.h"

#include <cstring>

bool isInsideDataFolder(const char* path)
{
    const char* const folder = "data/";
    const size_t folderLength = std::strlen(folder);
    if (!path || std::strncmp(path, folder, folderLength) != 0)
        return false;
    const char* rest = path + folderLength;
    if (!*rest || *rest == '/' || std::strpbrk(rest, "\\:"))
        return false;
    // Every part between slashes must be something other than "..".
    for (const char* part = rest; *part;)
    {
        const char* end = std::strchr(part, '/');
        const size_t length = end ? size_t(end - part) : std::strlen(part);
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        if (!end)
            break;
        part = end + 1;
    }
    return true;
}
