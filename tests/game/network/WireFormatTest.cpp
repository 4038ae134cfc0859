/*
 * Pins down the bytes of the network format, for single records as well as for whole packets in
 * both directions. Expected bytes are hex text spaced by field, with the lowest byte of a number
 * first. Records go through ExpectBytes; request tests feed packets made by hand to a
 * ServerReadRequestJob, and snapshot tests build packets with ServerSendSnapshotsJob and partly
 * read them back with ClientUpdateJob. These jobs keep state between packets, so the order of
 * calls in a test is part of what it checks.
 */
#include <gmock/gmock.h>

#include "game/network/FixedString.h"
#include "game/network/KillChatItem.h"
#include "game/network/endpoint/ClientUpdateJob.h"
#include "game/network/endpoint/ServerReadRequestJob.h"
#include "game/network/snapshot/ServerSendSnapshotsJob.h"
#include "support/Hex.h"
#include "support/TestSupport.h"

// The expected bytes are worked out by hand from docs/protocol.md. As floats 1 is 0000803f, 2 is 00000040 and 3 is
// 00004040; as halves 1 is 003c, -1 is 00bc, 1.5 is 003e, 2 is 0040 and 3 is 0042.
namespace Torvane::Testing {
namespace {

using testing::ElementsAre;
using WireFormatTest = EngineTest;

template <class Record, class... Args>
Bytes Written(const Record& record, Args... args) {
    ByteWriter writer;
    record.Serialize(writer, args...);
    return writer.Data();
}

/// Writing gives these bytes, and reading takes all of them and gives a record that writes them again.
template <class Record, class... Args>
void ExpectBytes(const Record& record, const std::string& hex, Args... args) {
    const Bytes expected = Hex(hex);
    EXPECT_EQ(Written(record, args...), expected) << hex;
    ByteReader reader(expected);
    Record read;
    read.Deserialize(reader);
    EXPECT_FALSE(reader.Failed() || reader.Remaining() > 0) << hex;
    // Records are compared through their bytes, so a field that does not travel may differ after
    // reading without failing here.
    EXPECT_EQ(Written(read, args...), expected) << hex;
}

// The three bytes 01 00 01 after the aim state are sprint, jump and crouch; 1500 is action 21 and
// 11 is slot 17.
const std::string kFrame = "04030201 00 003c 00bc 0040 0042 03 01 00 01 1500 11 003e";
const std::string kHit = "0700 02 09000000 32 003c 0040 0042";
const std::string kHistory =
    "05000000 0000803f 00000040 00004040 003c 0000 00bc 0040 0042 01 00 90010000"
    "00 003c 00bc 0040 0042 01 02 00 01 1400 12";

SnapshotMovementHistory History() {
    return {.frameNumber = 5,
            .pos = {1, 2, 3},
            .speed = {1, 0, -1},
            .rot = {2, 3},
            .isGrounded = true,
            .stamina = 400,
            .ver = 1,
            .hor = -1,
            .inputRot = {2, 3},
            .jump = true,
            .playerAimState = 2,
            .crouch = true,
            .actionID = 20,
            .slotIndex = 18};
}

TEST_F(WireFormatTest, Requests) {
    ExpectBytes(InputFrameBase{.frameNumber = 0x01020304,
                               .ver = 1,
                               .hor = -1,
                               .rot = {2, 3},
                               .playerAimState = 3,
                               .sprint = true,
                               .crouch = true,
                               .actionID = 21,
                               .slotIndex = 17,
                               .timestep = 1.5f},
                kFrame);
    // A skipped frame ends after its flag, at 5 bytes, and the ver of 1 is not sent.
    ExpectBytes(InputFrameBase{.frameNumber = 9, .skipFrame = true, .ver = 1}, "09000000 01");
    ExpectBytes(HitInfo{"", 7, HitType::HEADSHOT, 9, 50, {1, 2, 3}}, kHit);
    // The third byte has two uses: a move sends its target slot there, 06, and a drop its count,
    // 07. The 99 marks the field that stays behind in each case.
    ExpectBytes(InventoryAction{"", false, 0x0102, 3, 0x0405, 6, 99}, "00 03 06 0201 0504");
    ExpectBytes(InventoryAction{"", true, 0x0102, 3, 0, 99, 7}, "01 03 07 0201 0000");
    // The length counts bytes and not characters: é takes two in UTF-8, which makes 3.
    ExpectBytes(Message{"", "hé"}, "0300 68c3a9");
}

TEST_F(WireFormatTest, StateRecords) {
    EntityUniversalData record{.networkID = 0x0102,
                               .entityID = 3,
                               .pos = {1, 2, 3},
                               .rot = {3, 2, 1},
                               .stateID = 5,
                               .health = 100,
                               .teamID = 2,
                               .playerAimState = 1,
                               .skinID = 0x0304,
                               .ridingEntityNetworkID = 0x0506,
                               .ridingSeatNum = 7,
                               .floatValue = 1.5f};
    // With no flag set, a record is its two ids and an empty mask, 7 bytes, whatever the other
    // fields hold.
    ExpectBytes(record, "0201 03 00000000", false);
    record.updateType = static_cast<UpdateType>(0x3f27);
    ExpectBytes(record, "0201 03 273f0000 0000803f 00000040 00004040 00004040 00000040 64 0403 02 01 05 07 0605 003e",
                false);

    record.entityID = 9;
    record.networkUpdateMask = UpdateType::ROT;
    // With true the mask comes from networkUpdateMask, so ROT is written as 02 and the 0x3f27 that
    // is still in updateType is ignored.
    EXPECT_EQ(Written(record, true), Hex("0201 09 02000000 00004040 00000040 0000803f")) << "a crate's roll travels";

    ExpectBytes(History(), kHistory);
    ExpectBytes(SnapshotSpectatorEntity{"me", 2, true, 9, 1, 2, 9, 9, -2}, "0200 01 003c 0040 feffffff");
}

TEST_F(WireFormatTest, SettersFlagOnlyRealChanges) {
    EntityUniversalData record{.pos = {1, 2, 3}, .health = 5};
    record.SetPos({1, 2, 3}).SetHealth(5).SetRotHor(0).SetFloat(0);
    EXPECT_EQ(record.updateType, UpdateType::NONE);
    // Health goes from 5 to 4 and back and stays flagged: a setter compares with the value just
    // before, not with what was last sent. There is no tolerance, so 1e-30 differs from 0.
    record.SetHealth(4).SetHealth(5).SetRotVer(1e-30f).SetRidingSetNum(1);
    EXPECT_EQ(record.updateType, UpdateType::HEALTH | UpdateType::ROT | UpdateType::RIDING_SEAT_NUM);
}

TEST_F(WireFormatTest, KillFeedItem) {
    KillChatItem item;
    item.killerUserName = "Z";
    item.victimUserID = -1;
    item.isCritical = true;
    item.itemID = 50;
    item.victimUserTeamID = 2;
    BitStream stream;
    item.Serialize(stream);
    // 0, length 1, 'Z' in 7 bits, zig-zag 1, the flag; then whole bytes again: item, skin, both teams.
    Bytes bytes(stream.ByteLength());
    stream.ToBytes(bytes);
    // The low 7 bits of da are 5a, the letter Z. Its top bit and the low 7 bits of 80 hold the
    // number 1, and the top bit of 80 is the flag. That fills 16 bits, so the item, 32, starts on
    // a whole byte.
    EXPECT_EQ(bytes, Hex("00 01 da 80 32 00 00 02"));

    Engine::ContentLibrary::Current().Add("Localisation/Test", R"({"Z": {"English": "Zombie"}})");
    stream.FromBytes(bytes);
    KillChatItem read;
    read.Deserialize(stream);
    EXPECT_EQ(read.KillerName, "Zombie");
    EXPECT_EQ(read.victimUserTeamID, 2);
}

TEST_F(WireFormatTest, FixedStringsCutBetweenCharactersAndDistrustTheirCount) {
    EXPECT_EQ(kFixedString32.Cut(std::string(28, 'a') + "é"), std::string(28, 'a'));
    // The count 1e is 30, but one byte follows. The result is empty and the reader has passed the
    // count alone, so 07 is still there to be read.
    const Bytes bytes = Hex("1e00 07");
    ByteReader reader(bytes);
    EXPECT_EQ(kFixedString32.Read(reader), "");
    EXPECT_EQ(reader.ReadU8(), 7);
}

TEST_F(WireFormatTest, InputPacket) {
    SharedAllowance lines{20, 1};
    ServerReadRequestJob job("me", lines);
    // Each list has its count in front: one frame, two hits, one action, and then the flag for a
    // full update. The player id is not in the packet; it is the one the job was made with.
    job.ProcessDataEvent(Hex("19 01" + kFrame + "02" + kHit + kHit + "01 01030702010000 01"));
    ASSERT_EQ(job.inputFrames.size(), 1);
    EXPECT_EQ(job.inputFrames[0].playerID, "me");
    EXPECT_EQ(job.hitInfos.size(), 2) << "equal reports in one packet are pellets";
    EXPECT_EQ(job.inventoryActions.at(0).count, 7);
    EXPECT_TRUE(job.userData.isFullUpdateRequired);

    // Hit 7 comes again and hit 8 is new, so the total goes from 2 to 3.
    job.ProcessDataEvent(Hex("19 00 02" + kHit + "0800 02 09000000 32 003c 0040 0042 00 00"));
    EXPECT_EQ(job.hitInfos.size(), 3) << "a report of an earlier packet is a repeat";
}

TEST_F(WireFormatTest, ALyingClientGainsNothing) {
    SharedAllowance lines{20, 1};
    ServerReadRequestJob job("me", lines);
    // 0056 is the half 0x5600, which is 96, and 00d6 is -96. Movement is limited to 1 and -1 and
    // the pitch to -90, while the yaw of 96 is kept. The switches are sent as 02.
    job.ProcessDataEvent(Hex("19 01 01000000 00 0056 00d6 00d6 0056 00 02 02 02 0000 00 0000 00 00 02"));
    const InputFrameBase frame = job.inputFrames.at(0);
    EXPECT_EQ(Vector2(frame.ver, frame.hor), Vector2(1, -1));
    EXPECT_EQ(frame.rot, Vector2(-90, 96)) << "a pitch beyond straight down, and any yaw";
    EXPECT_FALSE(frame.jump || frame.crouch || frame.sprint || job.userData.isFullUpdateRequired) << "only 1 is true";

    // This announces 255 frames with two bytes to follow.
    job.ProcessDataEvent(Hex("19 ff 0100"));
    EXPECT_EQ(job.inputFrames.size(), 1) << "a count is not believed beyond the packet's end";

    // The job is never emptied during these 3000 packets, so frames and chat lines have to stop
    // piling up at some limit. The login comes after them, when the queues are full.
    for (int i = 0; i < 1000; ++i) {
        job.ProcessDataEvent(Hex("19 01" + kFrame));
        job.ProcessDataEvent(Hex("1c 0100 61"));
        job.ProcessDataEvent(Hex("16"));
    }
    job.ProcessDataEvent(Hex("1d 0100 74"));
    EXPECT_LE(job.inputFrames.size() + job.messages.size(), 300);
    EXPECT_THAT(log.Count("Unknown packet ID 22"), testing::AllOf(testing::Gt(0), testing::Lt(50)));
    EXPECT_EQ(job.userData.jwtToken, "t") << "full queues lose no login";
}

class SnapshotWireTest : public EngineTest {
protected:
    SnapshotWireTest() {
        // Health alone is flagged as changed, but the networkUpdateMask is wider. A full entry
        // goes by that mask and so carries the stack and the action too.
        player.entityData = {
            .networkID = 2,
            .entityID = 3,
            .health = 100,
            .updateType = UpdateType::HEALTH,
            .networkUpdateMask = UpdateType::HEALTH | UpdateType::CURRENT_ITEM_STACK | UpdateType::ACTION,
            .playerID = "me"};
        player.currentStack = ItemUniversalData::Create(13, 2, 0);
        player.AddAction(21);
        player.AddGeneralItem(ItemUniversalData::Create(16, 30, 0));
        player.AddEquipmentItem({});
        player.spectatorEntity = {.playerID = "me", .networkID = 2, .money = 5};
        player.movementHistory = History();
        chest.entityData = {.networkID = 3,
                            .entityID = 19,
                            .updateType = UpdateType::INVENTORY,
                            .networkUpdateMask = UpdateType::INVENTORY};
        chest.AddGeneralItem(ItemUniversalData::Create(41, 9, 0));
    }

    Bytes Packet(ServerSendSnapshotsJob& job, const PlayerID& receiver, std::uint32_t id, bool isFull = false) {
        // GetPacket gives a view into the job, so the bytes are copied for tests that keep a
        // packet across later calls.
        job.Execute(std::array<const EntityDataContainer*, 2>{&player, &chest}, player, receiver, isFull, id, written);
        return {job.GetPacket().begin(), job.GetPacket().end()};
    }

    EntityDataContainer player, chest;
    ServerSendSnapshotsJob owner, watcher;
    SnapshotEntries written;  ///< Shared, as the packets of one snapshot share it.
};

TEST_F(SnapshotWireTest, FirstSightIsFullThenChangesOnlyAndAWatcherGetsNoPrivateSections) {
    // Player 2 sends the mask 0x148, health 100, 2 pieces of item 13 and one action, 21. Chest 3
    // is entity 19, or 0x13, and sends its mask and one stack, 9 pieces of item 41, or 0x29.
    const std::string entries = "02  0200 03 48010000 64 0d0200 01 1500  0300 13 00400000 01 290900";
    // The entries are followed by the spectator record, the movement history, the inventory and
    // the equipment, where an empty item is a single 00, and last by the snapshot id.
    EXPECT_EQ(Packet(owner, "me", 7),
              Hex("15 00" + entries + "01 0200 01 0000 0000 05000000  01" + kHistory + "01 101e00  01 00  07000000"));
    // For another receiver the owner byte is 00, and history, inventory and equipment shrink to
    // one 00 each.
    const std::string watcherTail = "01 0200 00 0000 0000 05000000  00 00 00";
    EXPECT_EQ(Packet(watcher, "other", 7), Hex("15 00" + entries + watcherTail + "07000000"));

    // The chest now has two flags, 0x4100. The mask still names the inventory, but its count is
    // sent as 00.
    chest.entityData.SetHealth(1);
    EXPECT_EQ(Packet(watcher, "other", 8),
              Hex("15 00 02  0200 03 00010000 64  0300 13 00410000 01 00" + watcherTail + "08000000"))
        << "an inventory travels only when nothing else has changed";
    chest.entityData.updateType = UpdateType::INVENTORY;
    EXPECT_EQ(Packet(watcher, "other", 9, true), Hex("15 01" + entries + watcherTail + "09000000"));
    chest.entityData.updateType = UpdateType::NONE;
    EXPECT_EQ(Packet(watcher, "other", 10, true), Hex("15 01" + entries + watcherTail + "0a000000"))
        << "a full entry carries the contents in any tick";
    // The packet is not marked as a full update and still has full entries: what a receiver has
    // seen is kept in its own job, not in the shared entries.
    ServerSendSnapshotsJob newcomer;
    EXPECT_EQ(Packet(newcomer, "new", 11), Hex("15 00" + entries + watcherTail + "0b000000"));
}

TEST_F(SnapshotWireTest, PacketsOfOnePumpMergeWithoutDoublingTheirSections) {
    ClientUpdateJob client;
    const Bytes first = Packet(owner, "me", 7);
    const Bytes second = Packet(owner, "me", 8, true);
    // The last copy breaks off inside the snapshot id, after all its entries have been read, and
    // none of them may stay behind.
    for (const Bytes& packet : {first, second, first, Bytes(second.begin(), second.end() - 1)})
        client.ReadPacket(packet);

    EXPECT_EQ(client.snapshot.snapshotID, 8);
    EXPECT_TRUE(client.snapshot.isFullUpdate);
    const auto& payloads = client.snapshot.snapshotNetworkedObjectArray;
    ASSERT_EQ(payloads.size(), 4) << "the duplicate and the cut packet are dropped";
    for (const EntityDataContainer& payload : {payloads[0], payloads[2]}) {
        EXPECT_EQ(payload.actions.size(), 1);
        EXPECT_EQ(payload.inventoryItems, player.inventoryItems);
        // The stack travels as three bytes without an owner; reading fills in the id of the entity
        // that holds it.
        EXPECT_EQ(payload.currentStack.networkID, 2);
        EXPECT_TRUE(payload.spectatorEntity.isLocalOwner);
    }
    EXPECT_TRUE(payloads[1].spectatorEntity.IsNull());
    EXPECT_EQ(client.inventorySpectator.size(), 2);
    EXPECT_EQ(client.movementHistory.frameNumber, 5);

    // Number 8 is refused although the snapshot has been emptied, so the job remembers what it has
    // read outside the snapshot. The two entries left are those of number 9.
    client.snapshot = {};
    for (const Bytes& packet : {second, Packet(owner, "me", 9)}) client.ReadPacket(packet);
    EXPECT_EQ(client.snapshot.snapshotNetworkedObjectArray.size(), 2) << "so is a duplicate in a later pump";
}

TEST_F(WireFormatTest, EveryStatisticsPacketOfAPumpIsKept) {
    ClientUpdateJob client;
    client.ReadPacket(Hex("17 0200 aabb 01 0200 6869"));
    client.ReadPacket(Hex("17 0100 cc 00"));
    // This blob claims 65535 bytes where two follow, so the whole packet is dropped and the blobs
    // already read stay as they were.
    client.ReadPacket(Hex("17 ffff cc 00"));
    EXPECT_THAT(client.gameData, ElementsAre(Hex("aabb"), Hex("cc")));
    EXPECT_THAT(client.directMessages, ElementsAre("hi"));
}

}  // namespace
}  // namespace Torvane::Testing
