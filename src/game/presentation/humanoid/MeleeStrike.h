#pragma once

#include <cstdint>

#include "game/core/Prelude.h"

namespace Torvane::Engine {
struct RaycastHit;
}

namespace Torvane {

class Item;
class NetworkedEntity;
class NetworkedEntityLiving;

/// One blow of a fist or a melee weapon. The server deals its damage; a client shows where it landed.
struct MeleeStrike {
    /// Strikes the first thing in reach. A blow that meets nothing alive may harvest a tree or a rock.
    /// False for a blow at the air.
    bool Resolve() const;

    NetworkedEntity& attacker;
    const Item* weapon;  ///< For the kill feed; may be null.
    std::uint8_t damage;
    Vector3 origin{};
    Vector3 direction{};

private:
    /// False for a kind of entity that blows pass through.
    bool Strike(NetworkedEntityLiving& target, const Engine::RaycastHit& hit) const;
    void StrikeBody(NetworkedEntityLiving& target, const Engine::RaycastHit& hit) const;
    void StrikeObject(NetworkedEntityLiving& target, const Engine::RaycastHit& hit, std::uint8_t fixedDamage) const;
    bool IsBackstab(NetworkedEntityLiving& target) const;
    void Harvest() const;
};

}  // namespace Torvane
