/*
 * Builds a list of the enabled game modes with a toggle for each map, and turns the player's
 * choice into the wish kept in the game manager's hostInfo. A click on a mode or on one of its
 * maps goes through SetActiveGameMode, which marks that entry and unmarks the others. The
 * single-player and first-person toggles write to the settings at once, while mode and maps wait
 * for OnClickApply. Applying records the wish and closes the screen; no server is started here.
 */
#include "game/ui/menu/UIGameModes.h"

#include "engine/content/Localisation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/modes/base/GameMode.h"
#include "game/modes/match/Map.h"
#include "game/ui/NotificationHandler.h"

namespace Torvane {
namespace {

constexpr Color kMarkedTint{1, 235.0f / 255, 4.0f / 255, 1};
/// More maps than this share the entry's picture room in a grid.
constexpr std::size_t kMapsInOneColumn = 2;

// An entry with three or more maps puts them in its "Maps" grid, which is switched on for this.
// With one or two, or without such a grid, they go directly under the entry.
Transform& MapsRoom(GameObject& entry, std::size_t mapCount) {
    const Ref<GameObject> grid = entry.Find("Maps");
    if (mapCount <= kMapsInOneColumn || !grid) return entry.GetTransform();
    grid->SetActive(true);
    return grid->GetTransform();
}

}  // namespace

ItemGameMode::ItemGameMode(UIGameModes& picker, const GameMode& mode, GameObject& entry)
    : uiGameModes(picker), name(mode.gamemode_name), gameModeRoot(entry) {
    entry.SetName("Game Mode Item " + name);
    SetLabel(entry, "Text Name", mode.GetDisplayName());
    SetLabel(entry, "Text Description", mode.GetDisplayDisc());
    entry.GetComponent<Engine::Button>()->OnClicked.Subscribe(*this, &ItemGameMode::OnClickGameMode);
}

void ItemGameMode::AddMap(const Map& map, GameObject& toggleObject) {
    // The object's name carries the scene name, and GetSelectedMapNames reads it back from the
    // toggle. Renaming these objects would change the maps asked for.
    toggleObject.SetName(map.sceneName);
    SetLabel(toggleObject, "Text Map", map.nameDisplay + "\n" + Engine::Translate(map.description));
    // The icon comes through a callback, so the image is checked again there. Without an icon the
    // toggle keeps the picture it has.
    map.GetIcon([image = toggleObject.GetComponent<Engine::Image>()](Asset<Engine::Texture> icon) {
        if (image && icon) image->SetSprite(std::move(icon));
    });
    const auto toggle = mapsGMs.emplace_back(toggleObject.GetComponent<Engine::Toggle>());
    toggle->OnValueChanged.Subscribe(*this, &ItemGameMode::OnClickToggle);
}

void ItemGameMode::SetMarked(bool marked) {
    Engine::Image& frame = *gameModeRoot->GetComponent<Engine::Image>();
    frame.SetStyle(marked ? "outlineBold" : "outline");
    frame.SetColor(marked ? kMarkedTint : Engine::kWhite);
    // Unmarking also clears the entry's maps, so a choice left in another mode does not linger
    // when the player moves on.
    if (!marked) DeselectAllMaps();
}

void ItemGameMode::OnClickGameMode() {
    // The entry becomes the active one before its maps change. The click then works as a switch:
    // with 1 of 3 maps on it selects all 3, and the next click clears them.
    uiGameModes->SetActiveGameMode(*this);
    IsAllMapsSelected() ? DeselectAllMaps() : SelectAllMaps();
}

void ItemGameMode::OnClickToggle(bool) { uiGameModes->SetActiveGameMode(*this); }

bool ItemGameMode::IsAllMapsSelected() const {
    // Also true for a mode without maps, where the click then has nothing to clear and applying
    // reports that no map is selected.
    return std::ranges::all_of(mapsGMs, [](const auto& toggle) { return toggle->IsOn(); });
}

void ItemGameMode::SetAllMaps(bool selected) {
    for (const auto& toggle : mapsGMs) toggle->SetOn(selected);
}

std::vector<std::string> ItemGameMode::GetSelectedMapNames() const {
    std::vector<std::string> names;
    for (const auto& toggle : mapsGMs) {
        if (toggle->IsOn()) names.push_back(toggle->Name());
    }
    return names;
}

void UIGameModes::Describe(Fields<UIGameModes>& fields) {
    fields.Inherit<UIScreen>();
    fields("spawnGameMode", &UIGameModes::spawnGameMode);
    fields("prefabGameMode", &UIGameModes::prefabGameMode);
    fields("prefabMap", &UIGameModes::prefabMap);
    fields("offlineModeToggle", &UIGameModes::offlineModeToggle);
    fields("onlyFPP", &UIGameModes::onlyFPP);
    fields("buttonServerManager", &UIGameModes::buttonServerManager);
}

void UIGameModes::SetUp() {
    for (const GameMode* mode : GameManager::GetInstance()->GetGameModes()) {
        if (mode->isEnabled) AddGameMode(*mode);
    }
    // Without an enabled mode the screen stays unbound: there is no current mode, and neither the
    // apply button nor the toggles get a handler.
    if (gameModesGM.empty()) return;
    SetActiveGameMode(*gameModesGM.front());
    BindOptions();
}

void UIGameModes::AddGameMode(const GameMode& mode) {
    GameObject& entry = Instantiate(prefabGameMode, spawnGameMode);
    // The items are held by pointer because they subscribe themselves to events and
    // SetActiveGameMode compares their addresses. The list can grow without moving them.
    ItemGameMode& item = *gameModesGM.emplace_back(std::make_unique<ItemGameMode>(*this, mode, entry));
    Transform& room = MapsRoom(entry, mode.maps.size());
    for (const Asset<Map>& map : mode.maps) item.AddMap(*map, Instantiate(prefabMap, room));
}

void UIGameModes::BindOptions() {
    const Settings& settings = Settings::GetInstance();
    BindClick(*this, "Button Apply", &UIGameModes::OnClickApply);
    buttonServerManager->OnClicked.Subscribe(*this, &UIGameModes::OnClickServerManager);
    // The stored value is set before the handler is subscribed, so filling in the toggle does not
    // write to the settings.
    offlineModeToggle->SetOn(settings.IsSinglePlayer);
    // In offline mode the player cannot change this toggle.
    offlineModeToggle->SetInteractable(!settings.IsOfflineMode);
    offlineModeToggle->OnValueChanged.Subscribe(*this, &UIGameModes::OnToggleValueChanged);
    onlyFPP->OnValueChanged.Subscribe(*this, &UIGameModes::OnToggleOnlyFPP);
}

void UIGameModes::OnToggleValueChanged(bool isSinglePlayer) { Settings::GetInstance().IsSinglePlayer = isSinglePlayer; }

// Takes effect as soon as it is switched, even if the player never applies. OnClickApply reads the
// same toggle again for the wish.
void UIGameModes::OnToggleOnlyFPP(bool on) { Settings::GetInstance().SrvViewMode = on ? "fpp" : "none"; }

void UIGameModes::SetActiveGameMode(ItemGameMode& activeGameMode) {
    currentGameMode = activeGameMode;
    for (const auto& item : gameModesGM) item->SetMarked(item.get() == &activeGameMode);
}

void UIGameModes::OnClickApply() {
    NotificationHandler& notifications = *NotificationHandler::GetInstance();
    // Both checks come before the wish is touched, so a refused click leaves the earlier wish
    // whole and the screen open.
    if (!currentGameMode) return notifications.DisplayTerm("NO_ACTIVE_GAME_MODE_SELECTED");
    std::vector<std::string> maps = currentGameMode->GetSelectedMapNames();
    if (maps.empty()) return notifications.DisplayTerm("NO_ACTIVE_MAPS_SELECTED");

    GameServerDetails& wish = GameManager::GetInstance()->hostInfo;
    wish.gamemode = currentGameMode->GetModeName();
    // One of the chosen maps is drawn at random. This must come before the next line, which moves
    // the list away; the check above ensures that it is not empty.
    wish.map = maps[Random::Range(0, static_cast<int>(maps.size()))];
    wish.maps = std::move(maps);
    wish.first_person_only = onlyFPP->IsOn();
    OnClickClose();
}

void UIGameModes::OnClickServerManager() {
    SpawnUI("UI/ServersList/UI Canvas Servers List");
    OnClickClose();
}

}  // namespace Torvane
