/*
 * Routes for logging in, changing, reading and deleting accounts, and for the small records kept
 * with them. Logging in works by a guest's key or by a code mailed to an address; both paths end
 * in LogIn, which issues the token, and pass through Register if the account is new. Linking an
 * address to an account shares the code steps: a request without a code mails one, and a second
 * request with it completes the change. Routes refuse by throwing, which undoes their changes
 * unless the refusal says to keep them.
 */
#include "backend/Routes.h"
#include "backend/Secrets.h"
#include "game/core/BuildSettings.h"

namespace Torvane::Backend::Accounts {

namespace Strings = Engine::Strings;

namespace {

constexpr int kCodeSeconds = 10 * 60;
constexpr int kWindowSeconds = 15 * 60;
constexpr int kTriesPerWindow = 5;  ///< Mails to one address, and wrong codes for it.
constexpr int kTokensKept = 10;
constexpr int kDevicesKept = 20;
constexpr int kEventsKept = 100;
constexpr std::size_t kShortestGuestKey = 16;
constexpr std::size_t kShortestName = 3;
constexpr std::size_t kLongestName = 24;
constexpr std::size_t kLongestLabel = 255;
constexpr std::size_t kLongestDocument = 64 << 10;
constexpr std::size_t kLongestEvent = 4 << 10;

/// The client recognises this text, and the two in CheckCode and CheckTries.
constexpr const char* kNoSuchLogin = "sql: no rows in result set";

// The record holds the token only if the caller passes one; otherwise the member is an empty text.
// An account without an address is reported as a guest.
Json UserRecord(Call& call, int userId, const std::string& token = {}) {
    Json user = call.db.One(
        "SELECT user_id, name, coalesce(email, '') AS email, iif(email IS NULL, 'guest', '') AS login_type "
        "FROM users WHERE user_id = ?",
        {userId});
    user.Set("token", token);
    return user;
}

/// Bounds what one account can pile up in a table.
void KeepNewest(Call& call, const char* table, int userId, int count) {
    constexpr const char* kSql =
        "DELETE FROM {0} WHERE rowid IN (SELECT rowid FROM {0} WHERE user_id = ? ORDER BY rowid DESC LIMIT -1 OFFSET "
        "?)";
    // The inner query skips the newest `count` rows and, as LIMIT -1 sets no limit, selects all
    // older ones. SQL cannot bind a table name, so it is formatted into the text and must be a
    // constant from the code.
    call.db.Run(fmt::format(kSql, table), {userId, count});
}

Json LogIn(Call& call, int userId) {
    const std::string token = NewSecret();
    // Only the hash is stored, so the token itself can be handed out just this once, in the reply.
    // The eleventh login of an account drops its oldest token.
    call.db.Run("INSERT INTO tokens VALUES (?, ?)", {HashOf(token), userId});
    KeepNewest(call, "tokens", userId, kTokensKept);
    return Data(UserRecord(call, userId, token));
}

bool IsNickname(std::string_view name) {
    // The length is in bytes, which equals characters here because only printable ASCII passes.
    // Spaces at either end are refused.
    return name.size() >= kShortestName && name.size() <= kLongestName && Strings::IsPrintableAscii(name) &&
           Strings::Trim(name) == name;
}

/// False when another account has the name.
bool Rename(Call& call, int userId, const std::string& name) {
    // OR IGNORE turns a clash with the unique name into zero changed rows instead of an error.
    return call.db.Run("UPDATE OR IGNORE users SET name = ? WHERE user_id = ?", {name, userId}) > 0;
}

int Register(Call& call, const Json& email, const Json& guestKeyHash, std::string name) {
    const int userId = call.db.Insert("INSERT INTO users (email, guest_key_hash, money) VALUES (?, ?, ?)",
                                      {email, guestKeyHash, call.catalogue.startingCoins * kHundredths});
    // The wished name is tried first. If it is unfit or taken, names such as "Guest004217" are
    // drawn until one is free. The row has to exist already, because Rename updates it.
    while (!IsNickname(name) || !Rename(call, userId, name)) {
        name = fmt::format("{}{:06}", email.IsNull() ? "Guest" : "Player", SecretNumber(1'000'000));
    }
    // ?2 is used twice, so both times start out equal.
    call.db.Run("INSERT INTO statistics (user_id, created_at, updated_at) VALUES (?1, ?2, ?2)", {userId, call.now});
    for (const int item : call.catalogue.startingItems) Items::Grant(call, userId, item);
    return userId;
}

Json LogInGuest(Call& call) {
    const std::string key = call.body["code"].Or("");
    if (key.size() < kShortestGuestKey) throw Refusal{kBadRequest, "a guest needs the key of its installation"};
    // The key is looked up by its hash, as it is stored. An unknown key is not an error but
    // creates the account.
    const Json known = call.db.One("SELECT user_id FROM users WHERE guest_key_hash = ?", {HashOf(key)});
    return LogIn(call,
                 known.IsNull() ? Register(call, {}, HashOf(key), call.body["name"].Or("")) : known["user_id"].AsInt());
}

std::string MailAddress(const Call& call) {
    // Trimmed and in lower case, so that different spellings of an address lead to the same
    // account and the same row of tries.
    std::string email = Strings::ToLower(Strings::Trim(call.body["email"].Or("")));
    if (!IsMailAddress(email)) throw Refusal{kBadRequest, "that is not an e-mail address"};
    return email;
}

/// Six digits are soon tried out, so the hash also takes a secret. It takes the caller, so that a code for linking an
/// address works only for the account that asked for it.
std::string CodeHash(const Call& call, std::string_view code) {
    return HashOf(fmt::format("{} {} {}", call.serverKey, call.userId, code));
}

void CheckTries(Call& call, const std::string& email, const char* counter) {
    // A row goes only when both its window and its code are over. With a window ending at 900 and
    // a code valid until 1400, a call at 1000 keeps the row and its code, while the next statement
    // clears the counters and opens a window until 1900.
    call.db.Run("DELETE FROM codes WHERE window_ends_at <= ?1 AND expires_at <= ?1", {call.now});
    call.db.Run("UPDATE codes SET mails = 0, misses = 0, window_ends_at = ? WHERE email = ? AND window_ends_at <= ?",
                {call.now + kWindowSeconds, email, call.now});
    const Json tries = call.db.One(
        "SELECT mails, misses, strftime('%Y-%m-%dT%H:%M:%SZ', window_ends_at, 'unixepoch') AS until FROM codes WHERE "
        "email = ?",
        {email});
    // `counter` names the column to test. Five mails or five misses are let through in a window,
    // and the sixth attempt is refused.
    if (tries[counter].Or(0) >= kTriesPerWindow) {
        throw Refusal{kTooManyRequests, "maximum number of attempts reached try after: " + tries["until"].AsString()};
    }
}

void MailCode(Call& call, const std::string& email) {
    CheckTries(call, email, "mails");
    const std::string code = fmt::format("{:06}", SecretNumber(1'000'000));
    // Creates the row for a first mail and leaves an existing one alone, with its window and
    // counters. The update then replaces the hash, so only the latest code works, and asking for a
    // new one does not clear the misses.
    call.db.Run("INSERT OR IGNORE INTO codes (email, window_ends_at) VALUES (?, ?)",
                {email, call.now + kWindowSeconds});
    call.db.Run("UPDATE codes SET hash = ?, expires_at = ?, mails = mails + 1 WHERE email = ?",
                {CodeHash(call, code), call.now + kCodeSeconds, email});
    // Only queued here; it goes out once the changes are stored, so no code is mailed that the
    // database does not know.
    call.mail = {email, "Your Torvane code",
                 fmt::format("Your code is {}. It is valid for {} minutes.", code, kCodeSeconds / 60)};
}

/// Uses the code up.
void CheckCode(Call& call, const std::string& email, std::string_view code) {
    CheckTries(call, email, "misses");
    const Json pending = call.db.One("SELECT hash, expires_at FROM codes WHERE email = ?", {email});
    if (pending.IsNull()) throw Refusal{kNotFound, kNoSuchLogin};
    // The hash includes call.userId, so a code must be checked under the same user id it was
    // mailed for.
    if (pending["expires_at"].AsInt64() <= call.now || pending["hash"] != CodeHash(call, Strings::Trim(code))) {
        call.db.Run("UPDATE codes SET misses = misses + 1 WHERE email = ?", {email});
        // The `true` keeps the changes. Without it the count of misses would be undone with the
        // refusal, and the limit would never be reached.
        throw Refusal{kUnauthorized, "wrong code", true};
    }
    // Removes the counters along with the code, so the next mail to this address starts a new
    // window.
    call.db.Run("DELETE FROM codes WHERE email = ?", {email});
}

// Hands the text back, so that it can wrap an argument in place. The limit is in bytes.
std::string Bounded(std::string text, std::size_t longest, std::string_view what) {
    if (text.size() > longest) throw Refusal{kTooLarge, fmt::format("{} is too long", what)};
    return text;
}

}  // namespace

Json Login(Call& call) {
    if (call.body["login_type"] == "guest") return LogInGuest(call);
    const std::string email = MailAddress(call);
    const std::string code = call.body["code"].Or("");
    if (code.empty()) {
        MailCode(call, email);
        return Data(Json::Object({{"email", email}}));  // It does not tell whether the account exists.
    }
    CheckCode(call, email, code);
    const Json known = call.db.One("SELECT user_id FROM users WHERE email = ?", {email});
    // The code has proved the address by now, so an unknown one is registered straight away.
    return LogIn(call, known.IsNull() ? Register(call, email, {}, call.body["name"].Or("")) : known["user_id"].AsInt());
}

Json Me(Call& call) {
    const Json account = call.db.One("SELECT money FROM users WHERE user_id = ?", {call.userId});
    // The bearer token of the request is returned as the user's token; no new one is issued.
    return Data(Json::Object({{"user", UserRecord(call, call.userId, call.request.bearerToken)},
                              {"money", FormatMoney(account["money"].AsInt64())},
                              {"version", BuildSettings::kVersion},
                              {"stats", Statistics::LifetimeOf(call, call.userId)}}));
}

Json CheckToken(Call& call) {
    Json user = UserRecord(call, call.userId);
    user.Remove("email");
    // Unlike the other routes here, the reply is not wrapped in "data", and the address is left
    // out of it.
    return Json::Object({{"user", user}, {"items", Items::InventoryOf(call, call.userId, true)}});
}

Json UpdateEmail(Call& call) {
    const std::string email = MailAddress(call);
    const std::string code = call.body["code"].Or("");
    if (code.empty()) {
        MailCode(call, email);
        return Data("The code was sent");
    }
    CheckCode(call, email, code);
    // Clearing the guest key turns the account into one with an address. A later guest login with
    // the old key finds nothing and registers a new account.
    if (call.db.Run("UPDATE OR IGNORE users SET email = ?, guest_key_hash = NULL WHERE user_id = ?",
                    {email, call.userId}) == 0) {
        // This refusal does not keep changes, so the code that CheckCode deleted is restored too.
        throw Refusal{kConflict, "another account has that e-mail address"};
    }
    return Data("OK");
}

Json UpdateName(Call& call) {
    const std::string name = call.body["name"].Or("");
    if (!IsNickname(name)) {
        throw Refusal{kBadRequest, fmt::format("a nickname has {} to {} Latin letters, digits or signs", kShortestName,
                                               kLongestName)};
    }
    if (!Rename(call, call.userId, name)) throw Refusal{kConflict, "that nickname is taken"};
    return Data("OK");
}

Json Delete(Call& call) {
    // The results carry their own copy of the name, which deleting the row in users would not
    // overwrite.
    call.db.Run("UPDATE results SET name = 'Deleted' WHERE user_id = ?", {call.userId});
    call.db.Run("DELETE FROM users WHERE user_id = ?", {call.userId});
    return StatusData("The account was deleted");
}

Json Countries(Call& call) {
    Json countries = Json::Array();
    for (const std::string& name : call.catalogue.countries) {
        // Ids are positions counted from 1, so reordering the catalogue's list changes them.
        countries.Add(Json::Object({{"country_id", countries.Items().size() + 1}, {"nicename", name}}));
    }
    return Data(countries);
}

Json ReadSettings(Call& call) {
    const std::string device = call.Text("deviceName");
    const Json stored =
        call.db.One("SELECT settings FROM settings WHERE user_id = ? AND device_name = ?", {call.userId, device});
    // For a device without stored settings the query gives null, and the reply holds an empty text
    // rather than an error.
    return Data(Json::Object({{"device_name", device}, {"settings", stored["settings"].Or("")}}));
}

Json StoreSettings(Call& call) {
    // REPLACE removes the old row and inserts a new one, so saving again makes a device the newest
    // and KeepNewest drops those that have gone longest without saving.
    call.db.Run("INSERT OR REPLACE INTO settings VALUES (?, ?, ?)",
                {call.userId, Bounded(call.body["device_name"].AsString(), kLongestLabel, "the device's name"),
                 Bounded(call.body["settings"].AsString(), kLongestDocument, "the settings' text")});
    KeepNewest(call, "settings", call.userId, kDevicesKept);
    return StatusData();
}

Json RecordEvent(Call& call) {
    // Checked first, because writing an object out takes time by the square of its size.
    if (call.request.body.size() > kLongestEvent) throw Refusal{kTooLarge, "the event is too long"};
    call.db.Run("INSERT INTO events VALUES (?, ?, ?, ?)",
                {call.userId, call.now, call.body["type"].AsString(), call.body["metadata"].Dump()});
    KeepNewest(call, "events", call.userId, kEventsKept);
    return StatusData();
}

}  // namespace Torvane::Backend::Accounts
