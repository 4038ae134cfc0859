/*
 * Runs the sky, weather and screen flash components in a test engine and compares the state they
 * leave behind with expected values. The tests spawn objects from JSON templates, set a time, a
 * weather or an effect, move the clock on, and then read component fields, lights, the shared
 * render settings, the vignette or the log. Later checks in a test often build on the state left
 * by earlier ones, so the order of steps matters.
 */
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/PostProcessVolume.h"
#include "engine/platform/Registration.h"
#include "engine/scene/Registry.h"
#include "game/Registration.h"
#include "game/presentation/VignetteEffectController.h"
#include "game/presentation/sky/DayNightCycle.h"
#include "game/presentation/sky/DayNightCycleV2.h"
#include "game/presentation/sky/RainEffect.h"
#include "support/TestSupport.h"

namespace Torvane {
namespace {

class SkyTest : public Testing::EngineTest {
protected:
    // The templates name components by type, so both sets of types have to be registered before a
    // test spawns anything.
    SkyTest() {
        Engine::RegisterEngine(Engine::Registry::Current());
        RegisterPresentation(Engine::Registry::Current());
    }

    // The "." refers to the spawned object itself and "Sun" to its child. With a day of 1e6
    // seconds, a wait of 90 seconds moves the sky time by just 0.00009, so light and fog are
    // measured at a practically fixed 0.4.
    static Ref<DayNightCycleV2> SpawnCycle() {
        return Spawn(R"({"SkyController": {"sunLight": "Sun"}, "RainEffect": {"dayNightCycle": "."},
                         "DayNightCycleV2": {"skyController": ".", "m_SkyTime": 0.4, "dayDuration": 1e6},
                         "children": [{"name": "Sun", "Light": {"kind": "Directional"}}]})")
            .GetComponent<DayNightCycleV2>();
    }

    // Runs one frame per second of clock time, so waiting 90 seconds costs 90 frames.
    void StepLongFrames(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock->Advance(1);
            runtime.Frame();
        }
    }

    Engine::RenderSettings& settings = Engine::Graphics::Current().settings;
};

TEST_F(SkyTest, TheSkyTimeWrapsAndDecidesTheDay) {
    // Both 0.16 and 0.71 still count as day. Whole turns are dropped, so 1.25 becomes 0.25 and
    // -0.25 becomes 0.75. The NAN row has to follow the 1.25 row: NAN is ignored, and the 0.25 it
    // expects is the value set before it.
    const struct {
        float set, kept;
        bool day;
    } cases[] = {{0.16f, 0.16f, true},   {0.71f, 0.71f, true}, {0.7101f, 0.7101f, false}, {1, 0, false},
                 {-0.25f, 0.75f, false}, {1.25f, 0.25f, true}, {NAN, 0.25f, true}};
    const auto cycle = SpawnCycle();
    for (const auto& [set, kept, day] : cases) {
        cycle->SetSkyTime(set);
        EXPECT_EQ(cycle->GetSkyTime(), kept) << set;
        EXPECT_EQ(cycle->isDay, day) << set;
    }
    cycle->dayDuration = 1200;
    // 280 + 21 = 301 seconds out of 1200 give 0.2508, which is within the tolerance of 0.25.
    cycle->SetWorldTime(280);
    StepLongFrames(21);
    EXPECT_NEAR(cycle->GetSkyTime(), 0.25f, 1e-3f);
    // Without a day length there is no fraction to work out, so the sky time keeps its 0.25
    // instead of turning into infinity or NAN.
    cycle->dayDuration = 0;
    cycle->SetWorldTime(600);
    Step();
    EXPECT_NEAR(cycle->GetSkyTime(), 0.25f, 1e-3f);
}

TEST_F(SkyTest, LightFogAndRainSettleOnTheWeather) {
    const auto cycle = SpawnCycle();
    StepLongFrames(90);
    EXPECT_NEAR(settings.ambientIntensity, 1.423f, 0.01f);
    EXPECT_NEAR(settings.fogDensity, 0.0025f, 1e-5f);
    cycle->weatherType = WeatherType::RAIN;
    StepLongFrames(90);
    EXPECT_NEAR(settings.fogDensity, 0.008f, 1e-5f);
    EXPECT_EQ(cycle->GetComponent<RainEffect>()->intensity, 1);
    // A weather without fog values of its own leaves the fog where the rain has put it.
    cycle->weatherType = static_cast<WeatherType>(7);
    StepLongFrames(20);
    EXPECT_NEAR(settings.fogDensity, 0.008f, 1e-5f);
}

TEST_F(SkyTest, TheSavedBlockIsThreeBytesAndWhatCanBeReadOfItStands) {
    const auto cycle = SpawnCycle();
    const auto load = [&](Bytes block) {
        ByteReader reader(block);
        cycle->Load(reader);
        return std::pair(cycle->GetSkyTime(), cycle->weatherType);
    };
    EXPECT_EQ(load({0x00, 0x38, 2}), std::pair(0.5f, WeatherType::RAIN));
    ByteWriter writer;
    cycle->Save(writer);
    EXPECT_EQ(writer.Data(), (Bytes{0x00, 0x38, 2}));
    // The time is taken although the weather byte is unknown; the weather stays at the RAIN loaded
    // before.
    EXPECT_EQ(load({0x00, 0x34, 7}), std::pair(0.25f, WeatherType::RAIN));
    log.ExpectError("Ошибка при загрузке данных: ");
    // Two bytes are enough for the time, so it changes and the weather is kept. The single byte
    // after it is too short even for that and changes nothing.
    EXPECT_EQ(load({0x00, 0x3A}), std::pair(0.75f, WeatherType::RAIN));
    EXPECT_EQ(load({0x00}), std::pair(0.75f, WeatherType::RAIN));
}

TEST_F(SkyTest, TheWeatherTurnsAfterItsDelayAndRainOutlastsItsSpell) {
    const auto cycle = Spawn(R"({"DayNightCycleV2": {},
        "WeatherController": {"dayNightCycle": ".", "clearWeatherChance": 1, "rainChance": 0}})")
                           .GetComponent<DayNightCycleV2>();
    StepLongFrames(119);
    EXPECT_EQ(cycle->weatherType, WeatherType::CLEAR);
    StepLongFrames(240 + 120);
    EXPECT_EQ(cycle->weatherType, WeatherType::RAIN);
    // Counting the log line tells a second announcement of rain from one long spell, which the
    // weather type alone could not show.
    EXPECT_EQ(log.Count("Установлен дождь."), 1);
    StepLongFrames(185);
    EXPECT_EQ(log.Count("Установлен дождь."), 2);

    log.ExpectError("Необходимо назначить скрипт DayNightCycle.");
    Spawn(R"({"WeatherController": {}})");
    Step();
}

TEST_F(SkyTest, TheOlderCycleHandsOverFromSunToMoon) {
    GameObject& object =
        Spawn(R"({"Skybox": {}, "DayNightCycle": {"sunLight": "Sun", "moonLight": "Moon", "cloudMaterial": "."},
                                   "children": [{"name": "Sun", "Light": {}}, {"name": "Moon", "Light": {}}]})");
    const auto cycle = object.GetComponent<DayNightCycle>();
    const auto lights = object.GetComponentsInChildren<Engine::Light>();
    // A correction of 4 seconds is ignored and 30 remains, while the later jump from 30 to 90 is
    // taken.
    cycle->SetWorldTime(30);
    cycle->SetWorldTime(34);
    EXPECT_EQ(cycle->GetWorldTime(), 30);
    Step();
    EXPECT_TRUE(lights[0]->IsEnabled() && !lights[1]->IsEnabled());
    EXPECT_TRUE(Testing::Near(lights[0]->GetTransform().Forward(), kDown, 0.01f));
    EXPECT_FLOAT_EQ(settings.ambientIntensity, 1);

    cycle->SetWorldTime(90);
    cycle->SetWeatherType(WeatherType::RAIN);
    StepSeconds(1);
    EXPECT_TRUE(!lights[0]->IsEnabled() && lights[1]->IsEnabled());
    // Rain multiplies the moon's 0.5 and the ambient 0.2 by the same 0.7, giving 0.35 and 0.14.
    EXPECT_FLOAT_EQ(lights[1]->intensity, 0.5f * 0.7f);
    EXPECT_FLOAT_EQ(settings.ambientIntensity, 0.2f * 0.7f);
}

TEST_F(SkyTest, AScreenFlashHoldsFadesAndGivesWayToTheNext) {
    using enum VignetteEffectController::VignetteEffectType;
    // Held by reference, so each later check reads the live vignette of the volume.
    const Engine::Vignette& vignette =
        Spawn(R"({"PostProcessVolume": {}})").GetComponent<Engine::PostProcessVolume>()->vignette;
    const auto flashes = Spawn(R"({"VignetteEffectController": {}})").GetComponent<VignetteEffectController>();
    Step();
    flashes->PlayEffect(Damage);
    // The flash is at half of its 0.35 peak here, on its way down.
    StepSeconds(0.3);
    EXPECT_NEAR(vignette.intensity, 0.175f, 0.04f);
    flashes->PlayEffect(Heal);
    // Full strength and pure green show that the new flash starts afresh instead of mixing with
    // the half-faded one.
    StepSeconds(0.15);
    EXPECT_EQ(vignette.color, (Color{0, 1, 0}));
    EXPECT_EQ(vignette.intensity, 0.35f);
    StepSeconds(0.3);
    EXPECT_EQ(vignette.intensity, 0);
}

}  // namespace
}  // namespace Torvane
