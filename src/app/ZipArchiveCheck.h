// ZipArchiveCheck.h: the check that stands between a zip archive and the engine's zip
// reader, which trusts every size and offset it reads: it inflates an entry of a cut
// archive from a short read without an error and hands the garbage on. Every archive the
// game mounts is checked here first.
#pragma once
#include <cstddef>
#include <string>

namespace irr { namespace io { class IFileSystem; } }

// Reads the archive at `path` whole through the file system and, when it passes the check
// below, mounts exactly the bytes checked under the same name, with case and paths kept
// (entries are found by their full inner path). False when the file cannot be opened
// (silently: the game treats that as a missing archive) or when it is refused, after one
// line on standard error naming the archive and the fault.
bool addCheckedZipArchive(irr::io::IFileSystem* files, const char* path);

// The check on an archive's bytes: empty when they pass, else what is wrong. It passes
// only what the engine reads safely, as the engine reads it: local headers one after the
// other from the first byte, matching the central directory entry for entry and ending
// where it starts; no encryption, no data descriptors, no zip64; each entry stored or
// deflated, of a sane size, inflating to exactly its size with its CRC-32.
std::string zipArchiveFault(const unsigned char* bytes, size_t size);

// Limits of a checked archive: far above the game's own archives (under 1 MB in all).
constexpr size_t maxZipArchiveBytes = size_t(256) << 20;
constexpr size_t maxZipEntryBytes = size_t(64) << 20;   // one entry, unpacked
constexpr size_t maxZipUnpackedBytes = size_t(256) << 20;   // all entries, unpacked
