/*
 * Turns a role into a list of AI tasks for one bot: first the task by which it finds enemies, then
 * the three fighting tasks that every role shares, then what the defuser or the bandit adds.
 */
#include "game/modes/match/BotTasks.h"

#include "game/ai/NetworkedEntityBot.h"
#include "game/ai/tasks/CombatTasks.h"
#include "game/ai/tasks/ObjectiveTasks.h"
#include "game/ai/tasks/RoamingTasks.h"

namespace Torvane {
namespace {

// Seconds between two runs of a task.
constexpr float kThinkInterval = 1;
constexpr float kLootInterval = 0.25f;
constexpr float kAttackInterval = 0.05f;

template <class Task>
void Add(NetworkedEntityBot& bot, float interval = kThinkInterval) {
    bot.AddAITask(std::make_unique<Task>(interval));
}

}  // namespace

void AssignBotTasks(NetworkedEntity& entity, BotRole role) {
    auto* bot = dynamic_cast<NetworkedEntityBot*>(&entity);
    // A failed cast gives null, so that is tested before the bot is asked for its side.
    if (!bot || !bot->IsServer()) return;

    if (role == BotRole::Hunter) {
        Add<EntityAIFindClosestEnemy>(*bot);
    } else if (role == BotRole::Scavenger) {
        Add<EntityAICollectItem>(*bot, kLootInterval);
        Add<EntityAISearchForEnemies>(*bot);
    } else {
        Add<EntityAIPatrol>(*bot);
    }
    Add<EntityAIAttackTarget>(*bot, kAttackInterval);
    Add<EntityAIReactToAttacked>(*bot);
    Add<EntityAISwitchTargetIfCloser>(*bot);
    if (role == BotRole::Defuser) Add<EntityAIDefuseBomb>(*bot);
    // The bandit looks for items at the default interval of one second, the scavenger four times
    // as often.
    if (role == BotRole::Bandit) Add<EntityAICollectItem>(*bot);
    bot->InitTask();
}

}  // namespace Torvane
