/*
 * Keeps the service's data in SQLite and converts between Json and SQL values. One, Run and Insert
 * go through All, which takes a cached statement from Prepare, binds the values, steps to the end
 * and resets the statement on leaving. SQLite's error codes become a DatabaseError in Check. A
 * Transaction brackets several such calls on the same connection.
 */
#include "backend/Database.h"

#include <sqlite3.h>

#include "engine/base/Files.h"

namespace Torvane::Backend {
namespace {

// Money is whole hundredths of a coin; times are Unix seconds.
constexpr const char* kSchema = R"sql(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
PRAGMA foreign_keys = ON;
PRAGMA busy_timeout = 5000;

CREATE TABLE IF NOT EXISTS users (
    user_id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT UNIQUE COLLATE NOCASE,
    email TEXT UNIQUE,
    guest_key_hash TEXT UNIQUE,
    money INTEGER NOT NULL CHECK (money >= 0),
    last_reward_at INTEGER NOT NULL DEFAULT 0);

CREATE TABLE IF NOT EXISTS tokens (
    hash TEXT NOT NULL UNIQUE,
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE);
CREATE INDEX IF NOT EXISTS tokens_by_user ON tokens (user_id);

CREATE TABLE IF NOT EXISTS codes (
    email TEXT PRIMARY KEY,
    hash TEXT,
    expires_at INTEGER NOT NULL DEFAULT 0,
    window_ends_at INTEGER NOT NULL,
    mails INTEGER NOT NULL DEFAULT 0,
    misses INTEGER NOT NULL DEFAULT 0);

CREATE TABLE IF NOT EXISTS settings (
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    device_name TEXT NOT NULL,
    settings TEXT NOT NULL,
    PRIMARY KEY (user_id, device_name));

CREATE TABLE IF NOT EXISTS events (
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    created_at INTEGER NOT NULL,
    type TEXT NOT NULL,
    metadata TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_by_user ON events (user_id);

CREATE TABLE IF NOT EXISTS inventory (
    user_inventory_id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    item_id INTEGER NOT NULL,
    is_equipet INTEGER NOT NULL DEFAULT 0,
    is_notified INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS inventory_by_user ON inventory (user_id);

CREATE TABLE IF NOT EXISTS offers (
    selling_order_id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_inventory_id INTEGER NOT NULL UNIQUE REFERENCES inventory ON DELETE CASCADE,
    price INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS sales (
    created_at INTEGER NOT NULL,
    item_id INTEGER NOT NULL,
    price INTEGER NOT NULL,
    tax INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS payments (
    token_hash TEXT PRIMARY KEY,
    user_id INTEGER NOT NULL,
    product_id TEXT NOT NULL);

CREATE TABLE IF NOT EXISTS statistics (
    user_id INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    total_dmg INTEGER NOT NULL DEFAULT 0,
    total_headshots INTEGER NOT NULL DEFAULT 0,
    total_kills INTEGER NOT NULL DEFAULT 0,
    total_wins INTEGER NOT NULL DEFAULT 0,
    total_loses INTEGER NOT NULL DEFAULT 0,
    total_deaths INTEGER NOT NULL DEFAULT 0,
    total_scores INTEGER NOT NULL DEFAULT 0,
    total_pvp_kills INTEGER NOT NULL DEFAULT 0,
    total_shots INTEGER NOT NULL DEFAULT 0,
    total_body_shots INTEGER NOT NULL DEFAULT 0,
    total_other_body_part_shots INTEGER NOT NULL DEFAULT 0);

CREATE TABLE IF NOT EXISTS matches (
    match_id INTEGER PRIMARY KEY AUTOINCREMENT,
    report_hash TEXT NOT NULL UNIQUE,
    created_at INTEGER NOT NULL,
    name TEXT NOT NULL,
    target_score INTEGER NOT NULL,
    gamemode_id INTEGER NOT NULL,
    map_id INTEGER NOT NULL);

CREATE TABLE IF NOT EXISTS results (
    match_id INTEGER NOT NULL REFERENCES matches,
    user_id INTEGER NOT NULL,
    name TEXT NOT NULL,
    placement INTEGER NOT NULL,
    is_winner INTEGER NOT NULL,
    score INTEGER NOT NULL,
    kills INTEGER NOT NULL,
    deaths INTEGER NOT NULL,
    scores INTEGER NOT NULL,
    time REAL NOT NULL,
    PRIMARY KEY (match_id, user_id));
CREATE INDEX IF NOT EXISTS results_by_user ON results (user_id, match_id);

CREATE TABLE IF NOT EXISTS records (
    map_id INTEGER NOT NULL,
    user_id INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
    time REAL NOT NULL,
    created_at INTEGER NOT NULL,
    PRIMARY KEY (map_id, user_id));
)sql";

// The index counts from 1, as SQLite numbers its parameters. A bool is bound as 0 or 1, so it can
// be compared with the integer columns that hold flags.
int Bind(sqlite3_stmt* statement, int index, const Json& value) {
    switch (value.GetKind()) {
        case Json::Kind::Null: return sqlite3_bind_null(statement, index);
        case Json::Kind::Bool: return sqlite3_bind_int(statement, index, value.AsBool());
        case Json::Kind::Integer: return sqlite3_bind_int64(statement, index, value.AsInt64());
        case Json::Kind::Real: return sqlite3_bind_double(statement, index, value.AsDouble());
        default: break;
    }
    const std::string& text = value.AsString();
    // SQLITE_TRANSIENT makes SQLite copy the text. The cached statement keeps its bindings after a
    // reset, longer than the caller's value lives.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Json Column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_NULL: return {};
        case SQLITE_INTEGER: return sqlite3_column_int64(statement, index);
        case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
        default: break;
    }
    // The text is fetched before its length, because fetching may convert the value and the length
    // must be that of the converted form. Passing the length also keeps zero bytes inside the
    // text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return std::string(text, sqlite3_column_bytes(statement, index));
}

Json Row(sqlite3_stmt* statement) {
    Json row = Json::Object();
    for (int index = 0; index < sqlite3_column_count(statement); ++index) {
        const std::string_view name = sqlite3_column_name(statement, index);
        // SQLite has no boolean type, so the prefix decides: 1 in "is_winner" becomes true, while
        // 1 in "user_id" stays a number. A null in such a column reads as false.
        row.Set(name,
                name.starts_with("is_") ? Json(sqlite3_column_int(statement, index) != 0) : Column(statement, index));
    }
    return row;
}

}  // namespace

// SQLite refuses a BEGIN inside an open transaction, so these cannot be nested on one connection.
Database::Transaction::Transaction(Database& database) : database(database) { database.Run("BEGIN"); }

Database::Transaction::~Transaction() {
    sqlite3* connection = database.connection.get();
    // Autocommit is off only while a transaction is open, so nothing is done after a commit, or
    // after an error for which SQLite has already rolled back. The direct call reports failure by
    // its result, where Run would throw out of a destructor.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

Database::Database(const std::string& path) : connection(nullptr, &sqlite3_close_v2) {
    // SQLite gives its journal the permissions of the file.
    if (!Engine::Files::Exists(path)) Engine::Files::Write(path, "", Engine::Files::Access::OwnerOnly);
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(path.c_str(), &opened);
    // sqlite3_open usually hands out a handle even when it fails. Owning it before the check gets
    // it closed, and keeps it alive for the message below.
    connection.reset(opened);
    // The schema runs at each opening: foreign_keys, busy_timeout and synchronous hold only for
    // the connection that sets them. IF NOT EXISTS leaves present tables as they are, so a column
    // added to the schema does not reach an existing file.
    if (result != SQLITE_OK || sqlite3_exec(opened, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw DatabaseError(path + ": " + sqlite3_errmsg(opened));
    }
}

Json Database::All(std::string_view sql, Values values) {
    // Borrows the cached statement. The deleter resets it instead of finalizing it, also when
    // Check throws, so that it can run again and holds no lock meanwhile.
    const Statement statement(Prepare(sql), &sqlite3_reset);
    int index = 0;
    // Pass a value for each parameter: a reset does not clear bindings, so one left out would keep
    // what an earlier call bound. One too many is an error.
    for (const Json& value : values) Check(Bind(statement.get(), ++index, value));
    Json rows = Json::Array();
    int result = 0;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) rows.Add(Row(statement.get()));
    // The loop ends at SQLITE_DONE or at an error such as a violated constraint; only the first
    // gets past this.
    Check(result);
    return rows;
}

Json Database::One(std::string_view sql, Values values) {
    // Reads all the rows and keeps the first, so the SQL needs an ORDER BY where it matters which
    // one that is.
    const Json rows = All(sql, values);
    return rows.Items().empty() ? Json() : rows.At(0);
}

int Database::Run(std::string_view sql, Values values) {
    All(sql, values);
    // Counts the rows that the statement itself inserted, updated or deleted, without those that a
    // cascade removed. An UPDATE whose WHERE matches nothing gives 0, which callers use to test a
    // condition and act on it in one step.
    return sqlite3_changes(connection.get());
}

int Database::Insert(std::string_view sql, Values values) {
    All(sql, values);
    // This is the connection's latest insert, so no other may come between the two calls.
    return static_cast<int>(sqlite3_last_insert_rowid(connection.get()));
}

// Statements are kept by their SQL text and not dropped while the Database lives. The text should
// therefore be constant, with varying values as parameters, or the cache grows with each new
// value.
sqlite3_stmt* Database::Prepare(std::string_view sql) {
    if (const auto known = statements.find(sql); known != statements.end()) return known->second.get();
    sqlite3_stmt* statement = nullptr;
    // The length is passed because a string_view need not end in a zero byte. Only the first
    // statement of the text is compiled.
    Check(sqlite3_prepare_v2(connection.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr));
    statements.emplace(sql, Statement(statement, &sqlite3_finalize));
    return statement;
}

void Database::Check(int result) const {
    // sqlite3_errmsg tells of the connection's latest call, so a result has to be checked before
    // another call is made.
    if (result != SQLITE_OK && result != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(connection.get()));
}

}  // namespace Torvane::Backend
