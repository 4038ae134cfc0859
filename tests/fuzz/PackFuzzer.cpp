/*
 * Tries each input on six loaders of game content, one after the other, with errors as a permitted
 * result. Seeds combines two packs written out as bytes, a terrain and a sound serialized on the
 * spot, and five assets from the game's own content. The loaders share one file held in memory,
 * and the class keeps nothing from one input to the next.
 */
#include "engine/audio/AudioClip.h"
#include "engine/content/PackArchive.h"
#include "engine/content/TerrainData.h"
#include "engine/navigation/NavMesh.h"
#include "fuzz/Fuzzer.h"

namespace Torvane::Testing {
namespace {

using namespace Engine;

/// A zip with the one stored entry "a", which holds "b".
constexpr std::string_view kSmallestPack{
    "PK\3\4\12\0\0\0\0\0\0\0\0\0\xf9\xef\xbe\x71\1\0\0\0\1\0\0\0\1\0\0\0ab"
    "PK\1\2\12\0\12\0\0\0\0\0\0\0\0\0\xf9\xef\xbe\x71\1\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0a"
    "PK\5\6\0\0\0\0\1\0\1\0\x2f\0\0\0\x20\0\0\0\0\0",
    101};

/// The same with "a" deflated, as packs are made, holding 64 times "b".
constexpr std::string_view kDeflatedPack{
    "PK\3\4\24\0\0\0\10\0\0\0\41\0\376\177t\13\6\0\0\0\100\0\0\0\1\0\0\0aKJ\242\14\0\0"
    "PK\1\2\24\0\24\0\0\0\10\0\0\0\41\0\376\177t\13\6\0\0\0\100\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\200\1\0\0\0\0a"
    "PK\5\6\0\0\0\0\1\0\1\0\57\0\0\0\45\0\0\0\0\0",
    106};

/// Every input is read as a pack, and as each kind of file that packs hold.
class PackFuzzer final : public Fuzzer {
public:
    std::vector<Bytes> Seeds() override {
        Launch();
        ContentLibrary& content = ContentLibrary::Current();
        // Reads both packs back before use, so that a slip in their bytes stops the program here
        // and the search does not start from inputs that are turned away at once.
        if (PackArchive(BytesOf(kSmallestPack), "seed").Read("a") != BytesOf("b") ||
            PackArchive(BytesOf(kDeflatedPack), "seed").Read("a") != BytesOf(std::string(64, 'b')))
            Fail("a seed is no pack");
        const TerrainData terrain{
            .heights = {0, 1, 2, 3}, .colors = {{}, {}, {}, {}}, .treeKinds = {{}}, .trees = {{}}};
        std::vector<Bytes> seeds{BytesOf(kSmallestPack), BytesOf(kDeflatedPack),
                                 terrain.Serialize({"Models/Workshop/Marker"}), AudioClip{.samples = {1, 2}}.ToWav()};
        // These give the loaders of models, templates and navigation meshes something well formed
        // to start from.
        for (const char* key : {"Models/Workshop/Marker", "Models/Workshop/Trousers", "Prefabs/Match/Sky",
                                "Prefabs/Entities/Item", "Maps/Bhop Base/Navigation"}) {
            seeds.push_back(content.Read(key).bytes);
        }
        return seeds;
    }

    void Feed(ByteView input) override {
        const AssetFile file{"Fuzzed", "Fuzzed", {input.begin(), input.end()}};
        // Asking for "a" matches the entry in both packs above, so a mutated pack can still get as
        // far as its contents.
        const std::function<void()> readers[] = {[&] { PackArchive(file.bytes, file.name).Read("a"); },
                                                 [&] { Model::Load(file); },
                                                 [&] { TerrainData::Load(file); },
                                                 [&] { AudioClip::Load(file); },
                                                 [&] { Template::Load(file); },
                                                 [&] { NavMesh::Load(file); }};
        // Each loader has an ErrorOf of its own, so one that rejects the input does not keep the
        // next from seeing it.
        for (const auto& read : readers) ErrorOf(read);
    }
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<PackFuzzer>(); }

}  // namespace Torvane::Testing
