/*
 * Fills a leaderboard from the backend and refills it when another option is chosen. SetUp puts
 * the names from Options into the drop-down, and OnChageRatingType starts the request that the
 * derived class returns from Fill. Its reply handler calls BeginRows first, which clears the list,
 * and then SpawnItem for each row. An option's index is also its index in kRatings or kBhopMaps,
 * so names and backend keys stay paired by sharing a table.
 */
#include "game/ui/account/UIRanking.h"

#include <ranges>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "game/core/app/GameManager.h"
#include "game/online/BackendHandler.h"

namespace Torvane {
namespace {

constexpr unsigned kRowLimit = 100;
// Indexed by the row's place in the list, so the order matters and the length sets how many rows
// get a medal.
constexpr std::string_view kMedalColors[] = {"gold", "silver", "bronze"};

/// The term of an option, and the backend's key of its statistic.
constexpr std::pair<const char*, const char*> kRatings[] = {
    {"RATING_TOTAL_PVP_KILLS", "total_pvp_kills"}, {"RATING_TOTAL_DAMAGE", "total_dmg"},
    {"RATING_TOTAL_HEADSHOTS", "total_headshots"}, {"RATING_TOTAL_KILLS", "total_kills"},
    {"RATING_TOTAL_SCORES", "total_scores"},       {"RATING_TOTAL_WINS", "total_wins"}};
/// An option, and the id of its map. A map's name is the same in every language, so it stands for itself as a term.
constexpr std::pair<const char*, int> kBhopMaps[] = {{"Stones", 4}, {"Grass", 5}};

// Takes the first half of each pair in table order. For kBhopMaps that gives "Stones" and "Grass",
// so option 1 is Grass and Fill asks for map 5.
std::vector<std::string> OptionsOf(const auto& table) {
    const auto names = std::views::keys(table);
    return {names.begin(), names.end()};
}

int LocalUserID() { return GameManager::GetInstance()->localUser->user_id; }

void FillRow(const GameObject& row, std::int64_t placement, std::string_view name, std::string_view score) {
    SetLabel(row, "Placement Text", std::to_string(placement));
    SetLabel(row, "Player Name", name);
    SetLabel(row, "Score", score);
}

}  // namespace

void UIRankingBase::SetUp() {
    contentSpawn = Bind<GameObject>(GetGameObject(), "Content Items")->GetTransform();
    Engine::Dropdown& dropdownRating = *Bind<Engine::Dropdown>(GetGameObject(), "Dropdown Rating");
    dropdownRating.SetOptionTerms(Options());
    dropdownRating.OnValueChanged.Subscribe(*this, &UIRankingBase::OnChageRatingType);
    // Loads the first option at once, without waiting for the player to choose.
    OnChageRatingType(0);
}

void UIRankingBase::OnChageRatingType(int option) {
    // A late reply for the former option would otherwise replace the rows of the new one.
    request.Stop();
    request = StartRoutine(Fill(option));
}

void UIRankingBase::BeginRows(std::size_t count) {
    // This runs when a reply is handled, so the former rows stay on show while a request is
    // pending.
    ClearList(*contentSpawn);
    if (count == 0) SpawnPlaceholder(*contentSpawn);
}

void UIRankingBase::SpawnItem(std::size_t index, int userID, std::string_view name, std::string_view score) {
    const GameObject& row = *SpawnUI("UI/Item Rank", contentSpawn);
    // The index counts from 0 and the placement from 1, so index 0 is shown as 1.
    FillRow(row, index + 1, name, score);
    if (userID == LocalUserID()) row.GetComponent<Engine::Image>()->SetStyle("ownRow");
    // Index 3, the fourth row, is the first to stop here; its medal stays as the template has it.
    if (index >= std::size(kMedalColors)) return;
    Engine::Image& medal = *Bind<Engine::Image>(row, "Medal");
    medal.SetEnabled(true);
    medal.SetColor(Engine::Theme::Current().GetColor(kMedalColors[index]));
}

std::vector<std::string> UIRankingClassic::Options() const { return OptionsOf(kRatings); }

// The option indexes kRatings without a check, so it must be one of those that Options listed.
Routine UIRankingClassic::Fill(std::size_t option) {
    const auto onReply = [this](std::optional<std::vector<UserRating>> ratings) {
        const GameObject& myRank = *Bind<GameObject>(GetGameObject(), "My Rank");
        if (!ratings || ratings->empty()) {
            // The own rank in the statistic shown before is no rank in this one.
            for (const auto name : {"Placement Text", "Player Name", "Score"}) SetLabel(myRank, name, "");
            return BeginRows(0);
        }
        // The last row is the player's own, even if it stands above too.
        const UserRating own = ratings->back();
        // own is a copy, so it outlives this removal. A reply of one row fills My Rank and leaves
        // none for the board, which then shows the placeholder.
        ratings->pop_back();
        FillRow(myRank, own.position, own.name, fmt::format("{}", own.score));
        BeginRows(ratings->size());
        // Rows are numbered by their order in the reply, while My Rank shows the position the
        // backend sent.
        for (std::size_t i = 0; const UserRating& row : *ratings)
            SpawnItem(i++, row.user_id, row.name, fmt::format("{}", row.score));
    };
    return BackendHandler::GetInstance()->GetRatings(LocalUserID(), kRatings[option].second, kRowLimit, onReply);
}

std::vector<std::string> UIRankingBHOP::Options() const { return OptionsOf(kBhopMaps); }

Routine UIRankingBHOP::Fill(std::size_t option) {
    return BackendHandler::GetInstance()->GetRecords(kBhopMaps[option].second, [this](auto records) {
        // There is no own rank to clear on this board, so a missing reply needs only the
        // placeholder.
        if (!records) return BeginRows(0);
        BeginRows(records->size());
        for (std::size_t i = 0; const BHOPRecord& row : *records)
            SpawnItem(i++, row.user_id, row.name, FormatDuration(row.time));
    });
}

}  // namespace Torvane
