#include <malloc.h>

#include <filesystem>
#include <optional>

#include "engine/base/Files.h"
#include "engine/input/Input.h"
#include "game/core/Constraints.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "support/game/EveryMode.h"
#include "support/game/MatchTest.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace Torvane::Testing {
namespace {

constexpr int kMinutes = 12;
constexpr int kSettlingMinutes = 4;
constexpr double kAllowedGrowth = 8;  ///< MiB, for the server, the client and the test's own records together.

double AllocatedMebibytes() {
#ifdef __SANITIZE_ADDRESS__
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
    return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd) / (1 << 20);
#endif
}

/// One mode on a bad line for kMinutes. One real client stays; bare ones come and go.
class SoakTest : public MatchTest, public testing::WithParamInterface<ModeOnMap> {
protected:
    /// Memory has settled only after some minutes, and is then compared with the minutes that follow: each match is
    /// made to outlast the soak, in a copy of the content.
    SoakTest() {
        std::filesystem::copy(contentFolder, longerMatches.Path(), std::filesystem::copy_options::recursive);
        contentFolder = longerMatches.Path();
        const std::string_view mode = GetParam().mode;
        const auto rules = [](Json& prefab) -> Json& { return prefab.Edit("components").EditItems()[0]; };
        if (mode == "tdm") {
            // Its bots would win in three minutes.
            EditContent("Prefabs/Modes/TeamDeathmatch", [&](Json& prefab) {
                rules(prefab).Set("targetScore", 1000);
                rules(prefab).Set("matchTime", 60 * (kMinutes + 1));
            });
        } else if (mode == "arms_race") {
            EditContent("Prefabs/Modes/ArmsRace",
                        [&](Json& prefab) { rules(prefab).Set("matchTime", 60 * (kMinutes + 1)); });
        } else if (mode == "bomb_defuse") {
            // Its bots decide a round in about a minute.
            EditContent("Prefabs/Modes/BombDefuse",
                        [&](Json& prefab) { rules(prefab).Set("maxRounds", 4 * kMinutes); });
        } else if (mode == "battle_royale") {
            // The zone would close, and so decide the match, in seven minutes.
            EditContent("Prefabs/Entities/SaveZone", [&](Json& prefab) {
                for (Json& phase : rules(prefab).Edit("phases").EditItems())
                    phase.Set("shrinkSpeed", phase["shrinkSpeed"].AsDouble() / 3);
            });
        }
    }

    void EditContent(const std::string& key, const std::function<void(Json&)>& change) {
        namespace Files = Engine::Files;
        const Json manifest = Json::Parse(Files::ReadText(longerMatches / "manifest.json"));
        const std::string path = longerMatches / manifest["files"][key].AsString();
        Json prefab = Json::Parse(Files::ReadText(path));
        change(prefab);
        Files::Write(path, prefab.Dump());
    }

    /// Every second, for the modes whose deaths would end the match: werewolves would have eaten the last human in a
    /// few minutes, and battle royale would be down to one survivor soon after the last respawn was paid for.
    void KeepGoing() {
        const std::string_view mode = GetParam().mode;
        if (const auto body = mode == "werewolf" ? BodyOf(7) : nullptr; body && body->IsAlive())
            body->RestoreFullHealth();
        if (mode != "battle_royale") return;
        for (const auto& team : ServerMode().GetMatchStats().GetTeamsInfo())
            for (const auto& info : team->GetPlayersInfo()) info->lives = std::max(info->lives, 1);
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
    StartServer({.mode = GetParam().mode, .map = GetParam().map, .warmup = 10});
    network.conditions = {.loss = 0.25, .duplication = 0.1, .delay = 0.04, .jitter = 0.06};
    GameProcess& client = Join(7);
    std::array<Visitor, 4> visitors;

    std::optional<double> settled;
    int minute = 0;
    while (minute < kMinutes && !Server().HasExited()) {
        ++minute;
        for (int beat = 0; beat < 600 && !Server().HasExited(); ++beat, StepSeconds(0.1)) {
            Play(client);
            for (Visitor& visitor : visitors) Visit(visitor);
            if (beat % 10 == 0) KeepGoing();
        }
        if (Server().HasExited()) break;
        const double allocated = AllocatedMebibytes();
        fmt::print("minute {}: {:.1f} MiB\n", minute, allocated);
        if (minute == kSettlingMinutes) settled = allocated;
        if (minute > kSettlingMinutes) {
            EXPECT_LT(allocated, *settled + kAllowedGrowth) << "minute " << minute;
        }
    }
    ASSERT_EQ(minute, kMinutes) << "the match ended in minute " << minute << ", too soon to compare its memory with "
                                << "that of minute " << kSettlingMinutes;
    Stop(Server());
    EXPECT_EQ(Server().Use().ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, SoakTest, testing::ValuesIn(kEveryMode), ModeName);

}  // namespace
}  // namespace Torvane::Testing
