/*
 * Follows one player through a survival game: gathering, crafting, hunting, cooking, fishing,
 * building, a server restart, a blown door and death by hunger. The helpers act on the client
 * through keys, mouse and windows, but read and check the state on the server, and GoTo moves the
 * body there directly. Pass is the clock under nearly all of them. The steps of the test build on
 * one another, since the materials gathered first are used up by what is crafted later and the
 * restart must bring back what was built.
 */
#include "engine/base/Files.h"
#include "engine/content/TerrainData.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Scene.h"
#include "game/ai/creature/NetworkedEntityCreature.h"
#include "game/core/LayerManager.h"
#include "game/entity/attributes/Needs.h"
#include "game/entity/objects/NetworkedEntityBuilding.h"
#include "game/entity/objects/NetworkedEntityCampfire.h"
#include "game/entity/objects/NetworkedEntityContainer.h"
#include "game/entity/objects/NetworkedEntityItem.h"
#include "game/item/ItemIds.h"
#include "game/modes/survival/Spawners.h"
#include "game/presentation/sky/DayNightCycleV2.h"
#include "support/UiDriver.h"
#include "support/game/RefereeTest.h"

namespace Torvane::Testing {
namespace {

using Engine::Key;
using namespace ItemIds;

// The values are the numbers in the names of the recipe buttons, and 15 is also the argument of
// the chat command in Craft.
enum class Recipe { Campfire = 1, Container = 2, Shelter = 3, Knife = 6, Charge = 15 };

constexpr int kUser = 7;
constexpr std::uint8_t kDeer = 11;
constexpr std::uint8_t kScrap = 32, kRope = 33, kGunpowder = 35;
/// Quick slots, and where the things that go to them are found.
constexpr Key kKnifeKey = Key::Alpha3, kFoodKey = Key::Alpha6, kKitKey = Key::Alpha8;
/// A level clearing of the Wilderness, where people start, by a lake.
constexpr Vector3 kCamp{-15, 0, 40};

/// A client on a dedicated server, worked only by its keys, its mouse and its windows. The test spares it the walks.
class OneLifeTest : public RefereeTest {
protected:
    void EnterWilderness() {
        StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true});
        client = &Join(kUser);
        Pass(0.5);
    }

    // Makes the client the active process again after the stepping, so that what follows acts on
    // its side.
    void Pass(double seconds) {
        StepSeconds(seconds);
        client->Use();
    }

    PlayerInventory& Pockets() { return BodyOf(kUser)->Inventory(); }
    int Carried(std::uint8_t itemID) { return Pockets().GetTotalItemCount(itemID); }

    // Ignores the height of the place and casts down from 200. The physics call takes no world, so
    // the bare Server() call before it is what selects the server's scenery. A place without
    // ground under it fails at value().
    Vector3 Ground(Vector3 place) {
        Server();
        const auto scenery = LayerMask::Of(LayerManager::PostProcessingServerLayer);
        return Engine::Physics::RaycastScenery({place.x, 200, place.z}, kDown, INFINITY, scenery).value().point;
    }

    void GoTo(Vector3 place) {
        const Vector3 ground = Ground(place);
        // A little above the ground, so the body settles onto it instead of starting inside it.
        BodyOf(kUser)->NextPosition(ground + kUp * 0.1f, {});
        Pass(0.4);
    }

    void LookAt(Vector3 point) {
        // The eye moves as the head turns, so the aim needs correcting.
        for (int attempt = 0; attempt < 2; ++attempt) {
            client->LookAt(point);
            Pass(0.25);
        }
    }

    /// Lasts until whatever it started is over.
    void Tap(Key key) {
        client->Input().Press(key);
        Pass(0.05);
        client->Input().Release(key);
        // Gives the action time to begin; otherwise the wait for no current action could end
        // before there was one.
        Pass(0.3);
        StepUntil([&] { return !BodyOf(kUser)->GetCurrentAction(); });
        Pass(0.2);
    }

    void TapAt(Key key, Vector3 point) {
        LookAt(point);
        Tap(key);
    }

    /// Steps up to the point from the south.
    void Approach(Vector3 point, float distance) { GoTo(point + kBack * distance); }

    void Craft(Recipe recipe) {
        Tap(Key::N);
        if (recipe == Recipe::Charge) {  // It is scrolled out of sight.
            // Closes the window again, so that the chat command is not typed into it.
            Tap(Key::N);
            client->Say("/craft 15");
        } else {
            ui.Click(fmt::format("Recipe {}", static_cast<int>(recipe)));
        }
        Pass(0.5);
    }

    /// Crafts the thing, takes it in hand and puts it on the ground.
    template <class Kind>
    Ref<Kind> Build(Recipe recipe, Vector3 place, float distance) {
        // The crafted kit goes to the quick slot of kKitKey, which is why crafting comes before
        // the key. Only then requires exactly one such entity in the world, so a kind can be built
        // once.
        const Vector3 ground = Ground(place);
        Craft(recipe);
        Approach(place, distance);
        Tap(kKitKey);
        TapAt(Key::MouseLeft, ground);
        return Only<Kind>();
    }

    template <class Kind>
    Ref<Kind> Only() {
        const auto found = All<Kind>();
        if (found.size() != 1) Engine::Fail("there are {} of {}", found.size(), typeid(Kind).name());
        return found[0];
    }

    /// Strikes the places, the nearest to the camp first, until it carries enough. Each gives one piece.
    void Harvest(std::vector<Vector3> places, float distance, std::uint8_t itemID, int wanted) {
        std::ranges::sort(places, {}, [](Vector3 place) { return Distance(place, kCamp); });
        int blows = 0;
        for (const Vector3& place : places) {
            // Checked before each blow, so the last blow is the one that reached the wanted
            // number, and the player still aims at that place afterwards.
            if (Carried(itemID) >= wanted) break;
            Approach(place, distance);
            TapAt(Key::MouseLeft, place);
            ++blows;
        }
        ASSERT_EQ(Carried(itemID), wanted);
        EXPECT_LE(blows, wanted + 2) << "only now and then is something in the way";
        // Strikes the place that has just given its piece once more.
        Tap(Key::MouseLeft);
        EXPECT_EQ(Carried(itemID), wanted) << "that one is used up";
    }

    std::vector<Vector3> Trunks() {
        Server();
        const auto terrain = Engine::Scenes::Current().Active().FindAll<Engine::TerrainCollider>().at(0);
        std::vector<Vector3> trunks;
        // Tree positions are relative to the terrain. Kinds without a trunk radius are skipped,
        // and the aim is 1.4 above the foot of the tree.
        for (const Engine::TreeInstance& tree : terrain->Data().trees) {
            if (terrain->Data().treeKinds[tree.kind].trunkRadius > 0)
                trunks.push_back(terrain->GetTransform().Position() + tree.position + kUp * 1.4f);
        }
        return trunks;
    }

    /// Those that have been streamed in round the player.
    std::vector<Vector3> Rocks() {
        Server();
        std::vector<Vector3> rocks;
        for (const auto& collider : Engine::Physics::OverlapSphere(kCamp, 120)) {
            // Picks rocks by name and leaves out those 3 or more high. The point to strike is a
            // little above their base.
            if (collider->Name().find("rock") != std::string::npos && collider->GetBounds().Size().y < 3)
                rocks.push_back(collider->GetTransform().Position() + kUp * 0.6f);
        }
        return rocks;
    }

    Vector3 NearestItem(std::uint8_t itemID) {
        auto items = All<NetworkedEntityItem>();
        std::erase_if(items, [&](const auto& item) { return item->dataContainer.currentStack.itemID != itemID; });
        std::ranges::sort(items, {}, [](const auto& item) { return Distance(item->GetPos(), kCamp); });
        return items.at(0)->GetPos();
    }

    void PickUp(std::uint8_t itemID) {
        const Vector3 place = NearestItem(itemID);
        Approach(place, 0.8f);
        TapAt(Key::E, place);
    }

    void Hunt() {
        const Vector3 place = Ground(kCamp + Vector3{-4, 0, 0});
        const auto deer = ServerMode().SpawnEntity(kDeer, place, {0, 90, 0}).As<NetworkedEntityCreature>();
        Tap(kKnifeKey);
        Approach(place, 1);
        for (int stab = 0; stab < 2; ++stab) TapAt(Key::MouseLeft, place + kUp * 0.9f);
        // The creature may already have been removed from the world, so an empty reference counts
        // as dead.
        ASSERT_TRUE(!deer || !deer->IsAlive());
        PickUp(kRawMeat);
        ASSERT_EQ(Carried(kRawMeat), 2);
    }

    void CookAndEat() {
        const Vector3 grate = Build<NetworkedEntityCampfire>(Recipe::Campfire, kCamp, 1.3f)->GetPos() + kUp * 0.5f;
        Tap(kFoodKey);
        // One press lays both pieces of meat on the fire. The aim is not changed while they cook,
        // so a plain tap takes them off again.
        TapAt(Key::E, grate);
        ASSERT_EQ(Carried(kRawMeat), 0);
        Pass(30.5);
        Tap(Key::E);
        ASSERT_EQ(Carried(kCookedMeat), 2);

        // A fixed starting amount makes the gain from one piece predictable, however much was used
        // up on the way.
        BodyOf(kUser)->GetAttribute2<Hunger>()->SetRawAmount(200);
        Tap(Key::MouseLeft);
        EXPECT_EQ(Carried(kCookedMeat), 1);
        EXPECT_NEAR(BodyOf(kUser)->GetAttribute<Hunger>(), 80, 1);
    }

    void FishAndDrink() {
        std::vector<Vector3> traps;
        for (const auto& spawner : ServerMode().GetGameObject().GetScene()->FindAll<LDItemSpawner>())
            traps.push_back(spawner->GetTransform().Position());
        Approach(std::ranges::min(traps, {}, [](Vector3 trap) { return Distance(trap, kCamp); }), 2);
        PickUp(kRawFish);
        EXPECT_EQ(Carried(kRawFish), 2);
        // Walks left from the camp in unit steps until the lake bed lies at least 0.3 below zero.
        Vector3 shallows = kCamp;
        while (Ground(shallows).y > -0.3f) shallows += kLeft;
        GoTo(shallows);
        BodyOf(kUser)->GetAttribute2<Thirst>()->SetRawAmount(200);
        TapAt(Key::E, shallows + kLeft * 0.5f);
        EXPECT_NEAR(BodyOf(kUser)->GetAttribute<Thirst>(), 30, 1);
    }

    /// Faces the door from outside and walks for a second. Whether that led in.
    bool WalksIn(Vector3 hut) {
        // Stops 3.4 away with the door ahead. A closed door holds the player outside the distance
        // of 2, and an open one lets him through within the second. Afterwards he still looks at
        // the door, so a tap on E works on it.
        Approach(hut, 3.4f);
        LookAt(hut + kUp * 1.5f);
        client->Input().Press(Key::W);
        Pass(1);
        client->Input().Release(Key::W);
        Pass(0.3);
        return Distance(Flat(BodyOf(kUser)->GetPos()), Flat(hut)) < 2;
    }

    void StoreInChest(std::uint8_t itemID) {
        const auto chest = Build<NetworkedEntityContainer>(Recipe::Container, kCamp + Vector3{-3, 0, -2}, 1.5f);
        int slot = 0;
        while (Pockets().GetInventoryAt(slot).itemID != itemID) ++slot;
        Tap(Key::I);
        // The widget is named after the slot index, so the slot is looked up first. The whole
        // stack is dragged into the low part of the list.
        ui.Drag(ui.PointOf(fmt::format("Carried {}", slot)), ui.PointOf("Vicinity Items List", {0.5f, 0.9f}));
        Pass(0.5);
        Tap(Key::I);
        EXPECT_EQ(Carried(itemID), 0);
    }

    void BlowDoor(Vector3 hut) {
        // The materials are handed over on the server, because the gathered ones are used up by
        // now.
        for (const auto& [itemID, count] : {std::pair{kGunpowder, 6}, {kScrap, 2}, {kRope, 1}})
            Pockets().AddStackToInventory(ItemUniversalData::Create(itemID, static_cast<std::uint8_t>(count), 0));
        Craft(Recipe::Charge);
        Approach(hut, 4);
        Tap(Key::Alpha0);
        TapAt(Key::MouseLeft, Ground(hut + kBack * 2.7f));
        // Gets out of reach before the charge goes off. The building itself must survive, as Only
        // fails if it is gone.
        Approach(hut, 20);
        ASSERT_TRUE(StepUntil([&] { return !Only<NetworkedEntityBuilding>()->HasDoor(); }, 21));
    }

    GameProcess* client = nullptr;
    // Lets the driver advance the game by single frames between its mouse actions.
    UiDriver ui{[this] { Pass(kFrameSeconds); }};
};

TEST_F(OneLifeTest, FromBareHandsToAHomeThroughARestartToStarvation) {
    EnterWilderness();
    GoTo(kCamp);
    Pass(1);
    // A failed ASSERT inside a helper returns from that helper alone. The wrapper stops the whole
    // test, whose later steps need these results.
    ASSERT_NO_FATAL_FAILURE(Harvest(Rocks(), 1.9f, kStone, 8));
    ASSERT_NO_FATAL_FAILURE(Harvest(Trunks(), 1.2f, kWood, 20));
    Craft(Recipe::Knife);
    ASSERT_NO_FATAL_FAILURE(Hunt());
    ASSERT_NO_FATAL_FAILURE(CookAndEat());
    FishAndDrink();
    StoreInChest(kRawFish);

    const Vector3 hut = Build<NetworkedEntityBuilding>(Recipe::Shelter, kCamp + Vector3{4, 0, 2}, 5)->GetPos();
    // The 8 stones and 20 pieces of wood are exactly what the knife, the campfire, the chest and
    // the hut cost together.
    EXPECT_EQ(Carried(kWood) + Carried(kStone), 0);
    EXPECT_FALSE(WalksIn(hut));
    Tap(Key::E);
    EXPECT_TRUE(WalksIn(hut));

    // The server is restarted in the evening, in the rain, with the player indoors.
    const Vector3 bed = BodyOf(kUser)->GetPos();
    const float hunger = BodyOf(kUser)->GetAttribute<Hunger>();
    ServerMode().GetDayNightCycle()->SetSkyTime(0.75f);
    ServerMode().GetDayNightCycle()->SetWeatherType(WeatherType::RAIN);
    // The server goes down while the player is still connected, so his place, needs and belongings
    // have to be saved by the shutdown itself.
    Stop(Server());
    Stop(*client);
    EnterWilderness();
    Pass(1.5);
    EXPECT_TRUE(Near(client->Player()->GetPos(), bed, 0.1f));
    EXPECT_NEAR(client->Mode()->GetDayNightCycle()->GetSkyTime(), 0.75, 0.01);
    EXPECT_EQ(client->Mode()->GetDayNightCycle()->GetWeatherType(), WeatherType::RAIN);
    EXPECT_NEAR(BodyOf(kUser)->GetAttribute<Hunger>(), hunger, 0.5);
    EXPECT_EQ(Carried(kCookedMeat), 1);
    EXPECT_EQ(Slot(BodyOf(kUser), EquipmentSlot::MeleeWeapon).itemID, kKnife);
    EXPECT_EQ(Only<NetworkedEntityContainer>()->GetTotalItemCount(kRawFish), 2);
    EXPECT_TRUE(Near(Only<NetworkedEntityBuilding>()->GetPos(), hut, 0.02f));
    EXPECT_EQ(Only<NetworkedEntityBuilding>()->userID, kUser);
    // Campfires are not kept over a restart, unlike the chest and the hut.
    EXPECT_TRUE(All<NetworkedEntityCampfire>().empty());

    Approach(hut, 4.5f);
    EXPECT_FALSE(WalksIn(hut)) << "a loaded door is closed";
    ASSERT_NO_FATAL_FAILURE(BlowDoor(hut));
    EXPECT_TRUE(WalksIn(hut));

    // Back after a long fast: the file's hunger is 1.
    Drop(kUser);
    // The player must have left before his file is changed, so that the server reads the new value
    // when he joins again.
    Stop(*client);
    const std::string playerFile = serverFolder / "saves/survival/players/7.dat";
    Bytes file = Engine::Files::ReadBytes(playerFile);
    std::ranges::copy(Bytes{0, 0, 0x80, 0x3F}, file.begin() + 16);
    Engine::Files::Write(playerFile, file);
    client = &Join(kUser);
    ASSERT_TRUE(StepUntil([&] { return BodyOf(kUser)->IsDead(); }));
    EXPECT_EQ(log.Count("Player7 died from HUNGER"), 1);
    // Death drops what he carried, so the last piece of cooked meat lies near the hut where he
    // died.
    EXPECT_LT(Distance(NearestItem(kCookedMeat), hut), 4);
}

}  // namespace
}  // namespace Torvane::Testing
