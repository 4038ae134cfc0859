#pragma once

#include "game/core/Prelude.h"

#include <string>
#include <vector>

namespace Torvane {

struct PrefabData {
    static void Describe(Fields<PrefabData>& fields);

    std::string myName;
    Asset<Template> liveInstance;
};

/// The templates from which a map's streamed objects are made, by name. One per map scene.
class PrefabDatabase final : public Engine::Component {
public:
    static void Describe(Fields<PrefabDatabase>& fields);

    void OnEnable() override { Init(); }
    /// Indexes `prefabs`. Of two entries with one name the later counts.
    void Init();
    /// Empty for an unknown name.
    Asset<Template> GetPrefabByName(std::string_view name) const;

    std::vector<PrefabData> prefabs;

private:
    Engine::StringMap<Asset<Template>> prefabMap;
};

}  // namespace Torvane
