/*
 * Runs a server and its clients together and compares what the clients show or receive with what
 * the server holds: over a lossy line, at a low frame rate, in a crowd and with more messages than
 * fit at once. A typical test joins a client, steps until it plays, disturbs something and steps
 * on until the state has settled. SnapshotBufferTest instead cuts the network after the join and
 * feeds numbered snapshots straight into the client's world, so that it can choose their order and
 * gaps.
 */
#include <gmock/gmock.h>

#include "engine/input/Input.h"
#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/item/ItemIds.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/endpoint/ClientProxy.h"
#include "game/network/endpoint/ClientUpdateJob.h"
#include "game/network/world/WorldClient.h"
#include "game/network/world/WorldServer.h"
#include "game/online/User.h"
#include "game/ui/input/InputListener.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

class ReplicationTest : public MatchTest {
protected:
    static WorldClient& WorldOf(GameProcess& client) { return dynamic_cast<WorldClient&>(client.GetWorld()); }

    /// Stacks of wood in a square around a point.
    void ScatterItems(Vector3 centre, int count) {
        // The column i % 18 - 9 runs from -9 to 8 and the row i / 18 - 9 starts at -9, scaled by
        // 0.2. With 300 stacks that makes 16 full rows and one of 12, all within 1.8 of the centre
        // on either axis.
        for (int i = 0; i < count; ++i)
            SpawnDroppedItem(ServerWorld(), centre + Vector3(i % 18 - 9, 1, i / 18 - 9) * 0.2f,
                             ItemUniversalData::Create(ItemIds::kWood, 1, 0));
    }

    // Equal sizes together with every original being found make the two sets of ids equal, so a
    // leftover copy fails as well as a missing one.
    void ExpectMirrorsServer(GameProcess& client) {
        const auto copies = WorldOf(client).GetClientObjects();
        const auto originals = ServerWorld().GetAllNetworkedObjects();
        EXPECT_EQ(copies.size(), originals.size());
        for (const auto& original : originals) {
            ASSERT_TRUE(copies.contains(original->networkID));
            const EntityUniversalData& expected = original->dataContainer.entityData;
            const EntityUniversalData& actual = copies.at(original->networkID)->dataContainer.entityData;
            EXPECT_TRUE(Near(actual.pos, expected.pos, 0.06f)) << expected.ToString();
            EXPECT_EQ(actual.health, expected.health) << expected.ToString();
            EXPECT_EQ(actual.teamID, expected.teamID) << expected.ToString();
        }
    }
};

TEST_F(ReplicationTest, TwoClientsConvergeOverABadLine) {
    network.conditions = {.loss = 0.1, .duplication = 0.1, .delay = 0.03, .jitter = 0.06};
    StartServer({.peaceful = true});
    GameProcess& first = Join(7);
    GameProcess& second = Join(8);
    StepUntilPlaying();
    StepSeconds(1);

    first.Input().Press(Engine::Key::W);
    second.Input().Press(Engine::Key::D);
    for (int hit = 0; hit < 20; ++hit, Step(6)) {
        for (const auto& living : ServerWorld().GetLivingEntities())
            living->dataContainer.entityData.SetHealth(static_cast<std::uint8_t>(99 - hit));
    }
    first.Input().ReleaseAll();
    second.Input().ReleaseAll();
    // The keys are released first so that the bodies come to rest; the wait then gives lost
    // updates time to be made good.
    StepSeconds(4);
    ExpectMirrorsServer(first);
    ExpectMirrorsServer(second);
}

TEST_F(ReplicationTest, ASlowClientMergesSnapshotsWithoutAskingForFullOnes) {
    StartServer({.peaceful = true});
    GameProcess& client = Join(7);
    StepUntilPlaying();
    StepSeconds(1);
    const int before = log.Count("send full update");
    // The frames are driven by hand so that the two sides run at different rates: the client gets
    // 30 frames to the server's 240 and has to take in the output of 8 server frames at a time.
    for (int frame = 1; frame <= 240; ++frame) {
        clock->Advance(kFrameSeconds);
        Server().Frame();
        if (frame % 8 == 0) client.Frame();
    }
    EXPECT_EQ(log.Count("send full update"), before);
    ExpectMirrorsServer(client);
}

TEST_F(ReplicationTest, ThreeHundredObjectsInRangeStillReachALateJoiner) {
    StartServer({.peaceful = true});
    RawClient& early = JoinRaw(7);
    StepUntilPlaying();
    StepSeconds(1);
    const Vector3 spot = BodyOf(7)->GetPos();
    ScatterItems(spot, 300);
    StepSeconds(2);

    GameProcess& late = Join(8);
    BodyOf(8)->NextPosition(spot + kUp, {});
    StepSeconds(3);
    const auto shown = WorldOf(late).GetClientObjects();
    EXPECT_GT(shown.size(), 100);
    EXPECT_TRUE(shown.contains(BodyOf(7)->networkID));

    // Clearing first limits the count at the end to the next 2 seconds: about 50 snapshots, or 25
    // a second, however often the other client asks for a full one.
    early.received.clear();
    late.Use();
    InputListener::GetInstance()->FullSnapshotUpdate = true;
    StepSeconds(2);
    EXPECT_EQ(WorldOf(late).GetClientObjects(), shown) << "nothing was destroyed or made again";
    EXPECT_NEAR(early.Packets(Constraints::PACKET_WORLD_SNAPSHOTS).size(), 50, 1);
}

TEST_F(ReplicationTest, ChatAndDirectMessagesThatDoNotFitFollowLater) {
    StartServer({.peaceful = true});
    RawClient& addressee = JoinRaw(7);
    RawClient& other = JoinRaw(8);
    // Each text is 81 or 82 bytes long, more than a direct message keeps: number 59 arrives as its
    // 2 digits and 59 dots, 61 bytes in all.
    for (int i = 0; i < 60; ++i)
        ServerMode().AddDirectMessage(BodyOf(7)->GetUserLocal()->playerID, std::to_string(i) + std::string(80, '.'));
    for (int i = 0; i < 15; ++i) {
        addressee.Say(std::string(64, 'x'));
        other.Say(std::string(64, 'x'));
    }
    StepSeconds(12);

    const auto decode = [](const RawClient& client) {
        ClientUpdateJob job;
        for (const Bytes& packet : client.Packets(Constraints::PACKET_GAME_DATA)) job.ReadPacket(packet);
        return job;
    };
    const ClientUpdateJob heard = decode(addressee);
    ASSERT_EQ(heard.directMessages.size(), 60);
    EXPECT_EQ(heard.directMessages.back(), "59" + std::string(59, '.'));
    EXPECT_THAT(decode(other).directMessages, testing::IsEmpty());

    // Each blob is a MatchStats of its own. The lines are summed over all of them, so a line lost
    // or sent twice moves the total off the 30 that two senders wrote.
    std::ptrdiff_t lines = 0;
    for (const Bytes& blob : heard.gameData) {
        BitStream stream;
        stream.FromBytes(blob);
        MatchStats stats;
        stats.Deserialize(stream);
        lines += std::ranges::count(stats.chatMessages, std::string(64, 'x'), &ChatMessage::message);
    }
    EXPECT_EQ(lines, 30);
}

TEST_F(ReplicationTest, ActionsQueuedForNobodyAreDroppedAndIdsWrapPastLiveOnes) {
    StartServer({.peaceful = true});
    const auto bot = ServerWorld().GetAllNetworkedObjects().at(0);
    EXPECT_EQ(bot->networkID, 2);
    // No client has joined. If sending were all that emptied the queue, the 300 actions would
    // still be there after the steps.
    for (int i = 0; i < 300; ++i) bot->dataContainer.AddAction(Constraints::ACTION_ATTACK);
    Step(3);
    EXPECT_THAT(bot->dataContainer.actions, testing::IsEmpty());

    const std::uint16_t firstFree = ServerWorld().NextID();
    while (ServerWorld().NextID() != UINT16_MAX) {
    }
    // After the highest number comes firstFree again and not the bot's 2: the wrap passes over ids
    // that live objects still hold.
    EXPECT_EQ(ServerWorld().NextID(), firstFree);
}

/// The server is cut off and the test hands the client's world its snapshots.
class SnapshotBufferTest : public ReplicationTest {
protected:
    static constexpr std::uint16_t kItem = 500;
    static constexpr std::uint32_t kBase = 10'000;

    void SetUp() override {
        StartServer({.peaceful = true});
        // Give reads this pointer, so it has to be set before the loop below.
        client = &Join(7);
        // The last byte of an input packet is the flag that asks for a full update, 0 or 1, so the
        // sum counts the requests. Returning false is what cuts the line.
        network.filter = [this](std::uint16_t, ByteView packet) {
            if (packet[0] == Constraints::PACKET_INPUTS) requests += packet.back();
            return false;
        };
        // Three full snapshots without the item fill the buffer, so a test starts with numbers 0
        // to 2 in place and 3 as the next one. Requests made until then are not counted.
        for (std::uint32_t id = 0; id < 3; ++id) Give(id, true, false);
        Step(10);
        requests = 0;
    }

    /// A snapshot in which the item, if there, holds as many pieces as the snapshot's number.
    void Give(std::uint32_t number, bool isFullUpdate = false, bool hasItem = true, bool isFullEntry = true) {
        SnapshotNetworkedStructArray snapshot{.snapshotID = kBase + number, .isFullUpdate = isFullUpdate};
        // An entry with the whole mask of its kind is a full one; with NONE it says merely that
        // the item is still there.
        const UpdateType mask = client->Game().GetEntityByID(EntityID::kDroppedItem)->GetNetworkUpdateTypeMask();
        if (hasItem)
            snapshot.snapshotNetworkedObjectArray.push_back(
                {.entityData = {.networkID = kItem,
                                .entityID = EntityID::kDroppedItem,
                                .updateType = isFullEntry ? mask : UpdateType::NONE},
                 .currentStack = ItemUniversalData::Create(1, static_cast<std::uint8_t>(number), 0)});
        WorldOf(*client).AddSnaposhot(std::move(snapshot));
        Step(3);
    }

    /// The number of the snapshot that was last applied to the item; 0 while there is no item.
    std::uint64_t Shown() {
        const auto item = WorldOf(*client).GetNetworkedObject(kItem);
        return item ? item->TimestepPrev - kBase : 0;
    }

    GameProcess* client = nullptr;
    int requests = 0;
};

TEST_F(SnapshotBufferTest, ShowsTwoBehindSortsLateOnesAndDropsRepeats) {
    // While 4 is missing the item does not appear. Once it comes it is sorted in before 5, so the
    // newest is 5 and the pair on show is 3 and 4.
    Give(3);
    Give(5);
    EXPECT_EQ(Shown(), 0);
    Give(4);
    EXPECT_EQ(Shown(), 3);
    const auto item = WorldOf(*client).GetNetworkedObject(kItem);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->TimestepNext - kBase, 4);
    EXPECT_EQ(item->SnapshotPrev.currentStack.stackSize, 3) << "each id keeps the object's payload in that snapshot";
    EXPECT_EQ(item->SnapshotNext.currentStack.stackSize, 4);
    for (const std::uint32_t stale : {3, 4, 5, 2}) Give(stale);
    EXPECT_EQ(Shown(), 3);
    // With 6 the pair becomes 4 and 5, which both hold the item. With 7 it becomes 5 and 6, and
    // since 6 lacks the item it goes, although 5 still had it.
    Give(6, false, false);
    EXPECT_EQ(Shown(), 4);
    Give(7, false, false);
    EXPECT_EQ(Shown(), 0) << "it goes as soon as the newer snapshot lacks it";
    EXPECT_EQ(requests, 0);
}

TEST_F(SnapshotBufferTest, AGapAsksForAFullUpdateUntilOneComes) {
    // Number 3 never comes, so 4 leaves a gap after 2, and these entries carry no state that could
    // make up for it.
    for (const std::uint32_t number : {4, 5, 6, 7}) Give(number, false, true, false);
    EXPECT_EQ(Shown(), 0) << "nothing is made from an entry without state";
    EXPECT_GE(requests, 2);

    requests = 0;
    // The full snapshot brings the state and 9 to 11 follow without a gap, so bare entries are
    // enough again: the newest is 11 and 9 is shown.
    Give(8, true);
    for (const std::uint32_t number : {9, 10, 11}) Give(number, false, true, false);
    EXPECT_EQ(Shown(), 9);
    EXPECT_EQ(requests, 0);
}

// A player whose body has gone, and who watches nobody, is found without a target in every tick.
TEST_F(ReplicationTest, APlayerWithNothingToSeeIsLoggedOnceASecond) {
    StartServer({.peaceful = true});
    JoinRaw(7);
    StepUntilPlaying();
    Server().Game().GetUser(7)->entitySpectateTarget = nullptr;
    ServerWorld().DestroyNetworkObject(BodyOf(7)->networkID);
    StepSeconds(2.5);
    // Once a second over 2.5 seconds gives two lines or three, depending on when the first one
    // falls.
    EXPECT_THAT(log.Count("Failed to find targetEntity"), testing::AllOf(testing::Ge(2), testing::Le(3)));
}

}  // namespace
}  // namespace Torvane::Testing
