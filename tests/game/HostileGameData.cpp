// HostileGameData.cpp: the damaged files, made from the generated data with the data
// tool's own archive writer.
#include "HostileGameData.h"

#include "support/EngineDevices.h"

#include "ZipWriter.h"

#include <irrlicht.h>

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;
using namespace irr;

namespace
{
// Three vertices and a face whose last corner points far past them.
const std::string indexPastThreeVertices = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 200000000\n";

// Reads one file of the generated data folder whole, as bytes in a string. The name may be a plain
// file or an archive, since nothing is interpreted here.
std::string generated(const std::string& name)
{
    return testsupport::readFile(std::string(testsupport::gameDataDir()) + "/" + name);
}

// Keeps the front of a file and drops its tail. The division rounds down, so 101 bytes leave 50. A
// zip keeps its end of central directory at the very end, so the cut removes it while the first
// entries stay as they were.
std::string firstHalfOf(const std::string& name)
{
    const std::string bytes = generated(name);
    return bytes.substr(0, bytes.size() / 2);
}

// A generated archive with one entry's bytes replaced, written as the data tool writes
// the game's archives. Empty when the archive cannot be read or written.
std::string archiveWithEntry(const std::string& archive, const std::string& entryName, const std::string& bytes)
{
    std::vector<ZipEntry> entries;
    {
        // The device, and the archive mounted in it, live only in this block. The entries hold
        // copies of the names and bytes, so they can be written after both are gone.
        testsupport::EngineDevice device(testsupport::createNullDevice());
        io::IFileSystem* files = device.get()->getFileSystem();
        const std::string path = std::string(testsupport::gameDataDir()) + "/" + archive;
        io::IFileArchive* mounted = nullptr;
        // The two false arguments keep case and folders in the entry names. The comparison with a
        // full name such as data/ragdoll/arm.obj below depends on that.
        if (!files->addFileArchive(path.c_str(), false, false, io::EFAT_ZIP, "", &mounted) || !mounted)
            return std::string();
        const io::IFileList* list = mounted->getFileList();
        for (u32 i = 0; i < list->getFileCount(); ++i)
        {
            if (list->isDirectory(i))
                continue;
            ZipEntry entry;
            entry.name = list->getFullFileName(i).c_str();
            io::IReadFile* file = mounted->createAndOpenFile(i);
            if (!file)
                return std::string();
            entry.bytes.resize(size_t(file->getSize()));
            // An entry of no bytes counts as read without a call, because there is no first
            // element to point at. A read that returns fewer bytes than asked for gives up the
            // whole archive.
            const bool read = entry.bytes.empty() || file->read(&entry.bytes[0], u32(entry.bytes.size())) ==
                                                         s32(entry.bytes.size());
            // The opened file belongs to this loop, so it is dropped before the result is looked
            // at and the early return does not leak it.
            file->drop();
            if (!read)
                return std::string();
            if (entry.name == entryName)
                entry.bytes = bytes;
            entries.push_back(entry);
        }
    }
    testsupport::ScratchDir scratch;
    // The return value is built while scratch still exists, so the new archive is read back before
    // the folder object is destroyed.
    return writeZip("changed.zip", entries) ? testsupport::readFile("changed.zip") : std::string();
}
}

// The list is built on the first call and lives until the program ends, so references to its cases
// stay valid. Building it opens no archive: each case holds a function, and the damaged bytes are
// made only when that function is called.
const std::vector<HostileGameData>& hostileGameData()
{
    static const std::vector<HostileGameData> cases = {
        {"face mesh with a face index past its vertices", "qmx_face.obj", [] { return indexPastThreeVertices; },
         "loadCheckedMesh: 'data/qmx_face.obj' is refused: line 4: index '200000000' is outside the 3 vertices",
         HostileLack::Face},
        {"arm mesh in ragdoll.zip with a face index past its vertices", "ragdoll.zip",
         [] { return archiveWithEntry("ragdoll.zip", "data/ragdoll/arm.obj", indexPastThreeVertices); },
         "loadCheckedMesh: 'data/ragdoll/arm.obj' is refused: line 4: index '200000000'", HostileLack::ArmMeshes},
        {"pointer mesh in misc.zip with a face index past its vertices", "misc.zip",
         [] { return archiveWithEntry("misc.zip", "data/misc/pointer_simple.obj", indexPastThreeVertices); },
         "loadCheckedMesh: 'data/misc/pointer_simple.obj' is refused: line 4: index '200000000'",
         HostileLack::PointerArrow},
        {"figure material in ragdoll.zip with a colour past any", "ragdoll.zip",
         [] { return archiveWithEntry("ragdoll.zip", "data/ragdoll/figure.mtl", "newmtl figure\nKd 1e9 1 1\n"); },
         "'data/ragdoll/neck.obj' is refused: its material file 'data/ragdoll/figure.mtl': line 2", HostileLack::PartMeshes},
        {"misc.zip cut to its first half", "misc.zip", [] { return firstHalfOf("misc.zip"); },
         "addCheckedZipArchive: 'data/misc.zip' is refused: it has no end of central directory (cut short?)",
         HostileLack::Pointer},
        {"ragdoll.zip cut to its first half", "ragdoll.zip", [] { return firstHalfOf("ragdoll.zip"); },
         "addCheckedZipArchive: 'data/ragdoll.zip' is refused", HostileLack::PartMeshes},
        {"images.zip cut to its first half", "images.zip", [] { return firstHalfOf("images.zip"); },
         "addCheckedZipArchive: 'data/images.zip' is refused", HostileLack::Start},
    };
    return cases;
}

// Expects a folder whose data/ does not yet hold these names: creating a link that exists throws,
// so each case needs a scratch folder of its own.
void arrangeHostileData(const testsupport::ScratchDir& scratch, const HostileGameData& data)
{
    const fs::path folder = fs::path(scratch.path()) / "data";
    fs::create_directories(folder);
    // The damaged file gets no link. With one, the write below would follow it and overwrite the
    // generated file that other tests read.
    for (const fs::directory_entry& entry : fs::directory_iterator(testsupport::gameDataDir()))
        if (entry.path().filename() != data.file)
            fs::create_symlink(entry.path(), folder / entry.path().filename());
    scratch.writeFile(std::string("data/") + data.file, data.bytes());
}

std::string testNameOf(const HostileGameData& data)
{
    std::string name;
    bool upper = true;
    for (const char* at = data.name; *at; ++at)
    {
        // The cast matters where char is signed: a negative value other than EOF is undefined for
        // isalnum and toupper.
        if (std::isalnum(static_cast<unsigned char>(*at)))
        {
            name += upper ? char(std::toupper(static_cast<unsigned char>(*at))) : *at;
            upper = false;
        }
        else
        {
            upper = true;
        }
    }
    return name;
}
