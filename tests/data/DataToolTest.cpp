// DataToolTest.cpp: the data tool makes the same bytes every time it runs.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace
{
// Runs the data tool as a separate process and judges it by exit status and by the files on disk.
// readTree loads a folder into a map from relative path to contents, so two output trees can be
// compared whatever their roots.
std::map<std::string, std::string> readTree(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = testsupport::readFile(entry.path().string());
    return files;
}
}

TEST(DataTool, OutputIsIdenticalAcrossRuns)
{
    testsupport::ScratchDir scratch;
    const std::string tool = KV_DATATOOL;
    const std::string assets = std::string(testsupport::sourceDir()) + "/assets";
    for (const char* run : {"first", "second"})
    {
        // Makes just the parent folder; the data folder inside it is left to the tool.
        fs::create_directories(fs::path(run));
        std::string err;
        ASSERT_EQ(testsupport::runCommand("'" + tool + "' '" + assets + "' " + run + "/data", nullptr, &err), 0) << err;
    }
    const auto first = readTree("first/data");
    const auto second = readTree("second/data");
    // Equal counts, with every first name found in the second tree, mean that both hold the same
    // set of files.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first)
    {
        auto twin = second.find(name);
        ASSERT_NE(twin, second.end()) << name;
        // Compared inside EXPECT_TRUE so that a failure names the file instead of printing its
        // bytes.
        EXPECT_TRUE(bytes == twin->second) << name << " differs between runs";
    }
}

TEST(DataTool, RefusesAnOutputFolderNotNamedData)
{
    testsupport::ScratchDir scratch;
    fs::create_directories("precious");
    scratch.writeFile("precious/keep.txt", "keep");
    const std::string command = "'" + std::string(KV_DATATOOL) + "' '" + testsupport::sourceDir() + "/assets' precious";
    // A refusal is exit status 2, and the file already in the folder must survive it.
    EXPECT_EQ(testsupport::runCommand(command), 2);
    EXPECT_TRUE(testsupport::fileExists("precious/keep.txt"));
}
