/*
 * Stores finished matches and answers questions about them. RecordMatch takes a report once, ranks
 * its participants and writes their results, which LastMatches reads. The same pass adds to the
 * running totals in the statistics table, the source for Ratings and LifetimeOf, and offers laps
 * to the records table, which Records lists. The totals are only added to and not worked out again
 * from the results, so a match must not be counted twice.
 */
#include "backend/Routes.h"
#include "backend/Secrets.h"

namespace Torvane::Backend::Statistics {
namespace {

constexpr int kPointsPerKill = 10;
constexpr int kPointsPerDefusal = 30;
constexpr int kPointsPerWin = 50;
constexpr int kMatchesListed = 20;
constexpr int kLongestList = 100;
// Ratings puts one of these names straight into its SQL, where a column cannot be bound as a
// parameter. Each must therefore be a column of the statistics table.
constexpr std::string_view kRatings[] = {"total_pvp_kills", "total_dmg",    "total_headshots",
                                         "total_kills",     "total_scores", "total_wins"};

/// One participant of a reported match.
struct Line {
    // A missing count is 0, and a reported one is held in range: -5 becomes 0, so a report cannot
    // lower a total.
    int Count(std::string_view name) const { return std::clamp(player[name].Or(0), 0, 1'000'000); }
    int UserId() const { return player["user"]["user_id"].AsInt(); }
    double Lap() const { return player["time"].Or(0.0); }
    int Points() const {
        // For example, 7 kills, 1 defusal and a win give 7 * 10 + 1 * 30 + 50 = 150.
        return Count("kills") * kPointsPerKill + Count("defusedBombs") * kPointsPerDefusal + won * kPointsPerWin;
    }
    /// Lower is better: a lap if there is one, then winning, then kills.
    auto Rank() const { return std::tuple(Lap() <= 0, Lap(), !won, -Count("kills"), Count("deaths")); }

    Json player;
    bool won;
    int teamScore;
};

std::vector<Line> RankedLines(const Json& stats) {
    std::vector<Line> lines;
    for (const Json& team : stats["teamsInfo"].Items()) {
        // Decided over all teams, so that they are measured alike: after a 3 to 0 the losing team
        // shows 0 and not its kills. Kills stand in only if no team has a score above 0.
        const bool byRounds = std::ranges::any_of(stats["teamsInfo"].Items(),
                                                  [](const Json& each) { return each["teamScore"].Or(0) > 0; });
        for (const Json& player : team["playersInfo"].Items()) {
            lines.push_back({player, team["isWinner"].Or(false), team[byRounds ? "teamScore" : "teamKills"].Or(0)});
        }
    }
    // Tuples compare from left to right and false sorts before true. A lap of 61.5 comes before
    // one of 70, and both before a lap of 0; among the latter, winners lead, then more kills, then
    // fewer deaths. Equal lines keep the order of the report.
    std::ranges::stable_sort(lines, {}, &Line::Rank);
    return lines;
}

void AddToLifetime(Call& call, const Line& line, bool decided, int mapId) {
    // Held in range before the cast, because casting a double that int cannot hold is undefined;
    // 1e9 still fits.
    const auto damage = static_cast<int>(std::clamp(line.player["totalDamageDone"].Or(0.0), 0.0, 1e9));
    const int accounts = call.db.Run(
        "UPDATE statistics SET updated_at = ?, total_dmg = total_dmg + ?, total_headshots = total_headshots + ?, "
        "total_kills = total_kills + ?, total_wins = total_wins + ?, total_loses = total_loses + ?, "
        "total_deaths = total_deaths + ?, total_scores = total_scores + ?, total_pvp_kills = total_pvp_kills + ?, "
        "total_shots = total_shots + ?, total_body_shots = total_body_shots + ?, "
        "total_other_body_part_shots = total_other_body_part_shots + ? WHERE user_id = ?",
        {call.now, damage, line.Count("headshots"), line.Count("kills"), line.won, decided && !line.won,
         line.Count("deaths"), line.Points(), line.Count("pvpKills"), line.Count("shotsTotal"), line.Count("bodyHits"),
         line.Count("otherPartsOfBodyHits"), line.UserId()});
    // If no row was updated, this user id has no totals, and it gets no record either. A lap of 0
    // means there was none.
    if (accounts == 0 || line.Lap() <= 0) return;
    // Here "excluded" is the row that was to be inserted. With 70.2 stored, 68.9 replaces it
    // together with its date, while 71.0 or another 70.2 changes nothing.
    call.db.Run(
        "INSERT INTO records VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE "
        "SET time = excluded.time, created_at = excluded.created_at WHERE excluded.time < time",
        {mapId, line.UserId(), line.Lap(), call.now});
}

}  // namespace

Json RecordMatch(Call& call) {
    const Json& stats = call.body["match_stats"];
    const CatalogueMode* mode = call.catalogue.FindMode(stats["gamemode_id"].AsInt());
    if (!mode) throw Refusal{kBadRequest, "unknown game mode"};
    // The raw body identifies a report, so a server that got no answer can send the same bytes
    // again: it is told of success and nothing is added.
    const std::string reportHash = HashOf(call.request.body);
    if (!call.db.One("SELECT 1 FROM matches WHERE report_hash = ?", {reportHash}).IsNull()) return StatusData();

    const int mapId = stats["map_id"].AsInt();
    const int matchId =
        call.db.Insert("INSERT INTO matches VALUES (NULL, ?, ?, ?, ?, ?, ?)",
                       {reportHash, call.now, mode->name, stats["target_score"].Or(0), mode->id, mapId});
    const std::vector<Line> lines = RankedLines(stats);
    // Without a winner nobody has lost, so a draw adds neither a win nor a loss.
    const bool decided = std::ranges::any_of(lines, &Line::won);
    // Moves on only when a row was stored: ranked lines of A, B, A and C place A first, B second
    // and C third.
    int placement = 0;
    for (const Line& line : lines) {
        const int added =
            call.db.Run("INSERT OR IGNORE INTO results VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {matchId, line.UserId(), line.player["user"]["name"].Or(""), placement + 1, line.won,
                         line.teamScore, line.Count("kills"), line.Count("deaths"), line.Points(), line.Lap()});
        if (added == 0) continue;  // Somebody who came back has two lines; the better one counts.
        ++placement;
        AddToLifetime(call, line, decided, mapId);
    }
    return StatusData();
}

Json LastMatches(Call& call) {
    // The match's name is qualified because results has a name column too, the participant's.
    Json matches = call.db.All(
        "SELECT match_id, created_at, placement, is_winner, matches.name, score, target_score, gamemode_id, map_id "
        "FROM results JOIN matches USING (match_id) WHERE user_id = ? ORDER BY match_id DESC LIMIT ?",
        {call.Number("userID"), kMatchesListed});
    for (Json& match : matches.EditItems()) {
        match.Set("team_results", call.db.All("SELECT user_id, name, match_id, is_winner, kills, deaths, scores, time "
                                              "FROM results WHERE match_id = ? ORDER BY placement",
                                              {match["match_id"]}));
    }
    return Data(matches);
}

Json Ratings(Call& call) {
    const auto column = std::ranges::find(kRatings, call.Text("type"));
    if (column == std::end(kRatings)) throw Refusal{kBadRequest, "unknown rating"};
    // Places are numbered over the whole ranking before the outer query picks rows, so somebody in
    // place 250 still gets 250. The user id breaks ties, which makes both queries below agree on
    // the places.
    const std::string ranking = fmt::format(
        "SELECT * FROM (SELECT row_number() OVER (ORDER BY {0} DESC, user_id) AS position, user_id, name, {0} AS score "
        "FROM statistics JOIN users USING (user_id))",
        *column);
    // The lower bound matters as much as the upper, since SQLite takes a negative LIMIT for no
    // limit.
    Json rows =
        call.db.All(ranking + " ORDER BY position LIMIT ?", {std::clamp(call.Number("limit"), 0, kLongestList)});
    // The client takes the last row for its own, even if it stands above too.
    const Json own = call.db.One(ranking + " WHERE user_id = ?", {call.Number("userID")});
    // An id without a ranking adds an empty object, or the client would take somebody else's row
    // for its own.
    rows.Add(own.IsNull() ? Json::Object() : own);
    return Data(rows);
}

Json Records(Call& call) {
    return Data(
        call.db.All("SELECT user_id, name, time, created_at FROM records JOIN users USING (user_id) WHERE map_id = ? "
                    "ORDER BY time, created_at LIMIT ?",
                    {call.Number("mapID"), kLongestList}));
}

// The factor 1.0 is needed because SQLite divides whole numbers without a fraction, and max keeps
// the divisor above 0: 12 kills give a kd of 2.4 with 5 deaths and 12.0 with none.
Json LifetimeOf(Call& call, int userId) {
    // Of two columns with one name the later stands.
    return call.db.One(
        "SELECT user_id AS user_statistic_id, *, "
        "strftime('%Y-%m-%dT%H:%M:%SZ', created_at, 'unixepoch') AS created_at, "
        "strftime('%Y-%m-%dT%H:%M:%SZ', updated_at, 'unixepoch') AS updated_at, "
        "1.0 * (total_headshots + total_body_shots + total_other_body_part_shots) / max(total_shots, 1) AS accuracy, "
        "1.0 * total_headshots / max(total_shots, 1) AS accuracy_headshot, "
        "1.0 * total_kills / max(total_deaths, 1) AS kd FROM statistics WHERE user_id = ?",
        {userId});
}

}  // namespace Torvane::Backend::Statistics
