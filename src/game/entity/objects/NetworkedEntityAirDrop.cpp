/*
 * Runs a crate that the server simulates and clients only draw. `Start` freezes the body and
 * `SetGrounded` frees it after a delay; meanwhile the server publishes state and pose each frame,
 * looking for the ground with a short ray until it lands. Clients destroy their body and keep the
 * replicated pose in `syncPos` and `syncRot`. Breaking the crate spawns its loot before the base
 * class handles the death.
 */
#include "game/entity/objects/NetworkedEntityAirDrop.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/LayerManager.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/objects/WorldObject.h"
#include "game/item/LootTable.h"
#include "game/item/damage/DamageEvent.h"
#include "game/network/world/World.h"

namespace Torvane {
namespace {

constexpr float kScatterHeight = 0.5f;

/// Up to one unit, either way.
float Scatter() {
    // Sign and size are separate draws: 0.7 then 0.4 gives 0.4, and 0.2 then 0.4 gives -0.4.
    const float sign = Random::Value() > 0.5f ? 1 : -1;
    return sign * Random::Value();
}

}  // namespace

void NetworkedEntityAirDrop::Describe(Fields<NetworkedEntityAirDrop>& fields) {
    fields.Inherit<NetworkedEntityLiving>();
    fields("groundCheckDistance", &NetworkedEntityAirDrop::groundCheckDistance);
}

void NetworkedEntityAirDrop::Start() {
    NetworkedEntityLiving::Start();
    rb = GetComponent<Engine::Rigidbody>();
    if (!rb) return;
    rb->SetKinematic(true);
    rb->SetUseGravity(false);
    if (IsClient()) Destroy(rb);
}

void NetworkedEntityAirDrop::Update() {
    NetworkedEntityLiving::Update();
    if (IsServer()) PublishPose();
    WorldObject::Render(*this);
}

void NetworkedEntityAirDrop::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    WorldObject::Merge(*this, entityDataHolder);
    // Read from the merged container rather than from the update, which may carry no pose.
    syncPos = dataContainer.entityData.pos;
    syncRot = dataContainer.entityData.rot;
}

void NetworkedEntityAirDrop::OnDeath(const DamageEvent& damageSource) {
    for (const ItemUniversalData& stack : LootTable::GetAirDropLoot(damageSource.GetImpactEntity().Get())) {
        SpawnDroppedItem(*WorldObj, GetPos() + Vector3{Scatter(), kScatterHeight, Scatter()}, stack);
        SpawnAmmoBeside(*WorldObj, GetPos(), stack);
    }
    NetworkedEntityLiving::OnDeath(damageSource);
}

Routine NetworkedEntityAirDrop::SetGrounded(std::uint8_t value, float delay) {
    co_await WaitForSeconds(delay);
    isGrounded = value;
    // A crate without a body still gets its state, but there is nothing to let fall.
    if (!rb) co_return;
    rb->includeLayers = LayerManager::GetBulletHitLayerMask(GetEffectiveSide());
    rb->SetKinematic(false);
    rb->SetUseGravity(true);
}

void NetworkedEntityAirDrop::PublishPose() {
    const Transform& transform = GetTransform();
    const auto ground = LayerMask::Of(LayerManager::PostProcessingServerLayer);
    // Once the state is not 0 the ray is skipped, so a landing is noted once and a nonzero value
    // from `SetGrounded` stays.
    if (isGrounded == 0 && Engine::Physics::Raycast(transform.Position(), kDown, groundCheckDistance, ground))
        isGrounded = kLanded;
    dataContainer.entityData.SetState(isGrounded).SetPos(transform.Position()).SetRot(transform.LocalEulerAngles());
}

}  // namespace Torvane
