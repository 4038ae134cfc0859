/*
 * Checks the player lists kept as text files, one user ID a line: what loading accepts, when a
 * save rewrites a file, and what a failed write leaves pending.
 */
#include "game/modes/match/PlayerListManager.h"

#include "engine/base/Files.h"
#include "support/TestSupport.h"

#include <filesystem>

namespace Torvane {
namespace {

namespace Files = Engine::Files;

class PlayerListManagerTest : public Testing::EngineTest {
protected:
    PlayerListManager& lists = PlayerListManager::GetInstance();
};

TEST_F(PlayerListManagerTest, SkipsBadLinesAndRewritesOnlyWhatChanged) {
    // Only abc is reported; the padding, the carriage return and the empty line are not, and -3 is
    // a valid ID.
    const std::string operators = "  42 \r\n\nabc\n-3\n";
    Files::Write(dataFolder / "oplist.txt", operators);
    lists.InitializeLists();
    EXPECT_TRUE(lists.IsOp(42) && lists.IsOp(-3));
    EXPECT_EQ(log.Count("Неверный userID 'abc'"), 1);
    EXPECT_TRUE(Files::Exists(dataFolder / "whitelist.txt"));
    EXPECT_FALSE(lists.IsWhitelistedExists());

    // Already listed, so the file must keep its bytes, abc included.
    lists.AddToOpList(42);
    lists.AddToBanList(9);
    lists.AddToBanList(5);
    lists.Save();
    EXPECT_EQ(Files::ReadText(dataFolder / "oplist.txt"), operators);
    EXPECT_EQ(Files::ReadText(dataFolder / "banlist.txt"), "5\n9\n");
}

TEST_F(PlayerListManagerTest, AFailedWriteIsNotCalledSavedAndIsTriedAgain) {
    // A folder under the file's name makes the write fail.
    Files::MakeFolders(dataFolder / "banlist.txt");
    lists.AddToBanList(9);
    log.ExpectError("Ошибка при сохранении");
    lists.Save();
    EXPECT_EQ(log.Count("сохранён."), 0);

    std::filesystem::remove(dataFolder / "banlist.txt");
    // Nothing was added since, so 9 gets written only if the failed save left the list counted as
    // changed.
    lists.Save();
    EXPECT_EQ(Files::ReadText(dataFolder / "banlist.txt"), "9\n");
}

}  // namespace
}  // namespace Torvane
