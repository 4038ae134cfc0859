/*
 * Dresses a body in garments loaded by key. RegisterBones must run first, as it fills the bone map
 * and finds the parent for garments. Equip then requests a template, and its callback spawns it
 * there and hands it to EquipClothing, which binds the mesh and reports the key to OnCloseEquiped.
 */
#include "game/presentation/rig/ClothingManager.h"

#include "engine/content/Template.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "game/core/Utils.h"
#include "game/core/content/AssetsManager.h"

namespace Torvane {
namespace {

constexpr std::array kBodyMeshNames{"remesh_5_combined_Remeshed_LOD1", "remesh_4_combined_Remeshed_LOD1"};
constexpr std::array<std::string_view, 3> kBaseGarments{
    "Characters/Clothing/Bra/Female", "Characters/Clothing/Pantalones/Female", "Characters/Clothing/Pantalones/Male"};

}  // namespace

void ClothingManager::RegisterBones() {
    // Emptied first, because Register keeps the first bone of a name and would hold on to those of
    // an earlier body.
    boneMap = {};
    GetAllSkinnedMeshRenderers();
    spawnTrans = Utils::FindDeepChild(GetTransform(), "Clothes");
    if (!spawnTrans) Log::Error("clothing spawn transform is null");
}

void ClothingManager::GetAllSkinnedMeshRenderers() {
    for (const char* name : kBodyMeshNames) {
        if (const auto body = Utils::FindDeepChild(GetTransform(), name))
            return boneMap.Register(body->GetGameObject());
    }
    Log::Error("failed to find target for clothing manager");
}

void ClothingManager::Equip(std::string resourcePath) {
    const auto assets = AssetsManager::GetInstance();
    if (!assets) return;
    // The path is captured by value, as the callback can outlive this call.
    const auto wear = [this, resourcePath](const Asset<Template>& garment) {
        if (garment && spawnTrans) EquipClothing(Instantiate(garment, spawnTrans), resourcePath);
    };
    assets->GetAddressable<Template>(resourcePath, Engine::WhileAlive(*this, wear));
}

void ClothingManager::EquipClothing(GameObject& clothing, std::string_view resourcePath) {
    const auto mesh = clothing.GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    if (!mesh) return;
    boneMap.Bind(*mesh);
    OnCloseEquiped(resourcePath);
}

void ClothingManager::OnCloseEquiped(std::string_view resourcePath) {
    // Once true it stays true, whatever is equipped later.
    isReady = isReady || std::ranges::find(kBaseGarments, resourcePath) != kBaseGarments.end();
}

}  // namespace Torvane
