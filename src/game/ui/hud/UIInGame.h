#pragma once

#include "game/core/Prelude.h"

namespace Torvane {

namespace Engine {
class Button;
class InputField;
class RectTransform;
class Slider;
class Text;
}  // namespace Engine

class GameModeBase;
class HitmarkerController;
class NetworkedEntityHumanoid;
class NetworkedObject;
class UIMatches;
struct ChatMessage;
struct KillChatItem;

/// The heads-up display of a match: the followed humanoid's bars, ammunition and crosshair, the kill feed, the chat and
/// the mode's status line. It also opens the settings. There is none on a dedicated server.
class UIInGame final : public Engine::Component {
public:
    static void Describe(Fields<UIInGame>& fields);
    static Ref<UIInGame> GetInstance() { return Engine::Singleton<UIInGame>(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    void SpawnKillChatMessage(const KillChatItem& killChat);
    void SpawnChatMessage(const ChatMessage& chatMessage);
    /// Markup is on: pass a player's name through Engine::Text::Escape.
    void SetMatchInfo(std::string_view message);
    Ref<HitmarkerController> GetHitmarkerController() const { return hitmarkerController; }

    int serverTPS = 0;

private:
    static constexpr float kRestingSpread = 10;  ///< Canvas units from the centre to a crosshair arm.

    void OnSpectatingSnapshotData(NetworkedObject& networkObject);
    void ResetSpectatorUI();
    void ShowVitals(NetworkedEntityHumanoid& humanoid);
    void ShowWeapon(NetworkedEntityHumanoid& humanoid);
    void SetBarActivity(bool shown);
    void SetCrosshairActivity(bool shown);
    void SetAttributes(std::string_view attributes);
    void SetAmmo(std::string_view ammo, std::string_view weapon);
    void MoveCrosshair();
    void OpenSettings();
    void OpenChat(std::string_view start);
    void OnFinishEdit(const std::string& text);
    void ShowChatInput(bool typing);
    void PlaceChatForTouch();

    Ref<GameModeBase> m_GameMode;
    Ref<GameObject> _settingsOverlay;
    Ref<GameObject> _crosshair;
    Ref<Engine::RectTransform> _crosshairTop, _crosshairDown, _crosshairLeft, _crosshairRight;
    float _currentValue = 25;  ///< The arms' distance from the centre, on its way to `_newValue`.
    float _newValue = 25;
    Ref<GameObject> bars;
    Ref<Engine::Slider> _sliderHP, _sliderStamina;
    Ref<Engine::Text> _textHP, _textAmmo, _textWeapon, _textAttributes, textMatchInfo;
    Ref<Engine::InputField> chatInput;
    Ref<Engine::Button> buttonTop;
    Ref<UIMatches> statsboard;
    Ref<Transform> killchatSpawnTransform, chatSpawnTransform;
    Ref<HitmarkerController> hitmarkerController;
    Ref<Engine::RectTransform> touchChat;  ///< Where the chat goes on a touch screen.
};

}  // namespace Torvane
