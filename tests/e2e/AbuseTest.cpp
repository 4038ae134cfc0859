#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>

#include "engine/base/Files.h"
#include "game/core/Constraints.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/modes/base/GameModeBase.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

namespace Files = Engine::Files;

using AbuseTest = MatchTest;

TEST_F(AbuseTest, AFloodCostsTheOthersNoSnapshotsAndDoesNotFillTheLog) {
    StartServer({.peaceful = true});
    RawClient& honest = JoinRaw(7);
    RawClient& admitted = JoinRaw(8);
    RawClient& stranger = ConnectRaw();
    StepUntilPlaying();
    honest.received.clear();
    const int linesBefore = log.Count("");
    // Hits on a real target, each claiming a shot that was never fired.
    std::vector<HitInfo> lies(5, HitInfo{.targetNetworkID = BodyOf(7)->networkID});
    std::uint32_t claimedShot = 0;

    constexpr int kSeconds = 5;
    for (int frame = 0; frame < kSeconds * 60; ++frame, Step()) {
        for (RawClient* flooder : {&admitted, &stranger}) {
            for (int i = 0; i < 10; ++i) {
                for (HitInfo& lie : lies) lie.frameNumber = ++claimedShot;
                flooder->SendInputs({20, {.ver = 1, .actionID = Constraints::ACTION_ATTACK}}, lies,
                                    {5, InventoryAction{}}, true);
                flooder->Say(i % 2 == 0 ? "spam" : "/nonsense");
                flooder->Send(Bytes{static_cast<std::uint8_t>(i), 255, 255});
            }
        }
        admitted.LogIn(FakeBackend::TokenOf(8));
    }
    EXPECT_NEAR(honest.Packets(Constraints::PACKET_WORLD_SNAPSHOTS).size(), kSeconds * 25, 1);
    EXPECT_LT(log.Count("") - linesBefore, 200) << "of 18,000 packets";
}

TEST_F(AbuseTest, ConnectingOverAndOverDoesNotFillTheLog) {
    StartServer({.peaceful = true});
    RawClient& honest = JoinRaw(7);
    const int linesBefore = log.Count("");
    // Each of them sends what would be logged, for about 30 seconds.
    log.AllowError("Received empty data stream.");
    log.AllowError("Error processing event");
    for (int connection = 0; connection < 300; ++connection) {
        RawClient& stranger = ConnectRaw();
        stranger.Send(Bytes{});
        stranger.Send(Bytes{99});
        stranger.LogIn(connection % 2 == 0 ? "x\n" : "not a token");
        Step(2);
        stranger.Vanish();
    }
    StepSeconds(6);
    EXPECT_TRUE(honest.IsConnected());
    // Strangers may log 40 times and then 4 times a second, some of them two lines at a time: about 210 lines in the
    // test's 16 seconds, whichever frames they fall in.
    EXPECT_LT(log.Count("") - linesBefore, 250) << "of 1,200 lines";
}

TEST_F(AbuseTest, NeitherAFullDiskNorAKillInMidSaveLosesWhatWasSaved) {
    const ServerOptions survival{.mode = "survival", .map = "Wilderness", .peaceful = true};
    const std::string world = serverFolder / "saves/survival/world.dat";
    const std::string player = serverFolder / "saves/survival/players/7.dat";
    constexpr std::uint8_t kContainer = 19;
    StartServer(survival);
    JoinRaw(7);
    ServerMode().SaveWorld();
    const auto saved = std::pair(Files::ReadBytes(world), Files::ReadBytes(player));
    // Enough chests to make the world's file larger than the player's.
    for (const float x : {20.0f, 22.0f, 24.0f}) ServerMode().SpawnEntity(kContainer, {x, 9, 10}, {});
    Step(2);

    // A limit on the size of files stops each write that would pass it: with an error while its signal is ignored, and
    // otherwise by killing the process there and then, which leaves that file's temporary behind. Two bytes stop the
    // first file, the player's. The size of the player's file lets it through and stops the world's, the last, and the
    // player's file must then stay as it was too: with a newer player than world, a thing moved between a chest and
    // the pockets would be in neither or in both.
    struct Limit {
        rlim_t bytes;
        void (*disposition)(int);
        std::string stoppedFile;
    };
    const Limit limits[] = {{2, SIG_IGN, player},
                            {2, SIG_DFL, player},
                            {saved.second.size(), SIG_IGN, world},
                            {saved.second.size(), SIG_DFL, world}};
    for (const Limit& limit : limits) {
        const pid_t child = fork();
        if (child == 0) {
            const rlimit none{0, 0}, files{limit.bytes, limit.bytes};
            setrlimit(RLIMIT_CORE, &none);
            setrlimit(RLIMIT_FSIZE, &files);
            std::signal(SIGXFSZ, limit.disposition);
            ServerMode().SaveWorld();
            _exit(log.Count("cannot write") > 0 ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const std::filesystem::path stopped(limit.stoppedFile);
        const std::vector<std::string> beside = Files::List(stopped.parent_path());
        const bool leftBehind = std::ranges::any_of(
            beside, [&](const std::string& name) { return name.starts_with(stopped.filename().string() + "."); });
        SCOPED_TRACE(fmt::format("{} bytes, stopped in {}", limit.bytes, stopped.filename().string()));
        EXPECT_TRUE(limit.disposition == SIG_DFL ? WIFSIGNALED(status) && leftBehind : status == 0);
        EXPECT_EQ(Files::ReadBytes(world), saved.first);
        EXPECT_EQ(Files::ReadBytes(player), saved.second);
    }
    ServerMode().SaveWorld();
    EXPECT_NE(Files::ReadBytes(world), saved.first);
}

}  // namespace
}  // namespace Torvane::Testing
