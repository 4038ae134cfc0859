/*
 * Checks how the server plays a player's input frames and how well a predicting client agrees with
 * it. Most tests push numbered frames straight into the server's replication and run its update by
 * hand, so one call to Play advances the player by an exact number of ticks. The last test runs a
 * client process beside the server over a delayed network and counts the corrections it receives.
 */
#include "engine/content/Template.h"
#include "engine/input/Input.h"
#include "game/core/Constraints.h"
#include "game/core/LayerManager.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/attributes/Needs.h"
#include "support/game/RefereeTest.h"

namespace Torvane {
namespace {

using Engine::Key;
using testing::ElementsAre;
using Testing::Near;

/// Eight steps of 0.2 that rise along z, in the current process.
void BuildStairs(Vector3 foot, Side side) {
    const Template step(Json::Parse(R"({"BoxCollider": {"size": [3, 0.2, 0.5]}})"));
    // Step tops lie at 0.2, 0.4 and so on up to 1.6, and the first front edge is 0.75 from the
    // foot.
    for (float i = 0; i < 8; ++i)
        Instantiate(step.Root(), foot + Vector3(0, 0.1f + 0.2f * i, 1 + 0.5f * i), kIdentity)
            .SetLayer(LayerManager::GetPostProcessingLayer(side));
}

class PlayerReplicationTest : public Testing::RefereeTest {
protected:
    void StartWithPlayer() {
        StartServer({.peaceful = true});
        JoinRaw(7);
        StepUntilPlaying();
        player = BodyOf(7);
    }

    /// Plays the frame that many times, without letting anything else happen.
    void Play(InputFrameBase frame, int ticks = 1) {
        for (int tick = 0; tick < ticks; ++tick) {
            // Numbers must keep rising, because a frame that isn't newer than the last one played
            // is ignored.
            frame.frameNumber = player->Replication().GetInputFrame().frameNumber + 1;
            player->Replication().AddFrame(frame);
            player->Replication().CustomFixedUpdate();
        }
    }

    int Action() const { return player->GetCurrentAction() ? player->GetCurrentAction()->GetActionID() : 0; }

    Ref<NetworkedEntityPlayer> player;
};

TEST_F(PlayerReplicationTest, TheServerPlaysOneFrameATickInOrder) {
    StartWithPlayer();
    EntityPlayerReplication& replication = player->Replication();
    const auto tick = [&] {
        replication.CustomFixedUpdate();
        return replication.GetAuthoritativeMovementHistory().frameNumber;
    };

    for (const std::uint32_t number : {5, 3, 4, 3}) replication.AddFrame({.frameNumber = number});
    // Braces fix the order of the four calls from left to right. The duplicate 3 is played once,
    // so the fourth tick finds the queue empty and reports 0.
    EXPECT_THAT((std::array{tick(), tick(), tick(), tick()}), ElementsAre(3, 4, 5, 0));
    replication.AddFrame({.frameNumber = 4});
    EXPECT_EQ(tick(), 0u);
    // These are 51 frames for fifty places; the oldest, 10, gives way.
    for (std::uint32_t number = 10; number <= 60; ++number) replication.AddFrame({.frameNumber = number});
    EXPECT_EQ(tick(), 11u) << "the queue holds fifty";
}

TEST_F(PlayerReplicationTest, SwitchingAndPunchingTakeTheirTime) {
    StartWithPlayer();
    Play({.slotIndex = 17});
    EXPECT_EQ(Action(), 0);

    const InputFrameBase punch{.actionID = Constraints::ACTION_ATTACK, .slotIndex = 200};
    // Index 200 ends up as slot 0. Action 28 is still running after 37 ticks and holds the attack
    // back, which takes over within the next two.
    Play(punch, 37);
    EXPECT_EQ(player->GetCurrentSlotIndex(), 0);
    EXPECT_EQ(Action(), 28);
    EXPECT_TRUE(player->GetCurrentStack().IsNull());
    Play(punch, 2);
    EXPECT_EQ(Action(), Constraints::ACTION_ATTACK);
    Play(punch, 55);
    EXPECT_EQ(Action(), 0);
}

TEST_F(PlayerReplicationTest, AFrozenPlayerOnlyLooksAround) {
    StartWithPlayer();
    // Slot 17 is selected beforehand, so the frames below ask for no switch that could hide a
    // started attack. Crouching still gets through the freeze; walking, jumping and attacking
    // don't.
    Play({.slotIndex = 17}, 30);
    const Vector3 place = player->GetPos();
    player->SetCanMove(false);
    Play({.ver = 1,
          .rot = {10, 20},
          .jump = true,
          .crouch = true,
          .actionID = Constraints::ACTION_ATTACK,
          .slotIndex = 17},
         20);
    EXPECT_TRUE(Near(player->GetPos(), place, 0.01f));
    EXPECT_TRUE(Near(player->dataContainer.entityData.rot, {10, 20, 0}));
    EXPECT_EQ(player->GetCurrentState()->GetEnumEntityState(), EnumEntityState::Crouch);
    EXPECT_EQ(Action(), 0);
}

TEST_F(PlayerReplicationTest, ExertionDrainsTheMeters) {
    StartWithPlayer();
    // Rows run in order on one player. The last one follows the jump by two ticks and is back at
    // the resting rate, so only the jump itself is dear.
    const struct {
        InputFrameBase frame;
        int ticks = 0;
        float hunger = 0;
        float thirst = 0;
    } ways[] = {{{}, 30, 0.25f, 0.1f},
                {{.crouch = true}, 2, 0.175f, 0.4f},
                {{.ver = 1, .sprint = true}, 2, 0.375f, 1},
                {{.jump = true}, 1, 0.5f, 1.25f},
                {{}, 2, 0.25f, 0.1f}};
    const auto drainOf = [](Need&& need) {
        need.SetRawAmount(1);
        need.UpdateAttribute();
        // Scales the loss of one update to fifty: resting hunger loses 0.005, which reads as 0.25.
        return (1 - need.GetRawAmount()) * 50;
    };
    for (const auto& way : ways) {
        Play(way.frame, way.ticks);
        EXPECT_NEAR(drainOf(Hunger(*player)), way.hunger, 1e-4);
        EXPECT_NEAR(drainOf(Thirst(*player)), way.thirst, 1e-4);
    }
}

TEST_F(PlayerReplicationTest, AMinuteOfMovingNeedsNoCorrectionAndATeleportOne) {
    network.conditions.delay = 0.1;
    StartServer({.peaceful = true});
    StepUntilPlaying();
    // Others are shown a moment late, so running into one is rightly corrected.
    for (const Humanoid& bot : Living()) ServerWorld().DestroyNetworkObject(bot->networkID);
    Testing::GameProcess& client = Join(7);
    // The server has played frames that the client sent before it had a body to predict with.
    StepSeconds(1);
    const int atStart = client.Player()->Replication().GetCorrectionCount();
    const auto corrections = [&] { return client.Player()->Replication().GetCorrectionCount() - atStart; };

    const Vector3 start = Body(7)->GetPos();
    float farthest = 0;
    // Both processes need the same stairs, or the client would predict walking where the server
    // climbs and be corrected for it.
    BuildStairs(start, Side::SERVER);
    client.Use();
    BuildStairs(start, Side::CLIENT);
    client.Look(0, 0);
    StepSeconds(0.5);
    client.Input().Press(Key::W);
    // The seventh step is 1.4 high and the eighth 1.6, so passing 1.5 means the top was reached.
    ASSERT_TRUE(StepUntil([&] { return Body(7)->GetPos().y > start.y + 1.5f; }, 3));
    for (int frame = 0; frame < 3600; ++frame) {
        // Ten full turns, each after a long straight into whatever stands in the way.
        const int turn = frame / 360;
        // Yaw holds still for 240 frames, then turns 3 degrees a frame up to 357. The next round
        // starts 37.3 degrees further on, so the straights point in different directions.
        client.Look(0, std::max(frame % 360 - 240, 0) * 3.0f + turn * 37.3f);
        client.Input().SetButton("Jump", frame % 150 < 5);
        client.Input().SetButton("Run", frame % 500 < 350);
        Step();
        farthest = std::max(farthest, Distance(Body(7)->GetPos(), start));
    }
    // Without real travel, zero corrections would prove nothing.
    EXPECT_GT(farthest, 20);
    EXPECT_EQ(corrections(), 0);

    // Only the server's body is moved, which the client can't predict. One correction must be
    // enough, even with the forward key still down.
    Body(7)->NextPosition(start, {});
    StepSeconds(2);
    EXPECT_EQ(corrections(), 1);
    client.Input().ReleaseAll();
    StepSeconds(3);
    EXPECT_TRUE(Near(client.Player()->GetPos(), Body(7)->GetPos(), 0.05f));
}

}  // namespace
}  // namespace Torvane
