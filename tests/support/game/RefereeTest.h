#pragma once

#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/PlayerInventory.h"
#include "game/item/damage/DamageEvent.h"
#include "game/modes/base/GameModeTimed.h"
#include "game/network/world/WorldServer.h"
#include "game/online/User.h"
#include "support/game/MatchTest.h"

#include <gmock/gmock.h>

namespace Torvane::Testing {

/// A match in which the test deals the blows and moves the clock, to see what the server's rules make of it.
class RefereeTest : public MatchTest {
protected:
    using Humanoid = Ref<NetworkedEntityHumanoid>;

    MatchStats& Stats() { return ServerMode().GetMatchStats(); }
    GamePhase Phase() { return Stats().gamePhaseID; }
    /// Throws for a user who is not in the match. Bots are -1, -2, ...
    PlayerInfo& Record(int userID);
    /// The participant's latest body, player or bot.
    Humanoid Body(int userID) { return ServerMode().FindBody(Record(userID)); }
    /// The living bodies of a team, or of all teams.
    std::vector<Humanoid> Living(std::string_view teamName = {});
    static int Health(const Ref<NetworkedEntity>& entity) { return entity->dataContainer.entityData.health; }
    static ItemUniversalData& Slot(const Humanoid& body, EquipmentSlot slot);

    template <class T>
    std::vector<Ref<T>> All() {
        std::vector<Ref<T>> found;
        for (const auto& object : ServerWorld().GetAllNetworkedObjects())
            if (const auto match = object.template As<T>()) found.push_back(match);
        return found;
    }

    static bool Hit(const Ref<NetworkedEntity>& attacker, const Ref<NetworkedEntityLiving>& victim, std::uint8_t damage,
                    HitType hitType = HitType::BODYSHOT);
    /// Without an attacker the victim dies of nothing in particular.
    static void Kill(const Ref<NetworkedEntity>& attacker, const Ref<NetworkedEntityLiving>& victim);

    /// Passes time in frames of half a second, which is quick, and good enough for deadlines.
    void Skip(double seconds);
    bool SkipUntil(const std::function<bool()>& done, double seconds);
    bool SkipUntilPhase(GamePhase phase, double seconds = 30);
    /// The server loses the connection, as after a time-out. What a survival server saves then is on disk on return.
    void Drop(int userID);
};

}  // namespace Torvane::Testing
