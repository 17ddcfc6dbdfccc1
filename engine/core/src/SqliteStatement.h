#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine {

// One prepared statement of a connection. Values are always bound, never
// spliced into the SQL text, because keys and values come from the game and
// from saves.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Returns the SQLite result code; on failure the statement stays empty.
    int Prepare(sqlite3* db, std::string_view sql);

    // Parameters are numbered from 1, as in SQLite.
    int BindText(int index, std::string_view text);
    int BindDouble(int index, double value);

    // SQLITE_ROW while rows come, SQLITE_DONE at the end, an error code otherwise.
    int Step();
    // Makes the statement ready for its next use and drops the bound values.
    void Reset();

    [[nodiscard]] int ColumnType(int column) const;
    // The bytes of a column, embedded zero bytes included.
    [[nodiscard]] std::string ColumnText(int column) const;
    [[nodiscard]] double ColumnDouble(int column) const;

    [[nodiscard]] bool Prepared() const { return statement_ != nullptr; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Resets a statement when the scope that uses it ends, whatever way it ends.
class SqliteStatementUse {
public:
    explicit SqliteStatementUse(SqliteStatement& statement) : statement_(statement) {}
    ~SqliteStatementUse() { statement_.Reset(); }
    SqliteStatementUse(const SqliteStatementUse&) = delete;
    SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;

private:
    SqliteStatement& statement_;
};

}  // namespace engine
