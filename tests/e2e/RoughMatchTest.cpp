/*
 * Runs a match in each mode over a line that loses, repeats and delays packets, while two clients
 * press random keys and a raw one sends random bytes. A single seeded random source feeds the keys
 * and the noise. The loop goes on by beats of 0.3 seconds, 200 of them at most, and ends early if
 * the server does.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/core/app/GameManager.h"
#include "game/modes/base/GameModeBase.h"
#include "support/game/EveryMode.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

/// Players who mash their keys on a bad line, a client that sends noise, and people coming and going. The fixture
/// fails the test on any error line.
class RoughMatchTest : public MatchTest, public testing::WithParamInterface<ModeOnMap> {
protected:
    void Mash(GameProcess& client) {
        using Engine::Key;
        // The restless player is mashed on even while stopped, and anybody may be without a body,
        // so both cases are passed over.
        if (client.HasExited() || !client.Player()) return;
        for (const char* button : {"Fire1", "Fire2", "Jump"}) client.Input().SetButton(button, dice.Value() < 0.4f);
        for (const Key key : {Key::W, Key::A, Key::LeftShift, Key::C, Key::E, Key::R, Key::V})
            dice.Value() < (key == Key::W ? 0.8f : 0.2f) ? client.Input().Press(key) : client.Input().Release(key);
        client.Look(dice.Range(-30.0f, 30.0f), dice.Range(0.0f, 360.0f));
    }

    void SendNoise(RawClient& liar) {
        Bytes packet{static_cast<std::uint8_t>(dice.Value() < 0.8f ? 25 : 28),
                     static_cast<std::uint8_t>(dice.Range(0, 3))};
        // About half of the bytes come from a narrow range near zero, so that small values turn up
        // far more often than even chances would give.
        for (int left = dice.Range(0, 120); left > 0; --left)
            packet.push_back(static_cast<std::uint8_t>(dice.Range(0, dice.Value() < 0.5f ? 4 : 256)));
        liar.Send(packet);
    }

    // Each mode gets a new fixture and so begins at the same seed.
    Engine::RandomSource dice{5};
};

TEST_P(RoughMatchTest, RunsWithoutAnError) {
    StartServer({.mode = GetParam().mode, .map = GetParam().map, .warmup = 8});
    network.conditions = {.loss = 0.25, .duplication = 0.1, .delay = 0.04, .jitter = 0.06};
    RawClient& liar = JoinRaw(6);
    GameProcess& stayer = Join(7);
    // A pointer, because each return of the player is a new process object.
    GameProcess* restless = &Join(8);

    for (int beat = 1; beat <= 200 && !Server().HasExited(); ++beat, StepSeconds(0.3)) {
        Mash(stayer);
        Mash(*restless);
        SendNoise(liar);
        // He leaves at beats 40 and 140 and is back at 70 and 170, so each absence lasts 30 beats,
        // or 9 seconds.
        if (beat % 100 == 40) Stop(*restless);
        if (beat % 100 == 70) restless = &Connect(8);
    }
    EXPECT_EQ(Server().Use().ExitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RoughMatchTest, testing::ValuesIn(kEveryMode), ModeName);

}  // namespace
}  // namespace Torvane::Testing
