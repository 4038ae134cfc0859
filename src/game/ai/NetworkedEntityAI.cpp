/*
 * Drives an AI entity from the world's update event. On the server an update writes position and
 * yaw into the record and then lets the tasks run, while a client draws the recorded action and
 * takes its place from received payloads. The sight test, patrol points and target searches are
 * worked out on demand. The path agent may be missing, as on a client, so code that steers through
 * it checks first. Within this class the entity's place is read and set through MovementTransform,
 * which keeps publishing, merging and teleporting on the same transform.
 */
#include "game/ai/NetworkedEntityAI.h"

#include "engine/navigation/Navigation.h"
#include "engine/navigation/PathAgent.h"
#include "engine/physics/Physics.h"
#include "game/ai/BotMovement.h"
#include "game/ai/tasks/EntityAIBase.h"
#include "game/core/LayerManager.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/WorldObject.h"
#include "game/entity/vehicles/NetworkedEntitySaveZone.h"
#include "game/item/damage/DamageEvent.h"
#include "game/modes/GameModeBR.h"
#include "game/network/world/WorldServer.h"
#include "game/presentation/Renderer.h"
#include "game/presentation/sky/DayNightCycleV2.h"

namespace Torvane {
namespace {

// The entity's own parts use up this number too: five own hits ahead of a target leave it unseen.
constexpr std::size_t kSightHits = 5;
/// How far past its target's eye a sight ray first looks, enough to go through the target.
constexpr float kSightReachBeyondTarget = 1;
constexpr int kPatrolPointTries = 10;
constexpr float kZonePatrolShare = 0.25f;  ///< Of the zone's radius, around its centre.
// Looked for anywhere in the lower-cased object name, so "L_UpperArm" matches; entries must be in
// lower case themselves.
constexpr std::string_view kBodyParts[] = {"head", "hip",      "spine",    "shoulder", "elbow", "thigh",
                                           "calf", "upperarm", "lowerarm", "pelvis",   "knee"};

bool IsBodyPart(const GameObject& object, Side side) {
    if (object.Layer() == LayerManager::GetPlayerLayer(side)) return true;
    const std::string name = Strings::ToLower(object.Name());
    return std::ranges::any_of(kBodyParts, [&](std::string_view part) { return name.find(part) != name.npos; });
}

}  // namespace

template <class Base>
void NetworkedEntityAI<Base>::Describe(Engine::Fields<NetworkedEntityAI>& fields) {
    fields.template Inherit<Base>();
    fields("maxBotSeeDistance", &NetworkedEntityAI::maxBotSeeDistance);
    fields("patrolWalkRange", &NetworkedEntityAI::patrolWalkRange);
    fields("slowDownDuration", &NetworkedEntityAI::slowDownDuration);
    fields("slowDownFactor", &NetworkedEntityAI::slowDownFactor);
}

template <class Base>
void NetworkedEntityAI<Base>::Awake() {
    Base::Awake();
    // SlowDown goes back to this value, so a change made to maxSpeed later is lost once a slowing
    // wears off.
    if (const auto agent = AgentOf(*this)) originalSpeed = agent->maxSpeed;
}

template <class Base>
void NetworkedEntityAI<Base>::Start() {
    Base::Start();
    if (this->IsClient()) Destroy(AgentOf(*this));
    // The children need the layer as well, since IsBodyPart tests the object that the ray hit and
    // not the entity's root.
    LayerManager::ChangeLayersRecursively(this->GetTransform(), LayerManager::GetPlayerLayer(this->GetEffectiveSide()));
    // Without a world there is no subscription, and then neither publishing nor tasks nor
    // rendering take place.
    if (this->WorldObj) this->WorldObj->OnPlayerUpdate.Subscribe(*this, [this](float) { OnPlayerUpdate(); });
}

template <class Base>
void NetworkedEntityAI<Base>::OnDestroy() {
    // Frees the weapon this entity had marked while the entity is still whole, before the base
    // class tears it down. On a client the cast gives null and nothing is unmarked.
    if (const auto world = this->WorldObj.template As<WorldServer>()) {
        world->UnmarkWeaponAsTaken(static_cast<const NetworkedEntityLiving&>(*this));
    }
    Base::OnDestroy();
}

template <class Base>
void NetworkedEntityAI<Base>::OnPlayerUpdate() {
    if (this->dataContainer.entityData.IsNull() || this->IsDoomed()) return;
    if (this->IsServer()) {
        // The record is written first, so a position that a task changes reaches it only with the
        // next update.
        PublishState();
        HandleBotLogic();
    } else if (const auto renderer = this->GetRenderer()) {
        renderer->RenderAction(*this, this->dataContainer.GetAction());
    }
}

template <class Base>
void NetworkedEntityAI<Base>::PublishState() {
    const Transform& movement = MovementTransform();
    // Local yaw and world position are the same pair that NextPosition sets; the two methods have
    // to stay in step.
    this->dataContainer.entityData.SetRotHor(Yaw(movement.LocalRotation())).SetPos(movement.Position());
}

template <class Base>
void NetworkedEntityAI<Base>::HandleBotLogic() {
    const auto agent = AgentOf(*this);
    if (!agent || !agent->IsActiveAndEnabled()) return;
    if (!this->IsAlive()) {
        agent->isStopped = true;  // Or the corpse would walk on to its destination.
        return;
    }
    // Otherwise the tasks are not reset either: they keep the state they had when the match
    // stopped playing.
    if (this->GameMode && this->GameMode->IsMatchPlaying() && Settings::GetInstance().SrvDifficulty != "peaceful") {
        RunTasks();
    }
}

template <class Base>
void NetworkedEntityAI<Base>::RunTasks() {
    // There is no priority between tasks: if the conditions of two hold, both execute, in list
    // order, and the later one sees what the earlier one did.
    for (const auto& task : this->aiTasks) task->ShouldExecute() ? task->Execute() : task->ResetTask();
}

template <class Base>
void NetworkedEntityAI<Base>::UpsertDataUniversal(const EntityDataContainer& dataContainerNew) {
    const EntityUniversalData& received = dataContainerNew.entityData;
    // After a merge that returns true, position and yaw are set together through NextPosition.
    // Otherwise new actions are added to those already held, and the position below follows only
    // if its flag is set.
    if (WorldObject::Merge(*this, dataContainerNew)) {
        NextPosition(received.pos, received.rot);
    } else if (received.Has(UpdateType::ACTION)) {
        for (const ActionUniversalData& action : dataContainerNew.actions)
            this->dataContainer.AddAction(action.actionID);
    }
    this->dataContainer.spectatorEntity = dataContainerNew.spectatorEntity;
    this->dataContainer.inventoryItems = dataContainerNew.inventoryItems;
    if (received.Has(UpdateType::POS)) MovementTransform().SetPosition(received.pos);
    SetSpectateEntity(dataContainerNew);
    // Comes last, so that an override finds the record, the followed entity and the inventory
    // already up to date.
    OnPayloadMerged(received);
}

template <class Base>
void NetworkedEntityAI<Base>::SetSpectateEntity(const EntityDataContainer& dataHolder) {
    const SnapshotSpectatorEntity& followed = dataHolder.spectatorEntity;
    const EntityUniversalData& record = dataHolder.entityData;
    // Followed means that the payload names its own record as the spectated one; a record that is
    // no humanoid never counts.
    if (record.IsHumanoid() && !followed.IsNull() && followed.networkID == record.networkID) OnSpectated();
}

template <class Base>
void NetworkedEntityAI<Base>::OnSpectated() {
    if (this->GameMode) this->GameMode->OnCurrentNetworkObjectUpdate.Invoke(*this);
}

template <class Base>
void NetworkedEntityAI<Base>::NextPosition(Vector3 pos, Vector3 rot) {
    // Switching the agent off and on makes it forget where it was going.
    const auto agent = this->IsServer() ? AgentOf(*this) : nullptr;
    if (agent) agent->SetEnabled(false);
    MovementTransform().SetPosition(pos);
    // Only the yaw is taken, which keeps the figure upright: a rotation of (10, 90, 5) becomes (0,
    // 90, 0).
    MovementTransform().SetLocalEulerAngles({0, rot.y, 0});
    if (agent) agent->SetEnabled(true);
}

template <class Base>
Vector3 NetworkedEntityAI<Base>::GetPos() {
    return MovementTransform().Position();
}

template <class Base>
Transform& NetworkedEntityAI<Base>::MovementTransform() {
    const MovementAbstract* movement = this->GetSimulation();
    return movement ? movement->GetTransform() : this->GetTransform();
}

template <class Base>
bool NetworkedEntityAI<Base>::CanSeeTarget() {
    if (!this->targetEntityAI) return false;
    // However many callers ask, the rays are cast once per interval: after a look at 10.0 s the
    // answer stands until 10.25 s.
    if (Time::Now() >= nextCanSeeTargetCheckTime) {
        nextCanSeeTargetCheckTime = Time::Now() + sightInterval;
        // LookForTarget reads the previous answer from this same field to choose how to search, so
        // the field may change only after it returns.
        cachedCanSeeTarget = LookForTarget();
    }
    return cachedCanSeeTarget;
}

template <class Base>
bool NetworkedEntityAI<Base>::LookForTarget() {
    const Side side = this->GetEffectiveSide();
    const Vector3 eye = EyePosition();
    const Vector3 line = this->GetFixedTargetPos() - eye;
    const float distance = GetBotViewDistance();
    const LayerMask mask = LayerManager::GetBulletHitLayerMask(side);
    // With the target's eye 30 away the search looks 31 far at first; `distance`, the view
    // distance, is the limit of the whole ray.
    const float firstReach = Length(line) + kSightReachBeyondTarget;
    // The nearest hit that is not its own decides, as long as it lies among the first few. Most of the time that is no
    // body part, and then its own hits do not matter: that much is told without posing the figure itself. One that
    // saw its target last time mostly sees it again, and would only cast the ray twice.
    if (!cachedCanSeeTarget) {
        bool mayBeSeen = false;
        Engine::Physics::RaycastNearestPast(this->GetGameObject(), eye, line, distance, mask, firstReach,
                                            [&](const Engine::RaycastHit& hit) {
                                                // Returning true passes over the hit and asks for
                                                // the next one, and false ends the search; the
                                                // second search below works the same way.
                                                if (hit.GetGameObject().IsChildOf(this->GetGameObject())) return true;
                                                mayBeSeen = IsBodyPart(hit.GetGameObject(), side);
                                                return false;
                                            });
        // A line that hits nothing also leaves this false, so a clear view without a body on it
        // counts as unseen.
        if (!mayBeSeen) return false;
    }
    // This pass gives the final answer even after a promising first one, because only here are the
    // hits counted and the seen point stored.
    std::size_t looked = 0;
    bool seen = false;
    Engine::Physics::RaycastNearest(eye, line, distance, mask, firstReach, [&](const Engine::RaycastHit& hit) {
        if (++looked > kSightHits) return false;
        if (hit.GetGameObject().IsChildOf(this->GetGameObject())) return true;
        seen = IsBodyPart(hit.GetGameObject(), side);
        // Written on a sighting only, so the last seen point stays available while the target is
        // hidden.
        if (seen) this->lastTargetPosition = hit.point;
        return false;
    });
    return seen;
}

template <class Base>
void NetworkedEntityAI<Base>::Face(Quaternion rotation) {
    if (const auto agent = AgentOf(*this)) agent->Face(rotation);
}

template <class Base>
Vector3 NetworkedEntityAI<Base>::EyePosition() {
    const auto renderer = this->GetRenderer();
    const auto eye = renderer ? renderer->GetCameraRoot() : nullptr;
    // Without a visual or a camera root, sight starts at the entity's own position.
    return eye ? eye->Position() : GetPos();
}

template <class Base>
float NetworkedEntityAI<Base>::GetBotViewDistance() const {
    const auto sky = this->GameMode ? this->GameMode->GetDayNightCycle() : nullptr;
    // Night and bad weather do not add up: 150 becomes 75 under either or both. Without a sky the
    // full distance holds.
    const bool isMurky = sky && (!sky->isDay || sky->weatherType != WeatherType::CLEAR);
    return isMurky ? maxBotSeeDistance / 2 : maxBotSeeDistance;
}

template <class Base>
Vector3 NetworkedEntityAI<Base>::GetRandomPosition() {
    Vector3 centre = GetPos();
    Vector2 range = patrolWalkRange;
    const auto royale = this->GameMode.template As<GameModeBR>();
    if (const auto zone = royale ? royale->GetSaveZone() : nullptr) {
        centre = zone->GetPos();
        // A zone of radius 200 gives points up to 50 from its centre on each axis. With a radius
        // of zero the patrol range stays, but around the zone's centre.
        if (zone->GetZoneRadius() > 0) range = Vector2(zone->GetZoneRadius() * kZonePatrolShare);
    }
    for (int attempt = 0; attempt < kPatrolPointTries; ++attempt) {
        const float x = centre.x + Random::Range(-range.x, range.x);
        const float z = centre.z + Random::Range(-range.y, range.y);
        // A point on a patch of its own, such as a roof, would end the walk short of it.
        const Vector3 point = this->FindValidPositionAStar({x, kSkyHeight, z});
        // kZero is taken as "no walkable point found", so that attempt is spent and another is
        // drawn.
        if (point != kZero && Engine::Navigation::Connects(GetPos(), point)) return point;
    }
    return GetPos();
}

template <class Base>
void NetworkedEntityAI<Base>::CollectItem(NetworkedEntity& item) {
    const auto world = this->WorldObj.template As<WorldServer>();
    if (!world) return;
    // The mark is lifted while the item still exists, as it is the item that names it.
    world->UnmarkWeaponAsTaken(item);
    world->DestroyNetworkObject(item.networkID);
}

template <class Base>
Ref<NetworkedEntityLiving> NetworkedEntityAI<Base>::ClosestLiving(const Filter& isEnemy) {
    const auto world = this->WorldObj.template As<WorldServer>();
    if (!world) return {};
    // The index skips whoever is farther than the best found so far, so the filter does not see
    // every entity and must neither count nor change anything. The zone is tested at the visual's
    // place, the same one that the distance is measured from.
    return world->GetLivingIndex().Nearest(VisualPosition(*this), [&](NetworkedEntityLiving& other, Vector3 there) {
        return &other != this && other.IsActiveAndEnabled() && !other.isStaticObject && other.IsAlive() &&
               isEnemy(other) && this->IsInSafeZone(there);
    });
}

// Unlike ClosestLiving, this looks at neither distance nor the safe zone, and each candidate has
// the same chance.
template <class Base>
Ref<NetworkedEntityLiving> NetworkedEntityAI<Base>::RandomParticipant(const Filter& isEnemy) {
    const auto world = this->WorldObj.template As<WorldServer>();
    if (!world) return {};
    std::vector<Ref<NetworkedEntityLiving>> candidates;
    for (const Ref<NetworkedEntityLiving>& other : world->GetLivingEntities()) {
        const auto humanoid = other.As<NetworkedEntityHumanoid>();
        if (humanoid && other != this && humanoid->IsAlive() && humanoid->GetTeam() && isEnemy(*other)) {
            candidates.push_back(other);
        }
    }
    // The range leaves out its upper end: three candidates give an index of 0, 1 or 2.
    return candidates.empty() ? nullptr : candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

template <class Base>
bool NetworkedEntityAI<Base>::TakeSlowingHit(const DamageEvent& damageSource, std::uint8_t damage) {
    // Outside a playing match, or without a record, a hit neither slows nor hurts.
    if (!this->GameMode || !this->GameMode->IsMatchPlaying() || this->dataContainer.entityData.IsNull()) return false;
    // Starts before the base class has judged the damage, so the slowing does not depend on its
    // result.
    this->StartRoutine(SlowDown());
    return Base::AttackEntityFrom(damageSource, damage);
}

/// Hits in quick succession slow it further, and the first to wear off restores the full speed.
template <class Base>
Routine NetworkedEntityAI<Base>::SlowDown() {
    const Ref<Engine::PathAgent> agent = AgentOf(*this);
    // At a speed of 4 and a factor of 0.5, one hit gives 2 and a second during the wait gives 1.
    if (agent) agent->maxSpeed *= slowDownFactor;
    co_await WaitForSeconds(slowDownDuration);
    // The agent may have gone during the wait, hence the second test. Setting the stored speed,
    // rather than dividing by the factor, brings any number of overlapping hits back to exactly
    // the same value.
    if (agent) agent->maxSpeed = originalSpeed;
}

template <class Base>
bool NetworkedEntityAI<Base>::IsFromPlayer(const DamageEvent& damageSource) {
    return static_cast<bool>(damageSource.GetImpactEntity().As<NetworkedEntityPlayer>());
}

// The header declares these two instantiations extern, so their code is made here. Another Base
// needs a line in both places, or its methods will be missing at link time.
template class NetworkedEntityAI<NetworkedEntityLiving>;
template class NetworkedEntityAI<NetworkedEntityHumanoid>;

}  // namespace Torvane
