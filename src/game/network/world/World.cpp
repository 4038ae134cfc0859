/*
 * Runs what both sides of a match share. Update turns frame time into fixed player ticks, each of
 * which calls the listeners and then steps the bullets, and CreateObject builds an object from its
 * payload for the InstantiateEntity of either side. Init and Start must both come before the first
 * tick: one sets the game mode, the other makes the bullet handler.
 */
#include "game/network/world/World.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Scene.h"
#include "game/core/LayerManager.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/core/content/AssetsManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityLiving.h"
#include "game/item/ballistics/BulletHandler.h"
#include "game/modes/base/GameModeBase.h"

namespace Torvane {
namespace {

constexpr double kEffectLifetime = 4;      ///< Seconds.
constexpr float kEffectHearingRange = 12;  ///< From the camera.

}  // namespace

// Defined here, where BulletHandler is complete: the unique_ptr member cannot destroy a type that
// the header only declares.
World::World() = default;
World::~World() = default;

void World::Init(GameModeBase& gameMode) { gameModeBase = gameMode; }

void World::Start() { bulletHandler = std::make_unique<BulletHandler>(GetEffectiveSide()); }

void World::Update() {
    if (!gameModeBase) return;
    // One frame can give several ticks or none: at 50 ticks a second, a frame of 0.05 s gives two
    // ticks of 0.02 s and leaves 0.01 s for the next frame.
    timerTickratePlayer.Advance(Time::Delta(), Settings::GetInstance().TickratePlayer, [this](float length) {
        OnPlayerUpdate.Invoke(length);
        bulletHandler->Step();
    });
}

bool World::CheckDamage(NetworkedEntityLiving&, NetworkedEntityPlayer&, const NetHitInfoBase&) { return true; }

std::uint16_t World::NextID() {
    // These 65,536 passes try each 16-bit value once, so Fail is reached only when no id is free.
    // After 65,535 the counter wraps to 0, and 0 and 1 are passed over as too low.
    for (int tried = 0; tried <= UINT16_MAX; ++tried) {
        ++nextID;
        if (nextID >= kFirstNetworkID && !GetNetworkedObject(nextID)) return nextID;
    }
    Engine::Fail("every network id is in use");
}

Ref<NetworkedObject> World::CreateObject(EntityDataContainer& payload) {
    EntityUniversalData& record = payload.entityData;
    const Entity* definition = GameManager::GetInstance()->GetEntityByID(record.entityID);
    if (!definition) return {};

    GameObject& copy = Instantiate(definition->GetPreafab(GetEffectiveSide()));
    GetGameObject().GetScene()->MoveHere(copy);
    if (IsServer(GetEffectiveSide())) LayerManager::ChangeLayersToServerRecursively(copy);

    const auto object = copy.GetComponent<NetworkedObject>();
    object->Attach(*this);
    // The default goes into the payload, not the object, so it has to be set before
    // UpsertDataUniversal hands the payload over.
    if (const auto living = object.As<NetworkedEntityLiving>(); living && record.health == 0)
        record.SetHealth(living->maxHealth);
    object->NextPosition(record.pos, record.rot);
    object->UpsertDataUniversal(payload);
    return object;
}

void World::SpawnBullet(const BulletData& bulletData) { bulletHandler->Add(bulletData); }

void World::SpawnFX(const Asset<Template>& effect, Vector3 hitPoint, Vector3 hitNormal, Ref<Transform> parent) {
    // A server's copy would lose its particles and its sound, which leaves nothing.
    if (!effect || IsServer(GetEffectiveSide())) return;
    Destroy(Instantiate(effect, hitPoint, LookRotation(hitNormal), parent), kEffectLifetime);
}

void World::SpawnFXByPath(Vector3 hitPoint, Vector3 hitNormal, Ref<Transform> parent, std::string_view path) {
    if (IsServer(GetEffectiveSide())) return;
    const auto assets = AssetsManager::GetInstance();
    SpawnFX(assets->GetObjectPoolItem(path), hitPoint, hitNormal, parent);
    const auto camera = Engine::Camera::Main();
    // For the path "Hit" the twin is "Hit Sound". The distance runs to the hit point, not to the
    // parent, and without a main camera there is no sound.
    if (camera && Distance(camera->GetTransform().Position(), hitPoint) < kEffectHearingRange)
        SpawnFX(assets->GetObjectPoolItem(std::string(path) + " Sound"), hitPoint, hitNormal, parent);
}

}  // namespace Torvane
