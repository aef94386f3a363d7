// SaveFolder.cpp: the save folder's path and creation.
#include "app/SaveFolder.h"

#include "app/Platform.h"

#include <cstdio>
#include <cstdlib>

// Builds the save paths and creates their folders on the way. optionsFilePath gets the folder from
// makeSaveFolderPath, appends the file name and frees that buffer itself, so its own caller has
// nothing to free.
char* makeSaveFolderPath(const char* folderName)
{
    char* path = static_cast<char*>(std::malloc(savePathSize));
    if (!path)
        return nullptr;
    std::snprintf(path, savePathSize, "%s", "AppData");
    // The parent comes first, because mkdir makes only the last folder of a path.
    createFolder(path);

    int written;
    if (folderName && *folderName)
    {
        written = std::snprintf(path, savePathSize, "%s/%s/", "AppData", folderName);
        if (written > 0 && size_t(written) < savePathSize)
            createFolder(path);
    }
    else
    {
        written = std::snprintf(path, savePathSize, "%s/", "AppData");
    }
    // snprintf returns the length it needed without the terminator, so 259 still fits and 260
    // means a cut path.
    if (written < 0 || size_t(written) >= savePathSize)
    {
        // A cut path would name some other folder.
        std::free(path);
        return nullptr;
    }
    return path;
}

bool optionsFilePath(char* buffer, size_t bufferSize)
{
    if (!buffer || bufferSize == 0)
        return false;
    // Emptied up front, so a failure to get the folder also leaves an empty string.
    buffer[0] = '\0';
    char* folder = makeSaveFolderPath(saveFolderName);
    if (!folder)
        return false;
    const int written = std::snprintf(buffer, bufferSize, "%s/%s", folder, optionsFileName);
    std::free(folder);
    if (written < 0 || size_t(written) >= bufferSize)
    {
        buffer[0] = '\0';
        return false;
    }
    return true;
}
