// Credits.h: the about page's credits text, "data/about.txt".
#pragma once
#include <string>

struct DataOutput;

// Reads the authored credits (UTF-8) and writes them as the game reads them: Latin-1
// bytes, lines starting with the section sign (0xA7) as colour ("§#RRGGBB") and version
// ("§V") codes. False (with a message) for a character outside Latin-1 or a malformed
// colour line.
bool makeCredits(const DataOutput& out);

// The conversion itself, for tests: false when the text is not Latin-1 expressible UTF-8.
bool utf8ToLatin1(const std::string& utf8, std::string& latin1);
