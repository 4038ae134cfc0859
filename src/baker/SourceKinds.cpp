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

void Copy(BakeJob& job) { job.Write(job.Key(), job.Path().substr(job.Key().size()), AsBytes(job.Read(job.Path()))); }

/// A scene's key has no folder.
void BakeJson(BakeJob& job) {
    constexpr std::string_view kScenes = "Scenes/";
    const std::string key = job.Key().substr(job.Key().starts_with(kScenes) ? kScenes.size() : 0);
    job.Write(key, ".json", AsBytes(Json::Parse(job.Read(job.Path())).Dump()));
}

/// The first that fits a file is taken.
constexpr SourceKind kSourceKinds[] = {
    {"Shapes/", ".shape", nullptr},
    {"Maps/", ".shape", BakeMap},
    {"Models/Items/", ".shape", BakeModelWithIcon},
    {"", ".shape", BakeModel},
    {"Sounds/", ".sound", BakeSounds},
    {"", ".json", BakeJson},
    {"", ".glb", Copy},
    {"", ".png", Copy},
    {"", ".wav", Copy},
    {"", ".md", nullptr},
};

}  // namespace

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
