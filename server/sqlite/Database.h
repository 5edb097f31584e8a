#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server::sqlite {

// One open connection with its cache of prepared statements. Every statement the store runs goes
// through Prepare with bound parameters; no SQL text is ever built from values.
class Database {
public:
    Database(const std::string& path, int busyTimeoutMillis);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // For fixed schema statements only.
    void Execute(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    sqlite3* handle() { return db_; }
    [[noreturn]] void Fail(int rc, const char* what);

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<sqlite3_stmt, StatementDeleter>, std::less<>> cache_;
};

// One run of a cached statement: binds 1-based parameters, steps through rows, resets on destruction.
class Query {
public:
    Query(Database& db, const char* sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(std::string_view text);
    Query& Bind(std::int64_t number);
    Query& Bind(int number) { return Bind(static_cast<std::int64_t>(number)); }
    Query& BindNull();

    // True while a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    std::int64_t Int(int column) const;
    bool IsNull(int column) const;
    int Changes() const;

private:
    Database& db_;
    sqlite3_stmt* statement_;
    int next_ = 1;
};

}  // namespace server::sqlite
