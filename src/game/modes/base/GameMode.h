#pragma once

#include "game/modes/match/Map.h"

namespace Torvane {

/// Content record of a game mode: its names, its maps and the template that runs it.
class GameMode final : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<GameMode>& fields);

    std::uint16_t GetGameModeID() const { return id; }
    const std::string& GetGameModeName() const { return gamemode_name; }
    /// The name and the description in the current language.
    std::string GetDisplayName() const;
    std::string GetDisplayDisc() const;
    const Asset<Template>& GetGameModePrefab() const { return gamemodePrefab; }
    /// Where the mode keeps its saved world and players.
    std::string GetSaveDirectory() const;
    bool IsEnabled() const { return isEnabled; }

    std::uint16_t id = 0;
    std::int32_t sort_number = 0;
    std::string gamemode_name;          ///< What servers are configured with, and the name of the save folder.
    std::string gamemode_display_name;  ///< A localisation term; with "_DESC" appended, that of the description.
    std::vector<Asset<Map>> maps;
    Asset<Template> gamemodePrefab;
    bool isEnabled = true;
};

}  // namespace Torvane
