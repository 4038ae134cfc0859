/*
 * Follows the steps for adding content by script: copies an existing gun and map under new names,
 * registers them in the shared files, runs the real bake program and then plays with the result.
 * All edits go to temporary copies of the sources and of the baked content, so the repository and
 * the content used by other tests stay as they are. The order matters, because the server can load
 * the new map and gun only after the bake has written them to the folder that contentFolder names.
 */
#include <filesystem>

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "game/core/Constraints.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/LootTable.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/match/Map.h"
#include "support/Program.h"
#include "support/game/ArenaTest.h"

namespace Torvane::Testing {
namespace {

namespace Files = Engine::Files;

// Must be the itemID that the copied Trial.json is given below, as the gun is looked up by it.
constexpr std::uint8_t kTrialGun = 58;

/// Adds a gun and a map to a copy of the content as docs/combat.md and docs/content.md say, and plays with both.
class AddingContentTest : public ArenaTest {
protected:
    AddingContentTest() {
        std::filesystem::copy(TORVANE_SOURCE_FOLDER "/content", sources.Path(),
                              std::filesystem::copy_options::recursive);
        // What is baked already is not baked again.
        std::filesystem::copy(contentFolder, baked.Path(), std::filesystem::copy_options::recursive);
        // Redirected only after the copy above, which still needs the old value as its source.
        // Servers started later then load from the temporary folder.
        contentFolder = baked.Path();
    }

    /// Copies a source under a new name, with each pair of texts replaced.
    void CopyAs(const std::string& from, const std::string& to,
                const std::vector<std::pair<std::string, std::string>>& changes = {}) {
        // The copy is written first and then edited in place, so the file it was taken from keeps
        // its text.
        Files::Write(sources / to, Files::ReadText(sources / from));
        Change(to, changes);
    }

    // Applies the changes in order, each to the result of the one before. A text that is not found
    // fails the test and leaves this function before anything is written, which catches sources
    // that have moved on from what the test expects.
    void Change(const std::string& path, const std::vector<std::pair<std::string, std::string>>& changes) {
        std::string text = Files::ReadText(sources / path);
        for (const auto& [before, after] : changes) {
            ASSERT_NE(text.find(before), std::string::npos) << path << " has no " << before;
            text = Engine::Strings::Replace(text, before, after);
        }
        Files::Write(sources / path, text);
    }

    TempFolder sources;
    TempFolder baked;
};

TEST_F(AddingContentTest, AGunAndAMapAddedByTheDocumentedStepsArePlayed) {
    CopyAs("Models/Items/Smg.shape", "Models/Items/Trial.shape");
    CopyAs("Prefabs/Items/Smg.json", "Prefabs/Items/Trial.json", {{"Models/Items/Smg", "Models/Items/Trial"}});
    CopyAs("Items/Smg.json", "Items/Trial.json",
           {{R"("itemID": 10)", R"("itemID": 58)"},
            {R"("itemName": "Smg")", R"("itemName": "Trial")"},
            {"Prefabs/Items/Smg", "Prefabs/Items/Trial"},
            {"Icons/Smg", "Icons/Trial"}});
    // The anchor text is repeated at the end of its replacement, so the two new entries are
    // inserted in front of Smg_idle and nothing is lost. The edits of the localisation, the mode
    // and the scene list work the same way.
    Change("Animators/Pivot.json", {{R"({"name": "Smg_idle",)",
                                     R"({"name": "Trial_idle", "model": "Models/Items/Trial", "clip": "Idle"},
                {"name": "Trial_reloading", "model": "Models/Items/Trial", "clip": "Reload"},
                {"name": "Smg_idle",)"}});

    CopyAs("Maps/Hangar.shape", "Maps/Trial.shape");
    CopyAs("GameModes/Maps/Hangar.json", "GameModes/Maps/Trial.json",
           {{R"("id": 1)", R"("id": 77)"},
            {R"("nameDisplay": "Hangar")", R"("nameDisplay": "Trial")"},
            {"MAP_HANGAR_DESC", "MAP_TRIAL_DESC"},
            {R"("sceneName": "Hangar")", R"("sceneName": "Trial")"}});
    Change("Localisation/Maps.json", {{"{\n", "{\n  \"MAP_TRIAL_DESC\": {\"English\": \"A trial ground.\"},\n"}});
    Change("GameModes/TeamDeathmatch.json",
           {{R"("maps": ["GameModes/Maps/Hangar")", R"("maps": ["GameModes/Maps/Hangar", "GameModes/Maps/Trial")"}});
    Change("Scenes/Init.json",
           {{R"({"key": "Scene Hangar"},)", R"({"key": "Scene Hangar"}, {"key": "Scene Trial"},)"}});

    // Bakes from the edited sources into the folder that already holds the earlier results. The
    // exit code is asserted, since the rest would only test old content if the bake had failed.
    Program bake(TORVANE_BUILD_FOLDER "/torvane-bake", {}, {sources.Path(), baked.Path()});
    ASSERT_EQ(bake.Finish(), 0) << bake.Output();
    // No step above writes an icon for the new gun, so the picture must come from the bake.
    EXPECT_TRUE(Files::Exists(baked / "Icons/Trial.png"));

    StartServer({.map = "Trial", .peaceful = true});
    StepUntilPlaying();
    ASSERT_TRUE(ServerMode().GetCurrentMap());
    EXPECT_EQ(ServerMode().GetCurrentMap()->GetSceneName(), "Trial");

    StartArena();
    NetworkedEntityPlayer& player = Enter(1);
    // The lookup throws if the gun was not loaded, and the cast gives null if the item is not a
    // gun.
    const auto* gun = dynamic_cast<const ItemGun*>(Server().Game().GetItems().at(kTrialGun));
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->itemName, "Trial");
    const ItemUniversalData& held = Hold(player, LootTable::CreateWeapon(kTrialGun, nullptr).SetBullets(3));
    // One shot takes shootDelay + rechargeDelay + 1 frames, so twice that fires two of the 3
    // bullets and leaves 1. With delays of 2 and 3, for example, it would be 12 frames. `held` is
    // a reference, so it shows the count after the shots.
    Play(player, 2 * (gun->shootDelay + gun->rechargeDelay + 1), Constraints::ACTION_ATTACK);
    EXPECT_EQ(held.loadedBullets, 1);
}

}  // namespace
}  // namespace Torvane::Testing
