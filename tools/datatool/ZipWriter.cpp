// ZipWriter.cpp: deterministic zip archives through libzip.
#include "ZipWriter.h"

#include "DataOutput.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{
// 2000-01-01 00:00:00 UTC: a fixed stamp keeps the archives byte-identical run to run.
constexpr time_t fixedStamp = 946684800;
}

bool writeZip(const std::string& zipPath, std::vector<ZipEntry> entries)
{
    // Directory walks give no fixed order, so sorting by name makes the archive's order depend on
    // the names alone. The vector is this function's own, so the caller's order is not disturbed.
    std::sort(entries.begin(), entries.end(),
              [](const ZipEntry& a, const ZipEntry& b) { return a.name < b.name; });
    std::error_code ignored;
    // ZIP_EXCL makes zip_open refuse an existing file, so the old archive goes first. If it cannot
    // be removed, the open below fails and reports it.
    fs::remove(zipPath, ignored);
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!archive)
    {
        std::fprintf(stderr, "datatool: cannot create %s (libzip error %d)\n", zipPath.c_str(), error);
        return false;
    }
    for (const ZipEntry& entry : entries)
    {
        // libzip reads the bytes at zip_close; the entries vector outlives that call.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        // A null source becomes index -1, so one test covers both failures. After a successful add
        // the archive owns the source; only after a failed add must it be freed here.
        const zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0)
        {
            if (source)
                zip_source_free(source);
            std::fprintf(stderr, "datatool: cannot add %s to %s\n", entry.name.c_str(), zipPath.c_str());
            zip_discard(archive);
            return false;
        }
        zip_file_set_mtime(archive, zip_uint64_t(index), fixedStamp, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    // The compressing and writing happen in this call. On failure the archive stays open, so its
    // error text is read first and then it is discarded.
    if (zip_close(archive) != 0)
    {
        std::fprintf(stderr, "datatool: cannot write %s: %s\n", zipPath.c_str(), zip_strerror(archive));
        zip_discard(archive);
        return false;
    }
    return true;
}

// Each folder is finished before the next begins, so a failure in "misc" leaves "ragdoll" already
// packed. A folder that is not there is skipped and any zip it already has is kept.
bool packFolders(const DataOutput& out)
{
    for (const char* folder : {"ragdoll", "misc"})
    {
        const fs::path root = fs::path(out.dataDir) / folder;
        if (!fs::is_directory(root))
            continue;
        std::vector<ZipEntry> entries;
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(root))
        {
            if (!file.is_regular_file())
                continue;
            ZipEntry entry;
            // The prefix is fixed whatever dataDir is called: build/out/misc/a.obj under build/out
            // becomes data/misc/a.obj. generic_string gives forward slashes on every platform.
            entry.name = "data/" + fs::relative(file.path(), out.dataDir).generic_string();
            if (!readWholeFile(file.path().string(), entry.bytes))
                return false;
            entries.push_back(std::move(entry));
        }
        if (!writeZip((fs::path(out.dataDir) / (std::string(folder) + ".zip")).string(), std::move(entries)))
            return false;
        // The loose files go only once their zip has been closed successfully; removing them
        // earlier could lose them.
        fs::remove_all(root);
    }
    return true;
}
