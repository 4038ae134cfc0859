/*
 * Health, death and sight for living entities. A hit report goes through StartDelayedDamageCheck
 * into a routine that waits for the server's own shot record; ApplyConfirmedHit then works out the
 * damage and hands it to AttackEntityFrom. There health falls, and the first arrival at 0 sets
 * isDead and calls OnDeath, which tells the game mode and starts the delayed removal. The rest
 * serves the push on a corpse, the position history and the AI tasks, whose sight test works from
 * renderer eyes.
 */
#include "game/entity/NetworkedEntityLiving.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ai/NetworkedEntityBot.h"
#include "game/ai/tasks/EntityAIBase.h"
#include "game/core/LayerManager.h"
#include "game/core/app/Settings.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/damage/DamageHandler.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/requests/HitInfo.h"
#include "game/network/requests/Sender.h"
#include "game/network/world/TickTimer.h"
#include "game/network/world/World.h"
#include "game/presentation/Renderer.h"

namespace Torvane {
namespace {

constexpr std::uint8_t kLethalDamage = 255;
/// Bots never miss by much, so they hit softer.
constexpr int kBotDamageDivisor = 3;
/// Frames at the paced frame rate that a hit report waits for its shot, whose input frame may still be in the queue:
/// a wait of 1.25 s, however many frames a second the server makes.
constexpr int kMaxHitCheckTries = 75;
/// Well above what a player's guns can hit within that wait.
constexpr int kMaxPendingHitChecks = 128;
constexpr float kDeathPushPerHit = 3;
constexpr std::size_t kMaxHistory = 50;
constexpr float kIdleLookDistance = 100;
constexpr float kGroundSearchDepth = 500;

/// Counts one check against its sender for as long as the check lives, however it ends.
class PendingHitCheck {
public:
    explicit PendingHitCheck(NetworkedEntityPlayer& player) : sender(player) { ++player.pendingHitChecks; }
    // A copy would take the count down twice for one increment.
    PendingHitCheck(const PendingHitCheck&) = delete;
    PendingHitCheck& operator=(const PendingHitCheck&) = delete;
    ~PendingHitCheck() {
        if (NetworkedEntityPlayer* player = sender.Get()) --player->pendingHitChecks;
    }

private:
    Ref<NetworkedEntityPlayer> sender;
};

/// Whether one more line about the reporter of this hit may be logged.
bool MayLog(const Ref<GameModeBase>& mode, const HitInfo& hitInfo) {
    return mode && Sender::MayLog(*mode, hitInfo.playerID);
}

Ref<Transform> EyeOf(NetworkedEntity& entity) {
    const auto visual = entity.GetRenderer();
    return visual ? visual->GetCameraRoot() : Ref<Transform>();
}

}  // namespace

void NetworkedEntityLiving::Describe(Engine::Fields<NetworkedEntityLiving>& fields) {
    fields.Inherit<NetworkedEntity>();
    fields("maxHealth", &NetworkedEntityLiving::maxHealth);
    fields("feildOfViewAngle", &NetworkedEntityLiving::feildOfViewAngle);
}

NetworkedEntityLiving::NetworkedEntityLiving() = default;
NetworkedEntityLiving::~NetworkedEntityLiving() = default;

void NetworkedEntityLiving::Update() {
    NetworkedEntity::Update();
    if (IsServer() && GetPos().y < kKillHeight) AttackEntityFrom(DamageEvent::ApplyNullImpact(), kLethalDamage);
}

MovementAbstract* NetworkedEntityLiving::GetSimulation() {
    // A rider's simulation is inactive.
    if (!m_CharacterController) m_CharacterController = GetComponentInChildren<MovementAbstract>(true);
    return m_CharacterController.Get();
}

// The health test matters on its own: AttackEntityFrom lowers health before it sets isDead, so
// listeners of OnEntityAttackEvent already see a killed entity as not alive.
bool NetworkedEntityLiving::IsAlive() const { return !isDead && dataContainer.entityData.health > 0; }

void NetworkedEntityLiving::RestoreFullHealth() {
    if (IsAlive()) dataContainer.entityData.SetHealth(maxHealth);
}

bool NetworkedEntityLiving::AttackEntityFrom(const DamageEvent& damageSource, std::uint8_t damage) {
    EntityUniversalData& state = dataContainer.entityData;
    if (!GameMode || !GameMode->IsMatchPlaying() || state.IsNull()) return false;

    const auto attacker = damageSource.GetImpactEntity().As<NetworkedEntityLiving>();
    // Hits from a dead attacker are dropped, but its explosions still count, such as one that goes
    // off after its owner died.
    if (attacker && attacker->IsDead() && !damageSource.AsImpact()->IsExplode()) return false;
    // Overwritten by each hit that gets this far, so damage with no living entity behind it clears
    // the earlier attacker.
    lastAttacker = attacker;
    // Whole-number division: 20 becomes 6, and a hit of 2 or less becomes 0.
    if (attacker.As<NetworkedEntityBot>()) damage /= kBotDamageDivisor;

    // The subtraction is done in int, so 10 health minus 25 damage gives -15 and is raised to 0
    // instead of wrapping round to 241.
    state.SetHealth(static_cast<std::uint8_t>(std::max(state.health - damage, 0)));
    GameMode->OnEntityAttackEvent.Invoke(*this, damageSource, damage);
    if (state.health > 0) return false;

    // Marked first: a death can deal damage of its own, as a wreck does, and that can come back here.
    if (!std::exchange(isDead, true)) OnDeath(damageSource);
    // Also true for a further hit on a corpse, so the result does not mean that this hit was the
    // fatal one.
    return true;
}

void NetworkedEntityLiving::OnDeath(const DamageEvent& damageSource) {
    ResetCurrentAction();
    GameMode->OnEntityDeath(*this, damageSource);
    StartRoutine(WaitAndDestroy(networkID));
}

void NetworkedEntityLiving::StartDelayedDamageCheck(NetworkedEntityPlayer& attacker, const HitInfo& hitInfo) {
    // The limit is per attacker, across all its targets: with 128 checks waiting, a further report
    // is dropped without a log line.
    if (GameMode->IsMatchPlaying() && attacker.pendingHitChecks < kMaxPendingHitChecks)
        StartRoutine(CheckReportedHit(attacker, hitInfo));
}

// Both parameters are values because the routine goes on after its caller has returned; a
// reference to the caller's hitInfo could be left dangling.
Routine NetworkedEntityLiving::CheckReportedHit(Ref<NetworkedEntityPlayer> attacker, HitInfo hitInfo) {
    const PendingHitCheck pending(*attacker);
    TickTimer pacedFrames;
    // No increment here: tries rises only in the timer callback below. At 60 paced frames a
    // second, a server making 120 frames a second passes through the loop about twice per try.
    for (int tries = 0; tries < kMaxHitCheckTries;) {
        if (!attacker || attacker->dataContainer.entityData.IsNull() || dataContainer.entityData.IsNull()) {
            if (MayLog(GameMode, hitInfo)) Log::Info("networkedEntityPlayer or snapshotData is null");
            co_return;
        }
        const std::shared_ptr<NetHitInfoBase> shot = attacker->DamageHandler().Get(hitInfo, tries);
        if (!shot || shot->frameNumber != hitInfo.frameNumber) {
            co_await NextFrame();
            pacedFrames.Advance(Time::Delta(), Settings::GetInstance().PacedFrameRate(), [&tries](float) { ++tries; });
        }
        if (!shot) continue;
        if (attacker) ApplyConfirmedHit(*attacker, hitInfo, shot);
        co_return;
    }
    // A client that makes up its hits would otherwise have each of them written down.
    if (MayLog(GameMode, hitInfo)) Log::Info("netHitInfo not found for: {}", hitInfo.frameNumber);
}

void NetworkedEntityLiving::ApplyConfirmedHit(NetworkedEntityPlayer& attacker, const HitInfo& hitInfo,
                                              std::shared_ptr<NetHitInfoBase> shot) {
    // Both must be alive when the shot is confirmed, not just when it was reported, so a shooter
    // who dies during the wait deals nothing.
    if (!IsAlive() || !attacker.IsAlive() || !WorldObj->CheckDamage(*this, attacker, *shot)) return;
    // An honest client reports no such hit.
    if (dataContainer.entityData.teamID == attacker.dataContainer.entityData.teamID) return;

    // The report supplies the hit type and the position; the origin and the damage come from the
    // server's shot record. This is a statement of its own because the next one moves shot away.
    const std::uint8_t damage = shot->GetDamage(hitInfo.hitType, Distance(shot->GetOriginPoint(), hitInfo.pos));
    AttackEntityFrom(DamageEvent::ApplyPlayerImpact(attacker, std::move(shot), hitInfo.hitType), damage);
}

void NetworkedEntityLiving::SetLastHit(Ref<Engine::Rigidbody> body, Vector3 direction) {
    lastHitBody = std::move(body);
    lastHitVec = direction;
    if (const auto visual = GetRenderer()) visual->TakeDamage(direction);
}

void NetworkedEntityLiving::AddForceOnDeath(Vector3 moveDir) { StartRoutine(PushLastHitBody(moveDir)); }

Routine NetworkedEntityLiving::PushLastHitBody(Vector3 moveDir) {
    // The body and the direction are read after the physics step, so a hit stored by then counts.
    // With moveDir (2, 0, 0) and a hit direction of (0, 0, 1) the impulse is (2, 0, 3).
    co_await WaitForPhysicsStep();
    if (lastHitBody) lastHitBody->AddForce(moveDir + kDeathPushPerHit * lastHitVec, Engine::ForceMode::Impulse);
}

void NetworkedEntityLiving::AddEntityHistory(std::uint64_t time, std::uint8_t stateID, Vector3 pos) {
    entityHistory.push_back({time, stateID, pos});
    if (entityHistory.size() > kMaxHistory) entityHistory.pop_front();
}

void NetworkedEntityLiving::AddAITask(std::unique_ptr<EntityAIBase> task) { aiTasks.push_back(std::move(task)); }

// Reaches just the tasks added so far; one added later stays unbound until the next call.
void NetworkedEntityLiving::InitTask() {
    for (const auto& task : aiTasks) task->Initialize(*this);
}

bool NetworkedEntityLiving::CanSee(NetworkedEntityLiving& enemy) {
    const auto eye = EyeOf(*this);
    const auto enemyEye = EyeOf(enemy);
    if (!eye || !enemyEye || !GetSimulation()) return false;

    const Vector3 line = enemyEye->Position() - eye->Position();
    // The cone is centred on the simulation's forward direction, not on the eye's. With the
    // default of 60, an enemy 50 degrees to the side is inside and one at 70 is not.
    if (Angle(line, GetSimulation()->GetTransform().Forward()) > feildOfViewAngle) return false;

    const Side ownSide = GetEffectiveSide();
    // The ray runs 1 unit past the enemy's eye, so it does not stop short of the collider there.
    for (const auto& hit : Engine::Physics::RaycastAll(eye->Position(), line, Length(line) + 1,
                                                       LayerManager::GetBulletHitLayerMask(ownSide))) {
        if (hit.GetGameObject().IsChildOf(GetGameObject())) continue;
        if (hit.collider->Layer() != LayerManager::GetPlayerLayer(ownSide)) return false;
        if (hit.GetGameObject().IsChildOf(enemy.GetGameObject())) return true;
    }
    return false;
}

Vector3 NetworkedEntityLiving::GetFixedTargetPos() {
    if (const auto targetEye = targetEntityAI ? EyeOf(*targetEntityAI) : nullptr) return targetEye->Position();
    const auto eye = EyeOf(*this);
    return eye ? eye->Position() + Normalized(Flat(eye->Forward())) * kIdleLookDistance + kDown : GetPos();
}

bool NetworkedEntityLiving::IsInSafeZone(Vector3 position) const {
    return !GameMode || GameMode->IsInSafeZone(position);
}

Vector3 NetworkedEntityLiving::FindValidPositionAStar(Vector3 position) const {
    const auto ground = Engine::Physics::Raycast(position, kDown, kGroundSearchDepth,
                                                 LayerManager::MaskOf(LayerManager::PostProcessingServerLayer));
    const auto walkable = Engine::Navigation::NearestPoint(ground ? ground->point : position);
    // The zone test applies to the walkable point, so a position inside the zone still gives zero
    // if the nearest walkable point lies outside.
    return walkable && IsInSafeZone(*walkable) ? *walkable : kZero;
}

}  // namespace Torvane
