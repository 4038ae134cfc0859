/*
 * Moves a player body tick by tick through a physics scene and compares its velocity, stamina and
 * grounding with worked figures. Use puts a body on the floor and lets it settle; Play then feeds
 * it input, moves it and steps the physics, so later checks build on the state that earlier calls
 * left. Controller and rigid body are driven through the same abstract type. The last two tests
 * need no scene.
 */
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "game/Registration.h"
#include "game/core/app/Settings.h"
#include "game/entity/movement/BunnyHop.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/entity/movement/RewindVector3.h"
#include "game/network/requests/InputFrameBase.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

constexpr float kTick = 0.02f;

class Movement : public EngineTest {
protected:
    // With automatic simulation off, physics time passes only in Play, at the tick length the
    // settings also hold. The floor box is 1 high around y = -0.5, so its top lies at 0.
    Movement() {
        RegisterEverything(Engine::Registry::Current());
        Settings::GetInstance().TickrateDelta = kTick;
        Engine::Physics::SetAutoSimulation(false);
        Spawn(R"({"BoxCollider": {"center": [0, -0.5, 0], "size": [2000, 1, 2000]}})");
        Use(R"({"CharacterController": {}, "PlayerMovementCharacterController": {}})");
    }

    // The old body is switched off so that it can't get in the way, and 50 idle ticks let the new
    // one settle before a test reads it.
    void Use(std::string_view node) {
        if (body) body->GetGameObject().SetActive(false);
        body = Spawn(node).GetComponent<MovementAbstract>();
        Play({}, 50);
    }

    /// Returns how many of the ticks left the ground upwards.
    int Play(const InputFrameBase& frame, int ticks = 1) {
        int jumps = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            const float rising = body->GetMoveDir().y;
            body->SetMovementDir(frame);
            body->Move(state);
            // Counts a jump once: the tick must begin below 1 and end above 5, which the rest of
            // the rise doesn't.
            if (body->GetMoveDir().y > 5 && rising < 1) ++jumps;
            Engine::Physics::Simulate(kTick);
        }
        return jumps;
    }

    Vector3 Level() const { return Flat(body->GetMoveDir()); }

    Ref<MovementAbstract> body;
    EntityState state{.moveSpeed = 34, .centre = {0, 0.9f, 0}, .radius = 0.35f, .height = 1.8f};
};

TEST_F(Movement, SpeedSettlesWhereAccelerationMeetsFriction) {
    // Rows share one body, so 150 ticks must wear off the previous speed. Input length doesn't
    // count: ver 0.2 at 55 gives 4.987 * 55 / 34 = 8.067, and the diagonal splits 4.987 into 3.526
    // a side. Aiming leaves three quarters, 3.74.
    const struct {
        InputFrameBase frame;
        float moveSpeed;
        Vector3 velocity{};
    } cases[] = {
        {{.ver = 1}, 34, {0, 0, 4.987f}},
        {{.ver = 0.2f, .rot = {0, 90}}, 55, {8.067f, 0, 0}},
        {{.ver = -1, .hor = 1}, 34, {3.526f, 0, -3.526f}},
        {{.ver = 1, .playerAimState = static_cast<std::uint8_t>(PlayerAimState::Aiming)}, 34, {0, 0, 3.74f}},
        {{}, 34, kZero},
    };
    for (const auto& each : cases) {
        state.moveSpeed = each.moveSpeed;
        Play(each.frame, 150);
        EXPECT_TRUE(Near(body->GetMoveDir(), each.velocity + kDown * 3.0f, 0.002f));
        EXPECT_TRUE(body->IsGrounded());
    }
    state.moveSpeed = 5000;
    Play({.ver = 1}, 50);
    EXPECT_NEAR(Length(Level()), 14 * 0.88f, 0.3f);
}

TEST_F(Movement, AJumpNeedsMoreStaminaThanItCosts) {
    body->SetStamina(100);
    EXPECT_EQ(Play({.jump = true}), 0);
    EXPECT_EQ(Play({.jump = true}), 1);
    EXPECT_EQ(body->GetStamina(), 2);
    EXPECT_EQ(body->GetEnumEntityState(), EnumEntityState::Jump);
    // Take-off at 7.04 has already lost one tick of gravity, 0.36, which leaves 6.68.
    EXPECT_NEAR(body->GetMoveDir().y, 8 * 0.88f - 18 * kTick, 1e-4f);

    Play({}, 500);
    EXPECT_EQ(body->GetStamina(), 400);
    body->SetUseStamina(false);
    // A hop lasts about 38 ticks, so 380 ticks of held jump make ten.
    EXPECT_EQ(Play({.jump = true}, 380), 10);
    EXPECT_EQ(body->GetStamina(), 400);
}

TEST_F(Movement, WithoutHoldToHopAPressJumpsOnceAndWaitsForTheGround) {
    Settings::GetInstance().SrvHoldJumpToBhop = false;
    EXPECT_EQ(Play({.jump = true}, 100), 1);
    Play({});
    EXPECT_EQ(Play({.jump = true}) + Play({}, 5) + Play({.jump = true}), 1);
    EXPECT_EQ(Play({}, 100), 1);
}

TEST_F(Movement, InTheAirOnlyStrafingSteersAndAParachuteFollowsTheYaw) {
    body->NextPosition({0, 900, 0}, kZero);
    Play({});
    Play({.ver = 1, .hor = 1}, 20);
    EXPECT_TRUE(Near(Level(), {1.5f, 0, 0}));

    state.enumEntityState = EnumEntityState::Parachute;
    state.airAcceleration = 30;
    body->SetStamina(7);
    // Yaw 180 faces -z, and the glide goes that way although ver pulls backwards.
    Play({.ver = -1, .rot = {0, 180}}, 300);
    EXPECT_TRUE(Near(body->GetMoveDir(), {0, -10, -17 * 0.964f}, 0.01f));
    EXPECT_EQ(body->GetStamina(), 7);
}

TEST_F(Movement, TheSixRestoredQuantitiesAreTheWholeState) {
    // The boxes share one centre and form a stepped pyramid, with tops from 0.25 to 1.75 and front
    // edges from z = 1.5 to 4.5.
    for (int stair = 1; stair < 8; ++stair) {
        Spawn(fmt::format(R"({{"position": [0, 0, 9], "BoxCollider": {{"size": [{0}, {1}, {0}]}}}})", 16 - stair,
                          stair * 0.5));
    }
    // Recorded once, because the exact comparison needs both runs to get identical random input.
    std::vector<InputFrameBase> frames;
    for (int tick = 0; tick < 100; ++tick) {
        frames.push_back({.ver = 1,
                          .hor = Random::Range(-1.0f, 1.0f),
                          .rot = {0, Random::Range(-40.0f, 40.0f)},
                          .jump = tick % 45 == 30});
    }
    Play({.ver = 1}, 10);
    const auto save = [&] {
        return std::tuple(body->GetPos(), body->GetMoveDir(), body->GetStamina(), body->IsGrounded());
    };
    const auto [position, velocity, stamina, grounded] = save();
    for (const InputFrameBase& frame : frames) Play(frame);
    const auto first = save();

    body->NextPosition(position, kZero);
    body->SetMoveDir(velocity);
    body->SetStamina(stamina);
    body->SetGrounded(grounded);
    for (const InputFrameBase& frame : frames) Play(frame);
    EXPECT_EQ(save(), first);
    EXPECT_GT(body->GetPos().y, 1);
}

TEST_F(Movement, TheRigidBodyRunsAndHopsUntilItsStaminaIsGoneForGood) {
    Use(R"({"CapsuleCollider": {}, "PlayerMovementRigidbody": {},
            "Rigidbody": {"useGravity": false, "freezeRotation": true, "friction": 0}})");
    ASSERT_TRUE(body->IsGrounded());
    Play({.ver = 1, .rot = {0, 90}}, 100);
    EXPECT_TRUE(Near(Level(), {12 * 0.88f, 0, 0}, 0.05f));
    // A jump is refused at exactly 100, and this body regains nothing, so no fourth jump follows
    // however long the key is held.
    EXPECT_EQ(Play({.jump = true}, 500), 3);
    EXPECT_EQ(body->GetStamina(), 100);
}

TEST(BunnyHop, StrafingWhileTurningGainsSpeedAndSteepRisesCountAsFlight) {
    BunnyHop rules;
    Vector3 velocity(0, 0, 10);
    for (int tick = 0; tick < 40; ++tick) {
        // Pushing at right angles adds 1 to the squared speed per tick: 100 + 40 = 140.
        velocity = rules.Step(velocity, Normalized(Cross(kUp, Flat(velocity))), false, false, kTick);
    }
    EXPECT_NEAR(Length(Flat(velocity)), std::sqrt(140.0f), 0.01f);

    // A rise of 2 isn't added to the jump speed of 8, but a fall of 2 is taken off it.
    EXPECT_NEAR(rules.Step({0, 2, 0}, kZero, true, true, kTick).y, 8 - 0.32f, 1e-4f);
    EXPECT_NEAR(rules.Step({0, -2, 0}, kZero, true, true, kTick).y, 6 - 0.32f, 1e-4f);
    EXPECT_EQ(rules.Step({0, 5.1f, 20}, kZero, true, false, kTick).z, 20);
    EXPECT_TRUE(rules.FindGround({.contacts = {{.normal = kRight}, {.normal = {0, 0.72f, 0.69f}}}}));
    EXPECT_FALSE(rules.FindGround({.contacts = {{.normal = {0, 0.69f, 0.72f}}}}));
}

TEST(RewindVector3, AnswersWithTheLastValueInsideItsWindow) {
    RewindVector3 history(10);
    // The window counts keys, not entries: after key 20 it reaches back to 10, so asking for 9
    // gives zero although key 8 was added.
    for (std::uint64_t key = 2; key <= 20; key += 2) history.Add(key, Vector3(static_cast<float>(key)));
    for (const auto& [asked, found] : {std::pair{9u, 0u}, {10u, 10u}, {15u, 14u}, {99u, 20u}}) {
        EXPECT_EQ(history.Get(asked).value, Vector3(static_cast<float>(found))) << asked;
    }
}

}  // namespace
}  // namespace Torvane::Testing
