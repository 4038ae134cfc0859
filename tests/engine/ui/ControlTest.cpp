/*
 * Drives the widgets with simulated mouse, finger and key input and checks which events come out.
 * A test builds a screen from JSON members, subscribes through the shared listener, then acts
 * through ui or on Input itself, where a Step() carries keys and touches into the widgets. Results
 * gather in clicks and events, which start fresh for each test.
 */
#include "UiTest.h"
#include "engine/content/Localisation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Torvane::Engine {
namespace {

using testing::ElementsAre;

class ControlTest : public Testing::UiTest {
protected:
    void CountClicksOf(std::string_view name) {
        ui.Get<Button>(name).OnClicked.Subscribe(listener, [this] { ++clicks; });
    }

    int clicks = 0;
    std::vector<std::string> events;
};

TEST_F(ControlTest, AButtonNeedsAPressAndAReleaseOnItself) {
    Screen(R"("Column": {}, "children": [{"name": "A", "Button": {}, "children": [{"Image": {}}]}])");
    CountClicksOf("A");
    ui.Click("A");
    EXPECT_EQ(clicks, 1);
    ui.Tap(Key::MouseLeft);
    EXPECT_EQ(clicks, 2) << "a press and a release within one frame";

    // Neither leaving A before the release nor arriving with the button already down counts.
    ui.Drag(ui.PointOf("A"), {10, 700});
    ui.Drag({10, 700}, ui.PointOf("A"));
    Input::Current().SetPointerLocked(true);
    ui.Click("A");
    // Unlocked again so that the next click can fail only because the button is not interactable.
    Input::Current().SetPointerLocked(false);
    ui.Get<Button>("A").SetInteractable(false);
    ui.Click("A");
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlTest, FingersPressIndependently) {
    Screen(R"("Column": {}, "children": [{"name": "A", "Toggle": {}}, {"name": "B", "Toggle": {}}])");
    Input::Current().TouchAt(1, ui.PointOf("A"));
    Input::Current().TouchAt(2, ui.PointOf("B"));
    Step();
    // Finger 1 stays down, so A must stay off while lifting finger 2 switches B on.
    Input::Current().Lift(2);
    Step();
    EXPECT_FALSE(ui.Get<Toggle>("A").IsOn());
    EXPECT_TRUE(ui.Get<Toggle>("B").IsOn());
}

TEST_F(ControlTest, OnlyTheFrontWindowHearsTheMouseAndCancel) {
    // High comes first by its order; at equal order New beats Old because it is spawned later.
    for (const auto& [name, order] : {std::pair{"High", 2}, {"Old", 1}, {"New", 1}}) {
        GameObject& window =
            Spawn(fmt::format(R"({{"Canvas": {{"modal": true, "order": {}}}, "Button": {{}}}})", order));
        window.GetComponent<Button>()->OnClicked.Subscribe(listener, [this, name = name] { events.push_back(name); });
        // Cancelling destroys the front window, so the next round reaches the one behind it.
        window.GetComponent<Canvas>()->OnCancel.Subscribe(listener, [&window] { Destroy(window); });
    }
    for (int i = 0; i < 3; ++i) {
        ui.ClickAt({100, 100});
        ui.Tap(Key::Escape);
    }
    EXPECT_THAT(events, ElementsAre("High", "New", "Old"));
}

TEST_F(ControlTest, ASliderPicksStepsWithinItsRange) {
    Screen(R"("Column": {}, "children": [{"name": "A", "Slider": {"min": 0, "max": 3, "step": 0.1}}])");
    Slider& slider = ui.Get<Slider>("A");
    std::vector<float> values;
    slider.OnValueChanged.Subscribe(listener, [&](float value) { values.push_back(value); });
    // NaN must raise no event; the expected list has no entry for it.
    slider.SetValue(NAN);
    // The press lands at about 0.305 * 3 = 0.915, which snaps to 0.9; the far end of the drag is
    // held at the maximum, 3.
    ui.Drag(ui.PointOf("A", {0.305f, 0.5f}), {5000, 600});
    EXPECT_THAT(values, ElementsAre(0.9f, 3.0f));
}

TEST_F(ControlTest, ADropdownOpensChoosesAndCloses) {
    Screen(R"("children": [{"name": "A", "Rect": {"anchor": "bottom"}, "Text": {},
              "Dropdown": {"options": ["One", "Two", "Three"]}}])");
    // Adds up chosen indices. Three has index 2, so the two closings without a choice must leave
    // the total at 2.
    ui.Get<Dropdown>("A").OnValueChanged.Subscribe(listener, [this](int value) { clicks += value; });
    ui.Click("A");
    EXPECT_LE(ui.AreaOf("Three").max.y, 720) << "it opens upwards at the screen's foot";
    ui.Click("Three");
    EXPECT_EQ(ui.TextOf("A"), "Three");

    ui.Click("A");
    ui.ClickAt({5, 5});
    EXPECT_FALSE(ui.IsShown("One"));
    ui.Click("A");
    ui.Tap(Key::Escape);
    EXPECT_FALSE(ui.IsShown("One"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlTest, AFieldEditsWholeCharactersAndSwallowsKeys) {
    Screen(R"("Column": {}, "children": [{"name": "A", "InputField": {"maxBytes": 9}}])");
    InputField& field = ui.Get<InputField>("A");
    field.OnEndEdit.Subscribe(listener, [this](const std::string& text) { events.push_back(text); });
    // The line break is dropped, leaving 1 + 2 + 3 + 1 = 7 bytes. Backspace removes all 3 bytes of
    // 汉, the first 字 brings 4 back to 7, and a second would make 10, over the limit of 9.
    ui.Fill("A", "aЖ汉\nb");
    ui.Tap(Key::Left);
    ui.Tap(Key::Backspace);
    ui.Type("字字");
    EXPECT_EQ(field.GetText(), "aЖ字b");

    Input::Current().Tap(Key::Enter);
    Step();
    EXPECT_FALSE(Input::Current().ButtonDown("Submit"));
    // Escape brings back the text from before this edit and still reports it, hence the second
    // aЖ字b in the events.
    ui.Fill("A", "undone");
    ui.Tap(Key::Escape);
    ui.Fill("A", "clicked");
    ui.ClickAt({5, 700});
    ui.Fill("A", "hidden");
    field.GetGameObject().SetActive(false);
    EXPECT_THAT(events, ElementsAre("aЖ字b", "aЖ字b", "clicked", "hidden"));
    EXPECT_FALSE(Input::Current().HasTextFocus());
}

TEST_F(ControlTest, AListScrollsWithinItsContentAndClipsIt) {
    Screen(
        R"("children": [{"name": "List", "Rect": {"anchor": "top", "height": 100}, "ScrollView": {}, "Column": {"gap": 0},
        "children": [{"name": "A", "Button": {}, "Rect": {"height": 150}}, {"name": "B", "Button": {}, "Rect": {"height": 50}}]}])");
    CountClicksOf("A");
    CountClicksOf("B");
    // B lies at 150 to 200 in a view 100 high, so it is clipped and the click must miss.
    ui.Click("B");
    // Starts and ends on A, yet counts as scrolling by 30 and not as a click.
    ui.Drag({100, 90}, {100, 60});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(ui.Get<ScrollView>("List").GetPosition(), 30);

    // Scrolling stops at 200 - 100 = 100, which puts the foot of B at the foot of the view.
    Input::Current().Scroll(-20);
    Step();
    EXPECT_FLOAT_EQ(ui.AreaOf("B").max.y, 100);
    ui.Click("B");
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, ATermFollowsTheLanguageUntilATextIsSet) {
    Screen(R"("children": [{"name": "A", "Text": {"term": "CLOSE"}}])");
    Localisation::Current().SetLanguage("Deutsch");
    EXPECT_EQ(ui.TextOf("A"), "Schließen");
    ui.Get<Text>("A").SetLiteral("CLOSE");
    EXPECT_EQ(ui.TextOf("A"), "CLOSE");
}

// Logs its drag callbacks under the element's name. Both probes write to one vector, which shows
// the order between them and must outlive them.
class DragProbe final : public Element {
public:
    explicit DragProbe(std::vector<std::string>& events) : events(events) {}

    bool CatchesPointer() const override { return true; }
    bool OnBeginDrag(const PointerEvent&) override { return Note("begin"); }
    bool OnDrop(const PointerEvent& event) override { return Note("takes " + event.dragged->Name()); }
    void OnEndDrag(const PointerEvent& event) override { Note("ends over " + event.over->Name()); }
    void OnCancelDrag() override { Note("cancelled"); }

private:
    bool Note(const std::string& what) {
        events.push_back(Name() + " " + what);
        return true;
    }

    std::vector<std::string>& events;
};

TEST_F(ControlTest, TheTargetHearsADropBeforeTheDragEnds) {
    GameObject& screen =
        Screen(R"("Row": {}, "children": [{"name": "A", "Rect": {"grow": 1}}, {"name": "B", "Rect": {"grow": 1}}])");
    for (const auto& child : screen.Children()) child->AddComponent<DragProbe>(events);
    // Two units are too short to begin a drag, so this leaves no entry.
    ui.Drag(ui.PointOf("A"), ui.PointOf("A") + 2.0f);
    ui.Drag(ui.PointOf("A"), ui.PointOf("B"));
    ui.Hold(ui.PointOf("B"));
    ui.Move(ui.PointOf("A"));
    // Hiding the screen in mid-drag cancels it; the release that follows must add neither a drop
    // nor an end.
    screen.SetActive(false);
    ui.Release();
    EXPECT_THAT(events, ElementsAre("A begin", "B takes A", "A ends over B", "B begin", "B cancelled"));
}

}  // namespace
}  // namespace Torvane::Engine
