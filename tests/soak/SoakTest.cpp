#include <malloc.h>

#include <filesystem>

#include "engine/base/Files.h"
#include "engine/input/Input.h"
#include "game/core/Constraints.h"
#include "support/game/MatchTest.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Torvane::Testing {
namespace {

constexpr int kMinutes = 12;
constexpr int kSettlingMinutes = 4;
constexpr double kAllowedGrowth = 16;  ///< MiB, for the server, the client and the test's own records together.

double AllocatedMebibytes() {
#ifdef __SANITIZE_ADDRESS__
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / (1 << 20);
#endif
}

/// One mode on a bad line, until it ends or for kMinutes. One real client stays; bare ones come and go.
class SoakTest : public MatchTest, public testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    /// Its bots would win team deathmatch in three minutes, before memory has settled: here it outlasts the soak.
    SoakTest() {
        namespace Files = Engine::Files;
        std::filesystem::copy(contentFolder, longerMatches.Path(), std::filesystem::copy_options::recursive);
        contentFolder = longerMatches.Path();
        const Json manifest = Json::Parse(Files::ReadText(longerMatches / "manifest.json"));
        const std::string path = longerMatches / manifest["files"]["Prefabs/Modes/TeamDeathmatch"].AsString();
        Json mode = Json::Parse(Files::ReadText(path));
        Json& rules = mode.Edit("components").EditItems()[0];
        rules.Set("targetScore", 1000);
        rules.Set("matchTime", 60 * (kMinutes + 1));
        Files::Write(path, mode.Dump());
    }

    struct Visitor {
        RawClient* link = nullptr;
        int userID = 0;
        float yaw = 0;
    };

    void Visit(Visitor& visitor) {
        if (!visitor.link || dice.Value() < 0.002f) {
            if (visitor.link) visitor.link->Vanish();
            visitor = {&ConnectRaw(), dice.Range(100, 110), dice.Range(0.0f, 360.0f)};
        }
        if (!visitor.link->IsConnected()) return;
        if (std::exchange(visitor.link->received, {}).empty())
            visitor.link->LogIn(FakeBackend::TokenOf(visitor.userID));
        visitor.yaw += dice.Range(-10.0f, 10.0f);
        const std::uint16_t action = dice.Value() < 0.9f ? Constraints::ACTION_ATTACK : Constraints::ACTION_INTERACT;
        visitor.link->SendInputs({5, {.ver = 1, .rot = {0, visitor.yaw}, .actionID = action, .slotIndex = 17}});
    }

    void Play(GameProcess& client) {
        if (!client.Player()) return;
        client.Input().Press(Engine::Key::W);
        for (const char* button : {"Fire1", "Jump", "Interact"}) client.Input().SetButton(button, dice.Value() < 0.3f);
        if (dice.Value() < 0.05f) client.Look(0, dice.Range(0.0f, 360.0f));
    }

    Engine::RandomSource dice{3};
    TempFolder longerMatches;
};

TEST_P(SoakTest, NoErrorLineAndMemoryLevelsOff) {
    StartServer({.mode = GetParam().first, .map = GetParam().second, .warmup = 10});
    network.conditions = {.loss = 0.25, .duplication = 0.1, .delay = 0.04, .jitter = 0.06};
    GameProcess& client = Join(7);
    std::array<Visitor, 4> visitors;

    double settled = INFINITY;
    for (int minute = 1; minute <= kMinutes && !Server().HasExited(); ++minute) {
        for (int beat = 0; beat < 600 && !Server().HasExited(); ++beat, StepSeconds(0.1)) {
            Play(client);
            for (Visitor& visitor : visitors) Visit(visitor);
        }
        fmt::print("minute {}: {:.1f} MiB\n", minute, AllocatedMebibytes());
        if (minute == kSettlingMinutes) settled = AllocatedMebibytes();
        EXPECT_LT(AllocatedMebibytes(), settled + kAllowedGrowth) << "minute " << minute;
    }
    EXPECT_EQ(Server().Use().ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SoakTest,
                         testing::Values(std::pair{"tdm", "Hangar"}, std::pair{"bomb_defuse", "Hangar"},
                                         std::pair{"arms_race", "Hangar"}, std::pair{"bhop", "Bhop Base"},
                                         std::pair{"battle_royale", "BR Island"}, std::pair{"survival", "Wilderness"},
                                         std::pair{"werewolf", "Moor"}),
                         [](const auto& test) { return std::string(test.param.first); });

}  // namespace
}  // namespace Torvane::Testing
