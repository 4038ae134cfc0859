/*
 * Tests how zombies and animals pick targets, move, bite, flee and die on a running server, and
 * whether the index of living things finds the nearest one. The fixture starts a match with a
 * player; the tests place creatures along the road, step the simulation until a condition holds or
 * its time is up, and read the outcome from the server's entities. Health is often compared
 * exactly, so these tests depend on the damage and timing of the creatures' content. The last two
 * share one herd, and the first of them compares a whole run with a stored hash.
 */
#include <bit>

#include "AITest.h"
#include "game/ai/LivingIndex.h"
#include "game/ai/NetworkedEntityZombie.h"
#include "game/ai/creature/CreatureTasks.h"
#include "game/entity/Entity.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/item/PlayerInventory.h"

namespace Torvane::Testing {
namespace {

// These are used as entity IDs, both for spawning and in the filter on entityID further down. They
// count up from 10, so a deer is 11, a boar 12, a wolf 13 and a werewolf 14; their order must not
// change.
enum Kind : std::uint8_t { kZombie = 10, kDeer, kBoar, kWolf, kWerewolf };

class Monsters : public AITest {
protected:
    void SetUp() override { StartWithPlayer(); }

    Ref<NetworkedEntityCreature> Animal(Kind kind, float x, float yaw) {
        return SpawnAt<NetworkedEntityCreature>(kind, Road(x), yaw);
    }
    /// Every kind along the road, facing every way, with a wall among them.
    void SpawnHerd() {
        Wall(-6, 0.3f);
        const std::pair<Kind, float> herd[] = {{kZombie, -18}, {kWolf, -12}, {kDeer, -9},     {kBoar, -3},
                                               {kZombie, 5},   {kDeer, 9},   {kWerewolf, 14}, {kBoar, 19},
                                               {kZombie, 24},  {kWolf, 28}};
        // The yaw steps by 73 degrees and wraps, which spreads the herd over the whole circle
        // without any randomness: index 0 gives -180, 1 gives -107, 4 gives 112, and 5 wraps to
        // -175. The stored hash depends on this order and on these angles.
        for (int index = 0; const auto& [kind, x] : herd) {
            const float yaw = static_cast<float>(index++ * 73 % 360) - 180;
            if (kind == kZombie) {
                SpawnAt<NetworkedEntityZombie>(kind, Road(x), yaw)->Inventory().ClearInventory();
            } else {
                Animal(kind, x, yaw);
            }
        }
    }
    static CreatureState StateOf(const NetworkedEntity& entity) {
        return static_cast<CreatureState>(entity.dataContainer.entityData.stateID);
    }
};

TEST_F(Monsters, AZombieWalksUpToAPlayerFromAnyDistanceAndStrikes) {
    for (const float distance : {2.3f, 12.0f}) {
        player->RestoreFullHealth();
        const auto zombie = SpawnAt<NetworkedEntityZombie>(kZombie, Road(distance), -90);
        zombie->Inventory().ClearInventory();  // This mode hands every humanoid a gun.
        Hit(*zombie, *player, 1);
        EXPECT_TRUE(StepUntil([&] { return HealthOf(*player) < 100; }, 12)) << distance;
        // Removed so that in the next round only the new zombie can take health from the player.
        ServerWorld().DestroyNetworkObject(zombie->networkID);
    }
}

TEST_F(Monsters, AZombieFollowsShotsAndIgnoresItsOwnKind) {
    Place(*player, {0, 0, -40});
    const auto zombie = SpawnAt<NetworkedEntityZombie>(kZombie, Road(-20), 90);
    const auto other = SpawnAt<NetworkedEntityZombie>(kZombie, Road(-15), -90);
    // The other zombie is only 5 along the road and the player is farther off, so a search that
    // took any living thing would return the wrong one.
    EXPECT_EQ(zombie->FindClosestEnemy(), player);
    EXPECT_TRUE(StepUntil(
        [&] {
            // The sound is added again at each poll, so the zombie keeps being called until it is
            // within 2.5 of the spot.
            ServerWorld().AddSoundEvent({"shoot", Road(15)});
            return Distance(zombie->GetPos(), Road(15)) < 2.5f;
        },
        25));
}

TEST_F(Monsters, HitsSlowAZombieUntilTheFirstWearsOff) {
    const auto zombie = SpawnAt<NetworkedEntityZombie>(kZombie, Road(25));
    // A reference, so that later reads see the agent's current speed, while the next line copies
    // the unhurt speed for comparison.
    const float& speed = AgentOf(*zombie)->maxSpeed;
    const float full = speed;
    Hit(*zombie, *player, 1);
    StepSeconds(0.5);
    Hit(*zombie, *player, 1);
    StepSeconds(1.2);
    // This is 1.7 seconds after the first hit and 1.2 after the second. At 1.8 seconds the speed
    // is full again, so the second hit neither lengthens the slowdown nor divides the speed a
    // second time.
    EXPECT_EQ(speed, full / 4);
    StepSeconds(0.1);
    EXPECT_EQ(speed, full);
}

TEST_F(Monsters, HuntersRunAPlayerDownAndEachBiteCountsOnce) {
    for (const Kind kind : {kWolf, kWerewolf}) {
        player->RestoreFullHealth();
        const auto hunter = Animal(kind, 20, -90);
        StepSeconds(1);
        EXPECT_EQ(StateOf(*hunter), CreatureState::Running);
        ASSERT_TRUE(StepUntil([&] { return HealthOf(*player) < 100; }));
        // The first bite has just landed. Nothing more may be lost for 1.9 seconds, and the second
        // bite must fall before 2.2, so health reads 80 and then 60. A bite that counted on
        // several frames would show as a lower number here.
        StepSeconds(1.9);
        EXPECT_EQ(HealthOf(*player), 80);
        StepSeconds(0.3);
        EXPECT_EQ(HealthOf(*player), 60);
        ServerWorld().DestroyNetworkObject(hunter->networkID);
    }
}

TEST_F(Monsters, ABoarStandsItsGroundAndCannotBiteThroughAWall) {
    const auto boar = Animal(kBoar, 4, -90);
    StepSeconds(3);
    EXPECT_TRUE(Near(boar->GetPos(), Road(4), 0.05f));
    EXPECT_EQ(HealthOf(*player), 100);

    // The wall at 3.3 stands between the boar at 4 and the player, who is moved to 2.8, well
    // within the distance at which the boar bites once the wall is inactive.
    GameObject& wall = Wall(3.3f, 0.05f);
    Place(*player, Road(2.8f));
    boar->AddAction(ActionBase(21, 1));
    EXPECT_EQ(HealthOf(*player), 100);
    wall.SetActive(false);
    EXPECT_TRUE(StepUntil([&] { return HealthOf(*player) == 80; }, 3));
}

TEST_F(Monsters, ABiteDoesNothingToACar) {
    const auto car = SpawnAt<NetworkedEntityLiving>(EntityID::kCar, Road(0) + Vector3(0, 0.7f, 0));
    player->SetRidingEntity(car);
    const auto wolf = Animal(kWolf, 6, -90);
    // Waits until the wolf has really begun an action; otherwise the unchanged health below could
    // just mean that it never attacked.
    ASSERT_TRUE(StepUntil([&] { return wolf->GetCurrentAction() != nullptr; }));
    StepSeconds(5);
    EXPECT_EQ(HealthOf(*car), car->maxHealth);
    EXPECT_EQ(HealthOf(*player), 100);
}

TEST_F(Monsters, OneBiteReachesEveryoneInItsPathAndBreaksCrates) {
    JoinRaw(kUserID + 1);
    // The second user has no body until the server has let it in, so the reference can only be
    // taken after this wait.
    ASSERT_TRUE(StepUntil([&] { return BodyOf(kUserID + 1) != nullptr; }));
    const Ref<NetworkedEntityPlayer> behind = BodyOf(kUserID + 1);
    const auto boar = Animal(kBoar, 4, -90);
    // Without tasks or a target the boar does nothing by itself, and the only bites are those that
    // the lambda below adds. It keeps facing -90, towards lower positions on the road.
    boar->aiTasks.clear();
    boar->targetEntityAI = nullptr;  // So that it bites straight ahead.
    const auto bite = [&] {
        boar->AddAction(ActionBase(21, 1));
        StepSeconds(0.3);
    };
    // The two stand in line, 1.1 and 1.6 from the boar, so the nearer one would shield the other
    // if a bite stopped at the first body.
    Place(*player, Road(2.9f));
    Place(*behind, Road(2.4f));
    bite();
    EXPECT_EQ(HealthOf(*player), 80);
    EXPECT_EQ(HealthOf(*behind), 80);
    // Both players leave the path, so that the next bites meet only the boxes.
    Place(*player, Road(-20));
    Place(*behind, Road(-22));

    const auto lootBox = SpawnAt<NetworkedEntityLiving>(EntityID::kLootBox, Road(3));
    // The box must have less health than a bite takes from a player, so that a single bite is
    // enough to destroy it. The reference then tests false.
    ASSERT_LT(HealthOf(*lootBox), 20);
    bite();
    EXPECT_FALSE(lootBox);
    const auto crate = SpawnAt<NetworkedEntityLiving>(EntityID::kAirDrop, Road(3));
    const int before = HealthOf(*crate);
    bite();
    // An air drop loses 150 to the same bite that takes 20 from a player.
    EXPECT_EQ(HealthOf(*crate), before - 150);
}

TEST_F(Monsters, ADeerWandersWithRestsAndFleesEvenFromOne) {
    Place(*player, {0, 0, -40});
    const auto deer = Animal(kDeer, 0, 0);
    EXPECT_EQ(StateOf(*deer), CreatureState::Standing);
    // The player arrives on the lower side of the deer, so fleeing means running towards higher x.
    // From 0 it has to pass 5 within 1.5 seconds.
    player->NextPosition(Road(-5), kZero);
    Hit(*deer, *player, 1);
    StepSeconds(1.5);
    EXPECT_EQ(StateOf(*deer), CreatureState::Running);
    EXPECT_GT(deer->GetPos().x, 5);

    // With the player far away again the deer should calm down, first to a walk and then to a
    // rest. The rest may be long in coming, hence the limit of 200.
    Place(*player, {0, 0, -40});
    EXPECT_TRUE(StepUntil([&] { return StateOf(*deer) == CreatureState::Walking; }));
    EXPECT_TRUE(StepUntil([&] { return StateOf(*deer) == CreatureState::Standing; }, 200));
}

TEST_F(Monsters, AnimalsDropMeatOnlyForAPlayer) {
    const auto first = Animal(kBoar, 10, 0);
    const auto second = Animal(kBoar, 20, 0);
    // The second boar is the attacker here, so this kill must leave no item. The same damage dealt
    // by the player then leaves exactly one.
    Hit(*first, *second, 255);
    EXPECT_TRUE(All<NetworkedEntityItem>().empty());
    Hit(*second, *player, 255);
    StepSeconds(2);
    ASSERT_EQ(All<NetworkedEntityItem>().size(), 1u);
    EXPECT_EQ(All<NetworkedEntityItem>()[0]->dataContainer.currentStack.itemID, 27);
    EXPECT_FALSE(first || second);
}

TEST_F(Monsters, AnAnimalPutTogetherFromSmallTasksChasesBitesAndFleesWhenHurt) {
    const auto wolf = Animal(kWolf, 15, -90);
    // The tasks that the wolf was spawned with go first, so that what follows comes from the five
    // added here. InitTask is called once they are all in place.
    wolf->aiTasks.clear();
    wolf->targetEntityAI = nullptr;
    wolf->AddAITask(std::make_unique<EntityCreatureAIResting>(1));
    wolf->AddAITask(std::make_unique<EntityCreatureAIPatrol>(20, 0.5f));
    wolf->AddAITask(std::make_unique<EntityCreatureAIChase>(30, 0.2f));
    wolf->AddAITask(std::make_unique<EntityCreatureAIAttack>(2.2f, 2));
    wolf->AddAITask(std::make_unique<EntityCreatureAIRunAway>(20, 0));
    wolf->InitTask();
    ASSERT_TRUE(StepUntil([&] { return HealthOf(*player) < 100; }));

    // The damage is worked out from the current health to leave 22, at which the wolf must still
    // be within 3 of the player a second later. One more point has to send it more than 10 away,
    // which pins the point of flight between the two.
    Hit(*wolf, *player, HealthOf(*wolf) - 22);
    StepSeconds(1);
    EXPECT_LT(Distance(wolf->GetPos(), player->GetPos()), 3);
    Hit(*wolf, *player, 1);
    EXPECT_TRUE(StepUntil([&] { return Distance(wolf->GetPos(), player->GetPos()) > 10; }));
}

// Where every living thing was, what it chased and how it stood, frame by frame, as a hash of their bits: a herd of
// every kind, with a wall among them and a player who moves about, so that targets are chosen, switched, lost behind
// the wall and fled from. Any change to whom they pick, in which order ties fall, what they see or what they draw
// shows here. After a change to the creatures' content or to Hangar, print the value again.
TEST_F(Monsters, AHerdChoosesAndMovesAsItAlwaysHas) {
    constexpr std::uint64_t kExpected = 0xe54fc6c7f661b92b;  // As a dedicated server frames.
    SpawnHerd();
    const Vector3 route[] = {Road(-26), Road(2), {8, 0, 30}, Road(22), {-14, 0, 42}, Road(12)};

    std::uint64_t hash = 14695981039346656037u;
    // Each value is folded in by xor and then multiplied, so the order counts as well as the
    // values: the same creatures listed in another order give another hash.
    const auto mix = [&](std::uint32_t bits) { hash = (hash ^ bits) * 1099511628211u; };
    for (int frame = 0; frame < 2400; ++frame) {
        if (frame % 120 == 0) {
            if (const auto body = BodyOf(kUserID)) {
                body->RestoreFullHealth();
                // The player moves every 120 frames and goes round the six points in turn: frame
                // 720 is move 6 and returns to the first. The yaw cycles through 0, 120 and 240.
                body->NextPosition(route[frame / 120 % std::size(route)], {0, static_cast<float>(frame % 360), 0});
            }
        }
        Step();
        for (const Ref<NetworkedEntityLiving>& living : ServerWorld().GetLivingEntities()) {
            if (!living) continue;
            const Vector3 position = living->GetPos();
            const Vector3 sighted = living->GetLastTargetPosition();
            for (const float axis : {position.x, position.y, position.z, sighted.x, sighted.y, sighted.z})
                mix(std::bit_cast<std::uint32_t>(axis));
            mix(living->networkID);
            // Having no target is hashed as a value too, so losing one changes the result even
            // when nothing has moved yet.
            mix(living->targetEntityAI ? living->targetEntityAI->networkID : 0xffffffffu);
            mix(living->dataContainer.entityData.stateID);
            mix(static_cast<std::uint32_t>(HealthOf(*living)));
        }
    }
    // One last draw exposes a change in how many random numbers were used, even if no creature has
    // acted on it yet.
    mix(std::bit_cast<std::uint32_t>(Random::Value()));
    // Compared as text with all sixteen digits, so that a failure prints the new value in the form
    // in which kExpected is written.
    EXPECT_EQ(fmt::format("0x{:016x}", hash), fmt::format("0x{:016x}", kExpected));
}

// The index against a search through every living thing, from each of them and from far off, while they move, die,
// come and go, two of them stand on one spot, and loot boxes are among them.
TEST_F(Monsters, TheNearestLivingIsWhatASearchThroughAllWouldFind) {
    SpawnHerd();
    // Two boars on one spot are equally near from everywhere, which makes the order of ties
    // matter.
    Animal(kBoar, -20, 0);
    Animal(kBoar, -20, 0);
    // Loot boxes have no visual, and are placed by their own transform.
    const auto box = SpawnAt<NetworkedEntityLiving>(EntityID::kLootBox, Road(-1));
    ASSERT_FALSE(box->GetRenderer());
    SpawnAt<NetworkedEntityLiving>(EntityID::kLootBox, Road(7));
    // Enough of them, far enough apart, that a search goes round several columns before it looks at all.
    for (int index = 0; index < 60; ++index) {
        ServerMode().SpawnEntity(EntityID::kLootBox,
                                 {Random::Range(-150.0f, 150.0f), 0, Random::Range(-150.0f, 150.0f)}, kZero);
    }
    const Vector3 far[] = {{300, 0, -250}, {-40, 0, 36}, {1e6f, 0, 0}, {31.99f, 0, 32.01f}};
    using Accepts = std::function<bool(NetworkedEntityLiving&)>;
    const Accepts filters[] = {
        [](NetworkedEntityLiving&) { return true; },
        [](NetworkedEntityLiving& living) { return living.networkID % 2 == 1; },
        [](NetworkedEntityLiving& living) { return living.dataContainer.entityData.entityID == kBoar; },
    };
    for (int frame = 0; frame < 900; ++frame) {
        // The list changes during the run: one entry is destroyed, a deer is added, and a box
        // jumps down the road, so an index that went stale would give a wrong answer afterwards.
        if (frame == 200) ServerWorld().DestroyNetworkObject(ServerWorld().GetLivingEntities()[3]->networkID);
        if (frame == 300) Animal(kDeer, 0, 90);
        if (frame == 400) box->NextPosition(Road(40), kZero);
        if (const auto body = BodyOf(kUserID); body && frame % 150 == 0)
            body->NextPosition(Road(static_cast<float>(frame % 70) - 35), kZero);
        Step();
        // Gathered anew after each step, because the creatures have moved. Searching from a
        // creature's own position also covers a distance of zero.
        std::vector<Vector3> from(std::begin(far), std::end(far));
        for (const auto& living : ServerWorld().GetLivingEntities())
            if (living) from.push_back(VisualPosition(*living));
        for (const Vector3 here : from) {
            for (const Accepts& accepts : filters) {
                Ref<NetworkedEntityLiving> expected;
                float nearest = INFINITY;
                for (const auto& living : ServerWorld().GetLivingEntities()) {
                    const float distance = living ? SqrLength(VisualPosition(*living) - here) : INFINITY;
                    // The strict comparison keeps the first of equals, so the index has to settle
                    // ties by the order of GetLivingEntities. An empty entry has infinite distance
                    // and fails here, before the filter could dereference it.
                    if (distance < nearest && accepts(*living)) {
                        expected = living;
                        nearest = distance;
                    }
                }
                const auto found = ServerWorld().GetLivingIndex().Nearest(
                    here, [&](NetworkedEntityLiving& living, Vector3) { return accepts(living); });
                ASSERT_EQ(found, expected) << frame << " from " << here.x << ", " << here.z;
            }
        }
    }
}

}  // namespace
}  // namespace Torvane::Testing
