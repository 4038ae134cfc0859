/*
 * Drives humanoids through scripted input and checks what comes of it in health, inventories,
 * visuals, hit boxes and sound. A test starts a server, lets players in, sets their input, and
 * advances time with Act, Play or the Step calls before it reads a result. Most tests read the
 * server's own state. Those that enter with a client change inventories on the server's side and
 * read the outcome from the client's copy of the world, calling client.Use() before they touch its
 * objects, and again once time has been stepped.
 */
#include "engine/audio/Audio.h"
#include "engine/content/TerrainData.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Scene.h"
#include "game/core/Constraints.h"
#include "game/core/LayerManager.h"
#include "game/core/Utils.h"
#include "game/core/app/GameManager.h"
#include "game/core/content/SkinManager.h"
#include "game/entity/Entity.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/attributes/Needs.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/entity/vehicles/NetworkedEntityVehicleFlight.h"
#include "game/item/ItemIds.h"
#include "game/item/LootTable.h"
#include "game/item/PlayerInventory.h"
#include "game/item/damage/DamageEvent.h"
#include "game/item/kinds/ItemMelee.h"
#include "game/item/view/ItemGunBehaviour.h"
#include "game/modes/survival/Spawners.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"
#include "game/presentation/rig/HumanoidIK.h"
#include "support/game/ArenaTest.h"

namespace Torvane::Testing {
namespace {

using namespace Constraints;

class HumanoidActions : public ArenaTest {
protected:
    /// The damage of one blow at that part of a victim with 255 health.
    int Strike(NetworkedEntityPlayer& attacker, NetworkedEntityPlayer& victim, std::string_view part) {
        // Health is refilled before the blow, so 255 minus what is left is the damage of this blow
        // alone, and 255 is the most that can be measured.
        victim.dataContainer.entityData.SetHealth(255);
        LookAt(attacker, PartOf(victim, part));
        Play(attacker, 1, ACTION_ATTACK);
        const int damage = 255 - HealthOf(victim);
        // A tick without any action ends the attack, so the next call begins with a new press and
        // not a held one.
        Act(attacker, 0);
        return damage;
    }
    // A yaw of 180 turns the player to look back toward the arena's centre, where the attacker of
    // these tests stands. The 40 ticks give the body time to turn before anybody aims at one of
    // its parts.
    NetworkedEntityPlayer& EnterFacingBack(int userID, Vector3 offset) {
        NetworkedEntityPlayer& player = Enter(userID, offset);
        InputOf(player).rot = {0, 180};
        Play(player, 40);
        return player;
    }
};

// One pair of players serves all the steps, and each step changes one condition. Bare hands deal
// 21 to the spine and twice that, 42, to the head; a knife deals 98 to the head.
TEST_F(HumanoidActions, BlowsDependOnWeaponPartTeamAndSide) {
    StartArena();
    NetworkedEntityPlayer& attacker = Enter(1);
    NetworkedEntityPlayer& victim = EnterFacingBack(2, {0, 0, 1.1f});
    EXPECT_EQ(Strike(attacker, victim, "Spine"), 21);
    EXPECT_EQ(Strike(attacker, victim, "Head"), 42);

    Hold(attacker, Stack(ItemIds::kKnife));
    EXPECT_EQ(Strike(attacker, victim, "Head"), 98);

    // The wall is only 0.02 thick and stands halfway between the two, who are 1.1 apart. It
    // reaches from the ground to a height of 2, so it covers the head too.
    GameObject& wall = AddBlock({0, 1, 0.55f}, {2, 2, 0.02f});
    EXPECT_EQ(Strike(attacker, victim, "Head"), 0);
    Destroy(wall);

    std::uint8_t& team = victim.dataContainer.entityData.teamID;
    // The victim joins the attacker's team for one blow. Its own team has to come back afterwards,
    // or the blow with wood would deal 0 because of the team and prove nothing about the item.
    const std::uint8_t ownTeam = std::exchange(team, attacker.dataContainer.entityData.teamID);
    EXPECT_EQ(Strike(attacker, victim, "Head"), 0);
    team = ownTeam;

    Hold(attacker, Stack(ItemIds::kWood));
    EXPECT_EQ(Strike(attacker, victim, "Head"), 0);

    // Hands are empty again, and the victim now looks the same way as the attacker and so shows
    // its back. The fists that took 21 from the front now take the whole 255.
    Hold(attacker, {});
    InputOf(victim).rot = {0, 0};
    Play(victim, 40);
    EXPECT_EQ(Strike(attacker, victim, "UpperSpine"), 255);
}

// Damage to the head is doubled: 2 * 130 is 260, more than the 255 a byte can hold. Wrapped to
// eight bits it would be 4, so the test expects a full 255 instead.
TEST_F(HumanoidActions, DoubledDamageSaturates) {
    StartArena();
    NetworkedEntityPlayer& attacker = Enter(1);
    NetworkedEntityPlayer& victim = EnterFacingBack(2, {0, 0, 1.1f});
    // The damage is changed on the shared item asset and not on the stack, so the knife handed
    // over next already strikes with it.
    Asset<ItemMelee>("Items/Knife")->attackDamage = 130;
    Hold(attacker, Stack(ItemIds::kKnife));
    EXPECT_EQ(Strike(attacker, victim, "Head"), 255);
}

TEST_F(HumanoidActions, LootBoxesCratesAndCarsTakeBlowsOfFixedDamage) {
    StartArena();
    NetworkedEntityPlayer& attacker = Enter(1);
    struct Target {
        std::uint8_t entityID;
        // Measured to the target's origin, not to its surface, so a long target such as the car
        // can be struck from further away.
        float distance;
        float height;  ///< Where it is struck.
        int damage;
    };
    for (const auto& [entityID, distance, height, damage] : {Target{EntityID::kLootBox, 1, 0.35f, 20},
                                                             {EntityID::kAirDrop, 1.2f, 0.6f, 150},
                                                             {EntityID::kCar, 3.1f, 0.9f, 25}}) {
        const auto target = Spawn<NetworkedEntityLiving>(entityID, {0, 0, distance});
        ASSERT_TRUE(target);
        // Full health leaves room for the largest blow of the table, 150, so no result is cut
        // short by the target's death.
        target->dataContainer.entityData.SetHealth(255);
        LookAt(attacker, target->GetPos() + kUp * height);
        Play(attacker, 1, ACTION_ATTACK);
        EXPECT_EQ(255 - HealthOf(*target), damage) << int{entityID};
        // The targets are spawned on one line in front of the attacker. One that stayed would
        // stand in the way of the next blow, so it is removed and two steps pass before the next
        // is spawned.
        ServerWorld().DestroyNetworkObject(target->networkID);
        Step(2);
    }
}

// Both heights are taken standing first, then compared after 40 ticks of crouching. Eye and head
// have to sink by more than 0.3 each, so that a crouching player is neither seeing nor struck at
// standing height.
TEST_F(HumanoidActions, CrouchingLowersTheServersEyeAndHead) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    const float eye = EyeOf(player).y;
    const float head = PartOf(player, "Head").y;
    InputOf(player).crouch = true;
    Play(player, 40);
    EXPECT_LT(EyeOf(player).y, eye - 0.3f);
    EXPECT_LT(PartOf(player, "Head").y, head - 0.3f);
}

TEST_F(HumanoidActions, RocksAreHarvestedOnceAndWaterIsDrunkEvenAtTheFeet) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    // An ordinary block serves as the rock, marked by its name. The two blows follow each other
    // directly, and the second must add no stone to the one already gained.
    AddBlock({0, 1, 1.8f}, {2, 2, 0.2f}).SetName("rock");
    Act(player, ACTION_ATTACK);
    Act(player, ACTION_ATTACK);
    EXPECT_EQ(player.Inventory().GetTotalItemCount(ItemIds::kStone), 1);

    // The water is a sheet 0.01 thick at the player's feet, marked by its tag. A pitch of 89 looks
    // almost straight down at it, and one drink lifts thirst from 100 to about 200.
    AddBlock({0, 0, 0}, {3, 0.01f, 3}).SetTag("Water");
    player.GetAttribute2<Thirst>()->SetRawAmount(100);
    InputOf(player).rot = {89, 0};
    Play(player, 40);
    Act(player, ACTION_INTERACT);
    EXPECT_NEAR(player.GetAttribute2<Thirst>()->GetRawAmount(), 200, 10);
}

TEST_F(HumanoidActions, WaterIsDrunkOnlyFromNearerThanTwoUnits) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    Thirst& thirst = *player.GetAttribute2<Thirst>();
    // AddBlock takes positions relative to the arena, so the arena's own place is subtracted from
    // the eye's.
    const Vector3 eye = EyeOf(player) - kArena;
    constexpr float kThickness = 0.2f;
    // The gap runs from the eye to the near face of the water, which is why half the thickness is
    // added for the block's centre: for 1.99 the centre lies at 2.09. At exactly 2.0 nothing is
    // drunk, so the limit itself is out of reach.
    for (const auto& [gap, drinks] : {std::pair{1.99f, true}, {2.0f, false}}) {
        GameObject& water = AddBlock(eye + kForward * (gap + kThickness / 2), {3, 3, kThickness});
        water.SetTag("Water");
        thirst.SetRawAmount(100);
        Act(player, ACTION_INTERACT);
        // Thirst starts at 100 and a drink brings it to about 200, so 150 tells the two outcomes
        // apart with room for small changes over time.
        EXPECT_EQ(thirst.GetRawAmount() > 150, drinks) << gap;
        Destroy(water);
        Step();
    }
}

TEST_F(HumanoidActions, ARiderHoldsNothingAndUsesOnlyToLeaveButNotAPlaneBeforeItsDrop) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    Hold(player, Stack(ItemIds::kKnife));
    const Ref<GameObject> visual = player.GetRenderer()->GetGameObject();
    // The held item is looked up by name below the player's visual, so this tells what is shown
    // and not what the inventory contains.
    const auto holds = [&] { return bool(visual->FindDeep("Knife")); };
    ASSERT_TRUE(holds());

    player.SetRidingEntity(Spawn<NetworkedEntity>(EntityID::kCar, {0, 0, 5}));
    Play(player, 10);
    EXPECT_FALSE(holds());
    // The same button that uses things gets the rider out of the car, and the knife must then
    // reappear in the hand.
    Act(player, ACTION_INTERACT);
    Play(player, 10);
    EXPECT_FALSE(player.IsRiding());
    EXPECT_TRUE(holds());

    player.SetRidingEntity(NetworkedEntityVehicleFlight::Launch(ServerMode(), "", {0, 0}, 400));
    // Riding is confirmed first. Without this the last check could fail because the player never
    // boarded, and not because the button let it out.
    ASSERT_TRUE(player.IsRiding());
    Act(player, ACTION_INTERACT);
    EXPECT_TRUE(player.IsRiding());
}

TEST_F(HumanoidActions, OnlyAWallNearerThanTheEndOfTheHeldItemBlocksTheAim) {
    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    const auto renderer = player.GetRenderer().As<RendererEntityHumanoid>();
    const Vector3 eye = EyeOf(player) - kArena;
    constexpr float kThickness = 0.2f;
    // Empty hands reach 0.75 m.
    for (const auto& [gap, blocked] : {std::pair{0.5f, true}, {1.0f, false}, {4.0f, false}, {0.6f, true}}) {
        GameObject& wall = AddBlock(eye + kForward * (gap + kThickness / 2), {3, 3, kThickness});
        Play(player, 10);
        EXPECT_EQ(renderer->AimBlocked, blocked) << gap;
        Destroy(wall);
    }
}

TEST_F(HumanoidActions, AClientsShotsKillAndTheBodyFallsAndOutlastsTheEntity) {
    StartArena();
    NetworkedEntityPlayer& victim = Enter(2, {0, 0, 20});
    const std::uint16_t victimID = victim.networkID;
    // The chest is read once on the server. The victim gets no input and stays where it is, so
    // this fixed point serves for aiming even after the victim is gone.
    const Vector3 chest = PartOf(victim, "UpperSpine");
    GameProcess& client = EnterWithClient(1);
    BodyOf(1)->Inventory().AddStackToInventory(LootTable::CreateWeapon(6, nullptr));
    client.Input().SetButton("Fire2", true);
    // Taken from the client's copy of the victim while it still exists. The reference turns empty
    // when the object is destroyed, which later tells whether the body is still lying there.
    const auto hips = Ref<GameObject>(client.GetWorld().GetNetworkedObject(victimID)->GetGameObject().FindDeep("Hips"));
    const auto aim = [&] { client.LookAt(chest); };
    // The condition aims and then returns false, so it never ends the wait early: the client keeps
    // its look on the chest for the whole second.
    StepUntil([&] { return aim(), false; }, 1);

    client.Input().SetButton("Fire1", true);
    ASSERT_TRUE(StepUntil([&] { return aim(), !ServerWorld().GetNetworkedObject(victimID); }, 4));
    client.Input().SetButton("Fire1", false);
    EXPECT_GT(client.Player()->GetGameObject().GetComponentInChildren<ItemGunBehaviour>()->spreadLevel, 0);

    // The entity is gone from the server by now. After 3 seconds the client's body must still
    // exist with its hips near the ground, and 8 seconds later it must have been cleared away.
    StepSeconds(3);
    client.Use();
    ASSERT_TRUE(hips);
    EXPECT_NEAR(hips->GetTransform().Position().y, kArena.y, 0.4f);
    StepSeconds(8);
    EXPECT_FALSE(hips);
    EXPECT_LT(log.Lines(Log::Level::Warning).size(), 10u) << "empty equipment slots are no reason to warn";
}

TEST_F(HumanoidActions, OnAServerTheDeadKeepTheirHitBoxesUntilTheyAreRemoved) {
    StartArena();
    // What a server's shot across the chest of whatever stands there strikes first.
    const auto struckAt = [](Vector3 place) -> const GameObject* {
        // The ray starts 3 to the left of the place at a height of 1.2 and ends 3 to the right.
        // The bodies stand 5 apart, so it can't reach a neighbour's centre.
        const auto hit = Engine::Physics::Raycast(place + Vector3{-3, 1.2f, 0}, kRight, 6,
                                                  LayerManager::GetBulletHitLayerMask(Side::SERVER));
        return hit ? &hit->Root() : nullptr;
    };
    const Ref<NetworkedEntityLiving> bodies[] = {Ref<NetworkedEntityLiving>(&Enter(1, {0, 0, 5})),
                                                 Spawn<NetworkedEntityLiving>(EntityID::kBot, {5, 0, 5}),
                                                 Spawn<NetworkedEntityLiving>(EntityID::kZombie, {10, 0, 5})};
    for (const auto& body : bodies) {
        SCOPED_TRACE(body->GetGameObject().Name());
        const GameObject* root = &body->Root();
        ASSERT_EQ(struckAt(body->GetPos()), root);
        // 255 is the whole range of health, so this kills. Half a second later the dead body must
        // still stop the ray; after another second it must be gone together with its hit boxes.
        body->AttackEntityFrom(DamageEvent::ApplyNullImpact(), 255);
        StepSeconds(0.5);
        ASSERT_TRUE(body);
        // The place is kept while the body still exists, because it is needed once more after the
        // body is removed.
        const Vector3 place = body->GetPos();
        EXPECT_EQ(struckAt(place), root);
        StepSeconds(1);
        ASSERT_FALSE(body);
        EXPECT_EQ(struckAt(place), nullptr);
    }
}

TEST_F(HumanoidActions, TenShotsOfALaggingClientWithOneHitDealOneHit) {
    StartArena();
    network.conditions.delay = 0.1;
    NetworkedEntityPlayer& victim = Enter(2, {0, 0, 8});
    const Vector3 chest = PartOf(victim, "UpperSpine");
    GameProcess& client = EnterWithClient(1);
    int hits = 0;
    // Counted on the server, so a hit counts only if the server itself accepted it, whatever the
    // client believed.
    ServerMode().OnEntityAttackEvent.Subscribe(victim, [&hits](auto&&...) { ++hits; });
    BodyOf(1)->Inventory().AddStackToInventory(LootTable::CreateWeapon(6, nullptr).SetBullets(30));
    client.Input().SetButton("Fire2", true);
    for (int shot = 0; shot < 10; ++shot) {
        // Only the seventh shot goes at the chest, the other nine pass 4 units to its right. The
        // look differs between neighbouring shots, so a shot judged by the look of another moment
        // would spoil the count.
        StepUntil([&] { return client.LookAt(shot == 6 ? chest : chest + kRight * 4.0f), false; }, 1);
        client.Input().SetButton("Fire1", true);
        Step(2);
        client.Input().SetButton("Fire1", false);
    }
    // Two seconds are far longer than the delay of 0.1, so the last shot has arrived: ten of 30
    // bullets are spent and 20 remain.
    StepSeconds(2);
    EXPECT_EQ(BodyOf(1)->GetCurrentStack().loadedBullets, 20);
    EXPECT_EQ(hits, 1);
}

TEST_F(HumanoidActions, WhatAPlayerDoesIsHeard) {
    StartArena();
    GameProcess& client = EnterWithClient(1);
    client.Use();
    Engine::Audio& audio = Engine::Audio::Current();
    audio.OpenLoopback();
    const auto isHeard = [&](std::string_view button) {
        StepSeconds(1.5);
        // The result is thrown away. It uses up what earlier actions left to be heard, so the next
        // rendering holds only the sound of this button.
        audio.Render(100'000);
        client.Input().SetButton(button, true);
        Step(2);
        client.Input().SetButton(button, false);
        StepSeconds(0.3);
        return std::ranges::any_of(audio.Render(10'000), [](Vector2 sample) { return Length(sample) > 0.01f; });
    };
    const auto hold = [&](ItemUniversalData stack) {
        BodyOf(1)->Inventory().SetInventory(SlotIndex(EquipmentSlot::PrimaryWeapon), stack);
    };
    // Silence has to be proven first: if something else were audible in the arena, the checks
    // below would pass without any action.
    EXPECT_FALSE(isHeard("Interact")) << "there is nothing to use";
    hold(LootTable::CreateWeapon(6, nullptr).SetBullets(0));
    EXPECT_TRUE(isHeard("Fire1")) << "an empty gun";
    hold(Stack(ItemIds::kRawMeat));
    EXPECT_TRUE(isHeard("Fire1")) << "eating";

    client.Look(0, 0);
    SpawnDroppedItem(ServerWorld(), kArena + Vector3{0, 1.6f, 1}, Stack(ItemIds::kWood));
    StepSeconds(3);
    EXPECT_TRUE(isHeard("Interact")) << "a pick-up";
    const auto shelter = Spawn<NetworkedEntity>(Asset<Entity>("Entities/Building")->GetID(), {0, 0, 3.2f});
    shelter->SetOwner(BodyOf(1));
    EXPECT_TRUE(isHeard("Interact")) << "a door";
}

TEST_F(HumanoidActions, ATreeIsHarvestedByABlow) {
    StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true});
    // With the spawners gone, nothing of theirs can step between the player and the tree.
    for (const auto& spawner : Utils::FindObjectsOfTypeInScene<LDBaseSpawner>(ServerMode().GetGameObject()))
        Destroy(spawner->GetGameObject());
    const auto terrain = Utils::FindFirstObjectByTypeInScene<Engine::TerrainCollider>(ServerMode().GetGameObject());
    const Engine::TerrainData& data = terrain->Data();
    const auto hasTrunk = [&](const auto& tree) { return data.treeKinds[tree.kind].trunkRadius > 0; };
    // Kinds without a trunk radius are passed over. Tree positions are relative to the terrain, so
    // its place is added, and the arena's is subtracted below because Enter takes an offset. The
    // map must have at least one tree with a trunk.
    const Vector3 foot = terrain->GetTransform().Position() + std::ranges::find_if(data.trees, hasTrunk)->position;
    NetworkedEntityPlayer& player = Enter(1, foot + Vector3{0, 1, -1.3f} - kArena);
    LookAt(player, foot + kUp * 1.4f);
    Act(player, ACTION_ATTACK);
    EXPECT_EQ(player.Inventory().GetTotalItemCount(ItemIds::kWood), 1);
}

TEST_F(HumanoidActions, OthersSeeWhatIsWornAndHeldAndTheSkinAskedForLast) {
    StartArena();
    NetworkedEntityPlayer& model = Enter(2, {0, 0, 5});
    GameProcess& client = EnterWithClient(1);
    const Ref<NetworkedObject> seen = client.GetWorld().GetNetworkedObject(model.networkID);
    const auto shows = [&](std::string_view name) { return bool(seen->GetGameObject().FindDeep(name)); };

    Server();
    model.Inventory().AddStackToInventory(Stack(ItemIds::kHelmet));
    Hold(model, LootTable::CreateWeapon(8, nullptr).SetScope(4));
    StepSeconds(1);
    EXPECT_TRUE(shows("14") && shows("Marksman") && shows("Scope 4x"));
    // The model aims for 60 ticks while somebody else looks on, and the scope must keep its full
    // scale in the onlooker's view.
    InputOf(model).playerAimState = static_cast<std::uint8_t>(PlayerAimState::Aiming);
    Play(model, 60);
    EXPECT_TRUE(Near(seen->GetGameObject().FindDeep("Scope 4x")->GetTransform().LocalScale(), kOne))
        << "only the eye behind a scope sees it shortened";
    model.Inventory().ClearInventory();
    Hold(model, Stack(ItemIds::kKnife));
    StepSeconds(1);
    EXPECT_TRUE(shows("Knife") && !shows("Marksman") && !shows("14"));

    client.Use();
    constexpr std::uint16_t kSlow = 60001, kCached = 60002;
    // Each skin gets a model whose mesh is renamed after it, so the name found below the visual
    // tells which skin is worn.
    for (const auto& [id, name] : {std::pair{kSlow, "Slow"}, {kCached, "Cached"}}) {
        Engine::ContentLibrary& content = Engine::ContentLibrary::Current();
        content.Add(fmt::format("Skins/{}", name),
                    fmt::format(R"({{"type": "SkinCharacter", "skinID": {}, "skinName": "{}"}})", id, name));
        content.Add(
            fmt::format("{} Model", name),
            fmt::format(R"({{"model": "Models/Figures/Humanoid", "patch": {{"Mesh": {{"name": "{}"}}}}}})", name));
    }
    client.Game().GetSkinManager() = SkinManager();
    const auto visual = seen->GetRenderer().As<RendererEntityHumanoid>();
    // Asking for this skin once beforehand makes it ready at once later. The slow one is then
    // asked for first and the ready one last, so a slow skin that arrives late must not replace
    // the newer choice.
    visual->SetSkin(nullptr, kCached, false);
    Step(5);
    client.Use();
    visual->SetSkin(nullptr, kSlow, false);
    visual->SetSkin(nullptr, kCached, false);
    Step(5);
    EXPECT_TRUE(shows("Cached") && !shows("Slow"));
}

TEST_F(HumanoidActions, OnesOwnHelmetShowsOnlyInThirdPerson) {
    StartArena();
    GameProcess& client = EnterWithClient(1);
    Server();
    BodyOf(1)->Inventory().AddStackToInventory(Stack(ItemIds::kHelmet));
    StepSeconds(1);
    client.Use();
    const auto showsHelmet = [&] { return bool(client.Player()->GetGameObject().FindDeep("14")); };
    EXPECT_FALSE(showsHelmet()) << "the camera is inside it";
    client.Input().Press(Engine::Key::V);
    StepSeconds(1);
    client.Use();
    EXPECT_TRUE(showsHelmet());
}

TEST_F(HumanoidActions, ThePlacementPreviewGoesWithItsHolder) {
    StartArena();
    GameProcess& client = EnterWithClient(1);
    const auto previews = [&] {
        // The preview is looked for among the scene's roots. It is no child of the player, so
        // destroying the player does not take it along by itself.
        const auto roots = client.Mode()->GetGameObject().GetScene()->Roots();
        return std::ranges::count_if(roots, [](const auto& root) { return root->Name() == "Campfire"; });
    };
    BodyOf(1)->Inventory().SetInventory(SlotIndex(EquipmentSlot::PrimaryWeapon), Stack(42));
    StepSeconds(0.5);
    EXPECT_EQ(previews(), 1);
    client.Use();
    Destroy(client.Player()->GetGameObject());
    Step(2);
    EXPECT_EQ(previews(), 0);
}

}  // namespace
}  // namespace Torvane::Testing
