/*
 * Plays bomb defuse rounds on a server with raw clients among bots and checks who wins, what is
 * paid, who carries the bomb and how sides and bots change over. StartFirstRound brings a fresh
 * server to the first ActiveRound. From there a round passes through an optional BombPlanted to
 * Intermission and the next BuyPhase, and the tests push it along by killing a team, planting or
 * defusing. User 7 starts on the red side, which plants, and user 8 on the blue side, which
 * defuses.
 */
#include "engine/input/Input.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"
#include "game/ai/tasks/ObjectiveTasks.h"
#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/item/ItemIds.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemBuilding.h"
#include "game/modes/GameModeBombDefuse.h"
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

using testing::ElementsAre;

constexpr std::uint8_t kChargeEntity = 18;

class BombDefuseTest : public Testing::RefereeTest {
protected:
    GameModeBombDefuse& Mode() { return dynamic_cast<GameModeBombDefuse&>(ServerMode()); }

    /// Seven is red and eight is blue.
    void StartFirstRound() {
        StartServer({.mode = "bomb_defuse", .peaceful = true, .warmup = 3});
        JoinRaw(7);
        JoinRaw(8);
        ASSERT_TRUE(SkipUntilPhase(GamePhase::ActiveRound));
    }

    /// Far from everybody.
    void Plant() {
        // Spawning the entity directly bypasses the inventory and the zone check, so tests of
        // later phases need no carrier in the right place.
        Mode().SpawnEntity(kChargeEntity, {0, 200, 0})->SetOwner(Body(7));
        Step(2);
        ASSERT_EQ(Phase(), GamePhase::BombPlanted);
    }

    void Eliminate(std::string_view teamName) {
        for (const Humanoid& body : Living(teamName)) Kill({}, body);
    }

    // Looks just at EquipmentSlot::None, the slot in which a carried charge sits ready for use. A
    // charge elsewhere in the inventory does not make its owner a carrier here.
    std::vector<Humanoid> Carriers() {
        auto bodies = Living();
        std::erase_if(bodies,
                      [](const Humanoid& body) { return Slot(body, EquipmentSlot::None).itemID != ItemIds::kCharge; });
        return bodies;
    }

    std::array<int, 2> Scores() {
        return {Stats().GetTeamByName("red")->GetTeamScore(), Stats().GetTeamByName("blue")->GetTeamScore()};
    }
};

TEST_F(BombDefuseTest, EachWayToWinARoundHasItsScoreAndPay) {
    // Scores and money are given as red, then blue. Once the bomb is planted, killing all of red
    // does not end the round: it goes on until the explosion and red still wins. Killing blue ends
    // it in either case.
    const struct {
        std::string result;
        std::function<void()> play;
        std::array<int, 2> scores;
        std::array<int, 2> money;
    } rounds[] = {
        {"blue win - Time Out", [] {}, {0, 2}, {2000, 3000}},
        {"red win - All Opponents Eliminated", [&] { Eliminate("blue"); }, {1, 0}, {3000, 2000}},
        {"red win - All Opponents Eliminated (Bomb Planted)",
         [&] { Plant(), Eliminate("blue"); },
         {1, 0},
         {3000, 2000}},
        {"red win - Bomb exploded", [&] { Plant(), Eliminate("red"); }, {1, 0}, {3500, 2000}},
        {"blue win - Bomb defused", [&] { Plant(), Mode().SetBombDefused(*Body(8)); }, {0, 1}, {2000, 4050}},
    };
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.result);
        // Each row gets a new server, so the scores and the money of one round do not add up with
        // those of the next.
        StartFirstRound();
        round.play();
        ASSERT_TRUE(SkipUntilPhase(GamePhase::Intermission, 120));
        EXPECT_EQ(Stats().message, round.result);
        EXPECT_EQ(Scores(), round.scores);
        EXPECT_EQ((std::array{Record(7).money, Record(8).money}), round.money);
    }
}

TEST_F(BombDefuseTest, ARoundOpensFrozenWithOneBombAndBotsThatHaveShopped) {
    StartFirstRound();
    // Stops at round 4, because the sides switch before round 5 and user 7 would no longer be red.
    for (int round = 2; round <= 4; ++round) {
        // Red survives the round with the bomb still in somebody's hands, which is the case in
        // which a second one could appear.
        Eliminate("blue");
        ASSERT_TRUE(SkipUntilPhase(GamePhase::BuyPhase));
        Step(2);
        ASSERT_EQ(Carriers().size(), 1u) << "a carrier who survives hands the bomb back";
        EXPECT_EQ(Carriers()[0]->GetTeam()->GetTeamName(), "red");
        // No bomb or weapon from the last round is left lying on the ground.
        EXPECT_TRUE(All<NetworkedEntityItem>().empty());
        EXPECT_EQ(Living().size(), 10u);
        for (const Humanoid& body : Living()) EXPECT_FALSE(body->GetCanMove());
        ASSERT_TRUE(SkipUntilPhase(GamePhase::ActiveRound));
        for (const Humanoid& body : Living()) EXPECT_TRUE(body->GetCanMove());
    }
    // The two sides start with different sidearms.
    EXPECT_EQ(Slot(Body(7), EquipmentSlot::SecondaryWeapon).itemID, ItemIds::kPistol);
    EXPECT_EQ(Slot(Body(8), EquipmentSlot::SecondaryWeapon).itemID, ItemIds::kRevolver);
    // Bots have negative user IDs. Both ends of a purchase are checked for this one: the money it
    // has and the vest it wears.
    EXPECT_LT(Record(-2).money, Record(7).money);
    EXPECT_EQ(Slot(Body(-2), EquipmentSlot::ChestArmor).itemID, ItemIds::kVest);
}

TEST_F(BombDefuseTest, ABotShopsOnlyInTheBuyPhaseAndOnlyAlive) {
    constexpr int kBot = -2;
    // Takes the armour away and refills the money on each call, so there is something to buy and
    // the means to do so. Any drop below 10000 counts as shopping.
    const auto shops = [&] {
        const Humanoid bot = Body(kBot);
        Slot(bot, EquipmentSlot::ChestArmor) = {};
        Record(kBot).money = 10000;
        EntityAIBuyLogic shopping(0);
        shopping.Initialize(*bot);
        shopping.Execute();
        return Record(kBot).money < 10000;
    };
    StartFirstRound();
    EXPECT_FALSE(shops()) << "in the round";
    Eliminate("blue");
    ASSERT_TRUE(SkipUntilPhase(GamePhase::BuyPhase));
    EXPECT_TRUE(shops());
    // The buy phase is still running, so health is what sets this call apart from the one before
    // it, which succeeded.
    Body(kBot)->dataContainer.entityData.SetHealth(0);
    EXPECT_FALSE(shops()) << "dead";
}

TEST_F(BombDefuseTest, SidesSwitchAtHalfTimeAndTheMatchEndsAfterEightRounds) {
    StartFirstRound();
    for (int round = 1; round <= 8; ++round) {
        ASSERT_TRUE(SkipUntilPhase(GamePhase::ActiveRound));
        ASSERT_EQ(Mode().GetCurrentRound(), round);
        // Team 1 is red and team 2 is blue, so user 7 plays four rounds on each side.
        ASSERT_EQ(Body(7)->dataContainer.entityData.teamID, round <= 4 ? 1 : 2);
        if (round == 5) {
            // Scores move with the players: the four wins of the first half now stand under blue,
            // and the money starts again from 0.
            EXPECT_THAT(Scores(), ElementsAre(0, 4));
            EXPECT_EQ(Record(7).money, 0);
        }
        // Blue loses every round under its current name, so each group of players wins four. The
        // match ends 4 to 4, which is why the result names NULL as the winner.
        Eliminate("blue");
    }
    ASSERT_TRUE(SkipUntil([&] { return Server().HasExited(); }, 30));
    EXPECT_THAT(backend.Statuses(), ElementsAre("warmup", "started", "end_match", "disconnect"));
    EXPECT_EQ(backend.MatchResults().at(0)["message"].AsString(), "TEXT_PHASE_WINNER:NULL");
}

TEST_F(BombDefuseTest, JoinersWatchUntilTheNextRoundAndEachDisplacesOneBot) {
    StartFirstRound();
    Plant();
    for (const int userID : {9, 10, 11}) JoinRaw(userID);
    // Nobody gets a body while the round is on; the joiner has a target to watch instead.
    EXPECT_FALSE(Body(9));
    EXPECT_TRUE(Record(9).user->entitySpectateTarget);
    EXPECT_EQ(Living().size(), 10u);

    // Five people now play, so five of the bots have made way and each team is back at five.
    ASSERT_TRUE(SkipUntilPhase(GamePhase::BuyPhase, 60));
    EXPECT_TRUE(Body(9) && Body(10) && Body(11));
    EXPECT_EQ(Living("red").size(), 5u);
    EXPECT_EQ(Stats().GetTeamByName("blue")->GetTotalCount(), 5);
}

TEST_F(BombDefuseTest, TheBombGoesDownOnlyInAZoneAndABotDefusesIt) {
    StartServer({.mode = "bomb_defuse", .warmup = 3});
    Testing::RawClient& attacker = JoinRaw(7);
    ASSERT_TRUE(SkipUntilPhase(GamePhase::ActiveRound));
    // With his team dead, nobody but user 7 can plant, and the frozen defenders cannot walk up to
    // him.
    for (const Humanoid& body : Living("red"))
        if (body != Body(7)) Kill({}, body);
    for (const Humanoid& body : Living("blue")) body->SetCanMove(false);
    Slot(Body(7), EquipmentSlot::None) = ItemUniversalData::Create(ItemIds::kCharge, 1, 0);
    const auto tryToPlant = [&] {
        // Holds the attack button for up to eight seconds, looking 60 degrees down at the ground.
        // Fifty frames are queued for each second of stepping. The health is restored in between
        // because the defenders are not peaceful and may still shoot.
        for (int second = 0; second < 8 && Phase() == GamePhase::ActiveRound; ++second) {
            attacker.SendInputs(std::vector<InputFrameBase>(
                50,
                {.rot = {60, 0}, .actionID = Constraints::ACTION_ATTACK, .slotIndex = SlotIndex(EquipmentSlot::None)}));
            StepSeconds(1);
            Body(7)->RestoreFullHealth();
        }
        return Phase() == GamePhase::BombPlanted;
    };

    // The first attempt is made from where he spawned, outside the zones, and has to leave the
    // phase unchanged.
    EXPECT_FALSE(tryToPlant());
    const auto zone = Mode().GetGameObject().GetScene()->Find("Plant Zone A");
    Body(7)->NextPosition(zone->GetTransform().Position(), {});
    ASSERT_TRUE(tryToPlant());

    // All of red is now dead, yet the bomb keeps the round going, so a released defender has time
    // to reach it.
    Kill({}, Body(7));
    for (const Humanoid& body : Living("blue")) body->SetCanMove(true);
    ASSERT_TRUE(StepUntil([&] { return Phase() == GamePhase::Intermission; }, 45));
    EXPECT_EQ(Stats().message, "blue win - Bomb defused");
}

TEST_F(BombDefuseTest, OnlyAnAttackerTakesUpABombAndPlantsItOnlyWhileTheRoundIsFought) {
    StartFirstRound();
    // Adds up stack sizes over the whole inventory, since a second charge may join a stack instead
    // of taking a new slot.
    const auto bombs = [&](int userID) {
        PlayerInventory& inventory = Body(userID)->Inventory();
        int count = 0;
        for (int slot = 0; slot < inventory.GetInventoryLength(); ++slot)
            if (inventory.GetInventoryAt(slot).itemID == ItemIds::kCharge)
                count += inventory.GetInventoryAt(slot).stackSize;
        return count;
    };
    const auto dropped =
        SpawnDroppedItem(ServerWorld(), Body(8)->GetPos(), ItemUniversalData::Create(ItemIds::kCharge, 1, 0));
    // He may already hold the round's own bomb, so the check is on the increase.
    const int carried = bombs(7);
    // The refused item stays where it is, and the attacker takes that same one next.
    dropped->Interact(*Body(8), {});
    EXPECT_EQ(bombs(8), 0) << "a defender";
    dropped->Interact(*Body(7), {});
    EXPECT_EQ(bombs(7), carried + 1);

    const auto* charge = dynamic_cast<const ItemBuilding*>(GameManager::GetInstance()->GetItemByID(ItemIds::kCharge));
    ASSERT_TRUE(charge);
    const Vector3 zone = Mode().GetGameObject().GetScene()->Find("Plant Zone A")->GetTransform().Position();
    // The position is the same for everybody, so side and phase alone decide the answer.
    const auto mayPlant = [&](int userID) { return charge->CanPlaceAt(*Body(userID), zone, 0); };

    EXPECT_TRUE(mayPlant(7));
    EXPECT_FALSE(mayPlant(8)) << "a defender who picked the bomb up";
    Plant();
    EXPECT_FALSE(mayPlant(7)) << "a second bomb";
    Mode().SetBombDefused(*Body(8));
    ASSERT_EQ(Phase(), GamePhase::Intermission);
    EXPECT_FALSE(mayPlant(7));
    ASSERT_TRUE(SkipUntilPhase(GamePhase::BuyPhase));
    EXPECT_FALSE(mayPlant(7));
}

TEST_F(BombDefuseTest, AFrozenClientPredictsThatItStaysPut) {
    StartServer({.mode = "bomb_defuse", .peaceful = true, .warmup = 3});
    Testing::GameProcess& client = Join(7);
    ASSERT_TRUE(StepUntil([&] { return Phase() == GamePhase::BuyPhase; }));
    StepSeconds(1);
    // Earlier corrections are allowed for. If the client moved its own body on W while the server
    // held it still, the server would have to correct it and the count would rise.
    const int corrections = client.Player()->Replication().GetCorrectionCount();
    client.Input().Press(Engine::Key::W);
    StepSeconds(3);
    EXPECT_EQ(client.Player()->Replication().GetCorrectionCount(), corrections);
}

TEST_F(BombDefuseTest, ACarrierWhoLeavesDropsTheBomb) {
    StartFirstRound();
    Slot(Body(7), EquipmentSlot::None) = ItemUniversalData::Create(ItemIds::kCharge, 1, 0);
    Drop(7);
    ASSERT_EQ(All<NetworkedEntityItem>().size(), 1u);
    EXPECT_EQ(All<NetworkedEntityItem>()[0]->dataContainer.currentStack.itemID, ItemIds::kCharge);
    // A bot takes the place of the player who left, so the team stays at full strength.
    EXPECT_EQ(Stats().GetTeamByName("red")->GetBotsCount(), 5);
}

TEST_F(BombDefuseTest, ATeamThatEmptiesInTheWarmUpLosesNoRound) {
    StartServer({.mode = "bomb_defuse", .peaceful = true, .warmup = 20});
    for (int userID = 1; userID <= 9; ++userID) JoinRaw(userID);
    // Joiners are spread in turn, starting with red, so the odd user IDs are the whole human part
    // of that team.
    for (int userID = 1; userID <= 9; userID += 2) Drop(userID);
    ASSERT_TRUE(Living("red").empty());
    EXPECT_EQ(Phase(), GamePhase::MatchStart);
    ASSERT_TRUE(SkipUntilPhase(GamePhase::BuyPhase));
    EXPECT_THAT(Scores(), ElementsAre(0, 0));
    EXPECT_EQ(Living().size(), 10u);
}

TEST_F(BombDefuseTest, BotsPlayAMatchToItsEnd) {
    Testing::GameProcess& host = StartServer({.mode = "bomb_defuse"});
    ASSERT_TRUE(StepUntil([&] { return host.HasExited(); }, 1100));
    // Nobody joins, so the bots must do the killing themselves. A match has eight rounds, which
    // makes this more than one kill a round.
    EXPECT_GT(backend.MatchResults().at(0)["killDetailInfos"].Items().size(), 8u);
}

}  // namespace
}  // namespace Torvane
