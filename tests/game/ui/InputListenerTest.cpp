/*
 * Checks how keys, mouse, fingers and the gyroscope become the input frame that a client samples,
 * and that the resulting actions reach the match. Each fixture starts a server, connects player 7
 * and waits until that player exists. Tests then feed raw input, advance the match and read the
 * last sampled frame, the player's body or the interface. The touch tests reuse this setup with
 * the mobile controls forced on and also cover the layout editor, whose result is checked in the
 * stored preferences and in the uploads. Several tests hold keys or fingers down on purpose, so
 * later steps depend on earlier ones.
 */
#include "game/ui/input/InputListener.h"

#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "game/core/Constraints.h"
#include "game/core/app/Settings.h"
#include "game/entity/EntityPlayerReplication.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/item/PlayerInventory.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/base/GameModeBase.h"
#include "game/presentation/CameraController.h"
#include "game/ui/input/InputButton.h"
#include "game/ui/input/MobileInput.h"
#include "support/UiDriver.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

using Engine::Key;

class InputListenerTest : public MatchTest {
protected:
    // The client is made current before its settings are touched, and the touch setting is in
    // place before play begins, so the interface comes up in the right form. The last call makes
    // the client current again for the test body, after the stepping.
    explicit InputListenerTest(bool touch = false) {
        StartServer({.peaceful = true});
        client = &Connect(7);
        client->Use();
        Settings::GetInstance().ForceEnableMobileInput = touch;
        StepUntilPlaying();
        StepUntil([this] { return bool(client->Player()); });
        StepSeconds(1);
        client->Use();
    }

    // The comma selects the client first and then looks up the listener, so the lookup does not
    // depend on which process was current before.
    InputListener& Listener() { return client->Use(), *InputListener::GetInstance(); }

    /// The frame sampled after the keys have been tapped.
    InputFrameBase After(const std::vector<Key>& keys = {}) {
        // All keys are tapped before the single step, so they fall into the same frame. Without
        // keys this just advances by one step.
        for (const Key key : keys) client->Input().Tap(key);
        Step();
        return Listener().GetLastInputFrame();
    }

    GameProcess* client;
    // The driver advances the match through After(), so a click through the interface also moves
    // the game on.
    UiDriver ui{[this] { After(); }};
};

TEST_F(InputListenerTest, UseBeatsReloadWhichBeatsFireAndFiringEndsASprint) {
    // Each row adds a stronger key to those of the row before, so the expected action shows which
    // one wins.
    const std::pair<std::vector<Key>, int> cases[] = {
        {{Key::MouseLeft}, Constraints::ACTION_ATTACK},
        {{Key::MouseLeft, Key::R}, Constraints::ACTION_RELOAD},
        {{Key::MouseLeft, Key::R, Key::E}, Constraints::ACTION_INTERACT},
    };
    client->Input().Press(Key::LeftShift);
    for (const auto& [keys, action] : cases) {
        const InputFrameBase frame = After(keys);
        EXPECT_EQ(frame.actionID, action);
        EXPECT_FALSE(frame.sprint);
        // Lets the taps run out. Shift has been down all the time, so the sprint has to come back
        // without a new press.
        Step(3);
        EXPECT_EQ(After().actionID, 0);
        EXPECT_TRUE(After().sprint);
    }
}

TEST_F(InputListenerTest, AReloadPressedBetweenTicksOutlastsAHeldTrigger) {
    client->Input().Press(Key::MouseLeft);
    client->Input().Tap(Key::R);
    // Runs frames of the client alone, without a full step. The tap belongs to the first frame
    // while the trigger is down in all three, so a listener that kept just the newest state would
    // report an attack.
    for (int frame = 0; frame < 3; ++frame) client->Frame();
    EXPECT_EQ(Listener().GetLastInputFrame().actionID, Constraints::ACTION_RELOAD);
}

TEST_F(InputListenerTest, AimTogglesOrIsHeldAndEndsWithAChangeOfSlot) {
    EXPECT_TRUE(After({Key::MouseRight}).IsAiming());
    // Slot 1 is already in hand, so its key changes nothing and the aim survives; slot 2 is a real
    // change.
    EXPECT_TRUE(After({Key::Alpha1}).IsAiming());
    const InputFrameBase changed = After({Key::Alpha2});
    EXPECT_FALSE(changed.IsAiming());
    EXPECT_EQ(changed.slotIndex, 18);

    // In this mode the aim lasts as long as the button is down, so one tap gives a single aiming
    // frame.
    Settings::GetInstance().HoldToAim = true;
    EXPECT_TRUE(After({Key::MouseRight}).IsAiming());
    EXPECT_FALSE(After().IsAiming());
}

TEST_F(InputListenerTest, AFreePointerClicksTheHudWithoutAimingOrFiring) {
    // The first press of Q frees the pointer and the one at the end locks it again, after which
    // the same right click aims.
    After({Key::Q});
    ASSERT_FALSE(client->Input().IsPointerLocked());
    client->Input().Press(Key::MouseLeft);
    const InputFrameBase frame = After({Key::MouseRight, Key::W});
    client->Input().Release(Key::MouseLeft);
    EXPECT_EQ(frame.actionID, 0);
    EXPECT_FALSE(frame.IsAiming());
    EXPECT_EQ(frame.ver, 1) << "the keyboard still moves";

    After({Key::Q});
    EXPECT_TRUE(After({Key::MouseRight}).IsAiming());
}

TEST_F(InputListenerTest, AWindowLeavesOnlyMovementAndEitherKeyClosesIt) {
    After({Key::B});
    // Everything is pressed at once: walking and jumping pass, while aim, crouch and the change of
    // slot are dropped, so the slot stays 17.
    const InputFrameBase frame = After({Key::W, Key::Space, Key::MouseRight, Key::C, Key::Alpha3});
    EXPECT_TRUE(frame.ver == 1 && frame.jump);
    EXPECT_FALSE(frame.IsAiming() || frame.crouch || frame.slotIndex != 17);
    // The window was opened with B, yet N closes it as well and ends the lock.
    After({Key::N});
    EXPECT_FALSE(Listener().IsLocked());
}

TEST_F(InputListenerTest, AutomaticReloadsAreFourSecondsApart) {
    // The requests come 2.1 seconds apart. The second is too early and refused; the third comes
    // 4.2 seconds after the first and is taken, so a refused request does not start the wait anew.
    for (const bool taken : {true, false, true}) {
        Listener().SetReloading(true);
        EXPECT_EQ(After().actionID == Constraints::ACTION_RELOAD, taken);
        StepSeconds(2.1);
    }
}

TEST_F(InputListenerTest, AFloodOfHitReportsDoesNotStallTheInput) {
    const std::uint32_t frameNumber = client->Player()->Replication().GetInputFrame().frameNumber;
    for (int i = 0; i < 400; ++i) Listener().AddHit({.targetNetworkID = 999, .frameNumber = frameNumber});
    client->Input().Press(Key::W);
    StepSeconds(0.25);
    // The key has to arrive in the replicated frame within a quarter of a second, despite the 400
    // reports queued ahead of it.
    EXPECT_EQ(BodyOf(7)->Replication().GetInputFrame().ver, 1);
}

TEST_F(InputListenerTest, TheScopeMenuSetsTheScopeAndGivesThePointerBackHoweverItCloses) {
    client->Say("/buy 5");
    StepSeconds(1);
    const auto scopes = client->Player()->GetCurrentStack().GetItemAs<ItemGun>()->allowedScopes;
    ASSERT_EQ(scopes.front(), 0) << "the gun can also go without an optic";
    const int before = client->Player()->GetCurrentScope();
    // The gun without an optic is named in words, as no magnification is "0X".
    for (const auto& [entry, scope] : {std::pair<std::string, int>{"Close", before},
                                       {fmt::format("{}X", scopes.back()), int(scopes.back())},
                                       {"Iron sights", 0}}) {
        After({Key::X});
        EXPECT_FALSE(client->Input().IsPointerLocked());
        ui.Click(entry);
        StepSeconds(0.5);
        EXPECT_TRUE(client->Input().IsPointerLocked());
        EXPECT_EQ(client->Player()->GetCurrentScope(), scope) << entry;
    }
}

class TouchTest : public InputListenerTest {
protected:
    TouchTest() : InputListenerTest(true) {}

    /// Puts a finger down and moves it, without lifting it.
    InputFrameBase Swipe(int finger, Vector2 from, Vector2 by = {}) {
        // The steps in between let the game see the finger land before it moves. The finger stays
        // down, so a thumb on the joystick keeps steering while other fingers act, until the
        // caller lifts it.
        client->Input().TouchAt(finger, from);
        After();
        client->Input().TouchAt(finger, from + by);
        After();
        return After();
    }

    /// Presses a button and lets go of it.
    void TapButton(std::string_view name) {
        client->Use();
        // Finger 9 keeps clear of the low numbers that tests hold down at the same time.
        Swipe(9, UiDriver::PointOf(name));
        client->Input().Lift(9);
        StepSeconds(0.3);
    }

    void OpenEditor() {
        // The edit mode is set before the first step, so the new layout runs as an editor from its
        // first frame.
        Instantiate(Asset<Template>("UI/Input/Mobile")).GetComponent<MobileInput>()->EditMode = true;
        After();
    }
};

struct ShopCase {
    const char* mode;
    const char* map;
    bool hasShop;
};

// Built directly on the match fixture, because each case starts its server with its own mode and
// map.
class TouchShopTest : public MatchTest, public testing::WithParamInterface<ShopCase> {};

// The survival mode sells nothing, but its shop button is also the way to the crafting.
TEST_P(TouchShopTest, TheShopButtonIsMissingOnlyWhereThereIsNoShop) {
    StartServer({.mode = GetParam().mode, .map = GetParam().map, .peaceful = true});
    GameProcess& client = Connect(7);
    client.Use();
    Settings::GetInstance().ForceEnableMobileInput = true;
    StepUntilPlaying();
    ASSERT_TRUE(StepUntil([&] { return bool(client.Player()); }));
    StepSeconds(1);
    client.Use();
    EXPECT_EQ(UiDriver::IsShown("Market"), GetParam().hasShop);
}

// The mode becomes part of the test name, so it has to be unique among the cases and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, TouchShopTest,
                         testing::Values(ShopCase{"tdm", "Hangar", true}, ShopCase{"survival", "Wilderness", true},
                                         ShopCase{"arms_race", "Hangar", false}),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(TouchTest, ThreeFingersMoveFireAndLookAtOnce) {
    // Dragging 200 pixels up is full forward movement and also starts the sprint.
    InputFrameBase frame = Swipe(1, UiDriver::PointOf("Joystick"), {0, -200});
    EXPECT_TRUE(frame.ver == 1 && frame.hor == 0 && frame.sprint);
    frame = Swipe(2, UiDriver::PointOf("Fire1"));
    // Movement is still on because finger 1 was not lifted.
    EXPECT_TRUE(frame.ver == 1 && frame.actionID == Constraints::ACTION_ATTACK);
    const float yaw = frame.rot.y;
    frame = Swipe(3, {700, 300}, {100, 0});
    // The difference is taken as an angle, so a turn across the 360 degree mark still counts as a
    // small one to the right. The fire button must stay pressed while the third finger looks
    // around.
    EXPECT_TRUE(frame.ver == 1 && Engine::DeltaAngle(yaw, frame.rot.y) > 1 &&
                MobileInput::GetInstance()->GetButton("Fire1"));
    client->Input().Lift(1);
    EXPECT_EQ(After().ver, 0);
    EXPECT_THAT(UiDriver::TextOf("Primary/Label"), testing::ContainsRegex(" [0-9]+/[0-9]+$"));
}

TEST_F(TouchTest, TheChatFieldStaysClearOfTheJoystick) {
    const Engine::Area field = UiDriver::AreaOf("Chat Input"), stick = UiDriver::AreaOf("Joystick");
    EXPECT_LT(field.max.y, stick.min.y);
}

TEST_F(TouchTest, OnlyTheFreeRightHalfAndTheAimButtonTurnTheView) {
    // The point at 500 lies in the left half and the one at 700 in the right. Jump keeps its touch
    // to itself, while Fire2 also passes the movement on to the view.
    const std::pair<Vector2, bool> cases[] = {{{500, 300}, false},
                                              {{700, 300}, true},
                                              {UiDriver::PointOf("Jump"), false},
                                              {UiDriver::PointOf("Fire2"), true}};
    int finger = 0;
    for (const auto& [place, turns] : cases) {
        // Each place starts from a level view, so a rotation left by the previous case cannot pass
        // for a new one.
        client->Look(0, 0);
        // Earlier fingers are still down, so each case needs a new number. Moving right and up
        // makes both rotations positive.
        Swipe(++finger, place, {10, -5});
        const auto rig = CameraController::GetInstance();
        EXPECT_EQ(rig->_rotationHor > 0 && rig->_rotationVer > 0, turns) << finger;
    }
}

TEST_F(TouchTest, TheGyroscopeTurnsTheViewOnlyWhenItIsSwitchedOn) {
    for (const bool on : {false, true}) {
        client->Look(0, 0);
        Settings::GetInstance().UseGyro = on;
        // A negative rate about the y axis turns the view to the right. The same rate is given in
        // both rounds, so the setting alone makes the difference.
        client->Input().SetRotationRate({0, -2, 0});
        StepSeconds(0.5);
        EXPECT_EQ(After().rot.y > 0, on);
    }
}

TEST_F(TouchTest, ButtonsJumpHealBoardACarAndTheJoystickDrivesIt) {
    constexpr std::uint8_t kBandage = 13, kCar = 20;
    constexpr Vector3 kApron{0, 0, -32};
    BodyOf(7)->NextPosition(kApron + kUp * 0.1f, {});
    BodyOf(7)->Inventory().SetInventory(2, ItemUniversalData::Create(kBandage, 1, 0));
    const auto car = ServerMode().SpawnEntity(kCar, kApron + Vector3{0, 1, 2.2f}, {0, 90, 0}).As<NetworkedEntity>();
    StepSeconds(1);

    TapButton("Jump");
    EXPECT_GT(BodyOf(7)->GetPos().y, 0.3f);
    StepSeconds(1);
    client->Use();
    // Sends an entity snapshot that carries no inventory. The heal button must keep slot 2, where
    // the bandage was placed, or the tap below would select nothing.
    client->Mode()->OnSnapshotSpectatorEntity.Invoke(client->Player()->dataContainer.spectatorEntity, {},
                                                     client->Player());
    EXPECT_EQ(MobileInput::GetInstance()->healSlotIndex, 2) << "a snapshot without the inventory changes nothing";
    TapButton("Heal");
    EXPECT_EQ(BodyOf(7)->GetCurrentSlotIndex(), 2);

    client->LookAt(kApron + Vector3{0, 0.8f, 2.2f});
    StepSeconds(0.5);
    TapButton("Interact");
    ASSERT_TRUE(StepUntil([this] { return BodyOf(7)->IsRiding(); }));
    // Noted once the player is seated, so the distance measured below comes from driving.
    const Vector3 parked = car->GetPos();
    client->Use();
    Swipe(1, UiDriver::PointOf("Joystick"), {0, -200});
    EXPECT_TRUE(StepUntil([&] { return Distance(car->GetPos(), parked) > 1; }));
}

TEST_F(TouchTest, TheUseButtonSaysWhatItWouldDo) {
    constexpr std::uint8_t kCar = 20;
    constexpr Vector3 kApron{0, 0, -32};
    BodyOf(7)->NextPosition(kApron + kUp * 0.1f, {});
    ServerMode().SpawnEntity(kCar, kApron + Vector3{0, 1, 2.2f}, {0, 90, 0});
    StepSeconds(1);
    const auto hint = [this] {
        // Gives the button time to follow the new view or seat before its label is read; a hidden
        // button counts as an empty label.
        StepSeconds(0.5);
        client->Use();
        return UiDriver::IsShown("Interact") ? UiDriver::TextOf("Interact/Label") : "";
    };
    client->LookAt(kApron + Vector3{0, 0.8f, 2.2f});
    EXPECT_EQ(hint(), "SEAT");
    TapButton("Interact");
    ASSERT_TRUE(StepUntil([this] { return BodyOf(7)->IsRiding(); }));
    EXPECT_EQ(hint(), "EJECT");
    TapButton("Interact");
    ASSERT_TRUE(StepUntil([this] { return !BodyOf(7)->IsRiding(); }));
    client->Look(-80, 0);
    EXPECT_EQ(hint(), "") << "nothing to use in the sky";
}

TEST_F(TouchTest, ASavedOrResetLayoutIsOnTheDiskAndReachesTheBackend) {
    OpenEditor();
    ui.Drag(UiDriver::PointOf("Jump"), UiDriver::PointOf("Jump") - Vector2(500, 100));
    ui.Click("Button Up Scale");
    ui.Click("Button Save");
    // A new object reads the stored file as the next start would, so values that exist just in
    // memory would not pass.
    const Engine::Preferences atNextStart;
    EXPECT_FLOAT_EQ(atNextStart.GetFloat("Jump_Jump_scale_x"), 1.1f);
    EXPECT_EQ(atNextStart.GetFloat("Jump_Jump_pos_x"), UiDriver::Get<Engine::RectTransform>("Jump").offset.x);
    // The pattern allows no further J between the name and 1.1, so it cannot run on into the entry
    // of another button whose name has one.
    const auto scaledUp = testing::ContainsRegex("Jump_Jump[^J]*1\\.1");
    auto uploads = backend.RequestsTo("/settings/upsert");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_THAT(uploads[0].body["settings"].AsString(), scaledUp);

    // The backend's copy replaces the local layout whenever the main menu opens, so a reset must reach it too.
    ui.Click("Button Reset");
    ui.Tap(Key::Enter);
    EXPECT_FALSE(Engine::Preferences().HasKey("Jump_Jump_scale_x"));
    uploads = backend.RequestsTo("/settings/upsert");
    ASSERT_EQ(uploads.size(), 2u);
    // The reset causes a second upload, and that one no longer contains the enlarged button.
    EXPECT_THAT(uploads[1].body["settings"].AsString(), testing::Not(scaledUp));
}

TEST_F(TouchTest, TheEditorMovesAndScalesAButtonForEveryLayerOnlyWhenSaved) {
    // Measured before any change, so it is the default place that the unsaved round and the reset
    // have to return to.
    const Vector2 factory = UiDriver::PointOf("Jump");
    // The unsaved round comes first, because a saved layout would carry over into the next one.
    for (const bool save : {false, true}) {
        OpenEditor();
        ui.Drag(factory, factory - Vector2(500, 100));
        ui.Click("Button Up Scale");
        if (save) ui.Click("Button Save");
        ui.Click("Button Exit");
        EXPECT_LT(Distance(UiDriver::PointOf("Jump"), save ? factory - Vector2(500, 100) : factory), 1);
        EXPECT_FLOAT_EQ(UiDriver::Get<InputButton>("Jump").GetTransform().LocalScale().x, save ? 1.1f : 1);
    }
    OpenEditor();
    // A confirmed reset takes effect without pressing save.
    ui.Click("Button Reset");
    ui.Tap(Key::Enter);
    ui.Click("Button Exit");
    EXPECT_LT(Distance(UiDriver::PointOf("Jump"), factory), 1);
}

}  // namespace
}  // namespace Torvane::Testing
