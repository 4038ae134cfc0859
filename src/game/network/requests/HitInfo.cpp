/*
 * Carries a hit report from client to server and passes it on to the entity that was hit.
 * Serialize and Deserialize must agree on field order and widths; playerID is not among the fields
 * they handle. Handle needs the sender's entity first, then the target's, and drops the report if
 * either is absent.
 */
#include "game/network/requests/HitInfo.h"

#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/WireFormat.h"
#include "game/network/requests/Sender.h"
#include "game/network/world/WorldServer.h"

namespace Torvane {

void HitInfo::Serialize(Engine::ByteWriter& writer) const {
    writer.WriteU16(targetNetworkID);
    writer.WriteU8(static_cast<std::uint8_t>(hitType));
    writer.WriteU32(frameNumber);
    writer.WriteU8(itemID);
    Wire::WriteHalves(writer, pos);
}

void HitInfo::Deserialize(Engine::ByteReader& reader) {
    targetNetworkID = reader.ReadU16();
    hitType = static_cast<HitType>(reader.ReadU8());
    frameNumber = reader.ReadU32();
    itemID = reader.ReadU8();
    Wire::ReadHalves(reader, pos);
}

void HitInfo::Handle(GameManager&, GameModeBase& gameModeBase) const {
    const auto attacker = Sender::Find(gameModeBase, playerID);
    if (!attacker) return;
    // Compared by network id before any lookup, so a self-hit never reaches a damage check.
    if (targetNetworkID == attacker->networkID) {
        if (Sender::MayLog(gameModeBase, playerID)) Log::Info("Player {} reported a hit on itself", playerID);
        return;
    }
    const auto target = gameModeBase.ServerWorld().GetNetworkedObject(targetNetworkID);
    if (!target) {
        if (Sender::MayLog(gameModeBase, playerID)) Log::Info("networkedObject is null for:{}", targetNetworkID);
        return;
    }
    // A target that exists but is not a living entity is ignored without a log line.
    if (const auto victim = target.As<NetworkedEntityLiving>()) victim->StartDelayedDamageCheck(*attacker, *this);
}

}  // namespace Torvane
