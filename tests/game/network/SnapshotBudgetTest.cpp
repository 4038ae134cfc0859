/*
 * Checks which objects a snapshot packet holds when more are in range than fit, and in what form
 * they arrive. A test places objects at chosen distances from the target, which is the first
 * object, and calls Tick, which runs the job, decodes its packet and checks the size and the
 * entries. The job carries its choice from tick to tick, so the order of ticks matters, and Settle
 * allows 30 for the set to become steady. The last two tests compare whole packets, against a
 * stored hash and against packets built without sharing.
 */
#include <gtest/gtest.h>

#include <bit>
#include <deque>
#include <random>
#include <ranges>
#include <set>

#include "engine/net/Transport.h"
#include "game/entity/Entity.h"
#include "game/network/snapshot/ServerSendSnapshotsJob.h"
#include "game/network/snapshot/SnapshotPacket.h"

namespace Torvane {
namespace {

using Ids = std::set<std::uint16_t>;

class SnapshotBudgetTest : public testing::Test {
protected:
    SnapshotBudgetTest() { Add(EntityID::kPlayer, 0); }

    // Ids follow the order of adding, from 2 up without gaps, so a test can work out an object's
    // place from its id. The target is at 0 and the others on the x axis, so x is the distance.
    std::uint16_t Add(std::uint8_t entityID, float distance, float renderDistance = 300) {
        const auto id = static_cast<std::uint16_t>(objects.size() + 2);
        objects.push_back({.entityData = {.networkID = id,
                                          .entityID = entityID,
                                          .networkUpdateMask = kMask,
                                          .cachedPos = {distance, 0, 0},
                                          .renderDistance = renderDistance}});
        // A deque leaves its elements where they are when it grows at the end, so these pointers
        // stay valid; in a vector they would not.
        payloads.push_back(&objects.back());
        return id;
    }

    /// The ids in the next packet. Those that came as full entries are added to `complete`.
    Ids Tick(bool isFullUpdate = false) {
        job.Execute(payloads, objects.front(), "me", isFullUpdate, ++snapshotID, written);
        EXPECT_LE(job.GetPacket().size(), Engine::Transport::kMaxPacketSize);
        // The first byte is the packet's type and is not part of what Read takes.
        ByteReader reader(job.GetPacket().subspan(1));
        const SnapshotPacket packet = SnapshotPacket::Read(reader).value();
        Ids ids;
        for (const EntityDataContainer& payload : packet.snapshot.snapshotNetworkedObjectArray) {
            const std::uint16_t id = payload.entityData.networkID;
            // An entry is full when it carries the whole mask. An object that was not in the
            // previous packet has to come that way, since a client has nothing to apply a partial
            // change to.
            if (payload.entityData.updateType == kMask) complete.insert(id);
            EXPECT_TRUE(last.contains(id) || payload.entityData.updateType == kMask) << id << " arrived without state";
            ids.insert(id);
        }
        return last = ids;
    }

    Ids Settle() {
        for (int i = 0; i < 30; ++i) Tick();
        return last;
    }

    static constexpr UpdateType kMask = UpdateType::POS | UpdateType::ROT | UpdateType::HEALTH;

    std::deque<EntityDataContainer> objects;
    std::vector<const EntityDataContainer*> payloads;
    ServerSendSnapshotsJob job;
    SnapshotEntries written;
    std::uint32_t snapshotID = 0;
    Ids last, complete;
};

TEST_F(SnapshotBudgetTest, InterestEndsAtTheRenderDistanceAndAReturnIsFull) {
    // The limit is inclusive: 300 is seen and 300.01 is not. No change is flagged on the return to
    // 10, so the full entry must come from the job remembering that the object had left.
    const auto edge = Add(EntityID::kDroppedItem, 300);
    EXPECT_TRUE(Tick().contains(edge));
    objects.back().entityData.cachedPos.x = 300.01f;
    EXPECT_FALSE(Tick().contains(edge));
    objects.back().entityData.cachedPos.x = 10;
    EXPECT_TRUE(Tick().contains(edge));
}

TEST_F(SnapshotBudgetTest, ACrowdKeepsTheImportantAndTheNearest) {
    // The distances fall from 150 to 0.5, so the ids 3 to 302 run from the farthest item to the
    // nearest.
    for (int i = 0; i < 300; ++i) Add(EntityID::kDroppedItem, 150 - static_cast<float>(i) / 2);
    const std::uint16_t nearestItem = objects.back().entityData.networkID;
    // Braces evaluate their elements from left to right, so the car gets the highest id, 305, and
    // rbegin() below picks it as the target's ride. The zone is in range through its own distance
    // of 2500.
    const Ids important{2, Add(EntityID::kBot, 290), Add(EntityID::kSaveZone, 2000, 2500), Add(EntityID::kCar, 200)};
    objects.front().entityData.ridingEntityNetworkID = *important.rbegin();

    EXPECT_TRUE(std::ranges::includes(Tick(), important)) << "from the first packet on";
    Ids items = Settle();
    for (const auto id : important) EXPECT_EQ(items.erase(id), 1);
    EXPECT_GT(items.size(), 140);
    EXPECT_EQ(*items.rbegin(), nearestItem);
    // If 150 items were left, they would have to be 153 to 302: distinct ids with that highest and
    // that lowest value leave no gap.
    EXPECT_EQ(*items.begin(), nearestItem - items.size() + 1) << "the nearest, without a gap";
}

TEST_F(SnapshotBudgetTest, FullUpdatesAndBurstsOfChangeNeverMakeTheSetFlicker) {
    for (int i = 0; i < 20; ++i) Add(EntityID::kBot, 200);
    for (int i = 0; i < 300; ++i) Add(EntityID::kDroppedItem, static_cast<float>(i) / 2);
    const Ids steady = Settle();

    complete.clear();
    // The full entries may take turns over the 15 packets, and complete gathers them, but the set
    // itself must be the same in each packet.
    for (int i = 0; i < 15; ++i) EXPECT_EQ(Tick(true), steady);
    EXPECT_EQ(complete, steady) << "asking again and again starves nobody";

    Settle();
    complete.clear();
    for (EntityDataContainer& object : objects) object.entityData.updateType = kMask;
    EXPECT_EQ(Tick(), steady);
    // The flags are up for a single tick. What still comes as a full entry afterwards does so
    // because the job remembers what it owes.
    for (EntityDataContainer& object : objects) object.entityData.updateType = UpdateType::NONE;
    EXPECT_EQ(Settle(), steady);
    EXPECT_EQ(complete, steady) << "changes that did not fit follow as full entries";
}

// Every byte of every packet over a crowd's ticks, as a hash: objects of every rank, many on the same rings around the
// target so that distances tie, more than a packet holds, moving in and out of range and of view, changing at random,
// with full updates among them. Any change to who is chosen, in which order ties fall, or how the room is shared out
// shows here.
TEST_F(SnapshotBudgetTest, ACrowdsPacketsAreTheBytesTheyAlwaysWere) {
    constexpr std::uint64_t kExpected = 0x73a3eb5dd4cae87d;
    const std::uint8_t kinds[] = {EntityID::kBot,     EntityID::kDroppedItem, EntityID::kCar,
                                  EntityID::kLootBox, EntityID::kZombie,      EntityID::kPlayer};
    // The standard fixes the output of mt19937 for a seed, but not that of the library's
    // distributions, hence the plain remainders. A call to random() added or moved below changes
    // the hash as well.
    std::mt19937 random(7);
    for (int i = 0; i < 400; ++i) Add(kinds[i % std::size(kinds)], static_cast<float>(random() % 60) * 5, 250);
    objects.front().entityData.ridingEntityNetworkID = Add(EntityID::kCar, 20);
    Add(EntityID::kSaveZone, 2000, 2500);

    std::uint64_t hash = 14695981039346656037u;
    for (int tick = 0; tick < 300; ++tick) {
        for (EntityDataContainer& object : objects | std::views::drop(1)) {
            EntityUniversalData& data = object.entityData;
            // Of 16 values, 0 and 1 move the object and count with 2 and 3 as full changes, 4 and
            // 5 flag the position alone and the other 10 nothing. The health changes every time,
            // flagged or not.
            const auto draw = random() % 16;
            if (draw == 0) data.cachedPos = {static_cast<float>(random() % 60) * 5, 0, 0};
            if (draw == 1) data.cachedPos = {0, 0, static_cast<float>(random() % 60) * 5};
            data.updateType = draw < 4 ? kMask : draw < 6 ? UpdateType::POS : UpdateType::NONE;
            data.health = static_cast<std::uint8_t>(random());
        }
        Tick(tick % 50 == 49);
        for (const std::uint8_t byte : job.GetPacket()) hash = (hash ^ byte) * 1099511628211u;
    }
    EXPECT_EQ(hash, kExpected) << std::hex << hash;
}

// The packets of a tick share what they have in common, so a crowd's packets must be the bytes that each client's
// packet would be if it were built alone: players who own or ride, objects of every rank at the edge of range,
// moving, changing and coming and going between ticks, with full updates now and then.
TEST(SnapshotCrowdTest, PacketsBuiltTogetherAreThoseBuiltAlone) {
    constexpr int kClients = 32;
    constexpr UpdateType kMask = UpdateType::POS | UpdateType::ROT | UpdateType::HEALTH;
    const std::uint8_t kinds[] = {EntityID::kBot,    EntityID::kDroppedItem, EntityID::kCar,   EntityID::kLootBox,
                                  EntityID::kZombie, EntityID::kSaveZone,    EntityID::kFlight};
    std::mt19937 random(11);
    const auto somewhere = [&random] {
        return Vector3{static_cast<float>(random() % 40) * 5, 0, static_cast<float>(random() % 40) * 5};
    };
    std::deque<EntityDataContainer> objects;
    // The ids go down from 500 in steps of 3, so the order in the list is the reverse of the order
    // by id.
    for (int i = 0; i < kClients + 60; ++i) {
        const bool isPlayer = i < kClients;
        objects.push_back({.entityData = {.networkID = static_cast<std::uint16_t>(500 - i * 3),
                                          .entityID = isPlayer ? EntityID::kPlayer : kinds[i % std::size(kinds)],
                                          .networkUpdateMask = kMask,
                                          .cachedPos = somewhere(),
                                          .renderDistance = static_cast<float>(60 + random() % 4 * 40)}});
        if (isPlayer) objects.back().entityData.playerID = fmt::format("player {}", i);
    }
    objects[3].entityData.ridingEntityNetworkID = objects[kClients + 2].entityData.networkID;

    // Each client has two jobs that go through the same history; they differ in whether their
    // entries are shared with the other clients.
    std::vector<ServerSendSnapshotsJob> together(kClients), alone(kClients);
    std::vector<SnapshotEntries> aloneEntries(kClients);
    // One object serves all clients in all 120 snapshots, so an entry left over from an earlier
    // snapshot would show as a difference.
    SnapshotEntries shared;
    std::vector<const EntityDataContainer*> payloads;
    for (std::uint32_t snapshot = 1; snapshot <= 120; ++snapshot) {
        payloads.clear();
        for (EntityDataContainer& object : objects) {
            EntityUniversalData& data = object.entityData;
            const auto draw = random() % 16;
            if (draw == 0) data.cachedPos = somewhere();
            data.updateType = draw < 4 ? kMask : draw < 6 ? UpdateType::POS : UpdateType::NONE;
            data.health = static_cast<std::uint8_t>(random());
            // Characters are in every list, so each client's target is there. Others are left out
            // about one time in 8, as if they had gone and come back.
            if (data.IsCharacter() || random() % 8 != 0) payloads.push_back(&object);
        }
        for (int client = 0; client < kClients; ++client) {
            const EntityDataContainer& target = objects[static_cast<std::size_t>(client)];
            // The sum staggers the full updates: client 0 has them in snapshots 40, 80 and 120,
            // client 31 in 9, 49 and 89. A full packet is thus built among partial ones.
            const bool isFullUpdate = (snapshot + static_cast<std::uint32_t>(client)) % 40 == 0;
            together[client].Execute(payloads, target, target.entityData.playerID, isFullUpdate, snapshot, shared);
            alone[client].Execute(payloads, target, target.entityData.playerID, isFullUpdate, snapshot,
                                  aloneEntries[client]);
            ASSERT_TRUE(std::ranges::equal(together[client].GetPacket(), alone[client].GetPacket()))
                << "client " << client << ", snapshot " << snapshot;
        }
    }
}

}  // namespace
}  // namespace Torvane
