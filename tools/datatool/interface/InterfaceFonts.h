// InterfaceFonts.h: the game's four bitmap fonts (fonts 0 to 3 of the application).
#pragma once

struct DataOutput;

// Writes data/<font>.fnt and its page picture for each of the four fonts.
bool makeInterfaceFonts(const DataOutput& out);
