#include "engine/base/Files.h"
#include "fuzz/Fuzzer.h"

using namespace Torvane;

namespace {

std::unique_ptr<Testing::Fuzzer> fuzzer;

}  // namespace

/// If the last argument is a folder, the seeds are written into it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzer = Testing::MakeFuzzer();
    // Registered late, so that it goes before the statics that it has caused to be made.
    const std::vector<Bytes> seeds = fuzzer->Seeds();
    std::atexit([] { fuzzer.reset(); });

    const std::string corpus = (*argv)[*argc - 1];
    if (!Engine::Files::Exists(corpus + "/.")) return 0;
    for (std::size_t i = 0; i < seeds.size(); ++i) Engine::Files::Write(fmt::format("{}/seed-{}", corpus, i), seeds[i]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0) fuzzer->Feed({data, size});
    return 0;
}
