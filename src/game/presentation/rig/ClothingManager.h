#pragma once

#include "engine/scene/Component.h"
#include "game/presentation/rig/BoneMap.h"

namespace Torvane {

/// Loads garments by key and binds them to the body below it.
class ClothingManager final : public Engine::Component {
public:
    void Start() override { RegisterBones(); }

    void RegisterBones();
    /// The garment arrives in a later frame, unless it is loaded already.
    void Equip(std::string resourcePath);
    void EquipClothing(GameObject& clothing, std::string_view resourcePath);
    void OnCloseEquiped(std::string_view resourcePath);
    /// Adds the bones of the body's meshes to the map.
    void GetAllSkinnedMeshRenderers();
    /// Whether one of the base garments has been put on.
    bool IsNotNaked() const { return isReady; }

private:
    BoneMap boneMap;
    bool isReady = false;
    Ref<Transform> spawnTrans;
};

}  // namespace Torvane
