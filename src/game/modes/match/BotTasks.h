#pragma once

namespace Torvane {

class NetworkedEntity;

/// What a mode wants of its bots. All of them fight what they find; they differ in how they find it.
enum class BotRole {
    Hunter,     ///< Goes for the nearest enemy.
    Patroller,  ///< Walks the map until it meets one.
    Defuser,    ///< A patroller that also goes for a planted bomb.
    Scavenger,  ///< Arms itself first, then searches.
    Bandit,     ///< A patroller that picks up weapons on its way.
};

/// Server: gives a bot the AI tasks of its role. Any other entity is left alone.
void AssignBotTasks(NetworkedEntity& entity, BotRole role);

}  // namespace Torvane
