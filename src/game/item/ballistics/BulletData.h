#pragma once

#include <cstdint>

#include "game/core/Prelude.h"
#include "game/item/ItemUniversalData.h"

namespace Torvane::Engine {
class TrailRenderer;
struct RaycastHit;
}  // namespace Torvane::Engine

namespace Torvane {

class NetworkedEntityLiving;
enum class HitType : std::uint8_t;

/// One bullet in flight. Both sides fly every bullet, but only two kinds of hit count: a client reports those of its
/// own player to the server, and the server deals the damage of its bots'.
struct BulletData {
public:
    BulletData(Ref<NetworkedEntityLiving> attacker, const ItemUniversalData& itemStack, Vector3 startPos,
               Vector3 moveDirection);

    BulletData& SetFrameNumber(std::uint32_t number);
    /// Flies for one player tick. True once the bullet has hit, has gone out of range or has lost its shooter.
    bool Step();

    /// Whether this client's own player fired it.
    bool IsLocalPlayer() const;
    void SetTracer(Ref<Engine::TrailRenderer> trail) { tracer = std::move(trail); }
    const Ref<Engine::TrailRenderer>& GetTracer() const { return tracer; }

private:
    Vector3 GetNextPos() const;
    void MoveTracer(Vector3 point, float flown) const;
    void HandleHit(const Engine::RaycastHit& hit) const;
    void HandlePlayerHit(const Engine::RaycastHit& hit) const;
    /// On something alive that has no body, such as a crate or a car.
    void HandleSpecialHit(const NetworkedEntityLiving& victim, const Engine::RaycastHit& hit) const;
    void HandleObjectHit(const Engine::RaycastHit& hit) const;
    static HitType DetermineHitType(const Engine::RaycastHit& hit);
    void ApplyHitEffects(NetworkedEntityLiving& victim, HitType hitType, const Engine::RaycastHit& hit) const;
    void DealDamage(NetworkedEntityLiving& victim, HitType hitType, Vector3 point) const;
    void ReportHit(const NetworkedEntityLiving& victim, HitType hitType, Vector3 point) const;
    void SpawnHitEffects(const NetworkedEntityLiving& victim, const Engine::RaycastHit& hit) const;

    Ref<NetworkedEntityLiving> attackerEntity;
    ItemUniversalData itemStack;
    float bulletSpeed = 0;  ///< Units per second.
    Vector3 startPos{};
    Vector3 moveDirection{};
    std::uint32_t frameNumber = 0;  ///< The input frame of the shot; 0 where this side knows none.
    Vector3 currentPos{};           ///< The segment of this tick.
    Vector3 nextPos{};
    bool isInitialized = false;
    Ref<Engine::TrailRenderer> tracer;
};

}  // namespace Torvane
