/*
 * Keeps the game's settings in step with the preference store, the JSON form and the renderer. One
 * table, `ForEachField`, gives each listed field its JSON name, its preference key if it has one,
 * and whether incoming JSON may change it. Loading, saving, writing and reading all walk that
 * table, so a new field is entered in one place. `FromJson` ends in `SavePrefs`, which stores the
 * values and passes them on to the graphics and the camera. Button layouts travel in the JSON as
 * one list but are stored button by button.
 */
#include "game/core/app/Settings.h"

#include "engine/content/Localisation.h"
#include "engine/content/Preferences.h"
#include "engine/graphics/Graphics.h"
#include "game/online/User.h"
#include "game/presentation/CameraController.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Torvane {

// The specialisation has to stand above the first use of the codec for this type, which comes from
// the JSON methods below.
template <>
struct Engine::FieldCodec<std::deque<ButtonData>> {
    // Replaces the whole list instead of merging by name, so a button absent from the JSON is
    // dropped from memory. A coordinate that is absent reads as 0.
    static void Read(std::deque<ButtonData>& buttons, const Json& json, const FieldContext&) {
        const auto pair = [](const Json& value) { return Vector2(value["x"].Or(0.0f), value["y"].Or(0.0f)); };
        buttons.clear();
        for (const Json& item : json.Items())
            buttons.push_back({item["name"].Or(""), pair(item["pos"]), pair(item["scale"])});
    }

    // The member names must match those in `Read`, or a layout would not survive the round trip.
    static Json Write(const std::deque<ButtonData>& buttons) {
        const auto pair = [](Vector2 value) { return Json::Object({{"x", value.x}, {"y", value.y}}); };
        Json json = Json::Array();
        for (const ButtonData& button : buttons)
            json.Add(Json::Object({{"name", button.name}, {"pos", pair(button.pos)}, {"scale", pair(button.scale)}}));
        return json;
    }
};

namespace {

using Engine::Preferences;

constexpr std::int32_t kOfflineUserID = 322;
constexpr std::int32_t kOfflineCountryID = 252;
// The highest value that `GetAntialiasingMode` lets through.
constexpr int kLastAntialiasingMode = 3;
/// Samples a pixel for each choice of the MSAA setting.
constexpr std::array kMultisampling{0, 2, 4};
constexpr bool kSynced = true;

// The key and the flag are independent: the master volume has a key but is not synced, and
// `buttonsData` is synced but has no key.
struct Field {
    std::string_view jsonName;
    std::string_view preferenceKey{};  ///< Empty for a field that is not a preference.
    bool isSynced = false;             ///< Taken from the copy that the backend keeps for this device.
};

/// Calls `visitor(field, member)` for every field of the JSON form, in its order.
template <class Visitor>
void ForEachField(Visitor visitor) {
    // The members have different types, so the visitor must be generic and is instantiated for
    // each type. The JSON name and the preference key may differ. Both are names under which data
    // already lies stored, so renaming one leaves the old value unread.
    const auto visit = [&visitor](const Field& field, auto member) { visitor(field, member); };
    // An entry with a name alone is written by `ToJson` but is neither stored as a preference nor
    // taken from incoming JSON.
    visit({"IsOfflineMode"}, &Settings::IsOfflineMode);
    visit({"IsSinglePlayer", "IsSinglePlayer", kSynced}, &Settings::IsSinglePlayer);
    visit({"IsFirstLaunch"}, &Settings::IsFirstLaunch);
    visit({"IsPaymentEnabled"}, &Settings::IsPaymentEnabled);
    visit({"IsTestAdvertisement"}, &Settings::IsTestAdvertisement);
    visit({"ForceEnableMobileInput"}, &Settings::ForceEnableMobileInput);
    visit({"Environment"}, &Settings::Environment);
    visit({"BackendURL"}, &Settings::BackendURL);
    visit({"SrvGameMode"}, &Settings::SrvGameMode);
    visit({"SrvMapName"}, &Settings::SrvMapName);
    visit({"SrvHoldJumpToBhop"}, &Settings::SrvHoldJumpToBhop);
    visit({"SrvViewMode"}, &Settings::SrvViewMode);
    visit({"SrvMaxAllowedClients"}, &Settings::SrvMaxAllowedClients);
    visit({"CliSendrate"}, &Settings::CliSendrate);
    visit({"TickratePlayer"}, &Settings::TickratePlayer);
    visit({"TickrateSnapshot"}, &Settings::TickrateSnapshot);
    visit({"CliClearSnapshotsTimeOffset"}, &Settings::CliClearSnapshotsTimeOffset);
    visit({"TickrateDelta"}, &Settings::TickrateDelta);
    visit({"SrvHostAddress"}, &Settings::SrvHostAddress);
    visit({"SrvPort"}, &Settings::SrvPort);
    visit({"SrvVOIPPort"}, &Settings::SrvVOIPPort);
    visit({"SrvWarmUpTime"}, &Settings::SrvWarmUpTime);
    visit({"SrvRenderDistance"}, &Settings::SrvRenderDistance);
    visit({"IsServer"}, &Settings::IsServer);
    visit({"SrvHitValidation"}, &Settings::SrvHitValidation);
    visit({"SrvHitScanRadius"}, &Settings::SrvHitScanRadius);
    visit({"SrvMaxDamageDistance"}, &Settings::SrvMaxDamageDistance);
    visit({"SrvSaveWorldInterval"}, &Settings::SrvSaveWorldInterval);
    visit({"DebugMode"}, &Settings::DebugMode);
    visit({"FOVThirdPerson", "FOV Third Person", kSynced}, &Settings::FOVThirdPerson);
    visit({"FOVFirstPerson", "FOV First Person", kSynced}, &Settings::FOVFirstPerson);
    visit({"EnableVOIP"}, &Settings::EnableVOIP);
    visit({"TimestepOffset"}, &Settings::TimestepOffset);
    visit({"TargetFrameRate", "Target Frame Rate", kSynced}, &Settings::TargetFrameRate);
    visit({"SrvDifficulty"}, &Settings::SrvDifficulty);
    // No key here, because each entry stores itself through `ButtonData::Save`.
    visit({"buttonsData", {}, kSynced}, &Settings::buttonsData);
    visit({"HoldToAim", "Hold To Aim", kSynced}, &Settings::HoldToAim);
    visit({"HoldToCrouch", "HoldToCrouch", kSynced}, &Settings::HoldToCrouch);
    visit({"UseGyro", "Use Gyro", kSynced}, &Settings::UseGyro);
    visit({"Language", "Current Lang", kSynced}, &Settings::Language);
    visit({"GraphicsQuality", "Graphics Quality Level", kSynced}, &Settings::GraphicsQuality);
    // Stored on this device but not synced, so `FromJson` leaves it alone. The same holds for
    // `MasterVolume`.
    visit({"SensitivitySprint", "Sensitivity Sprint"}, &Settings::SensitivitySprint);
    visit({"SensitivityThirdPerson", "Sensitivity Third Person", kSynced}, &Settings::SensitivityThirdPerson);
    visit({"SensitivityFirstPerson", "Sensitivity First Person", kSynced}, &Settings::SensitivityFirstPerson);
    visit({"SensitivityAiming1X", "Sensitivity Aiming 1X", kSynced}, &Settings::SensitivityAiming1X);
    visit({"SensitivityAiming2X", "Sensitivity Aiming 2X", kSynced}, &Settings::SensitivityAiming2X);
    visit({"SensitivityAiming3X", "Sensitivity Aiming 3X", kSynced}, &Settings::SensitivityAiming3X);
    visit({"SensitivityAiming4X", "Sensitivity Aiming 4X", kSynced}, &Settings::SensitivityAiming4X);
    visit({"SensitivityAiming6X", "Sensitivity Aiming 6X", kSynced}, &Settings::SensitivityAiming6X);
    visit({"SensitivityAiming8X", "Sensitivity Aiming 8X", kSynced}, &Settings::SensitivityAiming8X);
    visit({"SensitivityGyroThirdPerson", "Sensitivity Gyro Third Person", kSynced},
          &Settings::SensitivityGyroThirdPerson);
    visit({"SensitivityGyroFirstPerson", "Sensitivity Gyro First Person", kSynced},
          &Settings::SensitivityGyroFirstPerson);
    visit({"SensitivityGyroAiming1X", "Sensitivity Gyro Aiming 1X", kSynced}, &Settings::SensitivityGyroAiming1X);
    visit({"SensitivityGyroAiming2X", "Sensitivity Gyro Aiming 2X", kSynced}, &Settings::SensitivityGyroAiming2X);
    visit({"SensitivityGyroAiming3X", "Sensitivity Gyro Aiming 3X", kSynced}, &Settings::SensitivityGyroAiming3X);
    visit({"SensitivityGyroAiming4X", "Sensitivity Gyro Aiming 4X", kSynced}, &Settings::SensitivityGyroAiming4X);
    visit({"SensitivityGyroAiming6X", "Sensitivity Gyro Aiming 6X", kSynced}, &Settings::SensitivityGyroAiming6X);
    visit({"SensitivityGyroAiming8X", "Sensitivity Gyro Aiming 8X", kSynced}, &Settings::SensitivityGyroAiming8X);
    visit({"MasterVolume", "MasterVol"}, &Settings::MasterVolume);
    visit({"ViewMode"}, &Settings::ViewMode);
    visit({"Antialiasing", "Antialiasing", kSynced}, &Settings::Antialiasing);
    visit({"EnableHDR", "EnableHDR", kSynced}, &Settings::EnableHDR);
    visit({"MSAA", "MSAA", kSynced}, &Settings::MSAA);
    visit({"RenderScale", "RenderScale", kSynced}, &Settings::RenderScale);
    visit({"EnableShadows", "EnableShadows", kSynced}, &Settings::EnableShadows);
    visit({"EnableAO", "EnableAO", kSynced}, &Settings::EnableAO);
    visit({"Languages"}, &Settings::Languages);
}

// The current value serves as the fallback, so a key that was never stored leaves the default in
// place.
void LoadPreference(std::string_view key, float& value) { value = Preferences::Current().GetFloat(key, value); }

void LoadPreference(std::string_view key, std::int32_t& value) { value = Preferences::Current().GetInt(key, value); }

// Flags are kept as text. Any text other than "true" or "false", in whatever letter case, leaves
// the value as it was.
void LoadPreference(std::string_view key, bool& value) {
    const std::string text = Strings::ToLower(Preferences::Current().GetString(key));
    if (text == "true" || text == "false") value = text == "true";
}

void SavePreference(std::string_view key, float value) { Preferences::Current().SetFloat(key, value); }

void SavePreference(std::string_view key, std::int32_t value) { Preferences::Current().SetInt(key, value); }

void SavePreference(std::string_view key, bool value) {
    // The capitals are no obstacle on reading, as `LoadPreference` lowers the text before
    // comparing.
    Preferences::Current().SetString(key, value ? "True" : "False");
}

// True for float, 32-bit signed integer and bool, the types whose references the overloads above
// can bind. A field of another type, such as a string or `std::uint16_t`, is skipped without a
// compile error even if it has a preference key. A new overload must be declared above this line
// to count.
template <class Value>
concept Storable = requires(Value value) { LoadPreference("", value); };

}  // namespace

// Every `Settings` object makes its own offline user, including the temporary one in `FromJson`;
// that one is discarded with its object.
Settings::Settings() : OfflineUser(std::make_shared<User>()) {
    OfflineUser->user_id = kOfflineUserID;
    OfflineUser->name = "OfflineUser";
    OfflineUser->country_id = kOfflineCountryID;
    OfflineUser->token = BuildSettings::kOfflineToken;
    OfflineUser->code = "ru";
}

Settings& Settings::GetInstance() { return Engine::Runtime::Current().Service<Settings>(); }

// Button layouts are not read here; `LoadButton` fetches each one when it is asked for, since the
// defaults come from the caller.
void Settings::LoadPrefs() {
    ForEachField([this]<class Value>(const Field& field, Value Settings::* member) {
        if constexpr (Storable<Value>)
            if (!field.preferenceKey.empty()) LoadPreference(field.preferenceKey, this->*member);
    });
    // The frame rate and the language are handed over only here. `SavePrefs` stores them but
    // applies just the graphics and the camera.
    Engine::Runtime::Current().targetFrameRate = TargetFrameRate;
    Engine::Localisation::Current().SetLanguage(GetLangByID(Language));
    // The corrected level is kept in the field, so the next save stores it too: a stored -1
    // becomes 0. It must precede `ApplyGraphics`, which passes the level on unchecked.
    GraphicsQuality = Clamp(GraphicsQuality, 0, Engine::Graphics::kQualityLevelCount - 1);
    ApplyGraphics();
}

void Settings::SavePrefs() {
    ForEachField([this]<class Value>(const Field& field, Value Settings::* member) {
        if constexpr (Storable<Value>)
            if (!field.preferenceKey.empty()) SavePreference(field.preferenceKey, this->*member);
    });
    for (const ButtonData& button : buttonsData) button.Save();
    // Comes after the fields and the buttons, so that one call covers everything set above.
    Preferences::Current().Save();
    ApplyGraphics();
    // There may be no camera, as outside a match, and then there is nobody to tell.
    if (const auto camera = CameraController::GetInstance()) camera->OnSettingsUpdate();
}

void Settings::ApplyGraphics() const {
    Engine::Graphics& graphics = Engine::Graphics::Current();
    graphics.SetQualityLevel(GraphicsQuality);
    graphics.options.hdr = EnableHDR;
    // The setting is an index, not a sample count: 1 gives 2 samples and 2 gives 4. A stored 7 is
    // held to the last index and gives 4, and -3 gives 0. The field itself is not changed.
    graphics.options.msaa = kMultisampling[Clamp(MSAA, 0, static_cast<int>(kMultisampling.size()) - 1)];
    // Zero, a negative number, an infinity or a NaN falls back to full scale.
    graphics.options.renderScale = std::isfinite(RenderScale) && RenderScale > 0 ? RenderScale : 1;
}

// With seven languages, 6 is the last valid index; 7 or -1 gives entry 0.
const std::string& Settings::GetLangByID(int i) const { return Languages[i >= 0 && i < std::ssize(Languages) ? i : 0]; }

int Settings::GetAntialiasingMode() const {
    // A value out of range turns into 0 and is not clamped to the nearest mode: 5 gives 0, not 3.
    return Antialiasing >= 1 && Antialiasing <= kLastAntialiasingMode ? Antialiasing : 0;
}

// The name identifies a button, compared exactly. The position and scale passed in matter only
// when the entry is new.
ButtonData& Settings::GetOrCreateButtonData(std::string_view name, float defaultPosX, float defaultPosY,
                                            float defaultScaleX, float defaultScaleY) {
    const auto found = std::ranges::find(buttonsData, name, &ButtonData::name);
    if (found != buttonsData.end()) return *found;
    buttonsData.push_back({std::string(name), {defaultPosX, defaultPosY}, {defaultScaleX, defaultScaleY}});
    return buttonsData.back();
}

ButtonData& Settings::LoadButton(std::string_view name, float defaultPosX, float defaultPosY, float defaultScaleX,
                                 float defaultScaleY) {
    ButtonData& button = GetOrCreateButtonData(name, defaultPosX, defaultPosY, defaultScaleX, defaultScaleY);
    // Runs for an existing entry too, so the values in memory are replaced by the stored ones, or
    // by these defaults where nothing is stored.
    button.Load(defaultPosX, defaultPosY, defaultScaleX, defaultScaleY);
    return button;
}

void Settings::SaveButton(std::string_view name, float posX, float posY, float scaleX, float scaleY) {
    ButtonData& button = GetOrCreateButtonData(name, posX, posY, scaleX, scaleY);
    // Needed although the values were passed above, because an entry that already existed has kept
    // its old ones.
    button.pos = {posX, posY};
    button.scale = {scaleX, scaleY};
    button.Save();
}

void Settings::ResetButton(std::string_view name, float defaultPosX, float defaultPosY, float defaultScaleX,
                           float defaultScaleY) {
    // Only the stored values go. The entry shows its old layout until `LoadButton` is called,
    // which then finds nothing stored and takes the defaults.
    GetOrCreateButtonData(name, defaultPosX, defaultPosY, defaultScaleX, defaultScaleY).Reset();
}

std::string Settings::ToJson() const {
    Json json = Json::Object();
    // Writes synced and unsynced fields alike, so the output holds more than `FromJson` will take
    // back.
    ForEachField([&](const Field& field, auto member) { json.Set(field.jsonName, Engine::ToJson(this->*member)); });
    return json.Dump();
}

void Settings::FromJson(std::string_view jsonData) {
    // Blank text and a JSON null both mean that there is no saved copy. They return before
    // anything is reset or stored.
    if (Strings::Trim(jsonData).empty()) return;
    const Json json = Json::Parse(jsonData, "settings");
    if (json.IsNull()) return;

    // Read whole before anything is taken, so that a bad member changes nothing. A missing one gets its default.
    Settings parsed;
    ForEachField([&](const Field& field, auto member) {
        const Json& value = json[field.jsonName];
        // An explicit null counts as missing: without a usable `FOVThirdPerson`, the field goes
        // back to 75 whatever the player had set.
        if (field.isSynced && !value.IsNull()) Engine::FromJson(value, parsed.*member);
    });
    // Nothing of this object changes before this second pass, when all values have been read.
    // Unsynced fields are passed over, so a local master volume of 0.4 stays.
    ForEachField([&](const Field& field, auto member) {
        if (field.isSynced) this->*member = std::move(parsed.*member);
    });
    // Makes the new values last beyond this run and stores the received button layouts with them.
    SavePrefs();
}

}  // namespace Torvane
