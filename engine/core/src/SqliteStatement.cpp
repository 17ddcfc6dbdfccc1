/*
 * Owns one SQLite statement and passes SQLite's result codes back to the caller. The order of use
 * is Prepare, bind, Step, read the columns while Step returns SQLITE_ROW, then Reset before
 * binding again.
 */
#include "SqliteStatement.h"

#include <cassert>
#include <climits>
#include <utility>

namespace engine {

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

// The source is left with null, which sqlite3_finalize accepts, so the statement is finalized
// once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

// Replaces any earlier statement. The length is passed, so the text needs no closing zero; only
// the first statement in it is compiled.
int SqliteStatement::Prepare(sqlite3* db, std::string_view sql) {
    sqlite3_finalize(statement_);
    statement_ = nullptr;
    assert(sql.size() < INT_MAX && "SQL text too long for SQLite");
    return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need only last for this call.
int SqliteStatement::BindText(int index, std::string_view text) {
    assert(statement_ != nullptr && "binding to a statement that was never prepared");
    // An empty view may point nowhere, and SQLite binds a null pointer as NULL,
    // not as empty text.
    if (text.data() == nullptr) text = "";
    // The 64-bit form reports an over-long text as SQLITE_TOOBIG instead of truncating the length.
    return sqlite3_bind_text64(statement_, index, text.data(), static_cast<sqlite3_uint64>(text.size()),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

int SqliteStatement::BindDouble(int index, double value) {
    assert(statement_ != nullptr && "binding to a statement that was never prepared");
    return sqlite3_bind_double(statement_, index, value);
}

int SqliteStatement::Step() {
    assert(statement_ != nullptr && "running a statement that was never prepared");
    return sqlite3_step(statement_);
}

void SqliteStatement::Reset() {
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);
    // sqlite3_reset keeps the bound values, so they are cleared separately and read as NULL until
    // bound again.
    sqlite3_clear_bindings(statement_);
}

// Ask for the type before ColumnText, whose conversion can leave the reported type undefined.
int SqliteStatement::ColumnType(int column) const { return sqlite3_column_type(statement_, column); }

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its byte count, so the count belongs to the UTF-8 form. SQL NULL
    // comes back as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(statement_, column); }

}  // namespace engine
