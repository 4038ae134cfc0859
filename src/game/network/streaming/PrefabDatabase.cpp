/*
 * Finds templates by name in an index that `Init` builds from the stored list. A later change to
 * `prefabs` has no effect until `Init` runs again.
 */
#include "game/network/streaming/PrefabDatabase.h"

namespace Torvane {

void PrefabData::Describe(Fields<PrefabData>& fields) {
    fields("myName", &PrefabData::myName);
    fields("liveInstance", &PrefabData::liveInstance);
}

void PrefabDatabase::Describe(Fields<PrefabDatabase>& fields) { fields("prefabs", &PrefabDatabase::prefabs); }

void PrefabDatabase::Init() {
    // Enabling again must not leave names that have since gone from the list.
    prefabMap.clear();
    for (const PrefabData& entry : prefabs) prefabMap.insert_or_assign(entry.myName, entry.liveInstance);
}

Asset<Template> PrefabDatabase::GetPrefabByName(std::string_view name) const {
    if (name.empty()) {
        Log::Warning("[PrefabDatabase] Requested prefab with empty name.");
        return {};
    }
    const auto found = prefabMap.find(name);
    // Not logged here; the object managers warn with their own side's name.
    return found == prefabMap.end() ? Asset<Template>{} : found->second;
}

}  // namespace Torvane
