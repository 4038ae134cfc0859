/*
 * Runs a server, in some tests with clients, and drives both by stepping a shared clock. Plain
 * tests cover gun damage, the rate of world steps, bot claims on weapons, the choice of the body
 * that a user controls, and wood from trees. StreamingTest feeds baked states to a streamer of its
 * own and counts the props under it as an anchor moves. The last two tests compare what the server
 * holds with what a joined client holds. Loading, unloading and replication take several frames,
 * so a check comes after enough steps for them to finish.
 */
#include <gmock/gmock.h>

#include "engine/content/TerrainData.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/ItemIds.h"
#include "game/item/PlayerInventory.h"
#include "game/item/damage/NetHitInfo.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/streaming/ObjectManagerServer.h"
#include "game/network/streaming/PrefabDatabase.h"
#include "game/network/world/WorldServer.h"
#include "game/online/User.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

using WorldTest = MatchTest;

TEST(HitDamageTest, FallsWithDistanceAndDependsOnTheZone) {
    ItemGun gun;
    gun.damageBase = 30;
    gun.effectiveRange = 50;
    gun.maxRange = 200;
    // The shot keeps a pointer to the gun, so the new damageBase set further down counts for this
    // same shot.
    const NetHitInfoItem shot(1, &gun, 0, {}, 1);
    // At 150, between effectiveRange and maxRange, one base of 30 gives four results by zone, from
    // 11 to 60. A backstab at exactly 50 still gives the full 30. At 400, twice maxRange, a
    // headshot gives 12, so the loss over distance stops short of zero.
    const std::tuple<HitType, float, int> cases[] = {{HitType::HEADSHOT, 150, 60}, {HitType::BODYSHOT, 150, 18},
                                                     {HitType::OTHER, 150, 11},    {HitType::DEFAULT, 150, 15},
                                                     {HitType::BACKSTAB, 50, 30},  {HitType::HEADSHOT, 400, 12}};
    for (const auto& [type, distance, damage] : cases) EXPECT_EQ(shot.GetDamage(type, distance), damage) << distance;

    gun.damageBase = 100;
    // Damage is capped at 255, the largest value of an unsigned byte.
    EXPECT_EQ(shot.GetDamage(HitType::HEADSHOT, 1), 255);
    // A hit without a gun is worth nothing, whatever the zone.
    EXPECT_EQ(NetHitInfoItem(1, nullptr, 0, {}, 1).GetDamage(HitType::HEADSHOT, 1), 0);
}

TEST_F(WorldTest, AStallIsMadeUpForUpToASecond) {
    StartServer({.peaceful = true});
    int ticks = 0;
    ServerWorld().OnPlayerUpdate.Subscribe(ServerWorld(), [&ticks](float) { ++ticks; });
    // A step lasts 0.02 s, so a stall of 0.1 s owes 5 steps. One of 30 s would owe 1500, but only
    // 50 are run, which is one second's worth. The rest is dropped.
    for (const auto& [stall, expected] : {std::pair{0.1, 5}, {30.0, 50}}) {
        ticks = 0;
        clock->Advance(stall);
        // A single frame has to run all the steps owed, as the clock moved on without any frame in
        // between.
        Server().Frame();
        EXPECT_EQ(ticks, expected);
    }
}

TEST_F(WorldTest, PlayersSeeTheServerPumpSixtyTimesASecondWhileItsWorldMovesOnceAStep) {
    StartServer({.peaceful = true});
    GameProcess& client = Join(7);
    int ticks = 0;
    ServerWorld().OnPlayerUpdate.Subscribe(ServerWorld(), [&ticks](float) { ++ticks; });
    const std::int64_t framesBefore = Server().Use().GetTime().frame;
    StepSeconds(3);
    // 3 s at 50 steps a second make 150. The margin of 1 allows for a step that falls on either
    // edge of the span.
    EXPECT_NEAR(ticks, 150, 1);
    EXPECT_NEAR(static_cast<double>(Server().Use().GetTime().frame - framesBefore), 150, 1);
    // The rate shown to players is 60 and does not follow the 50 steps counted above.
    EXPECT_EQ(client.Stats().serverTPS, 60);
}

TEST_F(WorldTest, BotsHearTheOldestRecentSoundAndReserveWeapons) {
    StartServer({.peaceful = true});
    WorldServer& world = ServerWorld();
    world.AddSoundEvent({"far", {9, 0, 0}});
    StepSeconds(3);
    world.AddSoundEvent({"near", {1, 0, 0}});
    // Both sounds are in range and "near" is closer, yet the older one is returned. The range
    // includes its edge, since "far" lies exactly 9 away.
    EXPECT_EQ(world.GetClosestSound({}, 9).Name, "far");
    EXPECT_EQ(world.GetClosestSound({}, 0.5f).Name, "");
    // "far" is now 5.1 s old and forgotten, while "near" at 2.1 s still counts. At 3 s "far" was
    // still heard, so a sound lasts somewhere between those two ages.
    StepSeconds(2.1);
    EXPECT_EQ(world.GetClosestSound({}, 9).Name, "near");

    // The rest of the test needs at least two living entities in the match, which serve as rival
    // claimants.
    const auto bots = world.GetLivingEntities();
    const auto weapon = ServerMode().SpawnEntity(EntityID::kDroppedItem, {}).As<NetworkedEntity>();
    world.MarkWeaponAsTaken(*weapon, *bots[0]);
    world.MarkWeaponAsTaken(*weapon, *bots[1]);
    // bots[1] never got the claim, so its release must leave the claim of bots[0] in place.
    world.UnmarkWeaponAsTaken(*bots[1]);
    EXPECT_TRUE(world.IsWeaponTaken(*weapon)) << "the first claim wins";
    // Destroying the claimant frees the weapon, otherwise no other bot could ever take it.
    world.DestroyNetworkObject(bots[0]->networkID);
    EXPECT_FALSE(world.IsWeaponTaken(*weapon));
    world.MarkWeaponAsTaken(*weapon, *bots[1]);
    world.DestroyNetworkObject(weapon->networkID);
    EXPECT_FALSE(world.IsWeaponTaken(*weapon)) << "a claim goes with its weapon";
}

TEST_F(WorldTest, ARequestReachesTheNewestBodyInTheWorldThatItsSendersUserControls) {
    StartServer({.peaceful = true});
    JoinRaw(7);
    JoinRaw(8);
    WorldServer& world = ServerWorld();
    const auto oldest = BodyOf(7);
    const auto own8 = BodyOf(8);
    // The users are kept apart from their bodies, because the test goes on asking for them after
    // some bodies are destroyed.
    const std::shared_ptr<User> user7 = oldest->GetUserLocal();
    const std::shared_ptr<User> user8 = own8->GetUserLocal();
    const auto sent = [&world](const std::shared_ptr<User>& user) {
        return world.GetNetworkedEntityPlayer(user->playerID);
    };
    ASSERT_EQ(sent(user7), oldest);
    ASSERT_EQ(sent(user8), own8);

    // A second body of 7's, as beside a lingering corpse.
    const auto newer = ServerMode().SpawnEntity(EntityID::kPlayer, {3, 0, 3}).As<NetworkedEntityPlayer>();
    // User 7 now controls two bodies, and the lookup must prefer the one that was spawned later.
    world.AssignUser(*newer, user7);
    EXPECT_EQ(sent(user7), newer);

    // The oldest body passes to 8, who also has a newer one: the order of the bodies counts, not of their handing out.
    world.AssignUser(*oldest, user8);
    // own8 was spawned after the oldest body, so it still wins although the oldest was assigned
    // last.
    EXPECT_EQ(sent(user8), own8);
    world.DestroyNetworkObject(own8->networkID);
    EXPECT_EQ(sent(user8), oldest);

    world.DestroyNetworkObject(newer->networkID);
    EXPECT_FALSE(sent(user7)) << "7's first body went to 8";
    // Assigning a body takes it from its former user: 7 finds it again and 8 is left with none.
    world.AssignUser(*oldest, user7);
    EXPECT_EQ(sent(user7), oldest);
    EXPECT_FALSE(sent(user8));
    EXPECT_FALSE(world.GetNetworkedEntityPlayer("nobody"));
}

TEST_F(WorldTest, ATreeGivesOneWoodButIsNotUsedUpByAFullInventory) {
    StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true});
    JoinRaw(7);
    const auto terrain = Utils::FindFirstObjectByTypeInScene<Engine::TerrainCollider>(ServerMode().GetGameObject());
    const Engine::TerrainData& data = terrain->Data();
    // Only a kind with a trunk radius above zero will do, so trees without a trunk are passed
    // over.
    const auto tree =
        std::ranges::find_if(data.trees, [&](const auto& t) { return data.treeKinds[t.kind].trunkRadius > 0; });
    const Vector3 trunk = terrain->GetTransform().Position() + tree->position + kUp;
    NetworkedEntityPlayer& player = *BodyOf(7);
    PlayerInventory& inventory = player.Inventory();

    // Adds one stone at a time until a call returns something other than 0, which means that
    // nothing more fits.
    while (inventory.AddStackToInventory(ItemUniversalData::Create(ItemIds::kStone, 1, 0)) == 0) {
    }
    // There is no room for wood here. The tree must survive this swing, or the count of 1 at the
    // end could not be reached.
    ServerWorld().HarvestTree(*terrain, trunk, player);
    inventory.ClearInventory();
    // trunk already lies one kUp above the foot of the tree, so this hit is at 2.6 and too high.
    // The swings below, at 2.4, still count.
    ServerWorld().HarvestTree(*terrain, trunk + kUp * 1.6f, player);
    EXPECT_EQ(inventory.GetTotalItemCount(ItemIds::kWood), 0);
    // The first swing yields the wood and uses up the tree, and the second gets nothing.
    for (int swing = 0; swing < 2; ++swing) ServerWorld().HarvestTree(*terrain, trunk + kUp * 1.4f, player);
    EXPECT_EQ(inventory.GetTotalItemCount(ItemIds::kWood), 1);
}

/// A streamer of its own on a bare map, led by an anchor that the test moves.
class StreamingTest : public MatchTest {
protected:
    static constexpr Vector3 kAway{5000, 0, 0};

    void SetUp() override {
        StartServer({.peaceful = true});
        Engine::ContentLibrary::Current().Add("Test/Prop", R"({"name": "Prop", "layer": "PostProcessing"})");
        auto& database = *Utils::FindFirstObjectByTypeInScene<PrefabDatabase>(ServerMode().GetGameObject());
        // The list is replaced before Init runs, so "Prop" is the only name that this database can
        // resolve.
        database.prefabs = {{"Prop", Asset<Template>("Test/Prop")}};
        database.Init();
        streamer = GameObject::Create("Streamer").AddComponent<ObjectManagerServer>();
        anchor = GameObject::Create("Anchor").GetTransform();
        streamer->AddEntity(*anchor);
    }

    // All states are handed over under {99, 99}, but the tests find them again by their own
    // positions.
    void Bake(std::vector<ObjectState> states) {
        WorldSnapshot snapshot;
        snapshot.SetStates({99, 99}, std::move(states));
        streamer->SetSnapshot(snapshot);
    }

    // Moves the anchor and waits 1.5 s, long enough for the spread-out loading and unloading to
    // finish.
    void GoTo(Vector3 position) {
        anchor->SetPosition(position);
        StepSeconds(1.5);
    }

    /// How many props exist, and how many of them are active.
    std::pair<int, int> Props() const {
        // Props are children of the streamer, and deactivated ones are counted as well.
        const auto all = streamer->GetGameObject().Children();
        return {all.size(), std::ranges::count_if(all, [](const auto& prop) { return prop->IsActiveSelf(); })};
    }

    Ref<ObjectManagerBase> streamer;
    Ref<Transform> anchor;
};

TEST_F(StreamingTest, ChunksAreFlooredSquares) {
    // A chunk is 50 wide and height plays no part. -0.1 / 50 is floored to -1, where cutting off
    // the fraction would give 0, and 49.9 still belongs to chunk 0.
    EXPECT_EQ(streamer->GetChunkCoord({-0.1f, 999, 49.9f}), (ChunkCoord{-1, 0}));
    EXPECT_EQ(streamer->GetChunkCoord({50, 0, -50}), (ChunkCoord{1, -1}));
    // 200 / 50 reaches 4 chunks to each side, so 9 x 9 = 81. At 201 the reach rounds up to 5, so
    // 11 x 11 = 121. The corners of the square are kept.
    EXPECT_EQ(streamer->GetChunksInRadius({}, 200).size(), 81);
    EXPECT_EQ(streamer->GetChunksInRadius({}, 201).size(), 121);
}

TEST_F(StreamingTest, LeavingAndReturningKeepsTheNumberOfProps) {
    Bake({{.position = {10, 1, 10}, .scale = Vector3(2), .name = "Prop"},
          {.position = {110, 0, 10}, .name = "Prop", .isDynamic = true},
          {.position = {10, 0, 10}, .name = "Unknown"}});
    for (int visit = 0; visit < 3; ++visit) {
        GoTo({});
        EXPECT_EQ(Props(), std::pair(2, 2));
        GoTo(kAway);
        EXPECT_EQ(Props(), std::pair(1, 0)) << "the dynamic one is only deactivated";
        int records = 0;
        // The chunk has one removal record after every visit, so coming and going does not pile
        // them up.
        EXPECT_TRUE(streamer->TryGetRemovedStates({0, 0}, records) && records == 1);
    }
    EXPECT_EQ(log.Count("[Server ReloadChunk] Prefab missing for 'Unknown'"), 1);

    GoTo({});
    // The dynamic prop stayed a child throughout, so the static one that was just made again is
    // the last child.
    const GameObject& remade = *streamer->GetGameObject().Children().back();
    EXPECT_TRUE(Near(remade.GetTransform().Position(), {10, 1, 10}));
    EXPECT_TRUE(Near(remade.GetTransform().LocalScale(), Vector3(2)));
    // The server gives the prop its own variant of the layer named in the template.
    EXPECT_EQ(Engine::Layers::Current().NameOf(remade.Layer()), "PostProcessingServer");

    // The anchor is destroyed without RemoveEntity, and the streamer has to cope with that.
    Destroy(anchor->GetGameObject());
    StepSeconds(1.5);
    EXPECT_EQ(Props(), std::pair(1, 0)) << "without an anchor everything unloads";
}

TEST_F(StreamingTest, WhatIsNearComesAtOnceAndTheRestOverSeveralFrames) {
    std::vector<ObjectState> states(100, {.position = {10, 0, 10}, .name = "Prop"});
    // x = 180 falls into chunk 3, within loading reach but not next to the anchor.
    states.insert(states.end(), 300, {.position = {180, 0, 10}, .name = "Prop"});
    Bake(states);
    // Stops at the first frame that has any props. Exactly 100 then shows that the whole near
    // chunk came in one frame and none of the far one.
    ASSERT_TRUE(StepUntil([this] { return Props().first > 0; }));
    EXPECT_EQ(Props().first, 100);
    Step(2);
    EXPECT_LT(Props().first, 200);

    // Also when the loading is cut short.
    streamer->RemoveEntity(*anchor);
    anchor->SetPosition(kAway);
    streamer->AddEntity(*anchor);
    Step(2);
    EXPECT_EQ(Props().first, 0);
    GoTo({});
    // The second load is complete, 100 + 300, with no prop missing or doubled.
    EXPECT_EQ(Props().first, 400);
}

TEST_F(WorldTest, BothSidesOfARealMapHoldTheSamePropsAtEveryReturn) {
    StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true});
    GameProcess& client = Join(7);
    const auto propsAt = [&](float x) {
        // The position is given anew on each of the 150 frames, which holds the body in the air at
        // x while both sides stream.
        for (int frame = 0; frame < 150; ++frame, Step()) BodyOf(7)->NextPosition({x, 150, 25}, {});
        return std::pair(ServerWorld().GetGameObject().Children().size(),
                         client.GetWorld().GetGameObject().Children().size());
    };
    const auto first = propsAt(-225);
    // Without this, two empty worlds would pass as equal.
    EXPECT_GT(first.first, 0);
    EXPECT_EQ(first.second, first.first);
    for (int trip = 0; trip < 3; ++trip) {
        // The far place must hold other counts, or the equality after the return would prove
        // nothing.
        EXPECT_NE(propsAt(325), first);
        EXPECT_EQ(propsAt(-225), first);
    }
}

TEST_F(WorldTest, AStaticNetworkedObjectSleepsWhileNoPlayerIsNear) {
    StartServer({.peaceful = true});
    GameProcess& client = Join(7);
    const Vector3 home = BodyOf(7)->GetPos();
    const Entity& kind = *Server().Game().GetEntityByID(EntityID::kContainer);
    // The flag is set on the prefab before the spawn, so that the chest made from it has it from
    // the start.
    kind.entityPrefab->Root().GetComponent<NetworkedObject>()->isStaticObject = true;
    const auto chest = ServerMode().SpawnEntity(EntityID::kContainer, home + Vector3(0, 0, 4));
    // Asks the client's world by a copied id, so the question still makes sense while the client
    // has no such object.
    const auto isShown = [&, id = chest->networkID] { return bool(client.GetWorld().GetNetworkedObject(id)); };
    StepSeconds(1.2);
    EXPECT_TRUE(isShown());

    const auto stayAt = [this](Vector3 position) {
        for (int frame = 0; frame < 90; ++frame, Step()) BodyOf(7)->NextPosition(position, {});
    };
    stayAt(home + Vector3(1000, 50, 0));
    // The server only deactivates the chest, so it can still be asked through its reference.
    EXPECT_FALSE(chest->GetGameObject().IsActiveSelf());
    stayAt(home);
    EXPECT_TRUE(isShown());
}

}  // namespace
}  // namespace Torvane::Testing
