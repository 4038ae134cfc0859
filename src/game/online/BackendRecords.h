#pragma once

#include "game/online/GameServerDetails.h"
#include "game/online/User.h"

// The backend's records. Field names are the JSON keys, spelled as the service spells them.
namespace Torvane {

/// The envelope of most replies.
template <class T>
struct ResponseBase {
    static void Describe(Fields<ResponseBase>& fields) {
        fields("data", &ResponseBase::data);
        fields("error", &ResponseBase::error);
    }

    std::optional<T> data;
    std::optional<std::string> error;
};

/// Something that happened, for the backend's analytics.
template <class T>
struct BackendEvent {
    static void Describe(Fields<BackendEvent>& fields) {
        fields("type", &BackendEvent::type);
        fields("metadata", &BackendEvent::metadata);
    }

    std::string type;
    T metadata;
};

/// Lifetime statistics.
struct UserStats {
    static void Describe(Fields<UserStats>& fields);

    int user_statistic_id = 0;
    int user_id = 0;
    std::string created_at;
    std::string updated_at;
    std::int64_t total_dmg = 0;
    int total_headshots = 0;
    int total_kills = 0;
    int total_wins = 0;
    int total_loses = 0;
    int total_deaths = 0;
    int total_scores = 0;
    int total_pvp_kills = 0;
    std::int64_t total_shots = 0;
    int total_body_shots = 0;
    int total_other_body_part_shots = 0;
    double accuracy = 0;
    double accuracy_headshot = 0;
    double kd = 0;
};

/// The account behind a token.
struct Me {
    static void Describe(Fields<Me>& fields);

    std::optional<User> user;
    std::string money;    ///< Coins, as the backend formats them.
    std::string version;  ///< The newest version of the game.
    std::optional<UserStats> stats;
};

struct Status {
    static void Describe(Fields<Status>& fields);

    std::string status;
};

struct Country {
    static void Describe(Fields<Country>& fields);

    int country_id = 0;
    std::string nicename;
};

struct CaseItem {
    static void Describe(Fields<CaseItem>& fields);

    int case_item_id = 0;
    int item_id = 0;
    int item_case_id = 0;
    bool is_visable = false;
    int order_num = 0;
    float chance = 0;  ///< Percent.
    UserInventory item;
};

struct Case {
    static void Describe(Fields<Case>& fields);

    UserInventory item_case;
    std::vector<CaseItem> case_items;
    int price = 0;  ///< Coins charged for opening it.
};

/// All offers of one item.
struct MarketListItem {
    static void Describe(Fields<MarketListItem>& fields);

    std::string name;
    int item_id = 0;
    std::string min_price;
    int count = 0;
    int rarity = 0;
};

/// One offer.
struct MarketItem {
    static void Describe(Fields<MarketItem>& fields);

    int selling_order_id = 0;
    std::string item_name;
    int item_id = 0;
    std::string price;
    std::string user_name;
    int user_id = 0;
    int rarity = 0;
};

struct UserRating {
    static void Describe(Fields<UserRating>& fields);

    int position = 0;
    int user_id = 0;
    std::string name;
    float score = 0;
};

struct BHOPRecord {
    static void Describe(Fields<BHOPRecord>& fields);

    int user_id = 0;
    std::string name;
    double time = 0;     ///< Seconds.
    int created_at = 0;  ///< Unix time.
};

/// One player's line in a finished match.
struct TeamResult {
    static void Describe(Fields<TeamResult>& fields);

    int user_id = 0;
    std::string name;
    int match_id = 0;
    bool is_winner = false;
    int kills = 0;
    int deaths = 0;
    int scores = 0;
    float time = 0;  ///< Seconds.
};

/// A finished match in a player's history.
struct MatchResultFinal {
    static void Describe(Fields<MatchResultFinal>& fields);

    int match_id = 0;
    std::int64_t created_at = 0;  ///< Unix time.
    int placement = 0;
    bool is_winner = false;
    std::string name;
    int score = 0;
    int target_score = 0;
    int gamemode_id = 0;
    int map_id = 0;
    std::vector<TeamResult> team_results;
};

struct PaymentData {
    static void Describe(Fields<PaymentData>& fields);

    int user_id = 0;
    std::string product_id;
    std::string purchase_token;
    bool is_test = false;  ///< Sent by a development build.
};

struct UserSetting {
    static void Describe(Fields<UserSetting>& fields);

    std::string device_name;
    std::string settings;  ///< The JSON form of Settings, as one text.
};

struct EventSceneLoaded {
    static void Describe(Fields<EventSceneLoaded>& fields);

    GameServerDetails match_params;
};

/// What every report of a server starts with.
struct ServerRequestBase {
    static void Describe(Fields<ServerRequestBase>& fields);

    std::string secret_key;
};

struct UpdateServerStatus : ServerRequestBase {
    static void Describe(Fields<UpdateServerStatus>& fields);

    std::string status;
};

struct UpdateServerUser : ServerRequestBase {
    static void Describe(Fields<UpdateServerUser>& fields);

    std::vector<int> user_ids;
    std::string action;
};

struct MatchResult : ServerRequestBase {
    static void Describe(Fields<MatchResult>& fields);

    Json match_stats;
};

/// The answer to a server's token check.
struct AuthResponseJWT {
    static void Describe(Fields<AuthResponseJWT>& fields);

    std::optional<User> user;
    std::vector<UserInventory> items;
};

struct AuthResponse {
    static void Describe(Fields<AuthResponse>& fields);

    std::optional<User> user;
    std::string session_id;
};

struct Session {
    static void Describe(Fields<Session>& fields);

    std::string jwt_token;
};

}  // namespace Torvane
