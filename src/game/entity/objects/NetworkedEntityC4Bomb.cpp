/*
 * Counts down on the server to one explosion, unless someone removes the bomb first. `Start` fixes
 * the fuse and reports the bomb to a bomb-defuse match; after that either `Interact` or `Explode`
 * ends it, and both tell such a match. The exploded state is replicated data and also the lock
 * that stops a second explosion or a late defusal.
 */
#include "game/entity/objects/NetworkedEntityC4Bomb.h"

#include "game/entity/NetworkedEntityHumanoid.h"
#include "game/entity/objects/WorldObject.h"
#include "game/item/damage/Blast.h"
#include "game/modes/GameModeBR.h"
#include "game/modes/GameModeBombDefuse.h"
#include "game/modes/stats/TeamInfo.h"
#include "game/modes/survival/GameModeLD.h"

namespace Torvane {

void NetworkedEntityC4Bomb::Describe(Fields<NetworkedEntityC4Bomb>& fields) {
    fields.Inherit<NetworkedEntity>();
    fields("lifeTime", &NetworkedEntityC4Bomb::lifeTime);
    fields("explosionRadius", &NetworkedEntityC4Bomb::explosionRadius);
    fields("maxDamage", &NetworkedEntityC4Bomb::maxDamage);
}

void NetworkedEntityC4Bomb::Start() {
    NetworkedEntity::Start();
    if (GameMode.As<GameModeLD>() || GameMode.As<GameModeBR>()) {
        // Has to come before `destroyTime` is set. With the defaults, the fuse goes from 300 to
        // 150 seconds and the radius from 26 to 13.
        lifeTime /= 2;
        explosionRadius /= 2;
    }
    destroyTime = Time::Now() + lifeTime;
    if (IsClient()) {
        StartRoutine(WorldObject::ShowBombMarker(this));
    } else if (const auto match = GameMode.As<GameModeBombDefuse>()) {
        match->SetBomb(*this, GetOwnerNetworkedEntity());
    }
}

void NetworkedEntityC4Bomb::Update() {
    // The time stays reached until the object is gone, so `Explode` is called again each frame and
    // its first line stops the repeats.
    if (IsServer() && Time::Now() >= destroyTime) Explode();
    WorldObject::Render(*this);
}

void NetworkedEntityC4Bomb::UpsertDataUniversal(const EntityDataContainer& entityDataHolder) {
    WorldObject::Merge(*this, entityDataHolder);
    WorldObject::ApplyPose(*this, entityDataHolder);
}

void NetworkedEntityC4Bomb::Interact(NetworkedEntity& user, const Engine::RaycastHit&) {
    const auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&user);
    if (!humanoid || !humanoid->GetTeam() || HasExploded() || IsDoomed()) return;
    if (const auto match = GameMode.As<GameModeBombDefuse>()) {
        // Outside bomb defuse, any humanoid with a team can remove the charge, whichever team that
        // is.
        if (humanoid->GetTeam()->teamName != "blue") return;
        match->SetBombDefused(user);
    }
    WorldObject::Remove(*this);
}

void NetworkedEntityC4Bomb::Explode() {
    if (HasExploded()) return;
    if (const auto match = GameMode.As<GameModeBombDefuse>()) match->SetBombExploded();
    // Set before the blast, so a call that comes back here during `Apply` does nothing.
    dataContainer.entityData.SetState(kExploded);
    const Blast blast{.position = GetPos(),
                      .radius = explosionRadius,
                      .maxDamage = maxDamage,
                      .owner = GetOwnerNetworkedEntity(),
                      .breaksDoors = true};
    blast.Apply();
    StartRoutine(WaitAndDestroy(networkID));
}

}  // namespace Torvane
