/*
 * Checks how settings travel between the preference store, the live object, the renderer and a
 * JSON form. The tests share one Settings instance and the current store, so a value put into
 * either is visible in the other only after a load, a save or an import. Store keys such as "FOV
 * First Person" are spelled differently from the fields.
 */
#include "game/core/app/Settings.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/content/Localisation.h"
#include "engine/content/Preferences.h"
#include "engine/graphics/Graphics.h"
#include "support/TestSupport.h"

namespace Torvane::Testing {
namespace {

using testing::HasSubstr;

class SettingsTest : public EngineTest {
protected:
    Settings& settings = Settings::GetInstance();
    Engine::Preferences& store = Engine::Preferences::Current();
};

// A missing value keeps its default (75), 99 is cut to the highest quality level, and "perhaps",
// which is no bool, leaves EnableHDR on. Letter case does not matter in "tRUE".
TEST_F(SettingsTest, LoadsWhatIsStoredKeepsTheRestAndAppliesIt) {
    store.SetFloat("FOV First Person", 100);
    store.SetInt("Target Frame Rate", 144);
    store.SetInt("Current Lang", 2);
    store.SetInt("Graphics Quality Level", 99);
    store.SetString("Hold To Aim", "tRUE");
    store.SetString("EnableHDR", "perhaps");
    settings.LoadPrefs();

    EXPECT_EQ(settings.FOVFirstPerson, 100);
    EXPECT_EQ(settings.FOVThirdPerson, 75);
    EXPECT_TRUE(settings.HoldToAim && settings.EnableHDR);
    EXPECT_EQ(settings.GraphicsQuality, Engine::Graphics::kQualityLevelCount - 1);
    EXPECT_EQ(runtime.targetFrameRate, 144);
    EXPECT_EQ(Engine::Localisation::Current().Language(), "Deutsch");
    EXPECT_EQ(settings.GetLangByID(7) + settings.GetLangByID(-1), "EnglishEnglish");

    settings.MasterVolume = 0.5f;
    settings.SavePrefs();
    // A newly built Preferences shows that the save reached the disk, not just the store in
    // memory.
    const Engine::Preferences onDisk;
    EXPECT_EQ(onDisk.GetFloat("MasterVol"), 0.5f);
    EXPECT_EQ(onDisk.GetString("EnableHDR") + onDisk.GetString("Use Gyro"), "TrueFalse");
}

TEST_F(SettingsTest, TheRendererTakesTheGraphicsOnLoadAndOnEverySave) {
    store.SetInt("MSAA", 2);
    store.SetFloat("RenderScale", 0.5f);
    store.SetString("EnableHDR", "False");
    settings.LoadPrefs();
    const Engine::GraphicsOptions& options = Engine::Graphics::Current().options;
    EXPECT_EQ(options.msaa, 4);
    EXPECT_EQ(options.renderScale, 0.5f);
    EXPECT_FALSE(options.hdr);

    // The setting is an exponent: 1 gives 2 samples, 7 is cut to 2 and gives 4, and 0 or less
    // gives none. A negative or NaN scale becomes 1.
    const struct {
        std::int32_t msaa;
        float renderScale;
        int samples;
        float scale;
    } cases[] = {{1, 1.5f, 2, 1.5f}, {0, 1, 0, 1}, {7, -1, 4, 1}, {-3, NAN, 0, 1}};
    for (const auto& [msaa, renderScale, samples, scale] : cases) {
        settings.MSAA = msaa;
        settings.RenderScale = renderScale;
        settings.GraphicsQuality = 1;
        settings.SavePrefs();
        EXPECT_EQ(options.msaa, samples) << msaa;
        EXPECT_EQ(options.renderScale, scale) << renderScale;
        EXPECT_EQ(Engine::Graphics::Current().QualityLevel(), 1);
    }
}

TEST_F(SettingsTest, TheJsonFormCarriesOnlyDevicePreferencesBack) {
    Settings other;
    other.SrvSecretKey = "hush";
    other.BackendURL = "http://elsewhere";
    other.MasterVolume = 0.1f;
    other.SensitivityAiming8X = 9;
    other.SaveButton("Fire", 1, 2, 3, 4);
    const std::string json = other.ToJson();
    EXPECT_THAT(json, testing::Not(testing::AnyOf(HasSubstr("hush"), HasSubstr("OfflineUser"))));
    EXPECT_EQ(Json::Parse(json)["buttonsData"].At(0)["scale"]["y"].AsFloat(), 4);

    // The import takes the sensitivity and the button layout, but not the volume or the backend
    // address.
    settings.FromJson(json);
    EXPECT_EQ(store.GetFloat("Sensitivity Aiming 8X"), 9);
    EXPECT_EQ(settings.buttonsData.at(0).pos, Vector2(1, 2));
    EXPECT_EQ(settings.MasterVolume, 1);
    EXPECT_EQ(settings.BackendURL, BuildSettings::kBackendUrl);

    settings.FromJson("null");
    // FOVThirdPerson is valid and comes first, yet 50 is not kept: a document that fails changes
    // nothing.
    EXPECT_ANY_THROW(settings.FromJson(R"({"FOVThirdPerson": 50, "MSAA": "many"})"));
    EXPECT_EQ(settings.FOVThirdPerson, 75);
    EXPECT_EQ(settings.SensitivityAiming8X, 9);
}

TEST_F(SettingsTest, AButtonKeepsItsLayoutUntilItIsReset) {
    settings.SaveButton("Jump", 1, 2, 3, 4);
    EXPECT_EQ(store.GetFloat("Jump_scale_x"), 3);
    EXPECT_EQ(settings.LoadButton("Jump", 9, 9, 9, 9).pos, Vector2(1, 2));
    settings.ResetButton("Jump", 9, 9, 9, 9);
    // The reset empties the entry but leaves it in the list, so the next load falls back on the
    // defaults it is given.
    EXPECT_FALSE(settings.buttonsData.at(0).HasData());
    EXPECT_EQ(settings.LoadButton("Jump", 5, 6, 7, 8).scale, Vector2(7, 8));
    EXPECT_EQ(settings.buttonsData.size(), 1);
}

}  // namespace
}  // namespace Torvane::Testing
