/*
 * Lays out a snapshot as a header, the object entries and a tail, and reads it back in that order.
 * The job writes the tail first, into its own buffer, because its size decides how much room the
 * entries get. Optional parts are announced by an entry's flags or by a bool, and lists by a count
 * byte, so each write here needs its matching read in the same place.
 */
#include "game/network/snapshot/SnapshotPacket.h"

#include "game/core/Constraints.h"
#include "game/network/WireFormat.h"

namespace Torvane {
namespace {

using Engine::ByteReader;
using Engine::ByteWriter;

constexpr std::uint8_t kGeneralItem = EntityDataContainer::kGeneralItem;
constexpr std::uint8_t kEquipmentItem = 0;

/// A count and the payload's stacks of that kind; just the count 0 unless `isShown`.
void WriteStacks(ByteWriter& writer, const EntityDataContainer& payload, std::uint8_t kind, bool isShown) {
    // The number of matching stacks is known only after the loop, so a 0 holds the place and is
    // patched at the end. When nothing is shown that 0 stays, and the reader still finds its count
    // byte.
    const std::size_t countAt = writer.Size();
    writer.WriteU8(0);
    if (!isShown) return;
    std::uint8_t count = 0;
    for (const ItemUniversalData& stack : payload.inventoryItems) {
        // Stacks past the limit are left out, which keeps the count within its byte.
        if (stack.mutex != kind || count == Wire::kMaxCount) continue;
        stack.Serialize(writer);
        ++count;
    }
    writer.Patch(countAt, count);
}

// The holder and the kind are set here from the list's place in the packet. The loop also ends
// once the reader has failed, so a large count in a truncated packet does not add that many blank
// stacks.
void ReadStacks(ByteReader& reader, std::uint16_t holder, std::uint8_t kind, std::vector<ItemUniversalData>& stacks) {
    for (int left = reader.ReadU8(); left > 0 && !reader.Failed(); --left)
        stacks.emplace_back().Deserialize(reader).SetNetworkID(holder).SetMutex(kind);
}

/// Strangers see an inventory only in a tick in which it, and nothing else, has changed.
bool OnlyInventoryChanged(const EntityDataContainer& payload) {
    // An exact comparison, not `Has`: if the object also moved in this tick, the result is false.
    return payload.entityData.updateType == UpdateType::INVENTORY;
}

/// A full entry stands in for every change the client may have missed, so it carries the contents in any tick: one
/// sent after a lost packet or to a newcomer would otherwise leave the client with the old contents, or none.
bool ShowsInventory(const EntityDataContainer& payload, UpdateType flags) {
    return OnlyInventoryChanged(payload) || flags == payload.entityData.networkUpdateMask;
}

// Which lists follow the record depends on the flags it has just read. An empty inventory list may
// mean that the contents were withheld, as `WriteStacks` sends the same 0 for both.
EntityDataContainer ReadEntry(ByteReader& reader) {
    EntityDataContainer payload;
    payload.entityData.Deserialize(reader);
    const EntityUniversalData& record = payload.entityData;
    if (record.Has(UpdateType::INVENTORY)) ReadStacks(reader, record.networkID, kGeneralItem, payload.inventoryItems);
    if (record.Has(UpdateType::CURRENT_ITEM_STACK))
        payload.currentStack.Deserialize(reader).SetNetworkID(record.networkID);
    if (record.Has(UpdateType::ACTION))
        for (int left = reader.ReadU8(); left > 0 && !reader.Failed(); --left)
            payload.actions.emplace_back(ActionUniversalData{.networkID = record.networkID}).Deserialize(reader);
    return payload;
}

}  // namespace

// The count must fit in a byte; the job cuts its members to `Wire::kMaxCount` before it counts
// them.
void SnapshotPacket::WriteHeader(ByteWriter& writer, bool isFullUpdate, std::size_t entryCount) {
    writer.WriteU8(Constraints::PACKET_WORLD_SNAPSHOTS);
    writer.WriteBool(isFullUpdate);
    writer.WriteU8(static_cast<std::uint8_t>(entryCount));
}

// The bytes may depend only on the payload and the flags, since `SnapshotEntries` reuses them for
// other clients' packets under just that key. Whatever differs by client belongs in the tail.
void SnapshotPacket::WriteEntry(ByteWriter& writer, const EntityDataContainer& payload, UpdateType flags) {
    payload.entityData.SerializeFields(writer, flags);
    if (HasFlag(flags, UpdateType::INVENTORY))
        WriteStacks(writer, payload, kGeneralItem, ShowsInventory(payload, flags));
    if (HasFlag(flags, UpdateType::CURRENT_ITEM_STACK)) payload.currentStack.Serialize(writer);
    if (HasFlag(flags, UpdateType::ACTION)) {
        // When there are more actions than the count allows, the front of the list is dropped.
        // With none, a count of 0 is still written.
        const auto newest = std::span(payload.actions).last(std::min(payload.actions.size(), Wire::kMaxCount));
        writer.WriteU8(static_cast<std::uint8_t>(newest.size()));
        for (const ActionUniversalData& action : newest) writer.WriteU16(action.actionID);
    }
}

void SnapshotPacket::WriteTail(ByteWriter& writer, const EntityDataContainer& target, bool isOwner,
                               std::uint32_t snapshotID) {
    const bool hasSpectator = !target.spectatorEntity.IsNull();
    writer.WriteBool(hasSpectator);
    if (hasSpectator) {
        // Works on a copy, because the target is shared: several clients can follow it, and their
        // jobs may run at the same time with different values of `isOwner`.
        SnapshotSpectatorEntity block = target.spectatorEntity;
        block.SetLocalOwner(isOwner);
        block.Serialize(writer);
    }
    const bool hasHistory = isOwner && !target.movementHistory.IsNull();
    writer.WriteBool(hasHistory);
    if (hasHistory) target.movementHistory.Serialize(writer);
    // The owner gets the general items in every packet, while a follower gets them under the same
    // rule as strangers. The equipment below goes to the owner alone, and a follower reads a count
    // of 0.
    WriteStacks(writer, target, kGeneralItem, isOwner || OnlyInventoryChanged(target));
    WriteStacks(writer, target, kEquipmentItem, isOwner);
    writer.WriteU32(snapshotID);
}

// Starts at the full-update flag, so the packet type byte that `WriteHeader` puts first must
// already have been taken from the reader.
std::optional<SnapshotPacket> SnapshotPacket::Read(ByteReader& reader) {
    SnapshotPacket packet;
    auto& payloads = packet.snapshot.snapshotNetworkedObjectArray;
    packet.snapshot.isFullUpdate = Wire::ReadFlag(reader);
    const std::size_t count = reader.ReadU8();
    payloads.reserve(count);
    while (payloads.size() < count && !reader.Failed()) payloads.push_back(ReadEntry(reader));

    if (Wire::ReadFlag(reader)) packet.spectatorEntity.Deserialize(reader);
    if (Wire::ReadFlag(reader)) packet.movementHistory.Deserialize(reader);
    // The tail's lists carry no holder of their own. It comes from the spectator block, which
    // therefore has to be read before them.
    const std::uint16_t followed = packet.spectatorEntity.networkID;
    ReadStacks(reader, followed, kGeneralItem, packet.followedItems);
    ReadStacks(reader, followed, kEquipmentItem, packet.followedItems);
    packet.snapshot.snapshotID = reader.ReadU32();
    // One check covers all the reads above. A packet cut short anywhere is dropped whole, before
    // any of it is handed on.
    if (reader.Failed()) return std::nullopt;

    // The snapshot id comes last on the wire, so the entries can be stamped only now. The entry of
    // the followed object also receives the tail's spectator block and items, the items behind any
    // it brought itself.
    for (EntityDataContainer& payload : payloads) {
        payload.snapshotID = packet.snapshot.snapshotID;
        if (payload.entityData.networkID != followed) continue;
        payload.spectatorEntity = packet.spectatorEntity;
        payload.inventoryItems.insert(payload.inventoryItems.end(), packet.followedItems.begin(),
                                      packet.followedItems.end());
    }
    return packet;
}

}  // namespace Torvane
