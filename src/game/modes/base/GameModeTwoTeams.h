#pragma once

#include "game/modes/base/GameModeTimed.h"

namespace Torvane {

/// Red against blue, with bots holding both teams at their size: a joining user takes a bot's place, and a bot takes
/// the place of one who leaves. When time runs out, the team with more kills wins.
class GameModeTwoTeams : public GameModeTimed {
public:
    static void Describe(Engine::Fields<GameModeTwoTeams>& fields);

    void OnConnected(const std::shared_ptr<User>& user) override;
    void OnDisconnected(const std::shared_ptr<User>& user) override;
    void SetTeamPlayersCount(std::int32_t count) { teamPlayersCount = count; }

protected:
    void OnMatchInitialization() override;
    void StartMatch() override;
    void OnTimeUp() override;

    /// After a death: true, and a parting word for the players, if the match was over before it.
    bool SaluteIfOver();

    std::int32_t teamPlayersCount = 2;
};

}  // namespace Torvane
