// DataFolderPath.h: the rule for file names that data files give for other files: they
// stay inside the game's data folder, whatever the file says.
#pragma once

// True for "data/" followed by a relative path without a ".." part, a backslash or a
// colon, so the name cannot climb out of the folder, reach the root or name a drive.
bool isInsideDataFolder(const char* path);
