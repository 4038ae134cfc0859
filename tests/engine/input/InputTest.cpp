/*
 * Feeds raw key, pointer and touch events into the input state and checks what a frame makes of
 * them. Events wait until the next step, which turns them into held, down and up states, axis
 * values and touch phases. Button and axis names come from a bindings document that the fixture
 * puts into the content library, so the tests depend on that being there before a name is looked
 * up.
 */
#include "engine/input/Input.h"

#include "engine/input/Registration.h"
#include "engine/scene/Registry.h"
#include "support/TestSupport.h"

namespace Torvane::Engine {
namespace {

using testing::HasSubstr;

class InputTest : public Testing::EngineTest {
protected:
    InputTest() {
        RegisterInput(Registry::Current());
        Bind(R"("buttons": {"Fire": ["MouseLeft"], "Submit": ["Enter", "KeypadEnter"]},
                "axes": {"Ahead": {"positive": ["W"], "negative": ["S"]}, "Pitch": {"mouse": [0, -0.5]}})");
    }

    static void Bind(const std::string& fields) {
        // Adding under the same name again replaces the earlier bindings, which the test of an
        // unknown key relies on.
        ContentLibrary::Current().Add("Settings/Input", R"({"type": "InputBindings", )" + fields + "}");
    }

    /// Held, went down, went up.
    std::array<bool, 3> NextState(std::string_view button) {
        Step();
        return {input.Button(button), input.ButtonDown(button), input.ButtonUp(button)};
    }

    Input& input = Input::Current();
};

TEST_F(InputTest, APressGoesDownOnceHoweverOftenTheKeyRepeats) {
    input.Press(Key::KeypadEnter);
    EXPECT_FALSE(input.Button("Submit"));
    EXPECT_EQ(NextState("Submit"), (std::array{true, true, false}));
    // A second press without a release is what a repeating key sends. It must not count as going
    // down again, yet it still appears as typing.
    input.Press(Key::KeypadEnter);
    EXPECT_EQ(NextState("Submit"), (std::array{true, false, false}));
    EXPECT_EQ(input.Typing().size(), 1u);
    input.ReleaseAll();
    EXPECT_EQ(NextState("Submit"), (std::array{false, false, true}));
}

TEST_F(InputTest, AClickBetweenTwoFramesIsHeldForOne) {
    input.Tap(Key::MouseLeft);
    // Press and release fall into the same frame, so all three states are true at once; otherwise
    // a quick click would be lost.
    EXPECT_EQ(NextState("Fire"), (std::array{true, true, true}));
    EXPECT_EQ(NextState("Fire"), (std::array{false, false, false}));
}

TEST_F(InputTest, AxesAddUpKeysAndTheMotionOfOneFrame) {
    input.Press(Key::S);
    input.AddPointerMotion({9, 2});
    input.AddPointerMotion({0, 4});
    Step();
    EXPECT_EQ(input.Axis("Ahead"), -1);
    // The vertical motions add up to 2 + 4 = 6, times -0.5 gives -3. The sideways 9 has a weight
    // of 0.
    EXPECT_EQ(input.Axis("Pitch"), -3);
    input.Press(Key::W);
    Step();
    EXPECT_EQ(input.Axis("Ahead"), 0);
    EXPECT_EQ(input.Axis("Pitch"), 0);
}

TEST_F(InputTest, ATextFieldSwallowsKeysUntilTheFrameAfterItLetsGo) {
    input.SetTextFocus(true);
    input.Press(Key::W);
    input.Press(Key::MouseLeft);
    input.Tap(Key::Enter);
    Step();
    // Letting go takes effect with the next step, so the Enter that closes a text field does not
    // also submit. The mouse button is not swallowed, and W, still held, counts from the next
    // frame on.
    input.SetTextFocus(false);
    EXPECT_FALSE(input.ButtonDown("Submit"));
    EXPECT_EQ(input.Axis("Ahead"), 0);
    EXPECT_TRUE(input.Button("Fire"));
    EXPECT_EQ(input.Typing().back().key, Key::Enter);
    Step();
    EXPECT_EQ(input.Axis("Ahead"), 1);
}

TEST_F(InputTest, EveryTouchBeginsInOneFrameAndEndsInALaterOne) {
    input.TouchAt(1, {10, 10});
    input.TouchAt(2, {50, 50});
    // This touch begins and ends before a step. It must show as begun first, as ended one frame
    // later, and then be gone.
    input.Lift(2);
    Step();
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Began);
    input.TouchAt(1, {13, 8});
    Step();
    EXPECT_EQ(input.Touches()[0].delta, Vector2(3, -2));
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Ended);
    Step();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(InputTest, AnUnknownButtonIsNamed) {
    EXPECT_THAT(Testing::ErrorOf([&] { input.Button("Dance"); }), HasSubstr("Dance"));
}

TEST_F(InputTest, AnUnknownKeyIsNamed) {
    Bind(R"("buttons": {"Fire": ["Pedal"]})");
    // Binding the bad key raised nothing; the error comes when the button is looked up.
    EXPECT_THAT(Testing::ErrorOf([&] { input.Button("Fire"); }), HasSubstr("Pedal"));
}

}  // namespace
}  // namespace Torvane::Engine
