// FuzzModelFile.cpp: a ragdoll model file through the reader; one it accepts then builds
// the figure in the physics with both shape sets. An input that starts with a 0 byte is
// stored scrambled: the harness scrambles the rest, so the reader's descrambling gives the
// fuzzer's own text back and both forms of the file are fuzzed as text. A refused file
// must come with the message the game shows before it ends.
#include "FuzzSupport.h"

#include "physics/ModelKeystream.h"
#include "physics/ModelReader.h"
#include "physics/PhysicsManager.h"
#include "physics/RagdollModel.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// -write_plain_seed=DIR (before libFuzzer reads its flags): writes the game's model file
// in the harness's form, plain and to be stored scrambled, into DIR, then ends.
void writePlainSeeds(const std::string& folder)
{
    std::ifstream in(KV_FUZZ_DATA_DIR "/tesk-camo.bin", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty() || bytes[0] != 0)
        fuzzsupport::fail("the game's model file is not stored scrambled");
    std::string text = bytes.substr(1);
    applyModelKeystream(reinterpret_cast<uint8_t*>(&text[0]), text.size());
    std::ofstream(folder + "/plain.xml", std::ios::binary) << text;
    std::ofstream(folder + "/scrambled", std::ios::binary) << std::string(1, '\0') << text;
    std::exit(0);
}
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    const char* const seedFlag = "-write_plain_seed=";
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], seedFlag, std::strlen(seedFlag)) == 0)
            writePlainSeeds((*argv)[i] + std::strlen(seedFlag));
    fuzzsupport::enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0 && data[0] == 0)
    {
        std::vector<uint8_t> stored(data, data + size);
        applyModelKeystream(stored.data() + 1, stored.size() - 1);
        fuzzsupport::writeInput("model.bin", stored.data(), stored.size());
    }
    else
    {
        fuzzsupport::writeInput("model.bin", data, size);
    }
    ModelLoadError error;
    if (!readModelFile("model.bin", nullptr, error))
    {
        if (error.caption.empty() || error.text.empty())
            fuzzsupport::fail("a model file was refused without a message");
        return 0;
    }
    PhysicsManager physics;
    if (physics.init("model.bin"))
    {
        physics.resetRagdoll(0, 0);
        physics.step(0);
        physics.resetRagdoll(0, 1);
        physics.step(0);
    }
    return 0;
}
