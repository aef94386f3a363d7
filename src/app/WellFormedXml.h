// WellFormedXml.h: the check that stands between outside XML and the engine's XML reader,
// which runs past its buffer on some malformed texts (a document that ends inside a tag,
// "<!>"). Every file that reader parses is checked here first.
#pragma once

namespace irr { namespace io { class IFileSystem; class IReadFile; } }

// Reads `path` whole through the engine's file system (archives included) and checks it.
// Returns a memory file of exactly the bytes checked, under the same name, for the engine
// to parse (the caller drops it); null when the file cannot be opened or read (`found`
// false) or is not well-formed (`found` true, after one line on standard error naming the
// file and the fault).
irr::io::IReadFile* openWellFormedXml(irr::io::IFileSystem* files, const char* path, bool* found = nullptr);
