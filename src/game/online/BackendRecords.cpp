/*
 * Binds the JSON keys of the records exchanged with the backend to the members that hold them, and
 * picks the colour for an item's rarity. Each Describe passes pairs of key and member pointer to a
 * Fields object; no values are read or written here, and nothing is shared between the calls.
 * Records nest: Me holds a User and UserStats, Case holds CaseItems, and MatchResultFinal holds
 * TeamResults, so a key changed in an inner record changes the outer ones too. The reports of a
 * game server add the base's key through Inherit before their own.
 */
#include "game/online/BackendRecords.h"

namespace Torvane {

// Rarities count from 1 and the table from 0, so rarity 3 takes entry 2, "#804ef9". Rarities 0 and
// 7 both miss the range and give white, as would an entry that did not parse.
Color UserInventory::GetColorFromValue(int rarity) {
    constexpr std::string_view kColors[] = {"#b3c2d8", "#5169f9", "#804ef9", "#c345e1", "#da5b50", "#f4b34c"};
    // The range check must come before the table is indexed. std::ssize is signed, so a negative
    // rarity compares as negative instead of turning into a huge unsigned number.
    return rarity >= 1 && rarity <= std::ssize(kColors) ? Color::Parse(kColors[rarity - 1]).value_or(Engine::kWhite)
                                                        : Engine::kWhite;
}

void UserInventory::Describe(Fields<UserInventory>& fields) {
    fields("user_inventory_id", &UserInventory::user_inventory_id);
    fields("user_id", &UserInventory::user_id);
    fields("item_id", &UserInventory::item_id);
    // The key and the member share this spelling. Correcting the string alone would stop it
    // matching the service's key.
    fields("is_equipet", &UserInventory::is_equipet);
    fields("is_notified", &UserInventory::is_notified);
    fields("name", &UserInventory::name);
    fields("description", &UserInventory::description);
    fields("category", &UserInventory::category);
    fields("rarity", &UserInventory::rarity);
}

// Both ports are 16 bits wide, the full range of a port number. "maps" is the list a client
// offers, while "map" is a single name, so the two keys must not be mixed up.
void GameServerDetails::Describe(Fields<GameServerDetails>& fields) {
    fields("gamemode", &GameServerDetails::gamemode);
    fields("region", &GameServerDetails::region);
    fields("maps", &GameServerDetails::maps);
    fields("game_version", &GameServerDetails::game_version);
    fields("first_person_only", &GameServerDetails::first_person_only);
    fields("status", &GameServerDetails::status);
    fields("host_port", &GameServerDetails::host_port);
    fields("host_port_voip", &GameServerDetails::host_port_voip);
    fields("host_address", &GameServerDetails::host_address);
    fields("map", &GameServerDetails::map);
}

// Damage and shots are 64-bit because they grow fastest; the other totals are plain ints. The
// accuracies and kd are fields of the record like the rest and are not worked out from the totals
// here.
void UserStats::Describe(Fields<UserStats>& fields) {
    fields("user_statistic_id", &UserStats::user_statistic_id);
    fields("user_id", &UserStats::user_id);
    fields("created_at", &UserStats::created_at);
    fields("updated_at", &UserStats::updated_at);
    fields("total_dmg", &UserStats::total_dmg);
    fields("total_headshots", &UserStats::total_headshots);
    fields("total_kills", &UserStats::total_kills);
    fields("total_wins", &UserStats::total_wins);
    fields("total_loses", &UserStats::total_loses);
    fields("total_deaths", &UserStats::total_deaths);
    fields("total_scores", &UserStats::total_scores);
    fields("total_pvp_kills", &UserStats::total_pvp_kills);
    fields("total_shots", &UserStats::total_shots);
    fields("total_body_shots", &UserStats::total_body_shots);
    fields("total_other_body_part_shots", &UserStats::total_other_body_part_shots);
    fields("accuracy", &UserStats::accuracy);
    fields("accuracy_headshot", &UserStats::accuracy_headshot);
    fields("kd", &UserStats::kd);
}

// The user and the stats are optional, so a reader has to check each before using it. Money is
// text and needs parsing before any arithmetic.
void Me::Describe(Fields<Me>& fields) {
    fields("user", &Me::user);
    fields("money", &Me::money);
    fields("version", &Me::version);
    fields("stats", &Me::stats);
}

void Status::Describe(Fields<Status>& fields) { fields("status", &Status::status); }

void Country::Describe(Fields<Country>& fields) {
    fields("country_id", &Country::country_id);
    fields("nicename", &Country::nicename);
}

// The nested item goes by UserInventory's own keys, which include its own item_id beside the one
// at this level.
void CaseItem::Describe(Fields<CaseItem>& fields) {
    fields("case_item_id", &CaseItem::case_item_id);
    fields("item_id", &CaseItem::item_id);
    fields("item_case_id", &CaseItem::item_case_id);
    fields("is_visable", &CaseItem::is_visable);
    fields("order_num", &CaseItem::order_num);
    fields("chance", &CaseItem::chance);
    fields("item", &CaseItem::item);
}

// The case itself is described as a UserInventory, just like the items inside it, so
// GetColorFromRatity works for both.
void Case::Describe(Fields<Case>& fields) {
    fields("item_case", &Case::item_case);
    fields("case_items", &Case::case_items);
    fields("price", &Case::price);
}

// The lowest price is text here, as the price is in MarketItem, whereas Case::price is an int.
// Comparing two market prices as strings would put "10" before "9".
void MarketListItem::Describe(Fields<MarketListItem>& fields) {
    fields("name", &MarketListItem::name);
    fields("item_id", &MarketListItem::item_id);
    fields("min_price", &MarketListItem::min_price);
    fields("count", &MarketListItem::count);
    fields("rarity", &MarketListItem::rarity);
}

void MarketItem::Describe(Fields<MarketItem>& fields) {
    fields("selling_order_id", &MarketItem::selling_order_id);
    fields("item_name", &MarketItem::item_name);
    fields("item_id", &MarketItem::item_id);
    fields("price", &MarketItem::price);
    fields("user_name", &MarketItem::user_name);
    fields("user_id", &MarketItem::user_id);
    fields("rarity", &MarketItem::rarity);
}

void UserRating::Describe(Fields<UserRating>& fields) {
    fields("position", &UserRating::position);
    fields("user_id", &UserRating::user_id);
    fields("name", &UserRating::name);
    fields("score", &UserRating::score);
}

// The creation time is an int here, a 64-bit integer in MatchResultFinal and a string in
// UserStats, so code that handles dates cannot treat the three alike.
void BHOPRecord::Describe(Fields<BHOPRecord>& fields) {
    fields("user_id", &BHOPRecord::user_id);
    fields("name", &BHOPRecord::name);
    fields("time", &BHOPRecord::time);
    fields("created_at", &BHOPRecord::created_at);
}

// One element of MatchResultFinal::team_results. It repeats the match id and has its own
// is_winner, separate from the one on the match.
void TeamResult::Describe(Fields<TeamResult>& fields) {
    fields("user_id", &TeamResult::user_id);
    fields("name", &TeamResult::name);
    fields("match_id", &TeamResult::match_id);
    fields("is_winner", &TeamResult::is_winner);
    fields("kills", &TeamResult::kills);
    fields("deaths", &TeamResult::deaths);
    fields("scores", &TeamResult::scores);
    fields("time", &TeamResult::time);
}

void MatchResultFinal::Describe(Fields<MatchResultFinal>& fields) {
    fields("match_id", &MatchResultFinal::match_id);
    fields("created_at", &MatchResultFinal::created_at);
    fields("placement", &MatchResultFinal::placement);
    fields("is_winner", &MatchResultFinal::is_winner);
    fields("name", &MatchResultFinal::name);
    fields("score", &MatchResultFinal::score);
    fields("target_score", &MatchResultFinal::target_score);
    fields("gamemode_id", &MatchResultFinal::gamemode_id);
    fields("map_id", &MatchResultFinal::map_id);
    fields("team_results", &MatchResultFinal::team_results);
}

// Holds the user id, product id and purchase token, the same three values that
// MyIAPManager::Report hands to the backend, plus the test flag.
void PaymentData::Describe(Fields<PaymentData>& fields) {
    fields("user_id", &PaymentData::user_id);
    fields("product_id", &PaymentData::product_id);
    fields("purchase_token", &PaymentData::purchase_token);
    fields("is_test", &PaymentData::is_test);
}

// Since the settings are already JSON in one string, they are encoded a second time inside this
// record and must be parsed separately after it is read.
void UserSetting::Describe(Fields<UserSetting>& fields) {
    fields("device_name", &UserSetting::device_name);
    fields("settings", &UserSetting::settings);
}

// The match goes in as a nested object with all the keys of GameServerDetails, not flattened into
// this one.
void EventSceneLoaded::Describe(Fields<EventSceneLoaded>& fields) {
    fields("match_params", &EventSceneLoaded::match_params);
}

void ServerRequestBase::Describe(Fields<ServerRequestBase>& fields) {
    fields("secret_key", &ServerRequestBase::secret_key);
}

void UpdateServerStatus::Describe(Fields<UpdateServerStatus>& fields) {
    // This Describe hides the base's function of the same name, so without Inherit the secret_key
    // would be left out of the record. The same holds for the two reports below.
    fields.Inherit<ServerRequestBase>();
    fields("status", &UpdateServerStatus::status);
}

void UpdateServerUser::Describe(Fields<UpdateServerUser>& fields) {
    fields.Inherit<ServerRequestBase>();
    fields("user_ids", &UpdateServerUser::user_ids);
    fields("action", &UpdateServerUser::action);
}

// The statistics are a free Json value, so their layout is fixed by whoever fills them and not by
// a Describe. This is the report a server sends, not the MatchResultFinal of a player's history.
void MatchResult::Describe(Fields<MatchResult>& fields) {
    fields.Inherit<ServerRequestBase>();
    fields("match_stats", &MatchResult::match_stats);
}

// The items come beside the user because User::Describe does not list the inventory; they have to
// be moved into the user separately.
void AuthResponseJWT::Describe(Fields<AuthResponseJWT>& fields) {
    fields("user", &AuthResponseJWT::user);
    fields("items", &AuthResponseJWT::items);
}

void AuthResponse::Describe(Fields<AuthResponse>& fields) {
    fields("user", &AuthResponse::user);
    fields("session_id", &AuthResponse::session_id);
}

// The key is "jwt_token", the same text as User::kTokenPreference, while the token inside a User
// record goes by "token".
void Session::Describe(Fields<Session>& fields) { fields("jwt_token", &Session::jwt_token); }

}  // namespace Torvane
