/*
 * Follows chat commands from the typed line to their effect on the match. The grammar test parses
 * lines alone; the others send them through a client to a running server, step it, and then look
 * at the log, the player lists, inventories, records and world objects. Operator commands take
 * effect once the sender is on the operator list, while player commands depend on the sender's
 * state and the phase of the match. Most tests call Start first, which seats user 7 as the sender.
 */
#include <gmock/gmock.h>

#include "engine/base/Files.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/entity/objects/NetworkedEntityBuilding.h"
#include "game/item/ItemIds.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/base/GameModeBase.h"
#include "game/modes/match/PlayerListManager.h"
#include "game/network/VornNetworkManager.h"
#include "game/network/commands/CommandBase.h"
#include "game/network/world/WorldServer.h"
#include "game/presentation/sky/DayNightCycleV2.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

TEST(CommandGrammarTest, TellsOperatorCommandsPlayerCommandsAndNonsenseApart) {
    // Shows accepted limits as well as forms: negative IDs, repeated spaces, a byte amount up to
    // 255, and free text behind an amount. A ban needs a reason, since "/ban 5" is among the
    // nonsense below.
    for (const char* line :
         {"/ban 5 forever", "/pardon -5", "/op  5 ", "/deop 5", "/whitelist_add 5", "/whitelist_remove 5", "/weather 2",
          "/time 1.5", "/spawn 10", "/give 13", "/give 13 255 please"}) {
        const auto command = CommandBase::GetCommandFromMessage(line);
        EXPECT_TRUE(command && command->IsRequiredOP()) << line;
    }
    for (const char* line : {"/craft 4", "/buy 0", "/set_scope 4", "/kill", "/kill me", "/restart", "/r", "/rs now"}) {
        const auto command = CommandBase::GetCommandFromMessage(line);
        EXPECT_TRUE(command && !command->IsRequiredOP()) << line;
    }
    // The numbers sit just past a limit: 2147483648 is one more than a 32-bit int holds, 256 one
    // more than a byte, and weather 3 follows the accepted 2. Names are case-sensitive, and an
    // extra argument spoils "/op" although "/kill" puts up with one.
    for (const char* line : {"", "/", "/  ", "/Kill", "/fly", "/ban 5", "/op", "/op 5 6", "/op five", "/op 2147483648",
                             "/weather 3", "/time nan", "/time inf", "/spawn 256", "/buy -1", "/give", "/give 13 256"})
        EXPECT_FALSE(CommandBase::GetCommandFromMessage(line)) << line;
}

class CommandsTest : public MatchTest {
protected:
    void Start(ServerOptions options = {}) {
        // Overrides whatever the caller passed, so a test that needs fighting bots has to start
        // its server itself.
        options.peaceful = true;
        StartServer(options);
        client = &JoinRaw(7);
        StepSeconds(3);
    }

    void Say(std::string_view line) {
        client->Say(line);
        // Fifteen frames are a quarter of a second at 60 a second, time for the line to arrive and
        // be carried out before the test looks.
        Step(15);
    }

    static PlayerListManager& Lists() { return PlayerListManager::GetInstance(); }
    // Dereferences the body, so user 7 must have one at this point.
    int Count(std::uint8_t itemID) { return BodyOf(7)->Inventory().GetTotalItemCount(itemID); }

    RawClient* client = nullptr;
};

TEST_F(CommandsTest, OperatorCommandsNeedTheRight) {
    Start();
    for (const char* line : {"/op 7", "/deop 8", "/ban 7 now", "/pardon 8", "/whitelist_add 7", "/whitelist_remove 8",
                             "/weather 2", "/time 0", "/spawn 4", "/give 41"}) {
        Say(line);
        EXPECT_EQ(log.Count(fmt::format("you dont have permission : {}", line)), 1);
    }
    Say("/fly");
    EXPECT_EQ(log.Count("failed to find command : /fly"), 1);
    EXPECT_FALSE(Lists().IsOp(7) || Lists().IsBanned(7) || Count(ItemIds::kWood) > 0);

    Lists().AddToOpList(7);
    // Order matters: "/deop 7" takes the sender's own right away, so the "/op 11" behind it must
    // fail, while user 10 stays whitelisted and user 9 is added and removed again.
    for (const char* line :
         {"/op 8", "/whitelist_add 9", "/whitelist_add 10", "/whitelist_remove 9", "/deop 7", "/op 11"})
        Say(line);
    EXPECT_TRUE(Lists().IsOp(8) && Lists().IsWhitelisted(10));
    EXPECT_FALSE(Lists().IsOp(7) || Lists().IsOp(11) || Lists().IsWhitelisted(9));
    EXPECT_EQ(Engine::Files::ReadText(serverFolder / "oplist.txt"), "8\n") << "written before the match ends";
    EXPECT_EQ(Engine::Files::ReadText(serverFolder / "whitelist.txt"), "10\n");
}

TEST_F(CommandsTest, InSinglePlayerAnybodyMay) {
    // No list is touched here; being in single player is enough to give items.
    GameProcess& game = StartSinglePlayer();
    game.Say("/give 41 3");
    Step(2);
    EXPECT_EQ(BodyOf(game.userID)->Inventory().GetTotalItemCount(ItemIds::kWood), 3);
}

TEST_F(CommandsTest, OneThatFailsDoesNotDropTheNextRequest) {
    StartServer({.peaceful = true});
    RawClient& client = JoinRaw(7);
    client.Say("/kill");
    client.Say("still here");

    // A command asks the mode for its network manager; a chat line does not.
    log.ExpectError("empty reference");
    // Takes the manager away from the mode, so the command fails inside OnUpdate while the local
    // reference still allows the call. Both lines are waiting by then, and the chat line must come
    // through behind the failure. The manager is put back afterwards.
    const auto manager = std::exchange(ServerMode().VornNetworkManagerInstance, {});
    manager->OnUpdate();
    ServerMode().VornNetworkManagerInstance = manager;
    EXPECT_THAT(Server().Stats().chatMessages, testing::Contains(testing::Field(&ChatMessage::message, "still here")));
}

TEST_F(CommandsTest, ABanIsADeparture) {
    Start();
    Lists().AddToOpList(7);
    RawClient& victim = JoinRaw(8);
    Say("/ban 8 forever");
    EXPECT_EQ(victim.disconnectReason, Engine::DisconnectReason::ClosedByRemote);
    EXPECT_FALSE(BodyOf(8) || Server().Game().GetUser(8));
    // The backend hears of a ban in the same way as of a user who leaves.
    EXPECT_THAT(backend.UserReports(), testing::ElementsAre("add 7", "add 8", "remove 8"));

    Say("/pardon 8");
    JoinRaw(8);
    // Sent without stepping, unlike Say, so the ban and the "/op 12" behind it are handled
    // together and the second has to be dropped.
    client->Say("/ban 7 myself");
    Say("/op 12");
    EXPECT_FALSE(BodyOf(7) || Lists().IsOp(12)) << "what it sent behind its own ban is dropped";
}

TEST_F(CommandsTest, AnOperatorChangesTheWorld) {
    Start();
    Lists().AddToOpList(7);
    const auto sky = ServerMode().GetDayNightCycle();
    Say("/weather 2");
    EXPECT_EQ(sky->weatherType, WeatherType::RAIN);
    // A quarter of the day's length must read as 0.25 on the sky's scale: with a day of 1200, the
    // line would be "/time 300".
    Say(fmt::format("/time {}", sky->dayDuration / 4));
    EXPECT_NEAR(sky->GetSkyTime(), 0.25, 0.01);

    Say("/give 41 255");
    Say("/give 254");
    // 255 pieces were asked for, but what arrives is capped at one full stack.
    EXPECT_EQ(Count(ItemIds::kWood), ItemUniversalData::Create(ItemIds::kWood, 1, 0).GetMaxStackSize());

    const std::size_t before = ServerWorld().GetAllNetworkedObjects().size();
    for (const char* line : {"/spawn 3", "/spawn 254", "/spawn 4"}) Say(line);
    // Three requests leave one new object. An ID such as 254 passes the grammar, which checks the
    // byte range, and still spawns nothing.
    ASSERT_EQ(ServerWorld().GetAllNetworkedObjects().size(), before + 1);
    const Vector3 offset = ServerWorld().GetAllNetworkedObjects().back()->GetPos() - BodyOf(7)->GetPos();
    EXPECT_NEAR(Length(Flat(offset)), 2, 0.3);
}

// A car is longer than twice a step, and one that appeared around its sender was thrown off him and ran him over.
TEST_F(CommandsTest, ASpawnedCarStandsClearOfItsSender) {
    Start();
    Lists().AddToOpList(7);
    const Vector3 place = BodyOf(7)->GetPos();
    // Facing along the car, across it and in between, with room ahead.
    for (const float yaw : {180.0f, 90.0f, 200.0f}) {
        SCOPED_TRACE(yaw);
        // Puts the sender back on the same spot for each angle, so one pass cannot shift the next.
        BodyOf(7)->NextPosition(place, {0, yaw, 0});
        Step();
        Say("/spawn 20");
        const Ref<NetworkedObject> car = ServerWorld().GetAllNetworkedObjects().back();
        ASSERT_EQ(car->dataContainer.entityData.entityID, EntityID::kCar);
        const Vector3 offset = Flat(car->GetPos() - BodyOf(7)->GetPos());
        // Measures along the view and not as plain distance: a car 3 ahead and 1 aside counts as
        // 3, and one beside him as 0.
        EXPECT_GE(Dot(offset, Flat(BodyOf(7)->GetSimulation()->GetTransform().Forward())), 1.9f) << "ahead of him";
        StepSeconds(3);
        ASSERT_TRUE(BodyOf(7) && car);
        EXPECT_EQ(int{BodyOf(7)->dataContainer.entityData.health}, 100);
        // Compares the offset with the one from three seconds earlier, so a shove to either the
        // car or the sender shows up.
        EXPECT_LT(Length(Flat(car->GetPos() - BodyOf(7)->GetPos()) - offset), 0.3f) << "it stood where it came";
        // Clears the ground for the next angle.
        ServerWorld().DestroyNetworkObject(car->networkID);
        Step(2);
    }
}

// A shelter is wider than twice a step, and it stands still: its players saw it where it came, around its sender,
// and without its door, whose splinters flew about them.
TEST_F(CommandsTest, ASpawnedShelterIsSeenWholeAndClearOfItsSender) {
    StartServer({.peaceful = true});
    // A full client is needed, because the shelter is looked up by network ID in that client's own
    // world too.
    GameProcess& game = Join(7);
    StepSeconds(3);
    Lists().AddToOpList(7);
    BodyOf(7)->NextPosition(BodyOf(7)->GetPos(), {0, 180, 0});
    Step();
    game.Say("/spawn 16");
    Step(15);
    const Ref<NetworkedObject> shelter = ServerWorld().GetAllNetworkedObjects().back();
    ASSERT_EQ(shelter->dataContainer.entityData.entityID, 16);
    const Vector3 there = shelter->GetPos();
    EXPECT_GT(Length(Flat(there - BodyOf(7)->GetPos())), 2.5f) << "half its width and more";
    const auto seen = game.GetWorld().GetNetworkedObject(shelter->networkID);
    ASSERT_TRUE(seen);
    EXPECT_LT(Length(seen->GetPos() - there), 0.05f);
    EXPECT_TRUE(seen.As<NetworkedEntityBuilding>()->HasDoor()) << "as one that a player builds";
}

TEST_F(CommandsTest, EveryKindOfEntityCanBeSpawnedIntoAFight) {
    // Skips Start, which would make the bots peaceful.
    StartServer();
    client = &JoinRaw(7);
    Join(8);
    Lists().AddToOpList(7);
    StepUntilPlaying();
    for (const auto& kind : Asset<Entity>::LoadAll("Entities/")) {
        // The fight or an earlier spawn may have killed the sender, so each command waits for a
        // living body.
        StepUntil([this] { return BodyOf(7) && BodyOf(7)->IsAlive(); });
        Say(fmt::format("/spawn {}", kind->entityID));
    }
    // Lets all the spawned kinds act among fighting bots for a while; the sender's connection has
    // to outlast it.
    StepSeconds(20);
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(CommandsTest, APlayerCraftsMountsAScopeAndDies) {
    constexpr std::uint8_t kCloth = 31;
    constexpr std::uint8_t kMarksman = 8;
    Start();
    PlayerInventory& inventory = BodyOf(7)->Inventory();
    inventory.AddStackToInventory(ItemUniversalData::Create(kCloth, 1, 0));
    // The single cloth pays for the first craft, which yields two bandages. The second finds none
    // left, and the remaining lines must change neither count.
    for (const char* line : {"/craft 4", "/craft 4", "/craft 254", "/buy 0", "/restart"}) Say(line);
    EXPECT_EQ(Count(kCloth), 0);
    EXPECT_EQ(Count(ItemIds::kBandage), 2);

    const int hand = BodyOf(7)->GetCurrentSlotIndex();
    inventory.SetInventory(hand, ItemUniversalData::Create(kMarksman, 1, 0));
    Say("/set_scope 6");
    Say("/set_scope 99");
    // Scope 99 is refused and leaves the mounted scope 6 in place.
    EXPECT_EQ(inventory.GetInventoryAt(hand).scopeID, 6);

    Say("/kill");
    EXPECT_TRUE(BodyOf(7)->IsDead());

    // The dead shop for nothing, not even where it is free.
    for (const EquipmentSlot slot : {EquipmentSlot::PrimaryWeapon, EquipmentSlot::SecondaryWeapon})
        inventory.SetInventory(SlotIndex(slot), {});
    Say("/buy 1");
    for (const EquipmentSlot slot : {EquipmentSlot::PrimaryWeapon, EquipmentSlot::SecondaryWeapon})
        EXPECT_TRUE(inventory.GetInventoryAt(SlotIndex(slot)).IsNull());
}

TEST_F(CommandsTest, APlayerBuysFromTheShop) {
    Start({.mode = "bomb_defuse"});
    ASSERT_TRUE(StepUntil([this] { return Server().Stats().gamePhaseID == GamePhase::BuyPhase && BodyOf(7); }, 60));
    StepSeconds(1);
    const ItemMarketGame entry = ServerMode().GetMarketItems(7).value().at(0);
    const auto record = Server().Stats().GetPlayerInfoByUserID(7);
    // One coin above the price shows that exactly the price is taken: at a price of 500, 501
    // becomes 1.
    record->money = entry.price + 1;
    Say(fmt::format("/buy {}", entry.index));
    EXPECT_EQ(record->money, 1);

    // Once the round is fought, the shop is shut.
    ASSERT_TRUE(StepUntil([this] { return Server().Stats().gamePhaseID == GamePhase::ActiveRound; }, 30));
    // The money is enough, so the unchanged sum afterwards is down to the phase and not to
    // poverty.
    record->money = entry.price;
    Say(fmt::format("/buy {}", entry.index));
    EXPECT_EQ(record->money, entry.price);
}

TEST_F(CommandsTest, ARunnerRestartsAndHasNoShop) {
    Start({.mode = "bhop", .map = "Bhop Base"});
    const Vector3 start = BodyOf(7)->GetPos();
    // Moves the runner nearly six units away, so being within 0.2 of the start later can only be
    // the restart's doing.
    BodyOf(7)->NextPosition(start + Vector3(3, 5, 0), {});
    Say("/buy 1");
    Say("/r");
    EXPECT_TRUE(Near(BodyOf(7)->GetPos(), start, 0.2f));
    EXPECT_TRUE(BodyOf(7)->Inventory().GetInventoryAt(SlotIndex(EquipmentSlot::PrimaryWeapon)).IsNull());
}

}  // namespace
}  // namespace Torvane::Testing
