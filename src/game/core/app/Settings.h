#pragma once

#include "game/core/BuildSettings.h"
#include "game/core/ViewMode.h"
#include "game/core/app/ButtonData.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace Torvane {

class User;

/// Keys of the preference store besides the preferences themselves and the login, whose keys `User` names.
namespace PreferenceKeys {
inline constexpr std::string_view kLastGuestName = "LAST_GUEST_NAME";
inline constexpr std::string_view kFirstLaunch = "isFirstLaunch";
inline constexpr std::string_view kLanguageChooserShown = "SHOW_LANG";
}  // namespace PreferenceKeys

/// Every default of the game in one place: hosting values (`Srv`), client network values (`Cli`), tick rates, role
/// switches (`Is`) and the player's preferences (no prefix).
///
/// Values flow from these defaults through a dedicated server's environment (`Startup.h`) to the preference
/// store. A field marked reserved is part of the JSON form, but nothing reads it.
class Settings {
public:
    /// The owning client corrects its prediction when the server's position is this many units away, or more.
    static constexpr float LerpError = 0.05f;

    Settings();
    static Settings& GetInstance();

    /// Reads the preferences and applies the frame rate, the language and the graphics.
    void LoadPrefs();
    /// Stores the preferences and every button layout, and applies the graphics.
    void SavePrefs();
    /// Hands the quality level, HDR, multisampling and the render scale to the renderer.
    void ApplyGraphics() const;

    /// An index out of range gives the first language.
    const std::string& GetLangByID(int i) const;
    int GetAntialiasingMode() const;

    /// An existing entry keeps its values.
    ButtonData& GetOrCreateButtonData(std::string_view name, float defaultPosX, float defaultPosY, float defaultScaleX,
                                      float defaultScaleY);
    ButtonData& LoadButton(std::string_view name, float defaultPosX, float defaultPosY, float defaultScaleX,
                           float defaultScaleY);
    void SaveButton(std::string_view name, float posX, float posY, float scaleX, float scaleY);
    void ResetButton(std::string_view name, float defaultPosX, float defaultPosY, float defaultScaleX,
                     float defaultScaleY);

    /// Every field but the secret key and the offline user.
    std::string ToJson() const;
    /// Takes the per-device preferences from the JSON form and saves them. Throws on malformed text, changing nothing.
    void FromJson(std::string_view jsonData);

    /// Single player only, as `OfflineUser`; the server admits without asking the backend.
    bool IsOfflineMode = false;
    bool IsSinglePlayer = true;
    bool IsFirstLaunch = false;
    bool IsPaymentEnabled = true;
    bool IsTestAdvertisement = false;
    bool ForceEnableMobileInput = false;
    std::string Environment = "production";
    std::string BackendURL{BuildSettings::kBackendUrl};

    /// Never logged and never in the JSON form.
    std::string SrvSecretKey;
    std::string SrvGameMode = "tdm";
    std::string SrvMapName = "Hangar";
    bool SrvHoldJumpToBhop = true;
    /// "fpp" holds everybody in first person.
    std::string SrvViewMode = "none";
    /// Sizes the request queues and is shown in the server list. It refuses nobody.
    std::int32_t SrvMaxAllowedClients = 10;
    /// Player ticks between two input packets.
    std::uint32_t CliSendrate = 2;
    std::int32_t TickratePlayer = 50;
    std::int32_t TickrateSnapshot = 25;
    std::int32_t CliClearSnapshotsTimeOffset = 300;  ///< Reserved.
    /// Seconds per player tick; set at start-up.
    float TickrateDelta = 0;
    /// The server that a client connects to. A dedicated server listens on every address regardless.
    std::string SrvHostAddress = "127.0.0.1";
    std::uint16_t SrvPort = BuildSettings::kGamePort;
    std::uint16_t SrvVOIPPort = BuildSettings::kVoipPort;  ///< Reserved.
    /// Seconds; 0 leaves each mode its own.
    std::int64_t SrvWarmUpTime = 0;
    float SrvRenderDistance = 300;  ///< Reserved.
    bool IsServer = false;
    bool SrvHitValidation = false;  ///< Reserved.
    float SrvHitScanRadius = 2;     ///< Reserved.
    float SrvMaxDamageDistance = 1000;
    float SrvSaveWorldInterval = 300;  ///< Seconds.
    /// "test" shows the zone markers' debug text.
    std::string DebugMode;

    float FOVThirdPerson = 75;
    float FOVFirstPerson = 85;
    bool EnableVOIP = false;             ///< Reserved.
    std::uint64_t TimestepOffset = 150;  ///< Reserved.
    static constexpr std::int32_t kDefaultFrameRate = 60;
    std::int32_t TargetFrameRate = kDefaultFrameRate;  ///< 0 or less for no limit.
    /// The frames a second by which rules that count frames keep their pace, however many frames a second are made.
    std::int32_t PacedFrameRate() const { return TargetFrameRate > 0 ? TargetFrameRate : kDefaultFrameRate; }
    /// "peaceful" switches the AI off.
    std::string SrvDifficulty;
    /// A deque, so that a reference to an entry survives the addition of another.
    std::deque<ButtonData> buttonsData;
    bool HoldToAim = false;
    bool HoldToCrouch = false;
    bool UseGyro = false;
    /// An index into `Languages`.
    std::int32_t Language = 0;
    std::int32_t GraphicsQuality = 3;
    /// How far forward the touch joystick must be pushed to sprint.
    float SensitivitySprint = 0.3f;
    float SensitivityThirdPerson = 20;
    float SensitivityFirstPerson = 20;
    float SensitivityAiming1X = 12;
    float SensitivityAiming2X = 12;
    float SensitivityAiming3X = 12;
    float SensitivityAiming4X = 5;
    float SensitivityAiming6X = 3.5f;
    float SensitivityAiming8X = 2;
    float SensitivityGyroThirdPerson = 20;
    float SensitivityGyroFirstPerson = 20;
    float SensitivityGyroAiming1X = 12;
    float SensitivityGyroAiming2X = 12;
    float SensitivityGyroAiming3X = 12;
    float SensitivityGyroAiming4X = 5;
    float SensitivityGyroAiming6X = 3.5f;
    float SensitivityGyroAiming8X = 2;
    float MasterVolume = 1;
    Torvane::ViewMode ViewMode = Torvane::ViewMode::FIRST_PERSON;  ///< Reserved.
    std::int32_t Antialiasing = 0;
    bool EnableHDR = true;
    std::int32_t MSAA = 0;
    float RenderScale = 1;
    bool EnableShadows = false;
    bool EnableAO = false;
    std::array<std::string, 7> Languages = {
        "English", "Русский", "Deutsch", "Español", "Français", "Türk", "Chinese (Simplified)"};
    std::shared_ptr<User> OfflineUser;
};

}  // namespace Torvane
