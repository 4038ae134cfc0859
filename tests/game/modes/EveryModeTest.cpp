/*
 * Runs each mode and map pair of kEveryMode in a single-player process: it starts the match, lets
 * it run for ten seconds with the forward key held, then disconnects and expects the main menu.
 */
#include "engine/input/Input.h"
#include "game/core/app/GameManager.h"
#include "game/modes/base/GameMode.h"
#include "support/game/EveryMode.h"
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

class EveryModeTest : public Testing::RefereeTest, public testing::WithParamInterface<Testing::ModeOnMap> {};

TEST_P(EveryModeTest, PlaysInSinglePlayerAndReturnsToTheMenu) {
    Testing::GameProcess& game = StartSinglePlayer(GetParam().mode, GetParam().map);
    const GameMode& definition = *game.Game().GetCurrentGameMode();
    EXPECT_NE(definition.GetDisplayName(), definition.gamemode_display_name) << "the name has no translation";
    EXPECT_EQ(game.Stats().gamemode_id, definition.id);

    game.Input().Press(Engine::Key::W);
    ASSERT_TRUE(StepUntil([&] { return game.Mode()->IsMatchStarted(); }, 30));
    StepSeconds(10);
    // Relies on the mode being a GameModeTimed, whose match text must not be empty during play.
    EXPECT_FALSE(game.Mode().As<GameModeTimed>()->MatchInfo().empty());

    ServerMode().DisconnectServer();
    EXPECT_TRUE(StepUntil([&] { return game.SceneName() == "Main Menu"; }));
    // Ending the session must return to the menu without ending the process.
    EXPECT_FALSE(game.HasExited());
    EXPECT_EQ(log.Count("Secret key is empty"), 0) << "single player has no backend to report to";
}

INSTANTIATE_TEST_SUITE_P(Modes, EveryModeTest, testing::ValuesIn(Testing::kEveryMode), Testing::ModeName);

}  // namespace
}  // namespace Torvane
