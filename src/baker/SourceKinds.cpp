/*
 * Decides by folder and ending how a source is baked, from one ordered table, and holds the simple
 * bakes that copy a file or rewrite its JSON.
 */
#include "baker/SourceKinds.h"

#include "baker/BakeJob.h"
#include "baker/ModelSource.h"
#include "baker/map/MapSource.h"
#include "baker/picture/Icon.h"
#include "baker/sound/SoundSource.h"

namespace Torvane::Baker {
namespace {

using Engine::AsBytes;
using Engine::Json;

// The key is taken to be the path without its ending, so what follows it is the ending:
// "Sounds/a.wav" with the key "Sounds/a" gives ".wav".
void Copy(BakeJob& job) { job.Write(job.Key(), job.Path().substr(job.Key().size()), AsBytes(job.Read(job.Path()))); }

void WriteJson(BakeJob& job, const std::string& key) {
    job.Write(key, ".json", AsBytes(Json::Parse(job.Read(job.Path())).Dump()));
}

void BakeJson(BakeJob& job) { WriteJson(job, job.Key()); }

/// Scenes and cosmetics are asked for by name, so their keys have no folder.
void BakeJsonByName(BakeJob& job) { WriteJson(job, job.Key().substr(job.Key().find('/') + 1)); }

/// The first that fits a file is taken.
constexpr SourceKind kSourceKinds[] = {
    {"Shapes/", ".shape", nullptr},
    {"Maps/", ".shape", BakeMap},
    {"Models/Items/", ".shape", BakeModelWithIcon},
    {"Cosmetics/", ".shape", BakeCosmetic},
    {"", ".shape", BakeModel},
    {"Sounds/", ".sound", BakeSounds},
    {"Scenes/", ".json", BakeJsonByName},
    {"Cosmetics/", ".json", BakeJsonByName},
    {"", ".json", BakeJson},
    {"", ".glb", Copy},
    {"", ".png", Copy},
    {"", ".wav", Copy},
    {"", ".md", nullptr},
};

}  // namespace

// Order decides: "Maps/a.shape" also fits the general ".shape" row, but the "Maps/" row stands
// before it. A kind may be found and still have a null `bake`.
const SourceKind* FindSourceKind(std::string_view path) {
    for (const SourceKind& kind : kSourceKinds) {
        if (path.starts_with(kind.folder) && path.ends_with(kind.ending)) return &kind;
    }
    return nullptr;
}

bool IsFinishedAsset(std::string_view path) {
    const SourceKind* kind = FindSourceKind(path);
    return kind && kind->bake == Copy;
}

}  // namespace Torvane::Baker
