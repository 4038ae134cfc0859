#include "engine/base/Files.h"
#include "fuzz/Fuzzer.h"

using namespace Torvane;

namespace {

std::unique_ptr<Testing::Fuzzer> fuzzer;

Bytes Mutated(Bytes input, Engine::RandomSource& dice) {
    constexpr std::uint8_t kTelling[] = {0, 1, 0x7F, 0x80, 0xFF, '9', '-', '"'};
    for (int edits = dice.Range(1, 5); edits > 0 && input.size() > 1; --edits) {
        const auto at = input.begin() + dice.Range(0, static_cast<int>(input.size()));
        switch (dice.Range(0, 5)) {
            case 0: input.erase(at); break;
            case 1: input.insert(at, static_cast<std::uint8_t>(dice.Next())); break;
            case 2: *at = kTelling[dice.Range(0, static_cast<int>(std::size(kTelling)))]; break;
            default: *at ^= static_cast<std::uint8_t>(1 << dice.Range(0, 8));
        }
    }
    return input;
}

/// libFuzzer's search depends on addresses, so no seed makes it repeat itself. These inputs are always the same.
void Sweep(const std::vector<Bytes>& seeds) {
    constexpr std::size_t kInputs = 2000;
    Engine::RandomSource dice(1);
    for (const Bytes& seed : seeds) fuzzer->Feed(seed);
    for (std::size_t i = 0; i < kInputs; ++i) fuzzer->Feed(Mutated(seeds[i % seeds.size()], dice));
}

}  // namespace

/// If the last argument is a folder, the seeds are written into it. If it is "--sweep", they are tried with a fixed set
/// of mutations before libFuzzer starts.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzer = Testing::MakeFuzzer();
    const std::vector<Bytes> seeds = fuzzer->Seeds();
    // Registered late, so that it goes before the statics that it has caused to be made.
    std::atexit([] { fuzzer.reset(); });

    const std::string last = (*argv)[*argc - 1];
    if (last == "--sweep") Sweep(seeds);
    for (std::size_t i = 0; i < seeds.size() && Engine::Files::Exists(last + "/."); ++i) {
        Engine::Files::Write(fmt::format("{}/seed-{}", last, i), seeds[i]);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0) fuzzer->Feed({data, size});
    return 0;
}
