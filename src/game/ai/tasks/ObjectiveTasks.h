#pragma once

#include <vector>

#include "game/ai/tasks/EntityAIBase.h"

namespace Torvane {

/// In the buy phase, spends a bot's money on the guns that it happens to prefer and on the equipment that it lacks.
class EntityAIBuyLogic final : public EntityAIBase {
public:
    explicit EntityAIBuyLogic(float actionInterval);

    bool ShouldExecute() override;
    void Execute() override;

private:
    std::vector<std::uint8_t> preferredGuns;
};

/// Walks an empty-handed bot to the nearest free gun or loot box and picks it up. Its interval is not used.
class EntityAICollectItem final : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

    bool ShouldExecute() override;
    void Execute() override;
    void ResetTask() override;

private:
    double nextItemSearchTime = 0;
    float itemSearchInterval = 5;  ///< The pause after a search that found nothing.
    float collectDistance = 2;
    Cooldown walk;
};

/// Walks to the planted bomb and uses it, which for a defender defuses it.
class EntityAIDefuseBomb final : public EntityAIBase {
public:
    using EntityAIBase::EntityAIBase;

    bool ShouldExecute() override;
    void Execute() override;
    void ResetTask() override;

private:
    float defuseDistance = 0.75f;
    Cooldown walk;
};

}  // namespace Torvane
