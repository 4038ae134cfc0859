#pragma once

#include "game/ui/UIScreen.h"

namespace Torvane {

class GameModeBase;
class MatchStats;
struct BHOPRecord;
struct MatchResultFinal;

/// In the main menu, the player's finished matches and the scoreboard of each. In a match, the board that Tab shows; it
/// is drawn once per opening, and opens by itself when the match ends, so that everybody sees the result.
class UIMatches final : public UIScreen {
public:
    void Start() override;
    void Update() override;
    void OnClickClose() override;

    /// Shows or hides the board of the current match.
    void Switch();
    void DrawStatsboard(const MatchStats& localStats);
    void DrawMatches(const std::vector<MatchResultFinal>& ratings);
    void DrawScoreboard(const MatchResultFinal& match);
    void Clear();

private:
    void SetUp() override;
    void RequestHistory();
    void ShowAtMatchEnd();
    void DrawRecords(const std::vector<BHOPRecord>& records);
    GameObject& AddItem(std::string_view path);
    /// Returns the panel for its lines. `color` is a name in the theme.
    Transform& AddTeamBlock(std::string_view title, std::string_view color = "accent");

    std::vector<Ref<GameObject>> items;
    Ref<GameModeBase> gameMode;  ///< Of the match, once it exists.
    Ref<GameObject> spawnTransform;
    RoutineHandle request;
    bool isOpenedLeaderboards = false;  ///< One match's scoreboard stands in place of the history.
    bool isMainMenu = false;
    bool shownAtEnd = false;
};

}  // namespace Torvane
