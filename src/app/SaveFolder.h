// SaveFolder.h: where the game keeps what it writes: "AppData/Kelvarro/" under the
// working directory, holding the options file and the face picture.
#pragma once
#include <cstddef>

constexpr const char* saveFolderName = "Kelvarro";
constexpr const char* optionsFileName = "qvoptions.dat";
constexpr size_t savePathSize = 260;

// Creates "AppData" and, when a non-empty name is given, "AppData/<name>"; returns
// the folder's path with a trailing slash ("AppData/<name>/", or "AppData/" without
// a name) in a new buffer of savePathSize bytes that the caller frees with free().
// Null when the buffer cannot be allocated or the path does not fit. Folders that
// already exist (or cannot be made) are not reported: the file operations that
// follow fail in their turn.
char* makeSaveFolderPath(const char* folderName);

// Writes the options file's path, "AppData/Kelvarro//qvoptions.dat" (the doubled
// slash is harmless), into the caller's buffer, creating the folders on the way.
// False, with the buffer emptied, when the path does not fit.
bool optionsFilePath(char* buffer, size_t bufferSize);
