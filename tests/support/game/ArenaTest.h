#pragma once

#include <map>

#include "game/item/ItemUniversalData.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/world/NetworkedObject.h"
#include "game/network/world/WorldServer.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {

/// A match on a bare floor high above the map, whose players are moved by input frames as real ones are.
class ArenaTest : public MatchTest {
protected:
    /// The middle of the floor.
    static constexpr Vector3 kArena{0, 400, 0};

    /// Survival counts ammunition, lets players drop things and gives each a team of their own.
    void StartArena(const std::string& mode = "survival");
    /// A player with empty pockets, standing at `offset` from the middle and facing +z.
    NetworkedEntityPlayer& Enter(int userID, Vector3 offset = {});
    /// The same for a whole client, which gets a floor of its own.
    GameProcess& EnterWithClient(int userID, Vector3 offset = {});

    /// Plays so many input frames of that player, and returns when the server has played the last.
    void Play(NetworkedEntityPlayer& player, int ticks, std::uint16_t actionID = 0);
    /// Starts one action and plays until it, and whatever follows from it, is over.
    void Act(NetworkedEntityPlayer& player, std::uint16_t actionID);
    /// Puts the stack into the player's hand and waits until it is drawn. Returns the slot.
    ItemUniversalData& Hold(NetworkedEntityPlayer& player, const ItemUniversalData& stack);
    void LookAt(NetworkedEntityPlayer& player, Vector3 point);
    /// What the player's coming frames say, but for their action.
    InputFrameBase& InputOf(const NetworkedEntityPlayer& player) { return controls.at(&player).frame; }
    RawClient& ConnectionOf(const NetworkedEntityPlayer& player) { return *controls.at(&player).connection; }

    /// A solid box in the current process, on that side's scenery layer.
    static GameObject& AddBlock(Vector3 offset, Vector3 size, Side side = Side::SERVER);
    static Vector3 EyeOf(NetworkedEntityPlayer& player);
    /// The middle of the hit box of that name.
    static Vector3 PartOf(const NetworkedEntityPlayer& player, std::string_view hitBox);
    static int HealthOf(const NetworkedObject& entity) { return entity.dataContainer.entityData.health; }
    static ItemUniversalData Stack(std::uint8_t itemID, std::uint8_t count = 1) {
        return ItemUniversalData::Create(itemID, count, 0);
    }

    template <class Kind>
    Ref<Kind> Spawn(std::uint8_t entityID, Vector3 offset) {
        const auto entity = ServerMode().SpawnEntity(entityID, kArena + offset).template As<Kind>();
        Step(2);
        return entity;
    }

    /// The server's entities of that kind in the arena.
    template <class Kind>
    std::vector<Ref<Kind>> All() {
        std::vector<Ref<Kind>> found;
        for (const auto& object : ServerWorld().GetAllNetworkedObjects()) {
            const auto match = object.template As<Kind>();
            if (match && Distance(object->GetPos(), kArena) < kArenaSize) found.push_back(match);
        }
        return found;
    }

private:
    static constexpr float kArenaSize = 200;

    struct Controls {
        RawClient* connection = nullptr;
        InputFrameBase frame;
    };

    static void AddFloor(Side side);
    NetworkedEntityPlayer& Place(int userID, Vector3 offset);

    std::map<const NetworkedEntityPlayer*, Controls> controls;
};

}  // namespace Torvane::Testing
