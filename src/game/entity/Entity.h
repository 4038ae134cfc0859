#pragma once

#include "game/core/Prelude.h"
#include "game/core/Side.h"
#include "game/network/snapshot/UpdateType.h"

#include <cstdint>
#include <string>

namespace Torvane {

/// The entity ids that code names. All other kinds are known to content alone.
namespace EntityID {
inline constexpr std::uint8_t kPlayer = 3;
inline constexpr std::uint8_t kBot = 4;
inline constexpr std::uint8_t kDroppedItem = 5;
inline constexpr std::uint8_t kFlight = 6;
inline constexpr std::uint8_t kSaveZone = 7;
inline constexpr std::uint8_t kLootBox = 8;
inline constexpr std::uint8_t kAirDrop = 9;
inline constexpr std::uint8_t kZombie = 10;
inline constexpr std::uint8_t kCampfire = 15;
inline constexpr std::uint8_t kContainer = 19;
inline constexpr std::uint8_t kCar = 20;
}  // namespace EntityID

/// Content record of one kind of networked entity.
class Entity final : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<Entity>& fields);

    std::uint8_t GetID() const { return entityID; }
    const std::string& GetName() const { return entityName; }
    /// Both sides use the same template.
    const Asset<Template>& GetPreafab(Side) const { return entityPrefab; }
    UpdateType GetNetworkUpdateTypeMask() const { return networkUpdateTypeMask; }

    std::uint8_t entityID = 0;
    std::string entityName;  ///< ASCII: it travels in the kill feed, where it doubles as a localisation term.
    Asset<Template> entityPrefab;
    UpdateType networkUpdateTypeMask{};  ///< The state fields that this kind replicates.
};

}  // namespace Torvane
