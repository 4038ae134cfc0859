/*
 * Tests the bots in a running server match, from whole fights down to single tasks. Two tests let
 * a full match play and judge it by counts or by a hash, and the last compares a client's copies
 * of the bots with the server's. The others call StartWithBots, which leaves four bots at known
 * places on the road, and most of them then drive chosen tasks through Run. The staged distances
 * decide the outcomes, so moving a bot, a wall or a gun can turn a result round.
 */
#include <bit>
#include <set>

#include "AITest.h"
#include "engine/physics/Physics.h"
#include "game/ai/tasks/CombatTasks.h"
#include "game/ai/tasks/ObjectiveTasks.h"
#include "game/ai/tasks/RoamingTasks.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/item/LootTable.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/stats/TeamInfo.h"
#include "game/presentation/sky/DayNightCycleV2.h"

namespace Torvane::Testing {
namespace {

class Bots : public AITest {
protected:
    /// Two bots of one team and two of the other, with no tasks.
    void StartWithBots() {
        StartServer({.peaceful = true});
        StepUntilPlaying();
        ASSERT_TRUE(StepUntil([this] { return All<NetworkedEntityBot>().size() == 10; }));
        for (const auto& each : All<NetworkedEntityBot>()) {
            // The first bot met decides which team is ours. Each team's first two bots take its
            // two roles, and a bot that finds its role filled is removed.
            const bool isOurs = !bot || each->GetTeam() == bot->GetTeam();
            Ref<NetworkedEntityBot>& role = isOurs ? (bot ? mate : bot) : (enemy ? secondEnemy : enemy);
            if (role) {
                ServerWorld().DestroyNetworkObject(each->networkID);
            } else {
                role = each;
            }
        }
        // Turned by 90 degrees, the bot looks along the road at the enemy 20 units ahead, with
        // mate and secondEnemy behind it.
        Place(*bot, Road(0), 90);
        Place(*mate, Road(-25));
        Place(*enemy, Road(20));
        Place(*secondEnemy, Road(-28));
    }

    using Tasks = std::initializer_list<std::reference_wrapper<EntityAIBase>>;

    /// Walks the bot's tasks in this order, tick by tick.
    void Run(Tasks tasks, double seconds) {
        for (EntityAIBase& task : tasks) task.Initialize(*bot);
        // At least one tick runs however short the time, which the calls with 0.01 seconds rely
        // on.
        for (double elapsed = 0; elapsed < seconds; elapsed += kFrameSeconds) {
            // A task is asked again on each tick and reset whenever it declines. All have their
            // turn before the world steps, so a later task can undo what an earlier one has just
            // ordered.
            for (EntityAIBase& task : tasks) task.ShouldExecute() ? task.Execute() : task.ResetTask();
            Step();
        }
    }
    void Run(EntityAIBase& task, double seconds) { Run(Tasks{task}, seconds); }

    // Waits 0.3 seconds, longer than a sighting is kept, so the answer comes from a new look.
    bool SeesAfresh() {
        StepSeconds(0.3);
        return bot->CanSeeTarget();
    }

    ItemUniversalData& Slot(EquipmentSlot slot) { return bot->Inventory().GetInventoryAt(SlotIndex(slot)); }

    Ref<NetworkedEntityBot> bot, mate, enemy, secondEnemy;
};

TEST_F(Bots, RouteFightAndReloadWithoutStandingAbout) {
    StartServer();
    StepUntilPlaying();
    // Sets of network IDs, since a death or a reload can last many frames and must count once.
    std::set<int> dead, reloaded;
    int moving = 0, samples = 0;
    for (int frame = 0; frame < 90 * 60 && ServerMode().IsMatchPlaying(); ++frame) {
        Step();
        for (const auto& each : All<NetworkedEntityBot>()) {
            const ActionBase* action = each->GetCurrentAction();
            if (each->IsDead()) dead.insert(each->networkID);
            if (action && action->GetActionID() == 20) reloaded.insert(each->networkID);
            // Deaths and reloads are watched on each frame, but movement and position are sampled
            // on one frame in thirty, and from living bots alone.
            if (frame % 30 != 0 || each->IsDead()) continue;
            ++samples;
            // A bot that stands still with its target in sight counts as busy, not as idle.
            moving += AgentOf(*each)->Velocity() != kZero || each->CanSeeTarget();
            ASSERT_FALSE(Engine::Physics::CheckSphere(each->GetPos() + kUp * 1.1f, 0.1f,
                                                      LayerMask::Of(LayerManager::PostProcessingServerLayer)))
                << "inside the scenery at " << each->GetPos().x << ", " << each->GetPos().z;
        }
    }
    EXPECT_GE(dead.size(), 10u);
    EXPECT_FALSE(reloaded.empty());
    EXPECT_GT(moving, samples * 3 / 4);
}

// Where every bot was, whom it chased, where it last saw its target, how it stood, its health and its rounds, frame
// by frame through a minute of a full match, as a hash of their bits. What they see, where their shots go and what
// those hit all show here. After a change to the bots' content or to Hangar, print the value again.
TEST_F(Bots, FightAsTheyAlwaysHave) {
    constexpr std::uint64_t kExpected = 0xaf25d957d2c0daf7;
    StartServer();
    StepUntilPlaying();
    std::uint64_t hash = 14695981039346656037u;
    // The step of a 64-bit FNV-1a hash, taken over 32 bits at a time. The result depends on the
    // order, so moving a mix call changes it just as a change in the bots does.
    const auto mix = [&](std::uint32_t bits) { hash = (hash ^ bits) * 1099511628211u; };
    int hurt = 0;
    for (int frame = 0; frame < 60 * 60 && ServerMode().IsMatchPlaying(); ++frame) {
        Step();
        for (const auto& each : All<NetworkedEntityBot>()) {
            const Vector3 position = each->GetPos();
            const Vector3 sighted = each->GetLastTargetPosition();
            for (const float axis : {position.x, position.y, position.z, sighted.x, sighted.y, sighted.z})
                mix(std::bit_cast<std::uint32_t>(axis));
            mix(each->networkID);
            mix(each->targetEntityAI ? each->targetEntityAI->networkID : 0xffffffffu);
            mix(each->dataContainer.entityData.stateID);
            mix(static_cast<std::uint32_t>(HealthOf(*each)));
            mix(each->dataContainer.currentStack.loadedBullets);
            // Guards against a match without an injury, whose hash would say little about the
            // shooting.
            hurt += HealthOf(*each) < 100;
        }
    }
    // One more draw shows whether the random numbers have come to the same point as before.
    mix(std::bit_cast<std::uint32_t>(Random::Value()));
    EXPECT_GT(hurt, 0);
    // Compared as text, so that a failure prints the new value ready to be copied into kExpected.
    EXPECT_EQ(fmt::format("0x{:016x}", hash), fmt::format("0x{:016x}", kExpected));
}

TEST_F(Bots, SightStopsAtTheNearestWallAndIsKeptForAQuarterOfASecond) {
    StartWithBots();
    bot->targetEntityAI = enemy;
    EXPECT_TRUE(SeesAfresh());
    EXPECT_NEAR(bot->GetLastTargetPosition().x, 20, 0.5f);

    // However many bodies stand behind it.
    Wall(3);
    // Bodies at x = 5 to 12, all between the wall at 3 and the enemy at 20.
    for (int body = 0; body < 8; ++body) Wall(5.0f + body).SetLayer(LayerManager::PlayerLayerServer);
    // The wall already stands, but the last sighting has not run out, so no time may pass between
    // building it and this check.
    EXPECT_TRUE(bot->CanSeeTarget());
    EXPECT_FALSE(SeesAfresh());

    const auto sky = ServerMode().GetDayNightCycle();
    EXPECT_EQ(bot->GetBotViewDistance(), 150);
    sky->SetWeatherType(WeatherType::FOG);
    EXPECT_EQ(bot->GetBotViewDistance(), 75);
}

TEST_F(Bots, KeepTenUnitsFromTheirTarget) {
    StartWithBots();
    for (const float start : {20.0f, 5.0f}) {
        Place(*bot, Road(0), 90);
        Place(*enemy, Road(start));
        bot->targetEntityAI = enemy;
        EntityAIAttackTarget attack(1000);
        Run(attack, 1);
        AgentOf(*bot)->endReachedDistance = 0.2f;
        Run(attack, 8);
        // From 20 units the bot has to close in and from 5 to back off, and both must end between
        // 8.95 and 11.05.
        EXPECT_NEAR(Distance(bot->GetPos(), enemy->GetPos()), 10, 1.05f) << start;
    }
}

TEST_F(Bots, FollowATargetThatSlippedBehindCover) {
    StartWithBots();
    Wall(5);
    bot->targetEntityAI = enemy;
    EntityAIAttackTarget attack(0.05f);
    Run(attack, 0.5);
    ASSERT_FALSE(bot->CanSeeTarget());
    // Runs in slices of a tenth of a second, so that the wait ends soon after the enemy is in
    // sight again.
    for (double waited = 0; waited < 8 && !bot->CanSeeTarget(); waited += 0.1) Run(attack, 0.1);
    EXPECT_TRUE(bot->CanSeeTarget());
    EXPECT_GT(bot->GetPos().x, 5);
}

TEST_F(Bots, WorkThePumpOfAGunWithAnEmptyChamber) {
    StartWithBots();
    Slot(EquipmentSlot::PrimaryWeapon) = ItemUniversalData::Create(11, 1, 0).SetBullets(6);
    bot->targetEntityAI = enemy;
    EntityAIAttackTarget attack(0.05f);
    Run(attack, 2);
    EXPECT_LT(Slot(EquipmentSlot::PrimaryWeapon).loadedBullets, 6);
}

TEST_F(Bots, ChangeTargetsOnlyForANearerEnemyWhenTheirsIsFarOrForANearerAttacker) {
    StartWithBots();
    EntityAIFindClosestEnemy find(1);
    // The mate is closest, at 2 units, and must be passed over for the enemy at 20.
    Place(*mate, Road(-2));
    Run(find, 0.01);
    EXPECT_EQ(bot->targetEntityAI, enemy);

    // The second enemy stands about 10 units off both times. That is not worth a switch from a
    // target at 14, but it is from one at 20. The case without a switch comes first, because the
    // target carries over to the next.
    for (const auto& [distance, switches] : {std::pair{14.0f, false}, {20.0f, true}}) {
        Place(*bot, Road(0), 90);
        Place(*enemy, Road(distance));
        Place(*secondEnemy, Road(10) + kForward);
        EntityAISwitchTargetIfCloser change(1);
        Run(change, 0.01);
        EXPECT_EQ(bot->targetEntityAI == secondEnemy, switches) << distance;
    }

    EntityAIReactToAttacked react(0);
    // The attacker at 20 is farther than the present target at 10, so the bot keeps its target.
    // Once moved to 4 units, the attacker is chosen without a second hit.
    Hit(*bot, *enemy, 3);
    Run(react, 0.01);
    EXPECT_EQ(bot->targetEntityAI, secondEnemy);
    Place(*enemy, Road(-4));
    Run(react, 0.01);
    EXPECT_EQ(bot->targetEntityAI, enemy);
}

TEST_F(Bots, NeverGoForTheSameGunAndPickTheirsUpWithAmmunition) {
    StartWithBots();
    Slot(EquipmentSlot::PrimaryWeapon) = {};
    bot->SetCurrentSlotIndex(SlotIndex(EquipmentSlot::PrimaryWeapon));
    const auto near = SpawnDroppedItem(ServerWorld(), Road(-20), LootTable::CreateWeapon(50, nullptr));
    const auto far = SpawnDroppedItem(ServerWorld(), Road(28), LootTable::CreateWeapon(10, nullptr));
    SpawnDroppedItem(ServerWorld(), Road(3), ItemUniversalData::Create(13, 1, 0));
    // The gun at -20 is 5 units from the mate, so the bot leaves it and goes for the one at 28,
    // although that is farther away, and passes the ammunition at 3 on its way.
    EXPECT_EQ(mate->FindClosestWeapon(), near);

    EntityAICollectItem collect(1);
    Run(collect, 9);
    EXPECT_FALSE(far);
    EXPECT_EQ(Slot(EquipmentSlot::PrimaryWeapon).itemID, 10);
    EXPECT_GT(Slot(EquipmentSlot::Hand).stackSize, 0);
    EXPECT_FALSE(bot->FindClosestWeapon());

    ServerWorld().DestroyNetworkObject(mate->networkID);
    Step();
    // With the mate gone the gun is open to the bot, even though secondEnemy was placed 8 units
    // from it.
    EXPECT_EQ(bot->FindClosestWeapon(), near);
}

// Heading again for the enemy that it already stands by is no new arrival, which would make the searches due on every
// tick and undo each walk towards the gun in the tick that it began.
TEST_F(Bots, SetOffForAGunEvenBesideAnEnemyWhoStandsStill) {
    StartWithBots();
    Slot(EquipmentSlot::PrimaryWeapon) = {};
    bot->SetCurrentSlotIndex(SlotIndex(EquipmentSlot::PrimaryWeapon));
    // Enemy and gun lie on opposite sides, so the bot's x tells which of the two it walks to.
    Place(*enemy, Road(0.8f));
    SpawnDroppedItem(ServerWorld(), Road(-10), LootTable::CreateWeapon(10, nullptr));
    EntityAICollectItem collect(0.25f);
    EntityAISearchForEnemies search(1);
    Run({collect, search}, 2);
    EXPECT_LT(bot->GetPos().x, -2);
    Run({collect, search}, 8);
    EXPECT_EQ(Slot(EquipmentSlot::PrimaryWeapon).itemID, 10);
}

TEST_F(Bots, GiveUpAGunThatTheyCannotReachForAnother) {
    StartWithBots();
    Slot(EquipmentSlot::PrimaryWeapon) = {};
    bot->SetCurrentSlotIndex(SlotIndex(EquipmentSlot::PrimaryWeapon));
    // Five units away in a straight line, and so nearer than the gun at 15, but out of reach 3
    // units up.
    const auto ledge = SpawnDroppedItem(ServerWorld(), Road(4) + kUp * 3.0f, LootTable::CreateWeapon(50, nullptr));
    SpawnDroppedItem(ServerWorld(), Road(-15), LootTable::CreateWeapon(10, nullptr));
    Step();
    EXPECT_EQ(bot->FindClosestWeapon(), ledge);
    bot->targetItemAI = ledge;

    EntityAICollectItem collect(1);
    Run(collect, 16);
    EXPECT_TRUE(ledge);
    EXPECT_EQ(Slot(EquipmentSlot::PrimaryWeapon).itemID, 10);
}

TEST_F(Bots, ComeDownFromAHighSeatOnWalkableGroundEvenFarOffTheMap) {
    StartWithBots();
    Transform& seat = GameObject::Create("Seat").GetTransform();
    seat.SetPose({900, 300, 0}, Euler(0, 70, 0));
    bot->OnSetRiderEntity(&seat);
    EXPECT_TRUE(Near(bot->GetPos(), seat.Position(), 0.01f));
    bot->OnSetRiderEntity(nullptr);
    StepSeconds(1);
    // The bot is in state 5 a second after it leaves the seat and must be back in state 0 by the
    // tenth.
    EXPECT_EQ(bot->dataContainer.entityData.stateID, 5);
    StepSeconds(9);
    EXPECT_EQ(bot->dataContainer.entityData.stateID, 0);
    EXPECT_LT(Length(bot->GetPos()), 70);
    EXPECT_TRUE(AgentOf(*bot)->IsActiveAndEnabled());
}

TEST_F(Bots, PatrolOnWhenTheirPointCannotBeReached) {
    StartWithBots();
    for (const auto& other : {enemy, secondEnemy}) ServerWorld().DestroyNetworkObject(other->networkID);
    bot->lastTargetPosition = Road(5) + kUp * 3.0f;
    EntityAIPatrol patrol(1);
    Run(patrol, 12);
    // The point 3 units above the road has been given up, and the zero vector stands for having
    // none.
    EXPECT_EQ(bot->GetLastTargetPosition(), kZero);
}

TEST_F(Bots, AreShownByAClientWhereTheServerHasThem) {
    StartServer();
    GameProcess& client = Join(kUserID);
    StepUntilPlaying();
    StepSeconds(4);
    for (const auto& each : All<NetworkedEntityBot>()) {
        // Both are taken before the client's world is touched, so they show the server's side.
        const Vector3 position = each->GetPos();
        const EntityDataContainer record = each->dataContainer;
        const auto shown = client.GetWorld().GetNetworkedObject(record.entityData.networkID);
        ASSERT_TRUE(shown);
        // The client may lag behind a moving bot, hence the wide margin.
        EXPECT_TRUE(Near(shown->GetPos(), position, 1.5f));
        EXPECT_EQ(shown->dataContainer.entityData.teamID, record.entityData.teamID);
        EXPECT_EQ(shown->dataContainer.currentStack.itemID, record.currentStack.itemID);
        EXPECT_FALSE(AgentOf(*shown));
        Server();
    }
}

}  // namespace
}  // namespace Torvane::Testing
