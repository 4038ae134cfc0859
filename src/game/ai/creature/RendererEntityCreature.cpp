/*
 * Shows an animal and resolves its bites. Render carries the entity's record over to the model:
 * place, yaw, animation state and the pose of the camera root. RenderAction answers an attack with
 * a ray cast from that camera root, so the pose left by the last Render decides where a bite
 * starts and points. Client and server both cast the ray, but a client turns a hit into an impact
 * effect and the server turns it into damage. SetDead raises isDead, after which Render and
 * RenderAction do nothing.
 */
#include "game/ai/creature/RendererEntityCreature.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "game/ai/creature/NetworkedEntityCreature.h"
#include "game/core/Constraints.h"
#include "game/core/LayerManager.h"
#include "game/core/app/GameManager.h"
#include "game/item/ItemIds.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/network/world/World.h"

namespace Torvane {
namespace {

constexpr float kTurnRate = 15;  ///< Per second.
constexpr double kCorpseSeconds = 10;
constexpr float kBitePush = 2;
constexpr std::uint8_t kBiteDamage = 20;
constexpr std::uint8_t kCrateDamage = 150;

// The outcome of a bite for one sort of victim: `impact` is used by clients, `damage` by the
// server, and `onFlesh` brings in the humanoid rule and the hit details in Bite.
struct BiteEffect {
    std::uint8_t damage;
    std::string_view impact;
    bool onFlesh = false;
};

// The first match wins. A victim that fits no case yields nullopt, and Bite then leaves it alone.
std::optional<BiteEffect> EffectOn(const EntityUniversalData& victim) {
    // The record counts cars among the humanoid kinds.
    if (victim.IsHumanoid() && !victim.IsCar()) return BiteEffect{kBiteDamage, "Prefabs/Impacts/Blood", true};
    if (victim.IsLootBox()) return BiteEffect{kBiteDamage, "Prefabs/Impacts/Generic"};
    if (victim.IsAirDrop()) return BiteEffect{kCrateDamage, "Prefabs/Impacts/Metal"};
    return std::nullopt;
}

}  // namespace

void RendererEntityCreature::Describe(Engine::Fields<RendererEntityCreature>& fields) {
    fields.Inherit<Renderer>();
    fields("attackAnimations", &RendererEntityCreature::attackAnimations);
    fields("cameraHolder", &RendererEntityCreature::cameraHolder);
    fields("audioPlaySystemIdle", &RendererEntityCreature::audioPlaySystemIdle);
    fields("audioPlaySystemAttack", &RendererEntityCreature::audioPlaySystemAttack);
}

void RendererEntityCreature::Awake() {
    animator = GetComponent<Engine::Animator>();
    audioSource = GetComponent<Engine::AudioSource>();
}

void RendererEntityCreature::Start() {
    Renderer::Start();
    PrepareHitBoxes();
    if (animator && LayerManager::IsServerLayer(GetGameObject().Layer())) {
        animator->cullingMode = Engine::AnimatorCullingMode::CullUpdateTransforms;
    }
}

void RendererEntityCreature::Render(NetworkedEntity& networkedEntity) {
    auto* entity = dynamic_cast<NetworkedEntityLiving*>(&networkedEntity);
    const EntityUniversalData& record = networkedEntity.dataContainer.entityData;
    if (!entity || record.IsNull() || isDead) return;
    // Zero health counts as death only when GetInitHealth is set, so a record whose health is not
    // yet set up does not kill the visual.
    if (entity->GetInitHealth() && record.health == 0) return SetDead(*entity);

    Transform& transform = GetTransform();
    // Must run before this method moves the transform. It stores the step since the previous
    // Render, which SetDead later hands to the ragdoll as its direction.
    moveDir = transform.Position() - std::exchange(lastPos, transform.Position());
    SmoothLook(Vector2(record.rot), kTurnRate);
    localStateID = record.stateID;
    if (animator) animator->SetInteger("State", localStateID);
    // Only the yaw is applied, so a pitch in the record does not tilt the body.
    transform.SetLocalEulerAngles({0, currentRotation.y, 0});
    // A rider is pinned to its parent's origin and moves with it; otherwise the visual follows the
    // entity's own position.
    entity->IsRiding() ? transform.SetLocalPosition(kZero) : Follow(entity->GetPos());
    AimHead(*entity);
    if (entity->IsClient()) audioPlaySystemIdle.TryPlayAudioClip(audioSource);
}

void RendererEntityCreature::AimHead(NetworkedEntityLiving& entity) const {
    if (!cameraHolder || !cameraRoot) return;
    cameraRoot->SetPosition(animator ? animator->GetBonePosition(*cameraHolder) : cameraHolder->Position());
    // A client does not know the target, and its bites must still come out of the mouth.
    cameraRoot->SetLocalRotation(kIdentity);
    cameraRoot->LookAt(entity.GetFixedTargetPos());
}

void RendererEntityCreature::SetDead(NetworkedEntityLiving& entity) {
    isDead = true;
    // The animator is switched off before the ragdoll is released, so that the two do not both
    // drive the bones.
    if (animator) animator->SetEnabled(false);
    SetEnabled(false);
    GetGameObject().SetParent(nullptr);
    Destroy(GetGameObject(), kCorpseSeconds);
    if (entity.IsServer()) {
        // The object stays for ten seconds, and without this its colliders could still be hit
        // during that time.
        for (const auto& collider : colliders) Destroy(collider);
    } else {
        ReleaseRagdoll();
        entity.AddForceOnDeath(moveDir);
    }
}

void RendererEntityCreature::RenderAction(NetworkedEntity& networkedEntity, std::uint16_t actionID) {
    if (actionID != Constraints::ACTION_ATTACK || isDead) return;
    if (animator && !attackAnimations.empty()) animator->Play(Random::Pick(attackAnimations));
    if (networkedEntity.IsClient()) audioPlaySystemAttack.TryPlayAudioClip(audioSource);
    // Attack dereferences the camera root, so without one the animation and sound still play but
    // nothing is bitten.
    if (auto* creature = dynamic_cast<NetworkedEntityCreature*>(&networkedEntity); creature && cameraRoot)
        Attack(*creature);
}

void RendererEntityCreature::Attack(NetworkedEntityCreature& attacker) const {
    const Side side = attacker.GetEffectiveSide();
    const Vector3 forward = cameraRoot->Forward();
    // Remembers who was already hit: a ray through an arm and a chest of the same victim gives two
    // hits but one bite.
    std::vector<Ref<NetworkedEntityLiving>> bitten;
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(
             cameraRoot->Position(), forward, attacker.GetAttackRange(), LayerManager::GetBulletHitLayerMask(side))) {
        // The ray starts inside the animal's own head, so its own colliders are passed over.
        if (&hit.Root() == &attacker.Root()) continue;
        // Anything outside the player layer, such as a wall, ends the whole bite, while a victim
        // on that layer lets the loop go on to the next hit.
        if (hit.GetGameObject().Layer() != LayerManager::GetPlayerLayer(side)) return;
        const auto victim = hit.Root().GetComponent<NetworkedEntityLiving>();
        if (!victim || std::ranges::count(bitten, victim) > 0) continue;
        if (victim->dataContainer.entityData.IsNull()) return;

        bitten.push_back(victim);
        // The push is stored before the damage is dealt, so it is already known if the bite kills.
        if (const auto body = hit.GetRigidbody()) victim->SetLastHit(body, forward * kBitePush);
        Bite(attacker, *victim, hit);
    }
}

void RendererEntityCreature::Bite(NetworkedEntityCreature& attacker, NetworkedEntityLiving& victim,
                                  const Engine::RaycastHit& hit) {
    const std::optional<BiteEffect> effect = EffectOn(victim.dataContainer.entityData);
    // Flesh is bitten only by an attacker whose own record counts as humanoid; boxes and air drops
    // have no such condition.
    if (!effect || (effect->onFlesh && !attacker.dataContainer.entityData.IsHumanoid())) return;
    if (attacker.IsClient()) {
        return attacker.WorldObj->SpawnFXByPath(hit.point, hit.normal, hit.GetTransform(), effect->impact);
    }

    // Boxes and air drops keep these plain details. Flesh replaces them with the bare-hands item
    // and a hit type looked up from the name of the collider's object, so renaming those objects
    // changes the result.
    DamageEvent::Details details = std::make_shared<NetHitInfoBase>(0, kZero);
    HitType type = HitType::DEFAULT;
    if (effect->onFlesh) {
        const Item* teeth = GameManager::GetInstance()->GetItemByID(ItemIds::kBareHands);
        details = std::make_shared<NetHitInfoItem>(0, teeth, 0, kZero, 1);
        type = HitTypeHelper::GetHitType(hit.GetGameObject().Name());
    }
    victim.AttackEntityFrom(DamageEvent::ApplyCreatureImpact(attacker, details, type), effect->damage);
}

}  // namespace Torvane
