/*
 * Runs battle royale matches on the island, from the transport flight through parachuting,
 * driving, supply drops, the shrinking zone and bought respawns to the winner. The helpers bring a
 * match to a known point: StartIsland starts it, StartWithZone also joins user 7 and waits until
 * the zone exists, and Retire removes bots for good. Cases then set bodies, money, lives or the
 * zone's radius directly and step the server. Users have positive ids and bots negative ones, and
 * 20 take part in a match.
 */
#include "engine/input/Input.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/entity/objects/NetworkedEntityAirDrop.h"
#include "game/entity/vehicles/NetworkedEntitySaveZone.h"
#include "game/entity/vehicles/NetworkedEntityVehicleCar.h"
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"
#include "game/modes/GameModeBR.h"
#include "game/presentation/Renderer.h"
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

using testing::Contains;

/// Where the transport flight throws out whoever is still aboard, from the middle of the island.
constexpr float kTransportRadius = 400;

class BattleRoyaleTest : public Testing::RefereeTest {
protected:
    // Empty until the zone appears and again once the match has ended, so callers that follow the
    // reference need a match in between. The cast throws if the server runs another mode.
    Ref<NetworkedEntitySaveZone> Zone() { return dynamic_cast<GameModeBR&>(ServerMode()).GetSaveZone(); }

    void StartIsland(bool peaceful = true) {
        StartServer({.mode = "battle_royale", .map = "BR Island", .peaceful = peaceful, .warmup = 5});
    }

    // Player 7 takes one of the 20 places, which leaves the bots -2 to -20. A failed wait leaves
    // just this helper, not the case that called it.
    void StartWithZone() {
        StartIsland();
        JoinRaw(7);
        ASSERT_TRUE(SkipUntil([&] { return bool(Zone()); }, 40));
        Step(3);
    }

    // The entity stores the diameter: a radius of 300 is written as 600.
    void SetZoneRadius(float radius) { Zone()->dataContainer.entityData.floatValue = 2 * radius; }

    /// Takes these bots out of the game for good.
    void Retire(int firstBot, int lastBot) {
        // Bot ids run downwards, so Retire(-4, -19) takes out 16 bots. The lives are cleared
        // before the kill, so that the death finds none left to pay for a seat.
        for (int botID = firstBot; botID >= lastBot; --botID) {
            Record(botID).lives = 0;
            Kill({}, Body(botID));
        }
    }
};

class WholeBattleRoyaleTest : public BattleRoyaleTest, public testing::WithParamInterface<int> {};

TEST_P(WholeBattleRoyaleTest, TwentyDropFightAndOneWins) {
    // Set before the server starts, so that the whole match runs on this seed.
    seed = static_cast<std::uint64_t>(GetParam());
    StartIsland(false);
    // Only a player wakes the loot spawners.
    Testing::RawClient& scout = JoinRaw(7);
    StepUntilPlaying();
    ASSERT_EQ(Living().size(), 20u);
    for (const Humanoid& body : Living()) EXPECT_TRUE(body->IsRiding());

    // Remembered along the way, because a crate need not still exist when the match ends.
    bool sawCrate = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Five inputs in every sixth frame make 50 a second at 60 frames a second. Clearing
            // what the scout received keeps its buffer from growing throughout the match.
            if (Time::FrameCount() % 6 == 0) {
                scout.SendInputs(std::vector<InputFrameBase>(5, {.slotIndex = 17}));
                scout.received.clear();
                sawCrate |= !All<NetworkedEntityAirDrop>().empty();
            }
            return ServerMode().IsMatchEnded();
        },
        600));
    EXPECT_TRUE(sawCrate);
    EXPECT_FALSE(Stats().killDetailInfos.empty());
    EXPECT_EQ(std::ranges::count_if(Stats().teamsInfo, &TeamInfo::isWinner), 1);
    EXPECT_FALSE(Zone());
    EXPECT_THAT(backend.UserReports(), Contains("match_accepted 7"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeBattleRoyaleTest, testing::Values(1, 2, 3));

TEST_F(BattleRoyaleTest, AClientRidesThePlaneJumpsAndGlidesDown) {
    StartIsland();
    Testing::GameProcess& client = Join(7);
    StepUntilPlaying();
    const auto plane = Body(7)->GetRidingEntity().As<NetworkedEntityVehicleFlight>();
    // Jumping near the middle of the island makes sure that there is land below.
    ASSERT_TRUE(StepUntil([&] { return Length(Flat(plane->GetPos())) < 100; }, 60));
    ASSERT_TRUE(client.Player()->IsRiding());

    client.Input().Press(Engine::Key::E);
    ASSERT_TRUE(StepUntil([&] { return !Body(7)->IsRiding(); }, 1));
    EXPECT_LT(Distance(Body(7)->GetPos(), plane->GetPos()), 12);
    StepSeconds(1);
    EXPECT_TRUE(Body(7)->IsParachuteOpened());
    EXPECT_TRUE(client.Player()->IsParachuteOpened());

    const int corrections = client.Player()->Replication().GetCorrectionCount();
    ASSERT_TRUE(StepUntil([&] { return Body(7)->GetSimulation()->IsGrounded(); }, 40));
    // Client and server simulate the same glide; more than one further correction would mean that
    // they drift apart.
    EXPECT_LE(client.Player()->Replication().GetCorrectionCount(), corrections + 1);
}

TEST_F(BattleRoyaleTest, WhoIsThrownOutAtTheFarEndAndGlidesOutToSeaLandsOnTheSeabed) {
    StartIsland();
    Testing::RawClient& client = JoinRaw(7);
    StepUntilPlaying();
    // Facing away from the island, as one who looked along the course, at the height of the flight and as far out as
    // the plane can throw anybody.
    constexpr float kAwayFromTheIsland = 90;
    Body(7)->SetRidingEntity({});
    Body(7)->NextPosition({kTransportRadius, 250, 0}, {0, kAwayFromTheIsland, 0});
    InputFrameBase input{.rot = {0, kAwayFromTheIsland}, .slotIndex = 17};
    // Holds the input by reference, so changing its direction below changes what is sent from then
    // on.
    const auto send = [&] {
        if (Time::FrameCount() % 6 == 0) client.SendInputs(std::vector<InputFrameBase>(5, input));
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            send();
            // Ends on death as well, so that drowning or a fatal fall fails at the next check and
            // not by running out of time.
            return Body(7)->GetSimulation()->IsGrounded() || !Body(7)->IsAlive();
        },
        60));
    ASSERT_TRUE(Body(7)->IsAlive());
    const Vector3 landing = Body(7)->GetPos();
    EXPECT_GT(landing.x, 600) << "the glide carries far beyond the coast";
    EXPECT_NEAR(landing.y, -9, 0.1f) << "at the height of the rim of the island's sea floor";

    input.rot.y = -kAwayFromTheIsland;
    input.ver = 1;
    // The predicate is never true: the wait is there to keep sending inputs for its full length,
    // and its result is ignored on purpose.
    StepUntil([&] { return send(), false; }, 10);
    EXPECT_LT(Body(7)->GetPos().x, landing.x - 30) << "wading back";
    EXPECT_GE(Body(7)->GetPos().y, landing.y - 0.1f);
}

TEST_F(BattleRoyaleTest, ACarFromASpawnerIsDrivenAcrossTheIslandByAClientWithDelay) {
    StartIsland();
    Testing::GameProcess& client = Join(7);
    StepUntilPlaying();
    network.conditions = {.delay = 0.05};
    const Vector3 town{36, 60, 11.5f};
    Body(7)->SetRidingEntity({});
    // Standing in the town, with some time to pass, brings a car out of a spawner nearby.
    Body(7)->NextPosition(town, {});
    StepSeconds(1.5);
    const auto cars = All<NetworkedEntityVehicleCar>();
    ASSERT_FALSE(cars.empty());
    // Picks the car closest to the town, as there may be others.
    const auto car = std::ranges::min(cars, {}, [&](const auto& each) { return Distance(each->GetPos(), town); });
    Body(7)->SetRidingEntity(car);
    StepSeconds(0.5);

    // Steered with the keys by what the client sees, along the road to the army post.
    const Transform& shown = client.Player()->GetRidingEntity()->GetRenderer()->GetTransform();
    client.Input().Press(Engine::Key::W);
    for (const Vector3& bend : {Vector3(80, 0, 10), {118, 0, 26}, {150, 0, 50}, {178, 0, 88}, {200, 0, 116}}) {
        // Presses the key for the side on which the bend lies and lets go of both within 6 of
        // straight ahead, which keeps the car from weaving. The wait ends within 14 of the bend,
        // or as soon as the car tips by more than about 45 degrees (an up vector below 0.7).
        const auto steer = [&] {
            const Vector3 ahead = Flat(bend - shown.Position());
            const float angle = SignedAngle(Flat(shown.Forward()), ahead, kUp);
            for (const auto& [key, held] : {std::pair(Engine::Key::D, angle > 6), {Engine::Key::A, angle < -6}})
                held ? client.Input().Press(key) : client.Input().Release(key);
            return Length(ahead) < 14 || shown.Up().y < 0.7f;
        };
        ASSERT_TRUE(StepUntil(steer, 6)) << "stuck before x = " << bend.x;
        // Tells a car that arrived from one that rolled over, since both end the wait.
        ASSERT_GT(shown.Up().y, 0.7f);
    }
}

TEST_F(BattleRoyaleTest, ASupplyPlaneDropsItsCrateEvenIfOneFrameSkipsTheRadius) {
    StartIsland();
    StepUntilPlaying();
    // A drop radius of 0.01 is far less than the plane flies in a frame, so no frame need find it
    // inside. The crate has to fall once the point has been passed.
    NetworkedEntityVehicleFlight::Launch(ServerMode(), "airdrop", {40, 0}, 0.01f);
    ASSERT_TRUE(SkipUntil([&] { return !All<NetworkedEntityAirDrop>().empty(); }, 62));
    const auto crate = All<NetworkedEntityAirDrop>().front();
    EXPECT_LT(Distance(crate->GetPos(), {40, 250, 0}), 15);
    EXPECT_TRUE(SkipUntil([&] { return crate->dataContainer.entityData.stateID == crate->kLanded; }, 45));
}

TEST_F(BattleRoyaleTest, TheZoneShrinksAndCanEndTheMatchFromInsideItsOwnWalk) {
    StartWithZone();
    float radius = Zone()->GetZoneRadius();
    // 60 frames make one second. The same 4.5 must come off in a second of 50 frames, so the
    // shrinking has to follow time and not the number of frames.
    Step(60);
    EXPECT_NEAR(radius - Zone()->GetZoneRadius(), 4.5f, 0.05f);
    radius = Zone()->GetZoneRadius();
    StepSecondsAtFiftyFrames(1);
    EXPECT_NEAR(radius - Zone()->GetZoneRadius(), 4.5f, 0.05f) << "at 50 frames a second";

    // With no radius left everybody is outside, and at 1 health the next damage kills. The zone
    // spares riders, so they are taken off the plane first.
    SetZoneRadius(0);
    for (const Humanoid& body : Living()) {
        body->SetRidingEntity({});
        body->dataContainer.entityData.SetHealth(1);
    }
    ASSERT_TRUE(StepUntil([&] { return ServerMode().IsMatchEnded(); }, 2));
    // The last death but one ends the match while the zone is still going through the living. It
    // must stop there: going on would kill the winner too, and the zone itself is removed by then.
    EXPECT_EQ(Living().size(), 1u);
    EXPECT_FALSE(Zone());
}

TEST_F(BattleRoyaleTest, ALifeAndThenMoneyBuyASeatOnTheNextFlight) {
    StartWithZone();
    Record(7).money = 1500;
    // The first death is paid with the life in hand and leaves the 1500 untouched; the second
    // costs 1000. The 500 left do not buy a third seat.
    for (const int moneyLeft : {1500, 500}) {
        Kill({}, Body(7));
        EXPECT_EQ(Record(7).money, moneyLeft);
        ASSERT_TRUE(SkipUntil([&] { return Body(7) && Body(7)->IsAlive() && Body(7)->IsRiding(); }, 62));
    }
    Kill({}, Body(7));
    EXPECT_EQ(Stats().message, fmt::format("Alive:{}", Living().size())) << "7 counts no more";
    Skip(62);
    EXPECT_FALSE(Body(7)) << "nor comes back";
}

TEST_F(BattleRoyaleTest, TheAliveCountShowsFromTheFlightOnAndGrowsAgainWithThoseWhoFlyBackIn) {
    StartWithZone();
    EXPECT_EQ(Stats().message, "Alive:20");
    Kill({}, Body(-2));
    EXPECT_EQ(Stats().message, "Alive:19") << "a bot starts with a life in hand, but a death counts at once";
    ASSERT_TRUE(SkipUntil([&] { return Body(-2) && Body(-2)->IsAlive(); }, 62));
    // A return shows in the message after a moment, whereas a death shows at once.
    StepSeconds(1.5);
    EXPECT_EQ(Stats().message, "Alive:20");
}

// Who died before respawns were offered is out for good, and who waits for a flight is still in the game, whatever
// the seat left them to spend.
TEST_F(BattleRoyaleTest, TheCountHoldsThoseWhoWaitForAFlightAndNotThoseWhoWereNeverGivenOne) {
    StartIsland();
    JoinRaw(7);
    StepUntilPlaying();
    // Dies before the zone exists, when no respawn is offered. The life is still unspent
    // afterwards, yet the bot is not counted.
    Kill({}, Body(-2));
    ASSERT_TRUE(SkipUntil([&] { return bool(Zone()); }, 40));
    StepSeconds(1.5);
    EXPECT_EQ(Stats().message, "Alive:19");
    EXPECT_EQ(Record(-2).lives, 1);
    Record(-2).lives = 0;

    Kill({}, Body(-3));
    StepSeconds(1.5);
    EXPECT_EQ(Stats().message, "Alive:19") << "-3 spent its life on a seat";
    // From 19, these 16 deaths leave 3 and the death of -20 leaves 2.
    Retire(-4, -19);
    Record(-20).lives = 0;
    Kill({}, Body(-20));
    EXPECT_EQ(Stats().message, "Alive:2") << "7, and -3 on its way back";
    ASSERT_TRUE(SkipUntil([&] { return Body(-3) && Body(-3)->IsAlive(); }, 62));
    // A flight has come and gone with -3 aboard, and -2 was not on it.
    EXPECT_FALSE(Body(-2));
}

TEST_F(BattleRoyaleTest, TheZoneHurtsThoseOutsideButNotOnThePlane) {
    StartWithZone();
    SetZoneRadius(300);
    Body(7)->SetRidingEntity({});
    // One beyond the radius of 300, and later one inside it, to test the edge itself.
    Body(7)->NextPosition(Zone()->GetPos() + kRight * 301.0f, {});
    StepSeconds(2);
    EXPECT_EQ(Zone()->GetZoneRadius(), 300) << "a new phase opens with a pause";
    EXPECT_EQ(Health(Body(7)), 96);
    // Bot -4 still rides the plane, so the zone leaves it alone wherever it is.
    EXPECT_EQ(Health(Body(-4)), 100);

    Body(7)->NextPosition(Zone()->GetPos() + kRight * 299.0f, {});
    StepSeconds(2);
    // Two more seconds inside cost nothing, so the health stays at the 96 from before.
    EXPECT_EQ(Health(Body(7)), 96);
}

TEST_F(BattleRoyaleTest, TheEndOfRespawnsCanDecideTheMatch) {
    StartWithZone();
    // Enough money for a seat, so -2 is waiting for a flight and still counts when the other bots
    // are gone.
    Record(-2).money = 5000;
    Kill({}, Body(-2));
    StepSeconds(1.5);
    Retire(-3, -20);
    EXPECT_EQ(Stats().message, "Alive:2");

    // At this radius respawns are over. That drops the waiting -2 from the match and leaves 7 as
    // the winner without another death.
    SetZoneRadius(50);
    Step(3);
    EXPECT_EQ(Stats().message, "TEXT_PHASE_WINNER:team0");
}

TEST_F(BattleRoyaleTest, AReturningUserRegainsTheBodyAndANewcomerIsRefused) {
    StartWithZone();
    const auto body = BodyOf(7);
    // Stands for a long session: the old connection had reached frame 5000. A new client numbers
    // its frames from the start again, so the server must forget the old number or it would take
    // the new inputs for stale ones.
    body->Replication().AddFrame({.frameNumber = 5000});
    Step(2);
    Drop(7);
    Testing::GameProcess& client = Join(7);
    EXPECT_EQ(client.Player()->networkID, body->networkID);
    StepSeconds(1);
    EXPECT_THAT(body->Replication().GetInputFrame().frameNumber, testing::AllOf(testing::Gt(0u), testing::Lt(5000u)));

    // User 9 never took part, so logging in to a running match ends in a disconnect and a report
    // to the backend.
    Testing::RawClient& late = ConnectRaw();
    late.LogIn(Testing::FakeBackend::TokenOf(9));
    EXPECT_TRUE(StepUntil([&] { return !late.IsConnected(); }));
    EXPECT_THAT(backend.UserReports(), Contains("rejoin_false 9"));
}

TEST_F(BattleRoyaleTest, AFullPlaneLeavesOnFootAndARemovedOneSetsItsRidersDown) {
    StartIsland();
    StepUntilPlaying();
    const auto plane = Body(-1)->GetRidingEntity().As<NetworkedEntityVehicle>();
    Ref<NetworkedEntity> extra;
    // Seats further entities until one gets seat 0, which means no seat. That one must not be left
    // half aboard, with the plane's id still in its data.
    do {
        extra = ServerMode().SpawnEntity(4, {}).As<NetworkedEntity>();
        extra->SetRidingEntity(plane);
    } while (plane->GetSeatIDForRider(*extra) != 0);
    EXPECT_FALSE(extra->IsRiding());
    EXPECT_EQ(extra->dataContainer.entityData.ridingEntityNetworkID, 0);

    ServerWorld().DestroyNetworkObject(plane->networkID);
    Step(2);
    // Losing the plane kills nobody: its riders are set down alive.
    ASSERT_EQ(Living().size(), 20u);
    EXPECT_FALSE(Body(-1)->IsRiding());
}

// Such a phase is refused while it is read, before a match can run with it.
TEST(ZonePhase, RefusesARateOfZero) {
    EXPECT_THROW(Engine::FromJson<Phase>(Json::Parse(R"({"damageRate": 0})")), Engine::Error);
}

}  // namespace
}  // namespace Torvane
