/*
 * Wraps one SQLite connection and the statements prepared on it. A Query borrows a statement from
 * the Database's cache, binds its parameters in order, steps through the rows, and hands the
 * statement back reset. Failures go through Fail, which throws StoreBusy for lock conflicts and
 * std::runtime_error for the rest. The connection is opened without SQLite's own mutex, so two
 * threads must not use it at the same time.
 */
#include "server/sqlite/Database.h"

#include "server/Store.h"

#include <sqlite3.h>

#include <stdexcept>

namespace server::sqlite {

Database::Database(const std::string& path, int busyTimeoutMillis) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite normally leaves a handle even after a failed open; it holds the message and must
        // still be closed. It is null when memory ran out.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("cannot open the database: " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMillis);
}

Database::~Database() {
    // The statements must be finalized first: sqlite3_close refuses to close a connection that
    // still has some.
    cache_.clear();
    sqlite3_close(db_);
}

void Database::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void Database::Fail(int rc, const char* what) {
    std::string message = std::string(what) + ": " + sqlite3_errmsg(db_);
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xFF is 5, SQLITE_BUSY.
    if ((rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED) throw StoreBusy(message);
    throw std::runtime_error(message);
}

void Database::Execute(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "statement failed");
}

sqlite3_stmt* Database::Prepare(const char* sql) {
    // The same text yields the same statement, so two Query objects with equal SQL must not be
    // alive at once; they would share bindings and rows.
    auto it = cache_.find(std::string_view(sql));
    if (it != cache_.end()) return it->second.get();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) Fail(rc, "prepare failed");
    cache_.emplace(sql, std::unique_ptr<sqlite3_stmt, StatementDeleter>(statement));
    return statement;
}

Query::Query(Database& db, const char* sql) : db_(db), statement_(db.Prepare(sql)) {}

// Without the reset, an unfinished read could keep its lock, and the next Query on this statement
// could not bind.
Query::~Query() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

Query& Query::Bind(std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before Step.
    int rc = sqlite3_bind_text64(statement_, next_++, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) db_.Fail(rc, "bind failed");
    return *this;
}

Query& Query::Bind(std::int64_t number) {
    int rc = sqlite3_bind_int64(statement_, next_++, number);
    if (rc != SQLITE_OK) db_.Fail(rc, "bind failed");
    return *this;
}

Query& Query::BindNull() {
    int rc = sqlite3_bind_null(statement_, next_++);
    if (rc != SQLITE_OK) db_.Fail(rc, "bind failed");
    return *this;
}

bool Query::Step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.Fail(rc, "step failed");
}

void Query::Run() {
    while (Step()) {
    }
}

std::string Query::Text(int column) const {
    const auto* text = sqlite3_column_text(statement_, column);
    // The length is asked for after the text, since fetching the text may convert the value and
    // change its size.
    int bytes = sqlite3_column_bytes(statement_, column);
    // NULL reads as an empty string; IsNull tells the two apart.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes)) : std::string();
}

std::int64_t Query::Int(int column) const { return sqlite3_column_int64(statement_, column); }

bool Query::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

// Counts the rows of the connection's latest INSERT, UPDATE or DELETE, so read it before another
// one runs.
int Query::Changes() const { return sqlite3_changes(db_.handle()); }

}  // namespace server::sqlite
