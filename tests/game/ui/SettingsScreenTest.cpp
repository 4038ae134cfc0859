/*
 * Drives the settings screen through `ui` as a player would, by clicking, dragging and typing,
 * then checks the outcome in `Settings`, the mixer, the rendered sound, the stored preferences and
 * the requests the backend recorded. Tests of local settings enter the menu offline, while those
 * of logout, restoring and the mail address enter it online. Canned answers have to be in
 * `replies` before the click that asks for them.
 */
#include "ScreenTest.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/graphics/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace Torvane::Testing {
namespace {

using SettingsScreenTest = ScreenTest;

TEST_F(SettingsScreenTest, ChangesApplyAtOnceAndSurviveARestart) {
    EnterMenuOffline();
    ui.Click("Btn_Setting");
    EXPECT_FALSE(ui.IsShown("Btn_Logout") || ui.IsShown("Btn_Disconnect"));
    ui.Click("Slider Overall Volume");
    ui.Click("Btn_Previous_Lang");
    ui.Click("Btn_Next_Lang");
    ui.Click("Tab Controls");
    ui.Click("Toggle Hold To Aim");
    ui.Click("Tab Graphics");
    ui.Click("Dropdown Graphics Quality");
    ui.Click("QUALITY_LOW");
    EXPECT_EQ(ui.TextOf("Dropdown Graphics Quality"), "Низкое") << "an option follows the language";
    EXPECT_EQ(ui.TextOf("Dropdown MSAA"), "Выкл.");
    // The click on the slider left the volume at 0.5, which the mixer holds in decibels: 20 *
    // log10(0.5) = -6.02.
    EXPECT_NEAR(Engine::AudioMixer::Current().GetFloat("MasterVol"), -6.02, 0.01);
    EXPECT_EQ(Engine::Graphics::Current().QualityLevel(), 1);
    EXPECT_EQ(ui.TextOf("Title"), "Настройки");
    ui.Tap(Key::Escape);
    EXPECT_FALSE(ui.IsShown("Settings") || client->Input().IsPointerLocked());

    // This second start is the restart. The settings are looked up only after it, so that the
    // tuple shows what survived.
    Start();
    const Settings& settings = Settings::GetInstance();
    EXPECT_EQ(std::tuple(settings.MasterVolume, settings.Language, settings.HoldToAim, settings.GraphicsQuality),
              std::tuple(0.5f, 1, true, 1));
}

TEST_F(SettingsScreenTest, ControlsClickAtTheVolumeOfTheSlider) {
    EnterMenuOffline();
    Engine::Audio& audio = Engine::Audio::Current();
    audio.OpenLoopback();
    // Renders 44,100 frames and drops them first, so that sound left from earlier does not count,
    // then returns the highest absolute sample of either channel in the 44,100 frames after the
    // action.
    const auto loudness = [&](const std::function<void()>& action) {
        audio.Render(44'100);
        action();
        client->Use();
        float peak = 0;
        for (const Vector2& frame : audio.Render(44'100)) peak = std::max({peak, std::abs(frame.x), std::abs(frame.y)});
        return peak;
    };
    const float full = loudness([&] { ui.Click("Btn_Setting"); });
    EXPECT_GT(full, 0.05f);
    const Vector2 slider = ui.PointOf("Slider Overall Volume");
    // Half the volume must give half the peak, give or take a tenth: a full peak of 0.2 allows
    // 0.09 to 0.11.
    EXPECT_NEAR(loudness([&] { ui.Click("Slider Overall Volume"); }), full / 2, full / 20);
    EXPECT_EQ(loudness([&] { ui.Drag(slider, slider - Vector2(2000, 0)); }), 0);
    EXPECT_EQ(loudness([&] { ui.Click("Tab Controls"); }), 0);
    EXPECT_EQ(Settings::GetInstance().MasterVolume, 0);
}

TEST_F(SettingsScreenTest, TypedNumbersAreStoredIfTheyMakeSense) {
    EnterMenuOffline();
    ui.Click("Btn_Setting");
    const Settings& settings = Settings::GetInstance();
    // The order of the rows matters: "70." stores 70, and the refused entries after it must leave
    // that value alone. With "120" moved below "70.", they would find 120 instead.
    const std::pair<const char*, float> views[]{{"120", 120}, {"70.", 70}, {"0", 70},
                                                {"nan", 70},  {"inf", 70}, {"x", 70}};
    for (const auto& [typed, stored] : views) {
        ui.Fill("InputField FOV First Person", typed);
        EXPECT_EQ(settings.FOVFirstPerson, stored) << typed;
        EXPECT_EQ(ui.Get<Engine::InputField>("InputField FOV First Person").GetText(), typed);
    }
    ui.Click("Tab Graphics");
    // Numbers out of range are stored as the nearest limit, 10 as 30 and 500 as 240, and a
    // fraction is cut off rather than rounded, so 59.9 gives 59.
    for (const auto& [typed, stored] : {std::pair{"10", 30}, {"500", 240}, {"59.9", 59}}) {
        ui.Fill("InputField Target Frame Rate", typed);
        EXPECT_EQ(settings.TargetFrameRate, stored) << typed;
        EXPECT_EQ(client->Use().targetFrameRate, stored) << typed;
    }
}

TEST_F(SettingsScreenTest, LoggingOutLeavesNoTokenBehind) {
    EnterMenuOnline();
    ui.Click("Btn_Setting");
    ui.Click("Btn_Logout");
    ui.Click("Btn_Ok");
    WaitFor("Startup");
    EXPECT_FALSE(Preferences::Current().HasKey("jwt_token"));
    EXPECT_THAT(Preferences::Current().GetString("user"), AllOf(HasSubstr("Player7"), Not(HasSubstr("token-7"))));
}

TEST_F(SettingsScreenTest, RestoringClosesTheScreenUnlessThereIsNoCopy) {
    EnterMenuOnline();
    ui.Click("Btn_Setting");
    // The round without a copy has to come first: it leaves the screen open, so the second round
    // can click restore again without reopening it.
    for (const bool stored : {false, true}) {
        if (stored) replies["/settings/for_device"] = Data(R"({"settings": "{\"HoldToAim\": true}"})");
        ui.Click("Btn_Restore");
        ui.Click("Btn_Ok");
        Pass(0.1);
        EXPECT_EQ(Settings::GetInstance().HoldToAim, stored);
        EXPECT_EQ(ui.IsShown("Settings"), !stored);
    }
}

TEST_F(SettingsScreenTest, TheMailCooldownOutlivesItsDialog) {
    replies["/update_email"] = Data(R"("OK")");
    EnterMenuOnline();
    ui.Click("Btn_Setting");
    ui.Click("Btn_LinkEmail");
    ui.Fill("InputField Email", "ann@example.com");
    ui.Click("Btn_Send");
    ui.Click("Btn_Cancel");
    ui.Click("Btn_LinkEmail");
    ui.Fill("InputField Email", "ann@example.com");
    ui.Click("Btn_Send");
    // The count covers both sends, so the second one, made from the reopened dialog, must not have
    // reached the backend.
    EXPECT_EQ(backend.RequestsTo("/update_email").size(), 1u);
    EXPECT_THAT(ui.TextOf("Text Cooldown"), testing::MatchesRegex("00:59\\.[0-9][0-9]"));

    clock->Advance(60);
    ui.Fill("InputField Code", "123456");
    EXPECT_TRUE(ui.Get<Engine::Button>("Btn_Send").IsInteractable());
    ui.Click("Btn_Ok");
    Pass(0.1);
    EXPECT_FALSE(ui.IsShown("Confirm Email"));
}

}  // namespace
}  // namespace Torvane::Testing
