#include "engine/base/Jobs.h"
#include "game/core/Constraints.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

/// A server of a few clients that reads their packets and builds their snapshots on several threads, as a crowded one
/// does. Under the thread checks, this is where a job that touches what another job or the frame owns shows.
class ParallelMatchTest : public MatchTest {
protected:
    Engine::Jobs::LowerThreshold everyBatch{2};
    Engine::RandomSource dice{5};
};

TEST_F(ParallelMatchTest, EveryClientIsReadAndServedWhileOthersComeAndGo) {
    StartServer();
    std::vector<RawClient*> clients;
    for (int userID = 7; userID < 13; ++userID) clients.push_back(&JoinRaw(userID));
    StepUntilPlaying();

    constexpr int kSeconds = 4;
    RawClient* visitor = nullptr;
    for (RawClient* client : clients) client->received.clear();
    for (int frame = 0; frame < kSeconds * 60; ++frame, Step()) {
        for (RawClient* client : clients) {
            const std::uint16_t action =
                dice.Value() < 0.7f ? Constraints::ACTION_ATTACK : Constraints::ACTION_INTERACT;
            client->SendInputs({1, {.ver = 1, .rot = {0, dice.Range(0.0f, 360.0f)}, .actionID = action}}, {}, {},
                               frame % 50 == 0);
            if (dice.Value() < 0.02f) client->Say("hello");
        }
        // One more connection arrives and vanishes again and again, so that the list changes between the jobs.
        if (frame % 30 == 0) {
            if (visitor) visitor->Vanish();
            visitor = &ConnectRaw();
        }
        if (visitor->IsConnected()) visitor->LogIn(FakeBackend::TokenOf(20 + frame / 30));
    }
    // A tick whose changes do not fit into one packet takes more.
    for (RawClient* client : clients)
        EXPECT_GE(client->Packets(Constraints::PACKET_WORLD_SNAPSHOTS).size(), kSeconds * 25);
}

}  // namespace
}  // namespace Torvane::Testing
