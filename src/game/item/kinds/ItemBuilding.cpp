/*
 * Places an entity at the point its holder looks at and takes one item from the stack.
 * OnItemAction casts a ray from the camera root, asks CanPlaceAt about the point found, and spawns
 * the entity on the server only. CanPlaceAt and IsInPlantZone are public and take the clearance or
 * position as arguments, so a preview can ask the same questions with its own values.
 */
#include "game/item/kinds/ItemBuilding.h"

#include "engine/physics/Physics.h"
#include "game/core/Constraints.h"
#include "game/core/LayerManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntity.h"
#include "game/modes/GameModeBombDefuse.h"
#include "game/network/requests/InputFrameBase.h"
#include "game/presentation/Renderer.h"

namespace Torvane {
namespace {

/// No body or loose item may be nearer than this to where something is placed.
constexpr float kClearance = 0.5f;

/// The rig, the visual's first child, is what turns with the look.
float BodyYaw(const Renderer& visual) {
    // A visual without children has no rig to read, so the entity is then placed with yaw 0.
    const Transform& transform = visual.GetTransform();
    return transform.ChildCount() > 0 ? transform.Child(0).LocalEulerAngles().y : 0;
}

}  // namespace

void ItemBuilding::Describe(Fields<ItemBuilding>& fields) {
    fields.Inherit<Item>();
    fields("entityPrefab", &ItemBuilding::entityPrefab);
    fields("itemPlaceHolder", &ItemBuilding::itemPlaceHolder);
    fields("plantZoneLayer", &ItemBuilding::plantZoneLayer);
    fields("overlapRadius", &ItemBuilding::overlapRadius);
    fields("distance", &ItemBuilding::distance);
    fields("safeRadius", &ItemBuilding::safeRadius);
}

ItemUniversalData ItemBuilding::OnItemAction(ItemUniversalData stack, NetworkedEntity& entity,
                                             const InputFrameBase& inputFrame) const {
    // Refusing an empty stack here keeps the decrement at the end from going below zero.
    if (inputFrame.actionID != Constraints::ACTION_ATTACK || stack.stackSize == 0) return stack;
    const Ref<Renderer> visual = entity.GetRenderer();
    const Ref<Transform> eye = visual ? visual->GetCameraRoot() : nullptr;
    if (!eye) return stack;

    const auto ground = LayerMask::Of(LayerManager::GetPostProcessingLayer(entity.GetEffectiveSide()));
    const auto hit = Engine::Physics::Raycast(eye->Position(), eye->Forward(), distance, ground);
    // Nothing within reach, or a refused point, returns the stack unspent.
    if (!hit || !CanPlaceAt(entity, hit->point, kClearance)) return stack;

    // A client skips the spawn but still lowers its own count, so both sides agree on a successful
    // placement without waiting for each other.
    if (entity.IsServer()) {
        const auto placed = entity.GameMode->SpawnEntity(entityPrefab->GetID(), hit->point, {0, BodyYaw(*visual), 0});
        // A failed spawn must return before the decrement, or the holder would lose the item for
        // nothing.
        if (!placed) return stack;
        placed->SetOwner(entity);
    }
    --stack.stackSize;
    return stack;
}

bool ItemBuilding::IsInPlantZone(Vector3 position) const {
    // The sphere makes the zone's edge lenient: with a radius of 1, a point 0.8 outside the zone
    // still counts as inside.
    return plantZoneLayer == LayerMask{} || Engine::Physics::CheckSphere(position, overlapRadius, plantZoneLayer);
}

bool ItemBuilding::CanPlaceAt(const NetworkedEntity& holder, Vector3 position, float clearance) const {
    // Else a charge could be spent where it does not become the round's bomb.
    if (const auto match = holder.GameMode.As<GameModeBombDefuse>();
        match && (!match->MayPlant(holder) || !IsInPlantZone(position)))
        return false;
    return !Engine::Physics::CheckSphere(position, clearance,
                                         LayerManager::GetRigidbodyLayerMask(holder.GetEffectiveSide()));
}

}  // namespace Torvane
