/*
 * Lets a test deal damage straight to the server's entities and pass time quickly. Hit and Kill go
 * through AttackEntityFrom, and so through the victim's own handling of damage. Skip and
 * SkipUntilPhase both rest on SkipUntil, which moves time in long frames through MatchTest::Step.
 */
#include "support/game/RefereeTest.h"

#include "game/modes/survival/GameModeLD.h"
#include "game/network/VornNetworkManager.h"

namespace Torvane::Testing {
namespace {

constexpr double kLongFrame = 0.5;

}  // namespace

PlayerInfo& RefereeTest::Record(int userID) {
    const auto record = Stats().GetPlayerInfoByUserID(userID);
    if (!record) Engine::Fail("user {} is not in the match", userID);
    return *record;
}

std::vector<RefereeTest::Humanoid> RefereeTest::Living(std::string_view teamName) {
    auto bodies = All<NetworkedEntityHumanoid>();
    std::erase_if(bodies, [&](const Humanoid& body) {
        // A body without a team is left out even when all teams are asked for, and that check also
        // guards the comparison of names.
        return !body->IsAlive() || !body->GetTeam() ||
               (!teamName.empty() && body->GetTeam()->GetTeamName() != teamName);
    });
    return bodies;
}

ItemUniversalData& RefereeTest::Slot(const Humanoid& body, EquipmentSlot slot) {
    return body->Inventory().GetInventoryAt(SlotIndex(slot));
}

bool RefereeTest::Hit(const Ref<NetworkedEntity>& attacker, const Ref<NetworkedEntityLiving>& victim,
                      std::uint8_t damage, HitType hitType) {
    // Without an attacker, `hitType` has no effect.
    if (!attacker) return victim->AttackEntityFrom(DamageEvent::ApplyNullImpact(), damage);
    return victim->AttackEntityFrom(DamageEvent::ApplyCreatureImpact(attacker, nullptr, hitType), damage);
}

void RefereeTest::Kill(const Ref<NetworkedEntity>& attacker, const Ref<NetworkedEntityLiving>& victim) {
    // A blow may be refused, so up to ten are dealt, each with the most that the damage byte
    // holds.
    for (int blow = 0; blow < 10; ++blow)
        if (Hit(attacker, victim, 255)) return;
    Engine::Fail("{} cannot be killed", victim->Name());
}

void RefereeTest::Skip(double seconds) {
    SkipUntil([] { return false; }, seconds);
}

bool RefereeTest::SkipUntil(const std::function<bool()>& done, double seconds) {
    // Time passes in whole long frames: 1.2 seconds take three of them, or 1.5 seconds.
    for (; !done(); seconds -= kLongFrame) {
        if (seconds <= 0) return false;
        // Step adds the remaining kFrameSeconds itself, which makes the frame half a second in
        // all.
        clock->Advance(kLongFrame - kFrameSeconds);
        network.Advance(kLongFrame - kFrameSeconds);
        Step();
    }
    return true;
}

bool RefereeTest::SkipUntilPhase(GamePhase phase, double seconds) {
    return SkipUntil([&] { return Phase() == phase; }, seconds);
}

void RefereeTest::Drop(int userID) {
    ServerMode().VornNetworkManagerInstance->BanPlayer(userID);
    Step(2);
    // The cast gives null in other modes, which skip this. It follows the steps so as to cover
    // saves begun in them.
    if (auto* survival = dynamic_cast<GameModeLD*>(&ServerMode())) survival->FinishSaves();
}

}  // namespace Torvane::Testing
