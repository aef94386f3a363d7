// DataOutput.cpp: file writing for the data tool.
#include "DataOutput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

// Success is judged once, after the close, so a failure to make the folder, open the file or write
// the bytes ends in the same message.
bool DataOutput::writeFile(const std::string& relative, const std::string& bytes) const
{
    const fs::path target = fs::path(dataDir) / relative;
    std::error_code error;
    // The error code only keeps this from throwing; a folder that could not be made shows up when
    // the open fails.
    fs::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffered bytes, so a disk that fills at the last moment still marks the
    // stream as failed before the test below.
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "datatool: cannot write %s\n", target.string().c_str());
        return false;
    }
    return true;
}

bool DataOutput::writeFile(const std::string& relative, const std::vector<unsigned char>& bytes) const
{
    return writeFile(relative, std::string(bytes.begin(), bytes.end()));
}

// When the file cannot be opened, bytes keeps its old content; an empty file succeeds and leaves
// bytes empty.
bool readWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}
