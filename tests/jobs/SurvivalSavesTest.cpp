#include "engine/base/Files.h"
#include "game/modes/survival/GameModeLD.h"
#include "game/network/VornNetworkManager.h"
#include "support/game/RefereeTest.h"

namespace Torvane::Testing {
namespace {

/// A survival server whose players come and go, and are saved, while the saves before are still on the disk. Under the
/// thread checks, this is where the job that writes them touching what the frame owns shows.
class SurvivalSavesTest : public RefereeTest {
protected:
    GameModeLD& Survival() { return dynamic_cast<GameModeLD&>(ServerMode()); }
};

TEST_F(SurvivalSavesTest, PlayersComeAndGoWhileTheirSavesAreOnTheDisk) {
    StartServer({.mode = "survival", .map = "Wilderness", .peaceful = true});
    StepUntilPlaying();
    constexpr int kPlayers = 6;
    for (int userID = 7; userID < 7 + kPlayers; ++userID) JoinRaw(userID);
    int asked = 0;
    for (int round = 0; round < 3 * kPlayers; ++round) {
        const int userID = 7 + round % kPlayers;
        ServerMode().VornNetworkManagerInstance->BanPlayer(userID);
        Step();
        asked += Survival().IsSaving() ? 1 : 0;
        // Often back before the departure's save is on disk, which is then finished first.
        if (round % 2 == 0) JoinRaw(userID);
        Step(5);
    }
    EXPECT_GT(asked, 0);
    Skip(310);  // An autosave.
    Stop(Server());
    for (int userID = 7; userID < 7 + kPlayers; ++userID)
        EXPECT_TRUE(Engine::Files::Exists(fmt::format("{}/saves/survival/players/{}.dat", serverFolder.Path(), userID)))
            << userID;
}

}  // namespace
}  // namespace Torvane::Testing
