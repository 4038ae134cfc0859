#include "game/network/snapshot/ServerSendSnapshotsJob.h"

#include "engine/net/Transport.h"
#include "game/entity/Entity.h"
#include "game/network/WireFormat.h"
#include "game/network/snapshot/SnapshotPacket.h"

#include <algorithm>
#include <bit>
#include <tuple>

namespace Torvane {
namespace {

enum Rank { kTarget, kMapWide, kCharacter, kOther };

/// An entry with a position and a rotation.
constexpr std::size_t kMovingEntrySize = SnapshotPacket::kEmptyEntrySize + 20;
/// Left free of steady costs, so that the largest full entry (a container of guns) always gets its turn.
constexpr std::size_t kHeadroom = 160;
/// An object in view ranks as a little nearer than it is, so two at the edge of a full packet do not swap each tick.
constexpr float kSquaredHysteresis = 0.8f;

constexpr int kIndexBits = 30;
constexpr std::uint64_t kIndexMask = (std::uint64_t{1} << kIndexBits) - 1;
constexpr std::uint32_t kNoSlot = UINT32_MAX;

/// Sorts as (rank, squared distance, index) would: a distance that passed the range test is neither negative nor
/// missing, and the bits of such floats sort as their values do.
std::uint64_t SortKey(Rank rank, float squaredDistance, std::size_t index) {
    return std::uint64_t{static_cast<std::uint32_t>(rank)} << 62 |
           std::uint64_t{std::bit_cast<std::uint32_t>(squaredDistance)} << kIndexBits | index;
}

Rank RankOf(const EntityUniversalData& object) {
    if (object.entityID == EntityID::kSaveZone || object.entityID == EntityID::kFlight) return kMapWide;
    return object.IsCharacter() ? kCharacter : kOther;
}

}  // namespace

void SnapshotEntries::Begin(std::uint32_t snapshot, std::span<const EntityDataContainer* const> payloads) {
    if (snapshot == snapshotID && written.size() == payloads.size()) return;
    snapshotID = snapshot;
    candidates.clear();
    for (const EntityDataContainer* payload : payloads) {
        const EntityUniversalData& object = payload->entityData;
        candidates.push_back({object.cachedPos, object.renderDistance * object.renderDistance, object.networkID,
                              static_cast<std::uint8_t>(RankOf(object))});
    }
    written.assign(payloads.size(), {});
    bytes.Rewind();
}

SnapshotEntries::Place SnapshotEntries::Get(std::size_t order, const EntityDataContainer& payload, UpdateType flags) {
    Written* free = nullptr;
    for (Written& entry : written[order]) {
        if (entry.place.size > 0 && entry.payload == &payload && entry.flags == flags) return entry.place;
        if (entry.place.size == 0 && !free) free = &entry;
    }
    const std::size_t at = bytes.Size();
    SnapshotPacket::WriteEntry(bytes, payload, flags);
    const Place place{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(bytes.Size() - at)};
    if (free) *free = {&payload, flags, place};
    return place;
}

void ServerSendSnapshotsJob::Execute(std::span<const EntityDataContainer* const> snapshotPayloads,
                                     const EntityDataContainer& target, const PlayerID& playerID, bool isFullUpdate,
                                     std::uint32_t snapshot, SnapshotEntries& entriesWritten) {
    payloads = snapshotPayloads;
    snapshotID = snapshot;
    written = &entriesWritten;
    written->Begin(snapshotID, payloads);
    const bool isOwner = target.spectatorEntity.playerID == playerID;
    tail.Rewind();
    SnapshotPacket::WriteTail(tail, target, isOwner, snapshotID);
    room = Engine::Transport::kMaxPacketSize - SnapshotPacket::kHeaderSize - tail.Size();

    // The history is missing from ticks without input; its room is not handed out in those either.
    const bool lacksHistory = isOwner && target.movementHistory.IsNull();
    FindObjectsInRange(target);
    KeepWhatFits(room - kHeadroom - (lacksHistory ? SnapshotPacket::kMovementHistorySize : 0));
    ShareOutRoom(isFullUpdate);
    WritePacket(isFullUpdate);
    written = nullptr;

    // In the payloads' order, which is mostly that of their ids already.
    views.clear();
    for (const std::uint32_t slot : slots)
        if (slot != kNoSlot) views.push_back(members[slot].view);
    if (!std::ranges::is_sorted(views, {}, &NetworkView::networkID))
        std::ranges::sort(views, {}, &NetworkView::networkID);
}

void ServerSendSnapshotsJob::FindObjectsInRange(const EntityDataContainer& target) {
    inRange.clear();
    keys.clear();
    const Vector3 from = target.entityData.cachedPos;
    const std::uint16_t ridden = target.entityData.ridingEntityNetworkID;
    const std::span<const SnapshotEntries::Candidate> candidates = written->Candidates();
    for (std::size_t order = 0; order < candidates.size(); ++order) {
        const SnapshotEntries::Candidate& candidate = candidates[order];
        float squaredDistance = Engine::SqrLength(candidate.pos - from);
        if (!(squaredDistance <= candidate.squaredRenderDistance)) continue;
        const NetworkView view = FindView(candidate.networkID);
        if (view.isKnown) squaredDistance *= kSquaredHysteresis;
        const Rank rank = payloads[order] == &target      ? kTarget
                          : candidate.networkID == ridden ? kMapWide
                                                          : static_cast<Rank>(candidate.rank);
        keys.push_back(SortKey(rank, squaredDistance, inRange.size()));
        inRange.push_back({payloads[order], order, rank, squaredDistance, view});
    }
    std::ranges::sort(keys);
    members.clear();
    for (const std::uint64_t key : keys) members.push_back(inRange[key & kIndexMask]);
}

void ServerSendSnapshotsJob::KeepWhatFits(std::size_t budget) {
    std::size_t count = 0;
    for (std::size_t cost = 0; count < std::min(members.size(), Wire::kMaxCount); ++count) {
        const Member& member = members[count];
        const bool moves = member.rank != kOther || member.payload->entityData.IsCar();
        cost += moves ? kMovingEntrySize : SnapshotPacket::kEmptyEntrySize;
        if (cost > budget) break;
    }
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(count), members.end());
}

void ServerSendSnapshotsJob::ShareOutRoom(bool isFullUpdate) {
    for (Member& member : members)
        if (member.view.isKnown) TryEntry(member, UpdateType::NONE);

    owed.clear();
    for (Member& member : members) {
        NetworkView& view = member.view;
        const UpdateType changes = member.payload->entityData.updateType;
        const bool isCurrent = view.isKnown && (changes == UpdateType::NONE || TryEntry(member, changes));
        if (!isCurrent || isFullUpdate) view.owedSince = std::min(view.owedSince, snapshotID);
        if (view.owedSince != NetworkView::kNothingOwed) owed.push_back(&member);
    }

    // The members lie in order of importance, so their addresses break the ties.
    std::ranges::sort(owed, {}, [](Member* m) { return std::tuple(m->rank != kTarget, m->view.owedSince, m); });
    for (Member* member : owed) {
        if (!TryEntry(*member, member->payload->entityData.networkUpdateMask)) continue;
        member->view.isKnown = true;
        member->view.owedSince = NetworkView::kNothingOwed;
    }
}

bool ServerSendSnapshotsJob::TryEntry(Member& member, UpdateType flags) {
    const SnapshotEntries::Place entry = written->Get(member.order, *member.payload, flags);
    if (entry.size > room + member.entry.size) return false;
    room = room + member.entry.size - entry.size;
    member.entry = entry;
    return true;
}

void ServerSendSnapshotsJob::WritePacket(bool isFullUpdate) {
    // The members are a prefix of the keys' order; the entries go out in the payloads' order, as they were found.
    slots.assign(inRange.size(), kNoSlot);
    std::size_t count = 0;
    for (std::size_t at = 0; at < members.size(); ++at) {
        slots[keys[at] & kIndexMask] = static_cast<std::uint32_t>(at);
        if (members[at].entry.size > 0) ++count;
    }
    packet.Rewind();
    SnapshotPacket::WriteHeader(packet, isFullUpdate, count);
    for (const std::uint32_t slot : slots)
        if (slot != kNoSlot) packet.WriteBytes(written->Bytes(members[slot].entry));
    packet.WriteBytes(tail.Data());
}

NetworkView ServerSendSnapshotsJob::FindView(std::uint16_t networkID) const {
    const auto found = std::ranges::lower_bound(views, networkID, {}, &NetworkView::networkID);
    return found != views.end() && found->networkID == networkID ? *found : NetworkView{.networkID = networkID};
}

}  // namespace Torvane
