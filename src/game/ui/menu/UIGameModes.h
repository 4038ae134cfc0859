#pragma once

#include "game/ui/UIScreen.h"

namespace Torvane {

namespace Engine {
class Toggle;
}

class GameMode;
class Map;
class UIGameModes;

/// One mode's entry in the picker, with a toggle for each of its maps.
class ItemGameMode final : public Engine::Object {
public:
    ItemGameMode(UIGameModes& picker, const GameMode& mode, GameObject& entry);

    void AddMap(const Map& map, GameObject& toggleObject);
    /// One that loses the mark also loses its maps.
    void SetMarked(bool marked);
    const std::string& GetModeName() const { return name; }
    std::vector<std::string> GetSelectedMapNames() const;

private:
    void OnClickGameMode();
    void OnClickToggle(bool);
    bool IsAllMapsSelected() const;
    void SelectAllMaps() { SetAllMaps(true); }
    void DeselectAllMaps() { SetAllMaps(false); }
    void SetAllMaps(bool selected);

    Ref<UIGameModes> uiGameModes;
    std::string name;
    Ref<GameObject> gameModeRoot;
    std::vector<Ref<Engine::Toggle>> mapsGMs;  ///< Each is named after its map's scene.
};

/// Lets the player choose a mode, some of its maps and how to play, and writes that into the match wish.
class UIGameModes final : public UIScreen {
public:
    static void Describe(Fields<UIGameModes>& fields);

    void SetActiveGameMode(ItemGameMode& activeGameMode);
    void OnClickApply();

private:
    void SetUp() override;
    void OnSubmit() override { OnClickApply(); }
    void AddGameMode(const GameMode& mode);
    void BindOptions();
    void OnToggleValueChanged(bool isSinglePlayer);
    void OnToggleOnlyFPP(bool on);
    void OnClickServerManager();

    Ref<Transform> spawnGameMode;
    Asset<Template> prefabGameMode, prefabMap;
    Ref<Engine::Toggle> offlineModeToggle, onlyFPP;
    Ref<Engine::Button> buttonServerManager;
    Ref<ItemGameMode> currentGameMode;
    std::vector<std::unique_ptr<ItemGameMode>> gameModesGM;
};

}  // namespace Torvane
