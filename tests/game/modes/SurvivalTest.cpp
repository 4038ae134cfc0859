#include <chrono>
#include <thread>

#include "engine/base/Files.h"
#include "engine/base/Jobs.h"
#include "engine/content/Template.h"
#include "engine/navigation/Navigation.h"
#include "game/ai/NetworkedEntityBot.h"
#include "game/ai/NetworkedEntityZombie.h"
#include "game/ai/creature/NetworkedEntityCreature.h"
#include "game/core/Constraints.h"
#include "game/core/Utils.h"
#include "game/core/app/Settings.h"
#include "game/entity/Entity.h"
#include "game/entity/attributes/Needs.h"
#include "game/entity/objects/NetworkedEntityContainer.h"
#include "game/entity/objects/NetworkedEntityItemLootBox.h"
#include "game/item/ItemIds.h"
#include "game/item/PlayerInventory.h"
#include "game/modes/survival/GameModeLD.h"
#include "game/network/VornNetworkManager.h"
#include "game/presentation/sky/DayNightCycleV2.h"
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

namespace Files = Engine::Files;
using Testing::Near;

Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const Bytes kPosition{0, 0, 0x80, 0x3F, 0, 0, 0x48, 0x43, 0, 0, 0, 0xC0};            // 1, 200, -2.
const Bytes kMeters{0, 0, 0x7A, 0x43, 0, 0, 0xFA, 0x43};                             // Thirst 250, hunger 500.
const Bytes kPlayer = kPosition + kMeters + Bytes{77, 28, 41, 5, 0} + Bytes(27, 0);  // Five wood in the first slot.

const Bytes kSky{0x00, 0x38, 2};                                                                  // Noon, rain.
const Bytes kChest = Bytes{19, 0x00, 0x3C, 0x40, 0x5A, 0x00, 0xC0, 16, 92, 3, 0} + Bytes(15, 0);  // Three stones.
const Bytes kWorld = Bytes{122} + kSky + Bytes{1, 0} + kChest;
const Bytes kChestHead(kChest.begin(), kChest.begin() + 7);  // Entity id and position.
const Bytes kNowhereChest = Bytes{19, 0x00, 0x7E} + Bytes(kChest.begin() + 3, kChest.end());

class SurvivalTest : public Testing::RefereeTest {
protected:
    void StartWilderness() {
        StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true});
        StepUntilPlaying();
    }

    /// The files that were set aside in a folder, besides the one of that name.
    static std::vector<Bytes> CopiesBeside(const std::string& folder, const std::string& name) {
        std::vector<Bytes> copies;
        for (const std::string& other : Files::List(folder))
            if (other.starts_with(name) && other != name)
                copies.push_back(Files::ReadBytes(fmt::format("{}/{}", folder, other)));
        return copies;
    }

    GameModeLD& Survival() { return dynamic_cast<GameModeLD&>(ServerMode()); }
    /// Leaves what the server saves then to its background job.
    void Leave(int userID) {
        ServerMode().VornNetworkManagerInstance->BanPlayer(userID);
        Step(2);
    }
    /// Frames go on while the disk is busy, as on a server: however long it takes, which frames do not tell.
    bool StepUntilSaved() {
        for (int frame = 0; frame < 3000; ++frame, Step()) {
            if (!Survival().IsSaving()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    /// In the first stack of the only chest.
    int StonesOnDisk() const { return Files::ReadBytes(worldFile).at(1 + kSky.size() + 2 + 9); }
    void TakeStone() { ASSERT_EQ(All<NetworkedEntityContainer>().at(0)->RemoveItems(92, 1), 1); }
    std::string FileOf(int userID) const { return fmt::format("{}/players/{}.dat", saves, userID); }

    const std::string saves = serverFolder / "saves/survival";
    const std::string worldFile = saves + "/world.dat";
    const std::string playerFile = saves + "/players/7.dat";
};

TEST_F(SurvivalTest, FilesHaveTheAgreedBytesAndSurviveARestart) {
    Files::Write(worldFile, kWorld);
    Files::Write(playerFile, kPlayer);
    StartWilderness();
    JoinRaw(7);
    const auto player = BodyOf(7);
    EXPECT_TRUE(Near(player->GetPos(), {1, 200, -2}));
    EXPECT_EQ(Health(player), 77);
    EXPECT_NEAR(player->GetAttribute<Thirst>(), 25, 0.1);
    EXPECT_EQ(player->GetAttributes().size(), 2u);
    EXPECT_EQ(ServerMode().GetDayNightCycle()->GetWeatherType(), WeatherType::RAIN);
    ASSERT_EQ(All<NetworkedEntityContainer>().size(), 1u);
    EXPECT_EQ(All<NetworkedEntityContainer>()[0]->GetTotalItemCount(92), 3);

    Files::Remove(worldFile);
    Files::Remove(playerFile);
    player->GetAttribute2<Thirst>()->SetRawAmount(250);
    player->GetAttribute2<Hunger>()->SetRawAmount(500);
    ServerMode().GetDayNightCycle()->SetSkyTime(0.5f);
    Stop(Server());
    EXPECT_EQ(Files::ReadBytes(worldFile), kWorld);
    EXPECT_EQ(Files::ReadBytes(playerFile), kPlayer);
    EXPECT_THAT(log.Lines(Log::Level::Info), testing::Contains(testing::HasSubstr("(entities: 1, ")));
    EXPECT_EQ(log.Count("Saved entity ID") + log.Count("Player data saved"), 0) << "a line a save, not one an object";
}

// A server that is killed comes back from the files as they are: the chest must not be older than the pockets.
TEST_F(SurvivalTest, WhatALeavingPlayerSwappedWithAChestIsInOneOrTheOtherAfterAKill) {
    Files::Write(worldFile, kWorld);
    Files::Write(playerFile, kPlayer);
    StartWilderness();
    JoinRaw(7);
    ServerMode().SaveWorld();
    PlayerInventory& pockets = BodyOf(7)->Inventory();
    NetworkedEntityContainer& chest = *All<NetworkedEntityContainer>().at(0);
    ASSERT_EQ(pockets.RemoveItems(41, 5), 5);
    ASSERT_EQ(chest.RemoveItems(92, 3), 3);
    chest.AddStackToInventory(ItemUniversalData::Create(41, 5, 0));
    pockets.AddStackToInventory(ItemUniversalData::Create(92, 3, 0));
    Step(2);
    Drop(7);
    const Bytes world = Files::ReadBytes(worldFile);
    const Bytes player = Files::ReadBytes(playerFile);
    Stop(Server());
    Files::Write(worldFile, world);
    Files::Write(playerFile, player);

    StartWilderness();
    JoinRaw(7);
    const auto chests = All<NetworkedEntityContainer>();
    ASSERT_EQ(chests.size(), 1u);
    for (const auto& [item, count] : {std::pair(41, 5), std::pair(92, 3)}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(chests[0]->GetTotalItemCount(item) + BodyOf(7)->Inventory().GetTotalItemCount(item), count);
    }
}

// On a disk whose syncs take a tenth of a second, a save in the frame stalls every player.
TEST_F(SurvivalTest, ADepartureAndAnAutosaveLeaveTheDiskWorkToTheBackground) {
    Files::Write(worldFile, kWorld);
    StartWilderness();
    JoinRaw(7);
    JoinRaw(8);
    const struct {
        const char* name;
        std::function<void()> ask;
    } cases[] = {
        {"a departure", [&] { Leave(8); }},
        {"an autosave", [&] { ASSERT_TRUE(SkipUntil([&] { return Survival().IsSaving(); }, 400)); }},
    };
    for (const auto& [name, ask] : cases) {
        SCOPED_TRACE(name);
        const Bytes before = Files::ReadBytes(worldFile);
        const auto saves = log.Count("World saved successfully");
        {
            const Engine::Jobs::HoldBackground disk;
            TakeStone();
            ask();
            Step(3);
            EXPECT_TRUE(Survival().IsSaving());
            EXPECT_EQ(Files::ReadBytes(worldFile), before) << "not on disk yet";
            EXPECT_EQ(log.Count("World saved successfully"), saves);
        }
        ASSERT_TRUE(StepUntilSaved());
        EXPECT_NE(Files::ReadBytes(worldFile), before);
        EXPECT_EQ(log.Count("World saved successfully"), saves + 1);
    }
    EXPECT_TRUE(Files::Exists(FileOf(8))) << "the departure's";
}

// While one save is on the disk, the next is held, and one after that takes its place with what it changed.
TEST_F(SurvivalTest, SavesAskedForWhileTheDiskIsBusyAreWrittenInTurnAndLoseNoRemoval) {
    Files::Write(worldFile, kWorld);
    StartWilderness();
    for (const int userID : {7, 8, 9}) JoinRaw(userID);
    ServerMode().SaveWorld();
    ASSERT_TRUE(Files::Exists(FileOf(8)));
    const auto saves = log.Count("World saved successfully");
    {
        const Engine::Jobs::HoldBackground disk;
        TakeStone();
        Leave(7);  // On the disk, with the file of 8 alive.
        BodyOf(8)->GetAttribute2<Hunger>()->SetRawAmount(1);
        ASSERT_TRUE(StepUntil([&] { return BodyOf(8)->IsDead(); }, 5));
        StepSeconds(2);
        Leave(8);  // Held, with the removal of the dead player's file.
        TakeStone();
        Leave(9);  // Replaces it, without the player who is gone.
        EXPECT_TRUE(Files::Exists(FileOf(8)));
    }
    ASSERT_TRUE(StepUntilSaved());
    EXPECT_EQ(log.Count("World saved successfully"), saves + 2);
    EXPECT_FALSE(Files::Exists(FileOf(8)));
    EXPECT_EQ(StonesOnDisk(), 1) << "the last one is the one on disk";
}

// The saves on the disk or held at a death hold the body from before it, whose file must still go if the player leaves
// before the respawn.
TEST_F(SurvivalTest, APlayerWhoDiesWhileSavesArePendingAndThenLeavesLosesTheFileFromBefore) {
    Files::Write(worldFile, kWorld);
    StartWilderness();
    for (const std::vector<int>& departures : {std::vector{8}, std::vector{8, 9}}) {
        SCOPED_TRACE(departures.size() == 1 ? "on the disk" : "held behind the one on the disk");
        Files::Write(playerFile, kPlayer);
        for (const int userID : {7, 8, 9}) JoinRaw(userID);
        {
            const Engine::Jobs::HoldBackground disk;
            for (const int userID : departures) Leave(userID);  // With the file of 7 alive.
            BodyOf(7)->GetAttribute2<Hunger>()->SetRawAmount(1);
            ASSERT_TRUE(StepUntil([&] { return BodyOf(7)->IsDead(); }, 5));
        }
        ASSERT_TRUE(StepUntilSaved());
        ASSERT_TRUE(Files::Exists(playerFile));
        Leave(7);
        ASSERT_TRUE(StepUntilSaved());
        EXPECT_FALSE(Files::Exists(playerFile));
        for (const int userID : {8, 9}) Drop(userID);
    }
}

// A player who died and lived again is no longer one whose file is from before the death once the departure's save is
// on disk: coming back before that must not cost him what the new life carries.
TEST_F(SurvivalTest, APlayerWhoDiedLivedAgainAndLeftComesBackWithTheNewLifeBeforeTheSaveIsOnDisk) {
    Files::Write(worldFile, kWorld);
    StartWilderness();
    JoinRaw(7);
    BodyOf(7)->GetAttribute2<Hunger>()->SetRawAmount(1);
    ASSERT_TRUE(StepUntil([&] { return BodyOf(7)->IsDead(); }, 5));
    ASSERT_TRUE(StepUntil([&] { return BodyOf(7) && !BodyOf(7)->IsDead(); }, 6));
    BodyOf(7)->Inventory().AddStackToInventory(ItemUniversalData::Create(41, 5, 0));
    {
        const Engine::Jobs::HoldBackground disk;
        Leave(7);
        ASSERT_TRUE(Survival().IsSaving());
        JoinRaw(7);
    }
    EXPECT_EQ(BodyOf(7)->Inventory().GetTotalItemCount(41), 5);
    EXPECT_EQ(log.Count("died and left before a save removed the file"), 0);
}

// What is on the disk or held when the server stops is written before the last save, which nothing overwrites.
TEST_F(SurvivalTest, AStopWaitsForTheSavesOnTheDiskAndThenSaves) {
    Files::Write(worldFile, kWorld);
    StartWilderness();
    JoinRaw(7);
    JoinRaw(8);
    {
        const Engine::Jobs::HoldBackground disk;
        Leave(7);
        Leave(8);
        TakeStone();
        Stop(Server());
    }
    EXPECT_TRUE(Files::Exists(FileOf(7)));
    EXPECT_TRUE(Files::Exists(FileOf(8))) << "held, and written before the last save";
    EXPECT_EQ(StonesOnDisk(), 2);
}

TEST_F(SurvivalTest, AWorldFileThatCannotBeLoadedIsKept) {
    const Bytes files[] = {
        Bytes{121} + kSky + Bytes{1, 0} + kChest,                                 // Another version.
        Bytes{122} + kSky + Bytes{2, 0} + kChest,                                 // Cut short.
        Bytes{122} + kSky + Bytes{1, 0, 250},                                     // No such entity.
        Bytes{122} + kSky + Bytes{1, 0, 3} + kPlayer,                             // One that does not belong here.
        Bytes{122} + kSky + Bytes{1, 0} + kNowhereChest,                          // Beyond what a half float holds.
        Bytes{122} + kSky + Bytes{1, 0} + kChestHead + Bytes{17} + Bytes(17, 0),  // More slots than a chest has.
    };
    log.ExpectError("[LoadWorld] Error occurred during load");
    for (const Bytes& file : files) {
        Files::Write(worldFile, file);
        StartWilderness();
        EXPECT_TRUE(All<NetworkedEntityPlayer>().empty());
        Stop(Server());
        EXPECT_THAT(CopiesBeside(saves, "world.dat"), testing::Contains(file));
        EXPECT_NE(Files::ReadBytes(worldFile), file);
    }
}

TEST_F(SurvivalTest, ADamagedPlayerFileGivesAFreshStartAndIsKept) {
    const Bytes files[] = {
        Bytes{0, 0, 0xC0, 0x7F} + Bytes(kPlayer.begin() + 4, kPlayer.end()),           // Not a number.
        Bytes(kPlayer.begin(), kPlayer.end() - 1), kPosition + kMeters + Bytes{0, 0},  // Dead.
    };
    log.ExpectError("Error loading player data for player ID: 7");
    StartWilderness();
    for (const Bytes& file : files) {
        Files::Write(playerFile, file);
        JoinRaw(7);
        EXPECT_EQ(Health(BodyOf(7)), 100);
        EXPECT_GT(BodyOf(7)->GetAttribute<Hunger>(), 99);
        Drop(7);
        EXPECT_THAT(CopiesBeside(saves + "/players", "7.dat"), testing::Contains(file));
    }

    // A damaged file that cannot be copied aside, as on a full disk, is not saved over.
    const Bytes dead = kPosition + kMeters + Bytes{0, 0};
    Files::Write(playerFile, dead);
    log.ExpectError("could be neither read nor copied, so it will not be saved over");
    {
        const Testing::FileSizeLimit fullDisk(8);
        JoinRaw(7);
    }
    EXPECT_EQ(Health(BodyOf(7)), 100);
    ServerMode().SaveWorld();
    Drop(7);
    EXPECT_EQ(Files::ReadBytes(playerFile), dead);

    // What cannot be restored is gone once the player is saved, so the file is kept as it was.
    const struct {
        Bytes file;
        int wood;
    } partial[] = {
        {kPosition + kMeters + Bytes{77, 2, 251, 1, 0, 41, 5, 0}, 5},  // An unknown item, then five wood.
        {kPosition + kMeters + Bytes{77, 29} + Bytes(29, 0), 0},       // More slots than a player has.
    };
    for (const auto& [file, wood] : partial) {
        Files::Write(playerFile, file);
        JoinRaw(7);
        EXPECT_EQ(Health(BodyOf(7)), 77);
        EXPECT_NEAR(BodyOf(7)->GetAttribute<Thirst>(), 25, 0.1);
        EXPECT_TRUE(BodyOf(7)->Inventory().GetInventoryAt(0).IsNull());
        EXPECT_EQ(BodyOf(7)->Inventory().GetTotalItemCount(41), wood);
        Drop(7);
        EXPECT_NE(Files::ReadBytes(playerFile), file);
        EXPECT_THAT(CopiesBeside(saves + "/players", "7.dat"), testing::Contains(file));
    }

    // A helmet on the head and one where the chest armour goes, with more health than anybody has.
    const Bytes helmet{ItemIds::kHelmet, 1, 0};
    Files::Write(playerFile,
                 kPosition + kMeters + Bytes{200, 28} + Bytes(20, 0) + helmet + Bytes(3, 0) + helmet + Bytes(3, 0));
    JoinRaw(7);
    PlayerInventory& inventory = BodyOf(7)->Inventory();
    EXPECT_EQ(Health(BodyOf(7)), 100);
    EXPECT_EQ(inventory.GetInventoryAt(SlotIndex(EquipmentSlot::HeadGear)).itemID, ItemIds::kHelmet);
    EXPECT_TRUE(inventory.GetInventoryAt(SlotIndex(EquipmentSlot::ChestArmor)).IsNull());
    EXPECT_EQ(inventory.GetInventoryAt(0).itemID, ItemIds::kHelmet) << "the misplaced one is kept in the pockets";
}

TEST_F(SurvivalTest, AServerStoppedBeforeItHasLoadedTheWorldLeavesTheFileAlone) {
    Files::Write(worldFile, "the world");
    Testing::GameProcess& early = Launch(
        {{"GAME_IS_SERVER", "true"}, {"GAME_MODE", "survival"}, {"GAME_MAP_NAME", "Wilderness"}}, serverFolder.Path());
    Step(2);
    ASSERT_TRUE(StepUntil([&] { return bool(early.ServerMode()); }));
    Stop(early);
    EXPECT_EQ(Files::ReadText(worldFile), "the world");
}

TEST_F(SurvivalTest, AServerOnAnotherMapNeitherLoadsNorSavesOverTheFolder) {
    // An older folder has no record of its map; the first server that saves in it claims it.
    Files::Write(worldFile, kWorld);
    Files::Write(playerFile, kPlayer);
    StartWilderness();
    Stop(Server());
    const std::string mapRecord = saves + "/world.map";
    EXPECT_EQ(Files::ReadText(mapRecord), "Wilderness\n");
    const Bytes world = Files::ReadBytes(worldFile);

    log.ExpectError("belong to the map Wilderness, so this match on Hangar neither loads nor saves them");
    StartServer({.mode = "survival", .map = "", .peaceful = true});
    StepUntilPlaying();
    EXPECT_TRUE(All<NetworkedEntityContainer>().empty());
    JoinRaw(7);
    EXPECT_EQ(Health(BodyOf(7)), 100) << "the player's file is of the other map";
    ServerMode().SaveWorld();
    Drop(7);
    Stop(Server());
    EXPECT_EQ(Files::ReadBytes(worldFile), world);
    EXPECT_EQ(Files::ReadBytes(playerFile), kPlayer);
    EXPECT_EQ(Files::ReadText(mapRecord), "Wilderness\n");

    StartWilderness();
    EXPECT_EQ(All<NetworkedEntityContainer>().size(), 1u);
    JoinRaw(7);
    EXPECT_EQ(Health(BodyOf(7)), 77);
}

TEST_F(SurvivalTest, MetersDrainAtOnePaceHoweverManyFramesTheServerMakes) {
    StartWilderness();
    JoinRaw(7);
    const Hunger& hunger = *BodyOf(7)->GetAttribute2<Hunger>();
    const struct {
        bool atFifty;
        int targetFrameRate;
    } cases[] = {{false, 60}, {true, 60}, {true, 0}};
    for (const auto& [atFifty, targetFrameRate] : cases) {
        SCOPED_TRACE(fmt::format("{} frames a second, aiming at {}", atFifty ? 50 : 60, targetFrameRate));
        Server();
        Settings::GetInstance().TargetFrameRate = targetFrameRate;
        const float before = hunger.GetRawAmount();
        atFifty ? StepSecondsAtFiftyFrames(10) : StepSeconds(10);
        // An idle player's hunger loses 0.25 a tick-long share of a frame, 60 frames a second.
        EXPECT_NEAR(before - hunger.GetRawAmount(), 3, 0.02);
    }
}

TEST_F(SurvivalTest, AStarvedPlayerRespawnsFedAndNoFileBringsBackWhatItDropped) {
    // Hunger 1, and five wood in the first slot.
    const Bytes starving = kPosition + Bytes{0, 0, 0x7A, 0x43, 0, 0, 0x80, 0x3F, 77, 28, 41, 5, 0} + Bytes(27, 0);
    const auto starve = [&] {
        Files::Write(playerFile, starving);
        JoinRaw(7);
        EXPECT_EQ(BodyOf(7)->Inventory().GetTotalItemCount(41), 5);
        // 0.005 a frame, then one health a frame.
        StepSeconds(3);
        EXPECT_EQ(Health(BodyOf(7)), 77);
        ASSERT_TRUE(StepUntil([&] { return BodyOf(7)->IsDead(); }, 2));
    };
    StartWilderness();
    // The body lies for a second, and the player respawns after three and a half.
    const struct {
        bool leaves;
        bool afterTheBodyIsGone;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [leaves, afterTheBodyIsGone] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", leaves ? "leaves" : "is saved", afterTheBodyIsGone ? "later" : "at once"));
        starve();
        if (afterTheBodyIsGone) {
            StepSeconds(2);
            ASSERT_FALSE(BodyOf(7));
        }
        if (leaves) {
            Drop(7);
            EXPECT_FALSE(Files::Exists(playerFile));
            JoinRaw(7);
        } else {
            ServerMode().SaveWorld();
            EXPECT_FALSE(Files::Exists(playerFile)) << "a save writes no dead player, and keeps none from before";
            StepSeconds(4);
        }
        EXPECT_FALSE(BodyOf(7)->IsDead());
        EXPECT_GT(BodyOf(7)->GetAttribute<Hunger>(), 99);
        EXPECT_EQ(BodyOf(7)->Inventory().GetTotalItemCount(41), 0);
        Drop(7);
        EXPECT_TRUE(Files::Exists(playerFile)) << "the new life is saved as the player leaves";
    }
    EXPECT_EQ(log.Count("died from HUNGER"), std::ssize(cases));
    EXPECT_EQ(log.Count("The file of player ID: 7, who died and starts afresh, goes"), std::ssize(cases));

    // The server stops while the player waits for the respawn, and the player comes back with nothing.
    starve();
    StepSeconds(2);
    Stop(Server());
    EXPECT_FALSE(Files::Exists(playerFile));
    StartWilderness();
    JoinRaw(7);
    EXPECT_EQ(Health(BodyOf(7)), 100);
    EXPECT_EQ(BodyOf(7)->Inventory().GetTotalItemCount(41), 0);
}

// On a full disk the departure's save cannot remove the file from before the death, which must not be loaded back.
TEST_F(SurvivalTest, APlayerWhoDiedAndLeftWhileTheDiskWasFullReturnsWithNothing) {
    Files::Write(worldFile, kWorld);
    Files::Write(playerFile, kPlayer);
    StartWilderness();
    JoinRaw(7);
    BodyOf(7)->GetAttribute2<Hunger>()->SetRawAmount(1);
    ASSERT_TRUE(StepUntil([&] { return BodyOf(7)->IsDead(); }, 5));
    StepSeconds(2);
    ASSERT_FALSE(BodyOf(7));
    log.ExpectError("[SaveWorld] Error occurred during save");
    {
        const Testing::FileSizeLimit fullDisk(8);
        Drop(7);
    }
    ASSERT_EQ(Files::ReadBytes(playerFile), kPlayer) << "kept by the failed save";

    JoinRaw(7);
    EXPECT_EQ(BodyOf(7)->Inventory().GetTotalItemCount(41), 0);
    ServerMode().SaveWorld();
    ASSERT_TRUE(Files::Exists(playerFile));
    EXPECT_NE(Files::ReadBytes(playerFile), kPlayer) << "the new life replaces it";
}

TEST_F(SurvivalTest, ASpawnerFiresOnContactAndRearmsAfterItsEntityIsGone) {
    StartWilderness();
    Testing::RawClient& visitor = JoinRaw(7);
    const Vector3 place{0, 500, 0};
    Instantiate(Template(Json::Parse(R"({"position": [0, 500, 0], "LDSpawnerLoot": {
        "disableChance": 1, "spawnRadius": 10, "respawnDelay": 20, "lootType": 4,
        "allowedGameModes": ["GameModes/Survival"]}})"))
                    .Root());
    Step(6);
    const auto visit = [&] {
        for (const Vector3& stop : {place + kUp * 50.0f, place + kUp * 5.0f}) {
            BodyOf(7)->NextPosition(stop, {});
            visitor.SendInputs({InputFrameBase{}});
            Step(4);
        }
        auto boxes = All<NetworkedEntityItemLootBox>();
        std::erase_if(boxes, [&](const auto& box) { return box->GetPos().y < 400; });
        return boxes;
    };

    ASSERT_EQ(visit().size(), 1u);
    ASSERT_EQ(visit().size(), 1u);
    ServerWorld().DestroyNetworkObject(visit()[0]->networkID);
    Skip(19);
    EXPECT_TRUE(visit().empty());
    Skip(7);
    EXPECT_EQ(visit().size(), 1u);

    // A box that is broken, rather than removed, comes back through the spawner alone, and keeps its grade.
    for (int round = 0; round < 2; ++round) {
        const auto boxes = visit();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]->lootType, LootType::MILITARY);
        Kill({}, boxes[0]);
        Skip(330);
    }
}

// Wherever a newcomer starts, he has half a minute to look about him: no spawner reaches a start point, so nothing
// that hunts players is brought near one while he stands there.
TEST_F(SurvivalTest, NothingHuntsANewcomerInHisFirstHalfMinute) {
    constexpr float kNear = 100;
    const auto hunts = [](const Ref<NetworkedEntityLiving>& living) {
        const auto creature = living.As<NetworkedEntityCreature>();
        return living.As<NetworkedEntityZombie>() || living.As<NetworkedEntityBot>() ||
               (creature && creature->GetCreatureBehaviourType() == CreatureBehaviourType::Aggressive);
    };
    StartServer({.mode = "survival", .map = "Wilderness"});
    StepUntilPlaying();
    std::vector<Vector3> starts;
    for (const auto& point : Utils::FindObjectsInCurrentSceneWithTag(ServerMode().GetGameObject(), "Respawn"))
        starts.push_back(point->GetTransform().Position());
    ASSERT_EQ(starts.size(), 8u);
    for (int index = 0; index < std::ssize(starts); ++index) {
        Testing::RawClient& newcomer = JoinRaw(10 + index);
        BodyOf(10 + index)->NextPosition(starts[index], {});
        newcomer.SendInputs({InputFrameBase{}});
    }
    StepSeconds(30);

    std::vector<std::string> near;
    for (const auto& living : ServerWorld().GetLivingEntities()) {
        if (!hunts(living)) continue;
        for (const Vector3& start : starts) {
            if (Distance(Flat(living->GetPos()), Flat(start)) < kNear)
                near.push_back(fmt::format("{} {:.0f} m from {:.0f},{:.0f}", living->GetGameObject().Name(),
                                           Distance(Flat(living->GetPos()), Flat(start)), start.x, start.z));
        }
    }
    EXPECT_THAT(near, testing::IsEmpty());
}

TEST_F(SurvivalTest, ADeadBanditLeavesTheRoster) {
    StartWilderness();
    const auto bandit = dynamic_cast<GameModeLD&>(ServerMode()).SpawnBot({0, 100, 0}).As<NetworkedEntityHumanoid>();
    EXPECT_EQ(bandit->GetTeam()->GetTeamName(), "team_bandits");
    Step();
    Kill({}, bandit);
    StepSeconds(5);
    EXPECT_EQ(Stats().GetTeamByName("team_bandits")->GetTotalCount(), 0);
    EXPECT_TRUE(Living().empty());
}

// A zombie has no record, so its death leaves the statistics as they were and need not send them early; a creature's
// death sends them in the next frame, as any other change does.
TEST_F(SurvivalTest, OnlyADeathThatTheStatisticsCanShowSendsThemEarly) {
    constexpr std::uint8_t kAnimal = 11;
    StartWilderness();
    Testing::RawClient& visitor = JoinRaw(7);
    const auto zombie = ServerMode().SpawnEntity(EntityID::kZombie, {0, 100, 0}).As<NetworkedEntityLiving>();
    const auto animal = ServerMode().SpawnEntity(kAnimal, {5, 100, 0}).As<NetworkedEntityLiving>();
    Step(2);
    const auto killRightAfterABroadcast = [&](const Ref<NetworkedEntityLiving>& victim) {
        visitor.received.clear();
        ASSERT_TRUE(StepUntil([&] { return !visitor.Packets(Constraints::PACKET_GAME_DATA).empty(); }, 2));
        visitor.received.clear();
        Step();
        Kill({}, victim);
        Step(3);
    };
    killRightAfterABroadcast(zombie);
    EXPECT_TRUE(visitor.Packets(Constraints::PACKET_GAME_DATA).empty());
    killRightAfterABroadcast(animal);
    EXPECT_EQ(visitor.Packets(Constraints::PACKET_GAME_DATA).size(), 1u);
}

TEST_F(SurvivalTest, AWholeMatchAutosavesAndWaitsForItsResultBeforeItQuits) {
    backend.latency = 3;
    StartWilderness();
    ASSERT_TRUE(SkipUntilPhase(GamePhase::MatchEnd, 1201));
    Skip(2);
    EXPECT_EQ(backend.Statuses().back(), "end_match");
    ASSERT_TRUE(SkipUntil([&] { return Server().HasExited(); }, 10));
    EXPECT_EQ(log.Count("World saved successfully"), 5) << "four autosaves and the last";
}

// The server goes the frame after the end, and its players learn of the end only from the statistics before that.
TEST_F(SurvivalTest, APlayerIsShownTheEndBeforeTheServerGoes) {
    StartWilderness();
    Testing::GameProcess& client = Join(7);
    ASSERT_TRUE(SkipUntilPhase(GamePhase::MatchEnd, 1201));
    std::string shown;
    ASSERT_TRUE(StepUntil([&] {
        shown = client.Mode() ? client.Mode().As<GameModeLD>()->MatchInfo() : "";
        return Server().HasExited();
    }));
    EXPECT_EQ(shown, "Draw");
}

TEST_F(SurvivalTest, SixMatchesOnOneSaveFolderLoseNothingAndSendOnlyValidPackets) {
    constexpr int kMatches = 6;
    // Where most is spawned, and the snapshots are fullest.
    constexpr Vector3 kBusyPlaces[] = {{110, 60, -40}, {-170, 60, 230}, {-190, 60, -190}};
    Files::Write(worldFile, kWorld);
    for (int match = 0; match < kMatches; ++match) {
        StartServer({.mode = "survival", .map = "Wilderness"});
        ASSERT_EQ(All<NetworkedEntityContainer>().size(), match + 1u);
        ServerMode().SpawnEntity(EntityID::kContainer, {match, 200, 10});
        Testing::GameProcess& client = Join(7);
        ASSERT_EQ(BodyOf(7)->Inventory().GetTotalItemCount(41), match);
        BodyOf(7)->Inventory().AddStackToInventory(ItemUniversalData::Create(41, 1, 0));

        Testing::RawClient& visitor = JoinRaw(10 + match);
        const Vector3 town = *Engine::Navigation::NearestPoint(kBusyPlaces[match % std::size(kBusyPlaces)]);
        for (const int userID : {7, 10 + match}) BodyOf(userID)->NextPosition(town, {});
        visitor.SendInputs({InputFrameBase{}});
        StepSeconds(1.5);
        EXPECT_GT(All<NetworkedEntityLiving>().size(), 10u);
        EXPECT_EQ(client.Player()->Inventory().GetTotalItemCount(41), match + 1);

        // One is saved on leaving, the other at the shut-down.
        Drop(match % 2 == 0 ? 7 : 10 + match);
        clock->Advance(1200);
        ASSERT_TRUE(StepUntil([&] { return Server().HasExited(); }));
        Stop(client);
        EXPECT_FALSE(visitor.Packets(Constraints::PACKET_WORLD_SNAPSHOTS).empty());
        for (const Bytes& packet : visitor.received) ASSERT_LE(packet.size(), 1400u);
    }
    EXPECT_EQ(backend.MatchResults().size(), std::size_t{kMatches});
    EXPECT_EQ(Files::List(saves + "/players").size(), kMatches + 1u);
    EXPECT_THAT(Files::List(saves), testing::Not(testing::Contains(testing::StartsWith("world.dat."))));
    const Bytes saved = Files::ReadBytes(worldFile);
    EXPECT_EQ(Bytes(saved.begin() + 6, saved.begin() + 6 + std::ssize(kChest)), kChest);
}

}  // namespace
}  // namespace Torvane
