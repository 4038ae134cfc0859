/*
 * Checks toasts, confirmations, context menus and the amount slider of the notification handler
 * once the offline menu is open. The callbacks made by the fixture append to one list, so a test
 * sees which answers were given and in what order.
 */
#include "ScreenTest.h"
#include "engine/ui/Slider.h"
#include "game/ui/NotificationHandler.h"

namespace Torvane::Testing {
namespace {

class DialogTest : public ScreenTest {
protected:
    void SetUp() override {
        EnterMenuOffline();
        Pass(2);
    }

    static NotificationHandler& Handler() { return *NotificationHandler::GetInstance(); }
    std::function<void()> Note(std::string answer) {
        return [this, answer] { answers.push_back(answer); };
    }

    std::vector<std::string> answers;
};

TEST_F(DialogTest, ToastsAreLiteralAndEachKeepsItsOwnTime) {
    Handler().DisplayText("<br>");
    Handler().DisplayText("short", 1);
    EXPECT_THAT(Toasts(), ElementsAre(Engine::Text::Escape("<br>"), "short"));
    // At 4.9 seconds the one-second toast is gone and the default one is still up; at 5.1 both are
    // gone.
    Pass(4.9);
    EXPECT_EQ(Toasts().size(), 1u);
    Pass(0.2);
    EXPECT_THAT(Toasts(), IsEmpty());
}

TEST_F(DialogTest, OneKeyPressAnswersOneDialog) {
    Handler().SpawnConfirm("First", "", Note("ok 1"), Note("no 1"));
    Handler().SpawnConfirm("Second", "", Note("ok 2"), Note("no 2"));
    ui.Tap(Key::Escape);
    ui.Tap(Key::Enter);
    // The newest dialog takes the key: Escape refuses the second, and Enter then accepts the
    // first.
    EXPECT_THAT(answers, ElementsAre("no 2", "ok 1"));
    EXPECT_FALSE(ui.IsShown("Confirm"));
}

TEST_F(DialogTest, ADialogGoesWithItsOpener) {
    auto opener = std::make_unique<Engine::Object>();
    Handler().SpawnConfirm(*opener, "", "", Note("ok"), Note("no"));
    Step();
    // Destroying the opener removes the dialog without calling either callback, so the Enter that
    // follows finds nothing to confirm.
    opener.reset();
    ui.Tap(Key::Enter);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_FALSE(ui.IsShown("Confirm"));
}

TEST_F(DialogTest, AMenuEndsWithAnEntryThatOnlyCloses) {
    EXPECT_FALSE(Handler().SpawnContext({}));
    for (const char* choice : {"Close", "B"}) {
        Handler().SpawnContext({{"A", Note("A")}, {"B", Note("B")}});
        EXPECT_LT(ui.PointOf("B").y, ui.PointOf("Close").y);
        ui.Click(choice);
        EXPECT_FALSE(ui.IsShown("Context"));
    }
    // The added entry closes the menu without a callback, so only B is recorded.
    EXPECT_THAT(answers, ElementsAre("B"));
}

TEST_F(DialogTest, TheAmountIsTruncated) {
    const Engine::Object opener;
    for (const float value : {7.9f, 300.0f}) {
        Handler().SpawnConfirmSlider(opener, "Drop", 255,
                                     [this](int amount) { answers.push_back(std::to_string(amount)); });
        ui.Get<Engine::Slider>("Slider").SetValue(value);
        ui.Click("Btn_Ok");
    }
    // 7.9 loses its fraction instead of rounding up to 8, and 300 is limited to the maximum of
    // 255.
    EXPECT_THAT(answers, ElementsAre("7", "255"));
}

}  // namespace
}  // namespace Torvane::Testing
