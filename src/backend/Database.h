#pragma once

#include <memory>
#include <stdexcept>

#include "engine/base/Json.h"
#include "engine/base/Strings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Torvane::Backend {

using Engine::Json;

/// A failure of the store, which is never the caller's fault.
class DatabaseError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One SQLite connection, for one thread at a time. Values reach SQL only as bound parameters. A row is an object of
/// its columns, in which those named "is_..." are booleans.
class Database {
public:
    using Values = std::initializer_list<Json>;

    /// Undoes what was done while it lived, unless that was committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        /// Returns once the changes are on the disk.
        void Commit() { database.Run("COMMIT"); }

    private:
        Database& database;
    };

    /// Makes the file and its tables if need be.
    explicit Database(const std::string& path);

    /// An array of the rows.
    Json All(std::string_view sql, Values values = {});
    /// The first row, or null.
    Json One(std::string_view sql, Values values = {});
    /// How many rows changed.
    int Run(std::string_view sql, Values values = {});
    /// The new row's id.
    int Insert(std::string_view sql, Values values = {});

private:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    sqlite3_stmt* Prepare(std::string_view sql);
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
    Engine::StringMap<Statement> statements;
};

}  // namespace Torvane::Backend
