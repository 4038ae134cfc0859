/*
 * Drives the match HUD from two sides. Update handles the keys for settings, pointer and chat and
 * moves the crosshair arms frame by frame, while snapshots of the followed object, delivered by
 * the game mode's event, refresh bars, ammunition and the spread the arms move towards. Kill and
 * chat messages come in through the public Spawn methods. Awake must run with the described
 * references set, and Start connects the game mode.
 */
#include "game/ui/hud/UIInGame.h"

#include "engine/content/Localisation.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UISystem.h"
#include "game/core/app/GameManager.h"
#include "game/entity/NetworkedEntityPlayer.h"
#include "game/entity/movement/MovementAbstract.h"
#include "game/item/kinds/ItemAmmo.h"
#include "game/item/kinds/ItemGun.h"
#include "game/modes/base/FindGameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/network/ChatMessage.h"
#include "game/network/KillChatItem.h"
#include "game/online/User.h"
#include "game/presentation/humanoid/RendererEntityHumanoid.h"
#include "game/ui/MatchConnection.h"
#include "game/ui/UIMatches.h"
#include "game/ui/hud/HitmarkerController.h"
#include "game/ui/hud/KillFeed.h"
#include "game/ui/input/InputListener.h"
#include "game/ui/input/MobileInput.h"

namespace Torvane {
namespace {

constexpr double kChatLineSeconds = 5;
constexpr float kCrosshairRate = 15;
// An accuracy value of 1.5 adds 15 units to the resting 10, so the arms settle 25 units from the
// centre.
constexpr float kSpreadPerInaccuracy = 10;
constexpr float kLowHealth = 0.25f;  ///< From this part of full health down, the number is red.

/// Hides a text that has a panel behind it while it is empty.
void ShowUnlessEmpty(Engine::Text& label, std::string_view markup) {
    label.SetText(markup);
    label.GetGameObject().SetActive(!markup.empty());
}

// Adds up all stacks of the gun's ammunition: stacks of 30 and 12 give 42. A gun without an
// ammunition item has 0.
int SpareRounds(const ItemGun& gun, const std::vector<ItemUniversalData>& inventory) {
    const ItemAmmo* ammo = gun.GetItemAmmo();
    int total = 0;
    for (const ItemUniversalData& stack : inventory) {
        if (ammo && stack.itemID == ammo->itemID) total += stack.stackSize;
    }
    return total;
}

// An empty gun whose reload is running or has just been flagged as done does not ask for another.
bool NeedsReload(const ItemUniversalData& gun) {
    return gun.loadedBullets == 0 && !gun.GetEnumType(EnumGunAnimType::REALOADING) &&
           !gun.GetEnumType(EnumGunAnimType::RELOADED);
}

}  // namespace

void UIInGame::Describe(Fields<UIInGame>& fields) {
    fields("crosshair", &UIInGame::_crosshair);
    fields("crosshairTop", &UIInGame::_crosshairTop);
    fields("crosshairDown", &UIInGame::_crosshairDown);
    fields("crosshairLeft", &UIInGame::_crosshairLeft);
    fields("crosshairRight", &UIInGame::_crosshairRight);
    fields("bars", &UIInGame::bars);
    fields("sliderHP", &UIInGame::_sliderHP);
    fields("sliderStamina", &UIInGame::_sliderStamina);
    fields("textHP", &UIInGame::_textHP);
    fields("textAmmo", &UIInGame::_textAmmo);
    fields("textWeapon", &UIInGame::_textWeapon);
    fields("textAttributes", &UIInGame::_textAttributes);
    fields("textMatchInfo", &UIInGame::textMatchInfo);
    fields("chatInput", &UIInGame::chatInput);
    fields("buttonTop", &UIInGame::buttonTop);
    fields("statsboard", &UIInGame::statsboard);
    fields("killchatSpawnTransform", &UIInGame::killchatSpawnTransform);
    fields("chatSpawnTransform", &UIInGame::chatSpawnTransform);
    fields("hitmarkerController", &UIInGame::hitmarkerController);
    fields("touchChat", &UIInGame::touchChat);
}

void UIInGame::Awake() {
    Engine::Singleton<UIInGame>() = this;
    // The touch layout is optional; the other references used here are dereferenced without a
    // test.
    if (GameManager::IsMobilePlatform() && touchChat) PlaceChatForTouch();
    chatInput->OnEndEdit.Subscribe(*this, &UIInGame::OnFinishEdit);
    buttonTop->OnClicked.Subscribe(*statsboard, &UIMatches::Switch);
    // Both calls bring the HUD into its idle state, with nothing shown for a followed player until
    // the first snapshot.
    ShowChatInput(false);
    ResetSpectatorUI();
}

void UIInGame::Start() {
    Engine::Input::Current().SetPointerLocked(!GameManager::IsMobilePlatform());
    m_GameMode = FindGameMode(GetGameObject());
    // Without a game mode no snapshot arrives, and the HUD stays in the state that Awake left.
    if (m_GameMode) m_GameMode->OnCurrentNetworkObjectUpdate.Subscribe(*this, &UIInGame::OnSpectatingSnapshotData);
}

void UIInGame::Update() {
    Engine::Input& input = Engine::Input::Current();
    const auto touchControls = MobileInput::GetInstance();
    // Where touch controls exist, they alone decide about Cancel.
    const bool cancel = touchControls ? touchControls->GetButtonDown("Cancel") : input.ButtonDown("Cancel");
    // A window that was open has taken the press, and closed.
    if (cancel && !Engine::UISystem::Current().FrontModal()) OpenSettings();
    if (input.ButtonDown("PointerLock")) input.SetPointerLocked(!input.IsPointerLocked());
    if (input.ButtonDown("Command")) OpenChat("/");
    if (input.ButtonDown("Chat")) OpenChat("");
    // A hidden crosshair keeps its last spread and moves on from there when it is shown again.
    if (_crosshair->IsActiveSelf()) MoveCrosshair();
}

void UIInGame::OpenSettings() {
    // The overlay is spawned on first use and then reused for as long as it exists.
    if (!_settingsOverlay) _settingsOverlay = SpawnUI("UI/Settings");
    if (_settingsOverlay) _settingsOverlay->SetActive(true);
}

void UIInGame::MoveCrosshair() {
    // Covers a part of the remaining way in each frame, so the arms slow down as they arrive. At
    // 60 frames a second that part is a quarter: from 25 towards 10 the value becomes 21.25, and
    // the arms stand at 21. Only the drawn distance is rounded; rounding the stored value could
    // stop the movement short of its goal.
    _currentValue = Lerp(_currentValue, _newValue, Time::Delta() * kCrosshairRate);
    const float reach = std::round(_currentValue);
    _crosshairTop->offset.y = _crosshairLeft->offset.x = -reach;
    _crosshairDown->offset.y = _crosshairRight->offset.x = reach;
}

void UIInGame::OpenChat(std::string_view start) {
    // While the field has the focus, a chat key is part of the text being typed and must not start
    // the line over. An open modal window also keeps the chat closed.
    if (chatInput->IsFocused() || Engine::UISystem::Current().FrontModal()) return;
    ShowChatInput(true);
    chatInput->Focus();
    // The slash that opened the chat as a command is put in as the first character.
    chatInput->SetText(start);
}

void UIInGame::OnFinishEdit(const std::string& text) {
    SendChatLine(text);
    // On a touch screen the field stays visible, so the line just sent has to be cleared from it.
    chatInput->SetText("");
    ShowChatInput(false);
}

void UIInGame::PlaceChatForTouch() {
    // The field stays up on a touch screen, where the bottom left corner belongs to the joystick.
    Engine::RectTransform& chat = Engine::RectTransform::Of(*chatInput->GetGameObject().Parent());
    chat.anchor = touchChat->anchor;
    chat.width = touchChat->width;
    chat.height = touchChat->height;
    chat.margin = touchChat->margin;
}

void UIInGame::ShowChatInput(bool typing) {
    // Without a keyboard the field itself is the way to open the chat.
    chatInput->GetGameObject().SetActive(typing || GameManager::IsMobilePlatform());
    // The listener's lock follows typing and not visibility, as the field on a touch screen is
    // visible all the time.
    if (const auto listener = InputListener::GetInstance()) listener->isLocked = typing;
}

void UIInGame::SpawnChatMessage(const ChatMessage& chatMessage) {
    const Ref<GameObject> line = SpawnUI("UI/Item Chat", chatSpawnTransform);
    if (!line) return;
    // Name and message are both written by players, so they go in as literal text and not as
    // markup.
    line->GetComponentInChildren<Engine::Text>()->SetLiteral(chatMessage.Username + ": " + chatMessage.message);
    Destroy(line, kChatLineSeconds);
}

void UIInGame::SpawnKillChatMessage(const KillChatItem& killChat) {
    AddKillFeedEntry(*killchatSpawnTransform, killChat);
    const auto& localUser = GameManager::GetInstance()->localUser;
    // Everyone's kills enter the feed, but the marker is for the local user's own.
    if (localUser && localUser->user_id == killChat.killerUserID) {
        hitmarkerController->ShowHitmarker(HitmarkerController::HitType::Kill);
    }
}

void UIInGame::SetMatchInfo(std::string_view message) { ShowUnlessEmpty(*textMatchInfo, message); }

// An object that is not a humanoid empties the HUD. A humanoid whose data is still null changes
// nothing, so the previous values stay up until its first real snapshot.
void UIInGame::OnSpectatingSnapshotData(NetworkedObject& networkObject) {
    auto* humanoid = dynamic_cast<NetworkedEntityHumanoid*>(&networkObject);
    if (!humanoid) return ResetSpectatorUI();
    if (humanoid->dataContainer.entityData.IsNull()) return;
    ShowVitals(*humanoid);
    ShowWeapon(*humanoid);
    const auto visual = humanoid->GetRenderer().As<RendererEntityHumanoid>();
    // Sets only the goal; MoveCrosshair does the moving. Without a humanoid renderer the goal is
    // the resting spread.
    _newValue = kRestingSpread + (visual ? visual->GetAccuracy(*humanoid) * kSpreadPerInaccuracy : 0);
}

void UIInGame::ResetSpectatorUI() {
    SetBarActivity(false);
    SetCrosshairActivity(false);
    _newValue = kRestingSpread;
    SetAmmo("", "");
    SetAttributes("");
}

void UIInGame::ShowVitals(NetworkedEntityHumanoid& humanoid) {
    const int health = humanoid.dataContainer.entityData.health;
    // A player's stamina is its own simulation's; that of a bot or a zombie is not replicated, so it has none to show.
    const MovementAbstract* movement =
        dynamic_cast<const NetworkedEntityPlayer*>(&humanoid) ? humanoid.GetSimulation() : nullptr;
    SetBarActivity(true);
    // The cast makes this a floating-point division. 25 of 100 gives 0.25, which is just low
    // enough for red; 26 is not.
    _sliderHP->SetValue(static_cast<float>(health) / humanoid.maxHealth);
    _textHP->SetText(RedIf(_sliderHP->GetValue() <= kLowHealth, health));
    _sliderStamina->SetValue(movement ? static_cast<float>(movement->GetStamina()) / movement->GetMaxStamina() : 0);

    if (!humanoid.HasAttributes() || GameManager::IsMobilePlatform()) return SetAttributes("");
    const SnapshotSpectatorEntity& levels = humanoid.dataContainer.spectatorEntity;
    // Levels are cut, not rounded: 57.9 is shown as 57%.
    SetAttributes(fmt::format("{}: {}%\n{}: {}%", Engine::Translate("THIRST"), std::trunc(levels.thirstLevel),
                              Engine::Translate("HUNGER"), std::trunc(levels.hungerLevel)));
}

void UIInGame::ShowWeapon(NetworkedEntityHumanoid& humanoid) {
    const ItemUniversalData& stack = humanoid.dataContainer.currentStack;
    // An empty hand and an item that is no gun are treated alike: crosshair on, ammunition panel
    // off.
    const ItemGun* gun = stack.IsNull() ? nullptr : stack.GetItemAs<ItemGun>();
    if (!gun) {
        SetCrosshairActivity(true);
        return SetAmmo("", "");
    }
    // The mode is not tested because this code is reached through the mode's own event, which
    // Start subscribes to only when there is one.
    const bool unlimited = m_GameMode->IsUnlimitedAmmo();
    const int spare = SpareRounds(*gun, humanoid.dataContainer.inventoryItems);
    // Shows loaded and spare rounds, such as 30/90, or 30/∞ when the mode does not use up
    // ammunition.
    SetAmmo(fmt::format("{}/{}", stack.loadedBullets, unlimited ? "∞" : std::to_string(spare)), gun->itemDisplayName);

    const auto listener = InputListener::GetInstance();
    // The crosshair gives way while the player aims, and is also off when there is no listener to
    // ask.
    SetCrosshairActivity(listener && !listener->GetAiming());
    // A request made while the bolt is still being worked would be lost, and the next is taken only seconds later.
    const auto* player = dynamic_cast<const NetworkedEntityPlayer*>(&humanoid);
    // Runs with each snapshot, so the same empty gun asks again and again; SetReloading ignores
    // the repeats during its pause. Without spare rounds there is nothing to load, unless
    // ammunition is unlimited.
    if (listener && NeedsReload(stack) && player && player->IsHeldItemAtRest() && (unlimited || spare > 0))
        listener->SetReloading(true);
}

void UIInGame::SetBarActivity(bool shown) { bars->SetActive(shown); }

void UIInGame::SetCrosshairActivity(bool shown) { _crosshair->SetActive(shown); }

void UIInGame::SetAttributes(std::string_view attributes) { ShowUnlessEmpty(*_textAttributes, attributes); }

void UIInGame::SetAmmo(std::string_view ammo, std::string_view weapon) {
    _textAmmo->SetLiteral(ammo);
    _textWeapon->SetLiteral(weapon);
    // An empty ammunition text also hides the panel around it.
    _textAmmo->GetGameObject().Parent()->SetActive(!ammo.empty());
}

}  // namespace Torvane
