// TestSupport.h: shared test helpers: a scratch working directory and captured messages.
#pragma once
#include <string>
#include <vector>

namespace testsupport
{
// Makes a fresh temporary folder the working directory for the life of the object,
// then goes back and removes it. The game reads data/ and writes AppData/ there.
class ScratchDir
{
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& path() const { return dir; }
    // Links the generated game data folder in as data/.
    void linkGameData() const;
    void writeFile(const std::string& relativePath, const std::string& bytes) const;

private:
    std::string dir;
    std::string previous;
};

struct CapturedMessage
{
    std::string caption;
    std::string text;
};

// Routes showMessage into a list while alive.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    const std::vector<CapturedMessage>& messages() const;
    void clear();
};

std::string readFile(const std::string& path);
bool fileExists(const std::string& path);

// Runs a shell command line, returns its exit status; its output goes to the files
// whose contents come back in out and err.
int runCommand(const std::string& commandLine, std::string* out = nullptr, std::string* err = nullptr);

inline const char* gameDataDir() { return KV_DATA_DIR; }
inline const char* gameBinary() { return KV_GAME_BINARY; }
inline const char* sourceDir() { return KV_SOURCE_DIR; }
}
