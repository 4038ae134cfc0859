#pragma once

#include "game/ui/UIScreen.h"

namespace Torvane {

/// A leaderboard of the backend, with a drop-down that chooses what it ranks.
class UIRankingBase : public UIScreen {
protected:
    virtual std::vector<std::string> Options() const = 0;
    /// The request that fills the board for an option.
    virtual Routine Fill(std::size_t option) = 0;

    /// Empties the list, for an answer with so many rows.
    void BeginRows(std::size_t count);
    void SpawnItem(std::size_t index, int userID, std::string_view name, std::string_view score);

private:
    void SetUp() final;
    void OnChageRatingType(int option);

    Ref<Transform> contentSpawn;
    RoutineHandle request;
};

/// The top players by a lifetime statistic, and the player's own rank.
class UIRankingClassic final : public UIRankingBase {
    std::vector<std::string> Options() const override;
    Routine Fill(std::size_t option) override;
};

/// The best laps of a time-trial course.
class UIRankingBHOP final : public UIRankingBase {
    std::vector<std::string> Options() const override;
    Routine Fill(std::size_t option) override;
};

}  // namespace Torvane
