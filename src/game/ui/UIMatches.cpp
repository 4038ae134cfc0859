#include "game/ui/UIMatches.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Utils.h"
#include "game/core/app/AsyncSceneLoading.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/modes/base/FindGameMode.h"
#include "game/modes/base/GameModeBase.h"
#include "game/online/BackendHandler.h"

namespace Torvane {
namespace {

constexpr int kTimeTrialModeID = 3;

struct ScoreLine {
    std::string name;
    int userID = 0;
    int kills = 0;
    int deaths = 0;
    float time = 0;  ///< 0 for no finished lap.
};

void Rank(std::vector<ScoreLine>& lines, int gameModeID) {
    if (gameModeID == kTimeTrialModeID) {
        std::ranges::stable_sort(lines, {}, [](const ScoreLine& line) { return line.time > 0 ? line.time : INFINITY; });
    } else {
        std::ranges::stable_sort(lines, std::greater(), &ScoreLine::kills);
    }
}

GameObject& AddSlot(Transform& panel, int placement, std::string_view name, int userID, double time) {
    GameObject& slot = *SpawnUI("UI/Scoreboard/Item Team Player Slot", panel);
    SetLabel(slot, "Text Placement", std::to_string(placement));
    SetLabel(slot, "Text Player", name);
    SetLabel(slot, "Text Time", FormatDuration(time));
    const auto& localUser = GameManager::GetInstance()->localUser;
    if (localUser && localUser->user_id == userID) slot.GetComponent<Engine::Image>()->SetStyle("ownRow");
    return slot;
}

void AddScoreLine(Transform& panel, int placement, const ScoreLine& line) {
    const GameObject& slot = AddSlot(panel, placement, line.name, line.userID, line.time);
    const float ratio = static_cast<float>(line.kills) / static_cast<float>(std::max(line.deaths, 1));
    SetLabel(slot, "Text Kills", std::to_string(line.kills));
    SetLabel(slot, "Text Deaths", std::to_string(line.deaths));
    SetLabel(slot, "Text KD", fmt::format("{:.2f}", ratio));
}

std::string FormatDate(std::int64_t unixSeconds) {
    const std::tm date = Utils::UnixTimeStampToDateTime(unixSeconds);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.tm_year + 1900, date.tm_mon + 1, date.tm_mday,
                       date.tm_hour, date.tm_min, date.tm_sec);
}

void FillMatchSlot(const GameObject& slot, const MatchResultFinal& match) {
    SetLabel(slot, "Text MatchID", std::to_string(match.match_id));
    SetLabel(slot, "Text Date", FormatDate(match.created_at));
    SetLabel(slot, "Text Placement", std::to_string(match.placement));
    SetLabel(slot, "Text Status", match.is_winner ? "+" : "-");
    SetLabel(slot, "Text Score", std::to_string(match.score));
    SetLabel(slot, "Text Target", std::to_string(match.target_score));
    SetLabel(slot, "Text GM", std::to_string(match.gamemode_id));
    SetLabel(slot, "Text Map", std::to_string(match.map_id));
    const Color outcome = Engine::Theme::Current().GetColor(match.is_winner ? "good" : "danger");
    Bind<Engine::Text>(slot, "Text Status")->SetColor(outcome);
}

}  // namespace

void UIMatches::SetUp() {
    spawnTransform = Bind<GameObject>(GetGameObject(), "Content");
    isMainMenu = Engine::Scenes::Current().Active().Name() == kMainMenuScene;
    if (isMainMenu) return;
    Destroy(GetComponent<Engine::Image>());
    Destroy(Bind<GameObject>(GetGameObject(), "Header"));
    Clear();
}

void UIMatches::Start() {
    if (isMainMenu) RequestHistory();
}

void UIMatches::Update() {
    if (isMainMenu) return;
    const Engine::Input& input = Engine::Input::Current();
    if (input.ButtonDown("Scores")) Switch();
    ShowAtMatchEnd();
    // A locked pointer points at nothing, yet a long board must scroll.
    if (input.IsPointerLocked() && input.Wheel() != 0)
        spawnTransform->GetComponent<Engine::ScrollView>()->OnScroll(input.Wheel());
}

void UIMatches::OnClickClose() {
    if (!isMainMenu) {
        Clear();
    } else if (std::exchange(isOpenedLeaderboards, false)) {
        RequestHistory();
    } else {
        UIScreen::OnClickClose();
    }
}

void UIMatches::RequestHistory() {
    const int userID = GameManager::GetInstance()->localUser->user_id;
    request = StartRoutine(BackendHandler::GetInstance()->GetMatches(
        userID, [this](auto matches) { DrawMatches(matches.value_or(std::vector<MatchResultFinal>{})); }));
}

void UIMatches::Switch() {
    if (!items.empty()) return Clear();
    if (const auto mode = FindGameMode(GetGameObject())) DrawStatsboard(mode->GetMatchStats());
}

void UIMatches::ShowAtMatchEnd() {
    if (shownAtEnd) return;
    if (!gameMode) gameMode = FindGameMode(GetGameObject());
    if (!gameMode || !gameMode->IsMatchEnded()) return;
    shownAtEnd = true;
    if (items.empty()) DrawStatsboard(gameMode->GetMatchStats());
}

void UIMatches::Clear() {
    request.Stop();
    for (const Ref<GameObject>& item : std::exchange(items, {})) Destroy(item);
    spawnTransform->SetActive(false);
    spawnTransform->GetComponent<Engine::ScrollView>()->SetPosition(0);
    GetComponent<Engine::Canvas>()->modal = isMainMenu;
}

GameObject& UIMatches::AddItem(std::string_view path) {
    spawnTransform->SetActive(true);
    GetComponent<Engine::Canvas>()->modal = true;
    return *items.emplace_back(SpawnUI(path, spawnTransform->GetTransform()));
}

Transform& UIMatches::AddTeamBlock(std::string_view title, std::string_view color) {
    const GameObject& block = AddItem("UI/Scoreboard/Item Team");
    SetLabel(block, "Text Team Name", title);
    Bind<Engine::Text>(block, "Text Team Name")->SetColor(Engine::Theme::Current().GetColor(color));
    return Bind<GameObject>(block, "Panel Team Stats")->GetTransform();
}

void UIMatches::DrawStatsboard(const MatchStats& localStats) {
    Clear();
    if (localStats.teamsInfo.empty()) return;
    for (const auto& team : localStats.teamsInfo) {
        std::vector<ScoreLine> lines;
        for (const auto& player : team->GetPlayersInfo()) {
            const User& user = *player->user;
            lines.push_back({user.GetFullName(), user.user_id, player->kills, player->deaths, player->time});
        }
        Rank(lines, localStats.gamemode_id);
        const std::string title = fmt::format("{} {}/{}", team->teamName, team->teamKills, localStats.target_score);
        const bool coloured = team->teamName == kTeamRed || team->teamName == kTeamBlue;
        Transform& panel = AddTeamBlock(title, coloured ? team->teamName : "accent");
        int placement = 0;
        for (const ScoreLine& line : lines) AddScoreLine(panel, ++placement, line);
    }
    if (localStats.gamemode_id != kTimeTrialModeID || Settings::GetInstance().IsOfflineMode) return;
    request = StartRoutine(BackendHandler::GetInstance()->GetRecords(localStats.map_id, [this](auto records) {
        if (records && !records->empty()) DrawRecords(*records);
    }));
}

void UIMatches::DrawRecords(const std::vector<BHOPRecord>& records) {
    Transform& panel = AddTeamBlock("TOP");
    int placement = 0;
    for (const BHOPRecord& record : records) AddSlot(panel, ++placement, record.name, record.user_id, record.time);
}

void UIMatches::DrawMatches(const std::vector<MatchResultFinal>& ratings) {
    Clear();
    if (ratings.empty()) {
        AddItem("UI/Empty");
        return;
    }
    Transform& panel = Bind<GameObject>(AddItem("UI/Scoreboard/Item Match"), "Panel Match Stats")->GetTransform();
    for (const MatchResultFinal& match : ratings) {
        const GameObject& slot = *SpawnUI("UI/Scoreboard/Item Match Slot", panel);
        FillMatchSlot(slot, match);
        slot.GetComponent<Engine::Button>()->OnClicked.Subscribe(*this, [this, match] { DrawScoreboard(match); });
    }
}

void UIMatches::DrawScoreboard(const MatchResultFinal& match) {
    if (match.team_results.empty()) return;
    Clear();
    isOpenedLeaderboards = true;
    std::vector<ScoreLine> lines;
    for (const TeamResult& result : match.team_results) {
        const std::string id = result.user_id < 0 ? "bot" : std::to_string(result.user_id);
        lines.push_back(
            {fmt::format("{} ({})", result.name, id), result.user_id, result.kills, result.deaths, result.time});
    }
    Rank(lines, match.gamemode_id);
    int placement = 0;
    for (const ScoreLine& line : lines) AddScoreLine(AddTeamBlock(match.name), ++placement, line);
}

}  // namespace Torvane
