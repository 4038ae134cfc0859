/*
 * Maps the content fields of a mode record and derives display texts and the save path from its
 * two name strings.
 */
#include "game/modes/base/GameMode.h"

#include "engine/content/Localisation.h"

namespace Torvane {

void GameMode::Describe(Engine::Fields<GameMode>& fields) {
    fields("id", &GameMode::id);
    fields("sort_number", &GameMode::sort_number);
    fields("gamemode_name", &GameMode::gamemode_name);
    fields("gamemode_display_name", &GameMode::gamemode_display_name);
    fields("maps", &GameMode::maps);
    fields("gamemodePrefab", &GameMode::gamemodePrefab);
    fields("isEnabled", &GameMode::isEnabled);
}

std::string GameMode::GetDisplayName() const { return Engine::Translate(gamemode_display_name); }

std::string GameMode::GetDisplayDisc() const { return Engine::Translate(gamemode_display_name + "_DESC"); }

// With the data folder "/data" and the name "tdm" this gives "/data/saves/tdm"; changing
// gamemode_name therefore points the mode at another folder.
std::string GameMode::GetSaveDirectory() const {
    return Engine::Runtime::Current().DataFolder() + "/saves/" + gamemode_name;
}

}  // namespace Torvane
