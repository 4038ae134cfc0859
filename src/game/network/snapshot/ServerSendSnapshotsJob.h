#pragma once

#include "engine/base/ByteStream.h"
#include "game/network/snapshot/EntityDataContainer.h"

#include <array>
#include <span>
#include <vector>

namespace Torvane {

/// What one client has been told of one object.
struct NetworkView {
    static constexpr std::uint32_t kNothingOwed = UINT32_MAX;

    std::uint16_t networkID = 0;
    /// It was in the last packet, so the client has a copy that must be named in every packet or it disappears.
    bool isKnown = false;
    /// The snapshot since which the client is owed a full entry.
    std::uint32_t owedSince = kNothingOwed;
};

/// What the packets of one snapshot have in common: what each reads of the payloads to choose its members, and the
/// entries, each written once, as the packets of one tick name most objects with the same flags. The packets that share
/// one are built one after another.
class SnapshotEntries {
public:
    /// What a packet reads of a payload to know whether it is in range and how it ranks.
    struct Candidate {
        Vector3 pos{};
        float squaredRenderDistance = 0;
        std::uint16_t networkID = 0;
        /// The rank that the target cannot change: map-wide, a character or other.
        std::uint8_t rank = 0;
    };
    /// Where an entry lies in `Bytes()`.
    struct Place {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };

    /// Starts a snapshot over these payloads, unless it has been started.
    void Begin(std::uint32_t snapshotID, std::span<const EntityDataContainer* const> payloads);
    /// In the payloads' order.
    std::span<const Candidate> Candidates() const { return candidates; }
    /// The entry for the payload at `order` among the snapshot's payloads, with the fields that `flags` names.
    Place Get(std::size_t order, const EntityDataContainer& payload, UpdateType flags);
    Engine::ByteView Bytes(Place place) const { return std::span(bytes.Data()).subspan(place.at, place.size); }

private:
    struct Written {
        const EntityDataContainer* payload = nullptr;
        UpdateType flags = UpdateType::NONE;
        Place place;  ///< Size zero for none.
    };
    /// An object is named empty, with its changes, or in full.
    static constexpr std::size_t kVariants = 3;

    std::uint32_t snapshotID = 0;
    std::vector<Candidate> candidates;
    std::vector<std::array<Written, kVariants>> written;  ///< By the payloads' order.
    Engine::ByteWriter bytes;
};

/// Builds one client's snapshot packets and remembers what that client has seen. It reads the payloads and changes
/// only itself, so the jobs of different clients can run in parallel.
///
/// A snapshot is one datagram, and an object missing from it is destroyed on the client. So who is in it is decided by
/// what each object usually costs, which is steady, and only then is the room shared out: first the changes, then the
/// full entries that have been waiting longest. Whoever goes short gets an empty entry now and a full one later.
class ServerSendSnapshotsJob {
public:
    /// `target` is one of `payloads`: the object that the client owns or follows.
    void Execute(std::span<const EntityDataContainer* const> payloads, const EntityDataContainer& target,
                 const PlayerID& playerID, bool isFullUpdate, std::uint32_t snapshotID, SnapshotEntries& written);
    /// For a tick in which nothing is sent: the changes of that tick are lost to this client.
    void ForgetViews() { views.clear(); }

    Engine::ByteView GetPacket() const { return packet.Data(); }

private:
    struct Member {
        const EntityDataContainer* payload = nullptr;
        std::size_t order = 0;  ///< Among the payloads.
        int rank = 0;           ///< Lower goes first.
        float squaredDistance = 0;
        NetworkView view;
        /// Its entry among the snapshot's; size 0 while it has none.
        SnapshotEntries::Place entry;
    };

    void FindObjectsInRange(const EntityDataContainer& target);
    void KeepWhatFits(std::size_t budget);
    void ShareOutRoom(bool isFullUpdate);
    /// Replaces the member's entry by one with these flags, if the packet has room for the difference.
    bool TryEntry(Member& member, UpdateType flags);
    void WritePacket(bool isFullUpdate);
    NetworkView FindView(std::uint16_t networkID) const;

    std::vector<NetworkView> views;  ///< Ascending by network id.

    // The state of one execution; the lists are kept for their capacity.
    std::span<const EntityDataContainer* const> payloads;
    std::uint32_t snapshotID = 0;
    SnapshotEntries* written = nullptr;
    std::vector<Member> inRange;      ///< In the payloads' order.
    std::vector<std::uint64_t> keys;  ///< Of those in range, in the order of their importance.
    std::vector<Member> members;      ///< As the keys order them; cut to what fits.
    /// For each of those in range, where it is among the members if it is one.
    std::vector<std::uint32_t> slots;
    std::vector<Member*> owed;
    Engine::ByteWriter tail;
    Engine::ByteWriter packet;
    std::size_t room = 0;
};

}  // namespace Torvane
