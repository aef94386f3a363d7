// TestSupport.cpp: scratch folders, message capture and file helpers for the tests.
#include "support/TestSupport.h"

#include "app/Platform.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testsupport
{
ScratchDir::ScratchDir()
{
    // Saved before the change of folder, as the destructor has to find its way back.
    previous = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "kvtest-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so it needs writable characters and a
    // fresh name comes out each time.
    char* made = mkdtemp(pattern.data());
    dir = made ? made : pattern;
    fs::current_path(dir);
}

ScratchDir::~ScratchDir()
{
    // The error_code overloads report a failure here instead of throwing out of a destructor. The
    // working directory moves back first, so the process isn't left inside a removed folder.
    std::error_code ignored;
    fs::current_path(previous, ignored);
    fs::remove_all(dir, ignored);
}

void ScratchDir::linkGameData() const
{
    // Only the link goes when the scratch folder is removed: remove_all does not follow symbolic
    // links.
    fs::create_directory_symlink(gameDataDir(), fs::path(dir) / "data");
}

void ScratchDir::writeFile(const std::string& relativePath, const std::string& bytes) const
{
    fs::path target = fs::path(dir) / relativePath;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << bytes;
}

namespace
{
// The sink is a plain function without an object, so the list is shared by all captures: a second
// one started inside the first empties its messages.
std::vector<CapturedMessage> captured;

void captureSink(const char* caption, const char* text)
{
    captured.push_back({caption, text});
}
}

MessageCapture::MessageCapture()
{
    captured.clear();
    setMessageSink(captureSink);
}

MessageCapture::~MessageCapture()
{
    setMessageSink(nullptr);
}

const std::vector<CapturedMessage>& MessageCapture::messages() const
{
    return captured;
}

void MessageCapture::clear()
{
    captured.clear();
}

std::string readFile(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool fileExists(const std::string& path)
{
    return fs::exists(path);
}

int runCommand(const std::string& commandLine, std::string* out, std::string* err)
{
    const std::string outFile = (fs::temp_directory_path() / ("kvcmd-out-" + std::to_string(getpid()))).string();
    const std::string errFile = (fs::temp_directory_path() / ("kvcmd-err-" + std::to_string(getpid()))).string();
    // The parentheses make the redirections cover the whole line, even when it holds several
    // commands.
    const std::string full = "(" + commandLine + ") >" + outFile + " 2>" + errFile;
    const int raw = std::system(full.c_str());
    if (out)
        *out = readFile(outFile);
    if (err)
        *err = readFile(errFile);
    std::remove(outFile.c_str());
    std::remove(errFile.c_str());
    if (raw == -1)
        return -1;
    // A command killed by a signal reports as a shell would: signal 11 gives 139.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}
}
