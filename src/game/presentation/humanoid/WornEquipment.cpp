/*
 * Keeps the model in each mounted slot in step with a player record. Show walks the mount table
 * and compares the item ID remembered for a slot with the one now wanted. On a difference it
 * destroys the old model and stores what PutOn builds. Mounts and pieces are paired by index, so
 * both arrays need the same length.
 */
#include "game/presentation/humanoid/WornEquipment.h"

#include "engine/animation/Animator.h"
#include "game/core/LayerManager.h"
#include "game/item/kinds/ItemEquipment.h"
#include "game/modes/stats/PlayerInfo.h"

namespace Torvane {
namespace {

struct Mount {
    EquipmentSlot slot;
    Engine::HumanBodyBones bone;
};

constexpr std::array<Mount, 3> kMounts{{{EquipmentSlot::HeadGear, Engine::HumanBodyBones::Head},
                                        {EquipmentSlot::ChestArmor, Engine::HumanBodyBones::Chest},
                                        {EquipmentSlot::Backpack, Engine::HumanBodyBones::Spine}}};

Ref<GameObject> PutOn(std::uint8_t itemID, const Ref<Transform>& bone) {
    const auto* item = ItemUniversalData::Create(itemID, 1, 0).GetItemAs<ItemEquipment>();
    if (!item || !item->itemRenderPrefab || !bone) return {};
    GameObject& model = Instantiate(item->itemRenderPrefab, bone);
    model.SetName(std::to_string(itemID));
    model.GetTransform().SetLocalPose(item->itemRenderPosition, Euler(item->itemRenderRotation));
    model.SetLayerRecursively(LayerManager::PostProcessingLayer);
    return model;
}

}  // namespace

void WornEquipment::Show(const PlayerInfo& record, Engine::Animator& body, bool hideHeadGear) {
    for (std::size_t index = 0; index < kMounts.size(); ++index) {
        const auto [slot, bone] = kMounts[index];
        const std::uint8_t wanted = hideHeadGear && slot == EquipmentSlot::HeadGear ? 0 : record.GetEquipment(slot);
        Piece& piece = pieces[index];
        if (piece.itemID == wanted) continue;
        Destroy(piece.model);
        // The ID is kept even when PutOn returns nothing, so an item without a prefab is not tried
        // again in the next call.
        piece = {wanted, PutOn(wanted, body.GetBoneTransform(bone))};
    }
}

}  // namespace Torvane
