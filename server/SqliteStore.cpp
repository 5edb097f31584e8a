/*
 * Opens the SQLite database, brings its schema up to date and holds the statements for accounts,
 * sessions, stored data, friends, groups, rankings, news, devices and invitations. The constructor
 * fixes file modes and connection settings before it migrates, and the other methods then work on
 * the one connection db_. Statement methods open no transaction of their own: callers group them
 * between BeginRead or BeginWrite and Commit or Rollback. Writers may also share a mutex, held
 * from BeginWrite until the transaction ends. Byte totals for quotas are kept by triggers inside
 * the database, not by the C++ code.
 */
#include "server/SqliteStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace server {

using sqlite::Query;

namespace {

// The version 1 schema. A new database runs this text and then kSchemaV2, so a column or table
// that kSchemaV2 adds must not appear here as well, or that step would fail on a duplicate. NOCASE
// on the UNIQUE columns makes "Ann" and "ann" the same name. shared_groups.owner_id has no foreign
// key, so a group outlives its owner's account.
const char* kSchema = R"sql(
CREATE TABLE accounts(
  id TEXT PRIMARY KEY,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  display_name TEXT UNIQUE COLLATE NOCASE,
  username TEXT UNIQUE COLLATE NOCASE,
  avatar_url TEXT NOT NULL DEFAULT '',
  password_hash TEXT NOT NULL,
  password_salt TEXT NOT NULL,
  password_iterations INTEGER NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE sessions(
  ticket_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  expires_ms INTEGER NOT NULL);
CREATE INDEX sessions_player ON sessions(player_id);
CREATE TABLE recovery_tokens(
  token_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  expires_ms INTEGER NOT NULL);
CREATE TABLE user_data(
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  public INTEGER NOT NULL,
  PRIMARY KEY(player_id, key));
CREATE TABLE publisher_data(
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  public INTEGER NOT NULL,
  PRIMARY KEY(player_id, key));
CREATE TABLE friends(
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  friend_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  since_ms INTEGER NOT NULL,
  PRIMARY KEY(player_id, friend_id));
CREATE TABLE friend_requests(
  from_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  to_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  sent_ms INTEGER NOT NULL,
  PRIMARY KEY(from_id, to_id));
CREATE INDEX friend_requests_to ON friend_requests(to_id);
CREATE TABLE shared_groups(
  id TEXT PRIMARY KEY,
  owner_id TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE group_members(
  group_id TEXT NOT NULL REFERENCES shared_groups(id) ON DELETE CASCADE,
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  PRIMARY KEY(group_id, player_id));
CREATE TABLE group_data(
  group_id TEXT NOT NULL REFERENCES shared_groups(id) ON DELETE CASCADE,
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(group_id, key));
CREATE TABLE statistics(
  name TEXT NOT NULL,
  version INTEGER NOT NULL,
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  value INTEGER NOT NULL,
  updated_ms INTEGER NOT NULL,
  PRIMARY KEY(name, version, player_id));
CREATE INDEX statistics_rank ON statistics(name, version, value DESC, updated_ms, player_id);
CREATE TABLE news(
  id TEXT PRIMARY KEY,
  title TEXT NOT NULL,
  body TEXT NOT NULL,
  timestamp_ms INTEGER NOT NULL);
CREATE TABLE push_tokens(
  player_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  token TEXT NOT NULL);
CREATE TABLE redeem(
  player_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  balance INTEGER NOT NULL,
  settled_day INTEGER NOT NULL);
)sql";

// Tables added after the first schema that no existing row depends on: created where missing.
const char* kAddedTables = R"sql(
CREATE TABLE IF NOT EXISTS device_links(
  device_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE);
CREATE TABLE IF NOT EXISTS push_inbox(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  token TEXT NOT NULL,
  message TEXT NOT NULL,
  sent_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS push_inbox_player ON push_inbox(player_id, id);
)sql";

// Version 2: stored bytes kept per account and group by triggers, so a quota check reads one number;
// waiting invitations by sender.
const char* kSchemaV2 = R"sql(
ALTER TABLE accounts ADD COLUMN stored_bytes INTEGER NOT NULL DEFAULT 0;
ALTER TABLE shared_groups ADD COLUMN stored_bytes INTEGER NOT NULL DEFAULT 0;
CREATE INDEX shared_groups_owner ON shared_groups(owner_id);
CREATE INDEX recovery_tokens_player ON recovery_tokens(player_id);
CREATE TABLE invitations(
  to_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  group_id TEXT NOT NULL,
  from_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  sent_ms INTEGER NOT NULL,
  PRIMARY KEY(to_id, group_id));
CREATE INDEX invitations_from ON invitations(from_id);

CREATE TRIGGER user_data_added AFTER INSERT ON user_data BEGIN
  UPDATE accounts SET stored_bytes = stored_bytes + length(CAST(NEW.key AS BLOB)) + length(CAST(NEW.value AS BLOB))
  WHERE id = NEW.player_id;
END;
CREATE TRIGGER user_data_changed AFTER UPDATE OF value ON user_data BEGIN
  UPDATE accounts SET stored_bytes = stored_bytes + length(CAST(NEW.value AS BLOB)) - length(CAST(OLD.value AS BLOB))
  WHERE id = NEW.player_id;
END;
CREATE TRIGGER user_data_removed AFTER DELETE ON user_data BEGIN
  UPDATE accounts SET stored_bytes = stored_bytes - length(CAST(OLD.key AS BLOB)) - length(CAST(OLD.value AS BLOB))
  WHERE id = OLD.player_id;
END;
CREATE TRIGGER publisher_data_added AFTER INSERT ON publisher_data BEGIN
  UPDATE accounts SET stored_bytes = stored_bytes + length(CAST(NEW.key AS BLOB)) + length(CAST(NEW.value AS BLOB))
  WHERE id = NEW.player_id;
END;
CREATE TRIGGER publisher_data_changed AFTER UPDATE OF value ON publisher_data BEGIN
  UPDATE accounts SET stored_bytes = stored_bytes + length(CAST(NEW.value AS BLOB)) - length(CAST(OLD.value AS BLOB))
  WHERE id = NEW.player_id;
END;
CREATE TRIGGER publisher_data_removed AFTER DELETE ON publisher_data BEGIN
  UPDATE accounts SET stored_bytes = stored_bytes - length(CAST(OLD.key AS BLOB)) - length(CAST(OLD.value AS BLOB))
  WHERE id = OLD.player_id;
END;
CREATE TRIGGER shared_group_added AFTER INSERT ON shared_groups BEGIN
  UPDATE accounts SET stored_bytes = stored_bytes + 64 WHERE id = NEW.owner_id;
END;
CREATE TRIGGER group_data_added AFTER INSERT ON group_data BEGIN
  UPDATE shared_groups SET stored_bytes = stored_bytes + length(CAST(NEW.key AS BLOB)) + length(CAST(NEW.value AS BLOB))
  WHERE id = NEW.group_id;
  UPDATE accounts SET stored_bytes = stored_bytes + length(CAST(NEW.key AS BLOB)) + length(CAST(NEW.value AS BLOB))
  WHERE id = (SELECT owner_id FROM shared_groups WHERE id = NEW.group_id);
END;
CREATE TRIGGER group_data_changed AFTER UPDATE OF value ON group_data BEGIN
  UPDATE shared_groups SET stored_bytes = stored_bytes + length(CAST(NEW.value AS BLOB)) - length(CAST(OLD.value AS BLOB))
  WHERE id = NEW.group_id;
  UPDATE accounts SET stored_bytes = stored_bytes + length(CAST(NEW.value AS BLOB)) - length(CAST(OLD.value AS BLOB))
  WHERE id = (SELECT owner_id FROM shared_groups WHERE id = NEW.group_id);
END;
CREATE TRIGGER group_data_removed AFTER DELETE ON group_data BEGIN
  UPDATE shared_groups SET stored_bytes = stored_bytes - length(CAST(OLD.key AS BLOB)) - length(CAST(OLD.value AS BLOB))
  WHERE id = OLD.group_id;
  UPDATE accounts SET stored_bytes = stored_bytes - length(CAST(OLD.key AS BLOB)) - length(CAST(OLD.value AS BLOB))
  WHERE id = (SELECT owner_id FROM shared_groups WHERE id = OLD.group_id);
END;

UPDATE shared_groups SET stored_bytes =
  (SELECT COALESCE(SUM(length(CAST(key AS BLOB)) + length(CAST(value AS BLOB))), 0) FROM group_data
   WHERE group_id = shared_groups.id);
UPDATE accounts SET stored_bytes =
  (SELECT COALESCE(SUM(length(CAST(key AS BLOB)) + length(CAST(value AS BLOB))), 0) FROM user_data
   WHERE player_id = accounts.id) +
  (SELECT COALESCE(SUM(length(CAST(key AS BLOB)) + length(CAST(value AS BLOB))), 0) FROM publisher_data
   WHERE player_id = accounts.id) +
  (SELECT COALESCE(SUM(stored_bytes + 64), 0) FROM shared_groups WHERE owner_id = accounts.id);
)sql";

// The database and the journal files SQLite creates beside it (with the database's own mode) hold
// password hashes and players' data: owner only, also for files an older version left readable.
void RestrictFileModes(const std::string& path) {
    // Creating the file here with 0600 means SQLite never creates it with a wider mode. O_CREAT
    // does not alter the mode of an existing file, which is why chmod follows.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot open the database file " + path);
    ::close(fd);
    // The empty suffix stands for the database file itself.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::string file = path + suffix;
        // The side files exist only at times, so ENOENT is accepted; any other failure stops the
        // store from opening.
        if (::chmod(file.c_str(), 0600) != 0 && errno != ENOENT)
            throw std::runtime_error("cannot restrict the mode of " + file);
    }
}

// Returns its argument so that the mode change can run inside the member initializer, before db_
// opens the file.
const std::string& Checked(const std::string& path) {
    RestrictFileModes(path);
    return path;
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path, int busyTimeoutMillis, bool syncEveryCommit,
                         std::shared_ptr<std::timed_mutex> writeGate)
    : db_(Checked(path), busyTimeoutMillis),
      busyTimeoutMillis_(busyTimeoutMillis),
      writeGate_(std::move(writeGate)) {
    // In WAL mode readers keep working on their snapshot while a writer commits.
    db_.Execute("PRAGMA journal_mode=WAL");
    // With WAL, FULL syncs the log at each commit. NORMAL can lose the latest commits on a power
    // cut but does not corrupt the database. The setting belongs to the connection and is not
    // stored in the file.
    db_.Execute(syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    db_.Execute("PRAGMA foreign_keys=ON");
    Migrate();
    // These tables are not tied to a schema version: the text runs on every open and changes
    // nothing where they exist.
    db_.Execute(kAddedTables);
    CreateEventTables();
}

// Brings the schema to kSchemaVersion in steps. A new database goes from no version to 1 and then
// through the version 2 step, the same path as an existing version 1 database; one already at
// version 2 skips both. Schema changes are transactional in SQLite, so tables, triggers and
// version number appear together at Commit.
void SqliteStore::Migrate() {
    Transaction transaction(*this, true);
    db_.Execute("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
    std::optional<std::int64_t> version;
    {
        // The block ends this SELECT before the schema statements below run. No row means that the
        // database is new.
        Query query(db_, "SELECT version FROM schema_version");
        if (query.Step()) version = query.Int(0);
    }
    // Stops before anything is changed, since this code does not know the newer layout.
    if (version && *version > kSchemaVersion)
        throw std::runtime_error("the database was written by a newer version of the service");
    if (!version) {
        db_.Execute(kSchema);
        // Records 1 rather than the current version, so that the following step also applies to a
        // new database.
        Query(db_, "INSERT INTO schema_version(version) VALUES(1)").Run();
        version = 1;
    }
    // Must run once only, as ALTER TABLE ADD COLUMN fails if the column exists. Triggers do not
    // see rows stored earlier, so the script ends by computing their totals. It does groups first,
    // because an account's total adds up the stored_bytes of the groups it owns.
    if (*version < 2) db_.Execute(kSchemaV2);
    Query(db_, "UPDATE schema_version SET version = ?").Bind(kSchemaVersion).Run();
    transaction.Commit();
}

// A plain BEGIN is deferred: it takes no lock, and the snapshot is fixed by the first read that
// follows. The write gate is not involved.
void SqliteStore::BeginRead() {
    db_.Execute("BEGIN");
}
// Takes the gate first and the database lock second. The gate lets writers of this process queue
// on a mutex, while the database lock also keeps out other processes. A null writeGate_ means that
// only the database lock is used.
void SqliteStore::BeginWrite() {
    if (writeGate_) {
        if (!writeGate_->try_lock_for(std::chrono::milliseconds(busyTimeoutMillis_)))
            throw StoreBusy("another writer of this process held the database past the busy timeout");
        // Records ownership, so that ReleaseGate unlocks only a mutex this store has locked.
        holdingGate_ = true;
    }
    try {
        // IMMEDIATE takes the write lock at the start. A deferred transaction that reads first and
        // writes later can fail at its first write if another connection committed in between.
        db_.Execute("BEGIN IMMEDIATE");
    } catch (...) {
        // No transaction has begun, so neither Commit nor Rollback will follow. Without this
        // release the other writers sharing the gate would time out.
        ReleaseGate();
        throw;
    }
}
// The gate opens only after COMMIT has finished. If COMMIT throws, the gate stays held until
// Rollback releases it.
void SqliteStore::Commit() {
    db_.Execute("COMMIT");
    ReleaseGate();
}
void SqliteStore::Rollback() {
    // The destructor releases the gate after ROLLBACK, even when ROLLBACK throws.
    struct Release {
        SqliteStore& store;
        ~Release() { store.ReleaseGate(); }
    } release{*this};
    db_.Execute("ROLLBACK");
}
// Does nothing after a read transaction or without a gate, so Commit and Rollback can call it in
// every case. A std::timed_mutex must be unlocked by the thread that locked it, so a write
// transaction has to begin and end on one thread.
void SqliteStore::ReleaseGate() {
    if (!holdingGate_) return;
    holdingGate_ = false;
    writeGate_->unlock();
}

// Empty display names and usernames are stored as NULL, since a second empty string would break
// the UNIQUE constraint. A taken id, email or name makes the insert fail.
void SqliteStore::InsertAccount(const AccountRecord& a) {
    Query(db_,
          "INSERT INTO accounts(id, email, display_name, username, avatar_url, password_hash, password_salt, "
          "password_iterations, created_ms) VALUES(?, ?, NULLIF(?, ''), NULLIF(?, ''), ?, ?, ?, ?, ?)")
        .Bind(a.id)
        .Bind(a.email)
        .Bind(a.displayName)
        .Bind(a.username)
        .Bind(a.avatarUrl)
        .Bind(a.passwordHash)
        .Bind(a.passwordSalt)
        .Bind(a.passwordIterations)
        .Bind(a.createdMillis)
        .Run();
}

// Shared reader for the four lookups below. The statement must have one placeholder and select the
// nine columns in the order read here; adding a column means changing the macro and these indexes
// together.
std::optional<AccountRecord> SqliteStore::AccountWhere(const char* sql, std::string_view value) {
    Query query(db_, sql);
    query.Bind(value);
    if (!query.Step()) return std::nullopt;
    AccountRecord a;
    a.id = query.Text(0);
    a.email = query.Text(1);
    a.displayName = query.Text(2);
    a.username = query.Text(3);
    a.avatarUrl = query.Text(4);
    a.passwordHash = query.Text(5);
    a.passwordSalt = query.Text(6);
    a.passwordIterations = static_cast<int>(query.Int(7));
    a.createdMillis = query.Int(8);
    return a;
}

// The statement texts are fixed; only the bound value varies.
#define JUNCTION_ACCOUNT_QUERY(where)                                                                   \
    "SELECT id, email, COALESCE(display_name, ''), COALESCE(username, ''), avatar_url, password_hash, " \
    "password_salt, password_iterations, created_ms FROM accounts " where

std::optional<AccountRecord> SqliteStore::AccountById(std::string_view id) {
    return AccountWhere(JUNCTION_ACCOUNT_QUERY("WHERE id = ?"), id);
}
// The column's NOCASE collation also governs this comparison, so ASCII case does not matter.
std::optional<AccountRecord> SqliteStore::AccountByEmail(std::string_view email) {
    return AccountWhere(JUNCTION_ACCOUNT_QUERY("WHERE email = ?"), email);
}
// An empty name finds nobody: missing names are NULL, and NULL never equals a bound value.
std::optional<AccountRecord> SqliteStore::AccountByDisplayName(std::string_view name) {
    return AccountWhere(JUNCTION_ACCOUNT_QUERY("WHERE display_name = ?"), name);
}
std::optional<AccountRecord> SqliteStore::AccountByUsername(std::string_view name) {
    return AccountWhere(JUNCTION_ACCOUNT_QUERY("WHERE username = ?"), name);
}
#undef JUNCTION_ACCOUNT_QUERY

// Clearing the name stores NULL, which frees it for others and lets many accounts go without one.
void SqliteStore::SetDisplayName(std::string_view id, std::string_view name) {
    Query(db_, "UPDATE accounts SET display_name = NULLIF(?, '') WHERE id = ?").Bind(name).Bind(id).Run();
}

// Unlike the names, this column is NOT NULL and not unique, so an empty URL is stored as it is.
void SqliteStore::SetAvatarUrl(std::string_view id, std::string_view url) {
    Query(db_, "UPDATE accounts SET avatar_url = ? WHERE id = ?").Bind(url).Bind(id).Run();
}

// Hash, salt and iteration count change in one statement, because a hash can be checked only with
// the salt and count it was made with. Sessions and recovery tokens stay; DeleteSessionsOf and
// DeleteRecoveryTokensOf remove those.
void SqliteStore::SetPassword(std::string_view id, std::string_view hash, std::string_view salt,
                              int iterations) {
    Query(db_,
          "UPDATE accounts SET password_hash = ?, password_salt = ?, password_iterations = ? WHERE id = ?")
        .Bind(hash)
        .Bind(salt)
        .Bind(iterations)
        .Bind(id)
        .Run();
}

// Foreign keys remove the player's sessions, tokens, data, friendships, memberships, statistics
// and invitations in both directions. Groups he owned remain, with their data and an owner_id that
// no longer matches an account.
void SqliteStore::DeleteAccount(std::string_view id) {
    Query(db_, "DELETE FROM accounts WHERE id = ?").Bind(id).Run();
}

void SqliteStore::InsertSession(std::string_view ticketHash, std::string_view playerId, std::int64_t expires,
                                std::int64_t now) {
    // Clears the player's expired sessions first, so they do not pile up with each login. The test
    // <= now is the exact opposite of the one in SessionPlayer.
    Query(db_, "DELETE FROM sessions WHERE player_id = ? AND expires_ms <= ?").Bind(playerId).Bind(now).Run();
    Query(db_, "INSERT INTO sessions(ticket_hash, player_id, expires_ms) VALUES(?, ?, ?)")
        .Bind(ticketHash)
        .Bind(playerId)
        .Bind(expires)
        .Run();
}

// A session ends at its expiry time: with expires_ms 1000 it is found at 999 and no longer at
// 1000. An unknown ticket and an expired one both give nullopt.
std::optional<std::string> SqliteStore::SessionPlayer(std::string_view ticketHash, std::int64_t now) {
    Query query(db_, "SELECT player_id FROM sessions WHERE ticket_hash = ? AND expires_ms > ?");
    query.Bind(ticketHash).Bind(now);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

void SqliteStore::DeleteSessionsOf(std::string_view playerId) {
    Query(db_, "DELETE FROM sessions WHERE player_id = ?").Bind(playerId).Run();
}

// Keeps the sessions that expire last, with rowid favouring the newer of two equal ones. With keep
// 2 and expiries 100, 200 and 300, the one at 100 is deleted; keep 0 deletes them all.
void SqliteStore::TrimSessions(std::string_view playerId, int keep) {
    Query(
        db_,
        "DELETE FROM sessions WHERE player_id = ?1 AND ticket_hash NOT IN (SELECT ticket_hash FROM sessions "
        "WHERE player_id = ?1 ORDER BY expires_ms DESC, rowid DESC LIMIT ?2)")
        .Bind(playerId)
        .Bind(keep)
        .Run();
}

// Earlier tokens of the player stay valid, so several can be open at once.
void SqliteStore::InsertRecoveryToken(std::string_view tokenHash, std::string_view playerId,
                                      std::int64_t expires) {
    Query(db_, "INSERT INTO recovery_tokens(token_hash, player_id, expires_ms) VALUES(?, ?, ?)")
        .Bind(tokenHash)
        .Bind(playerId)
        .Bind(expires)
        .Run();
}

// Only looks the token up and leaves it usable; TakeRecoveryToken is the call that consumes it.
std::optional<std::string> SqliteStore::RecoveryTokenPlayer(std::string_view tokenHash, std::int64_t now) {
    Query query(db_, "SELECT player_id FROM recovery_tokens WHERE token_hash = ? AND expires_ms > ?");
    query.Bind(tokenHash).Bind(now);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

void SqliteStore::DeleteRecoveryTokensOf(std::string_view playerId) {
    Query(db_, "DELETE FROM recovery_tokens WHERE player_id = ?").Bind(playerId).Run();
}

// The player is read before the DELETE removes the row that names him. Run both in one write
// transaction, so that two callers cannot use the same token.
std::optional<std::string> SqliteStore::TakeRecoveryToken(std::string_view tokenHash, std::int64_t now) {
    std::optional<std::string> player = RecoveryTokenPlayer(tokenHash, now);
    // Also sweeps out expired tokens of all players. This happens even when the lookup found
    // nothing.
    Query(db_, "DELETE FROM recovery_tokens WHERE token_hash = ? OR expires_ms <= ?")
        .Bind(tokenHash)
        .Bind(now)
        .Run();
    return player;
}

// The statement must select key, value and a public flag, in that order, and take the owner as its
// one placeholder.
std::vector<DataEntry> SqliteStore::DataOf(const char* sql, std::string_view owner) {
    std::vector<DataEntry> entries;
    Query query(db_, sql);
    query.Bind(owner);
    while (query.Step()) entries.push_back(DataEntry{query.Text(0), query.Text(1), query.Int(2) != 0});
    return entries;
}

std::vector<DataEntry> SqliteStore::UserData(std::string_view playerId) {
    return DataOf("SELECT key, value, public FROM user_data WHERE player_id = ? ORDER BY key", playerId);
}

// Placeholders must come in the order owner, key, value, public.
void SqliteStore::PutDataOf(const char* sql, std::string_view owner, const DataEntry& e) {
    Query(db_, sql).Bind(owner).Bind(e.key).Bind(e.value).Bind(e.isPublic ? 1 : 0).Run();
}

// The upsert matters for the byte totals. It fires the update trigger, which adds the difference
// in value length. INSERT OR REPLACE would drop the old row without firing the delete trigger
// under SQLite's default settings, and the old bytes would stay counted.
void SqliteStore::PutUserData(std::string_view playerId, const DataEntry& e) {
    PutDataOf(
        "INSERT INTO user_data(player_id, key, value, public) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, public = excluded.public",
        playerId, e);
}

// The delete trigger subtracts the bytes of key and value; a missing key changes nothing.
void SqliteStore::RemoveUserData(std::string_view playerId, std::string_view key) {
    Query(db_, "DELETE FROM user_data WHERE player_id = ? AND key = ?").Bind(playerId).Bind(key).Run();
}

std::vector<DataEntry> SqliteStore::PublisherData(std::string_view playerId) {
    return DataOf("SELECT key, value, public FROM publisher_data WHERE player_id = ? ORDER BY key", playerId);
}

// A separate table from user_data, so the same key can exist in both, but its triggers add to the
// same account total.
void SqliteStore::PutPublisherData(std::string_view playerId, const DataEntry& e) {
    PutDataOf(
        "INSERT INTO publisher_data(player_id, key, value, public) VALUES(?, ?, ?, ?) "
        "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, public = excluded.public",
        playerId, e);
}

void SqliteStore::RemovePublisherData(std::string_view playerId, std::string_view key) {
    Query(db_, "DELETE FROM publisher_data WHERE player_id = ? AND key = ?").Bind(playerId).Bind(key).Run();
}

// Collects the first column of each row for a statement with one placeholder; no rows give an
// empty vector.
std::vector<std::string> SqliteStore::Texts(const char* sql, std::string_view value) {
    std::vector<std::string> texts;
    Query query(db_, sql);
    query.Bind(value);
    while (query.Step()) texts.push_back(query.Text(0));
    return texts;
}

std::vector<std::string> SqliteStore::Friends(std::string_view playerId) {
    return Texts("SELECT friend_id FROM friends WHERE player_id = ? ORDER BY since_ms, rowid", playerId);
}

// Checking one direction is enough, because AddFriendship and RemoveFriendship handle both rows
// together.
bool SqliteStore::AreFriends(std::string_view a, std::string_view b) {
    Query query(db_, "SELECT 1 FROM friends WHERE player_id = ? AND friend_id = ?");
    query.Bind(a).Bind(b);
    return query.Step();
}

// Stores the friendship as two rows, (a, b) and (b, a), so that Friends can look up either player
// by player_id alone. OR IGNORE keeps the original since_ms when the pair already exists. The two
// inserts need a transaction around them to appear together.
void SqliteStore::AddFriendship(std::string_view a, std::string_view b, std::int64_t now) {
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}})
        Query(db_, "INSERT OR IGNORE INTO friends(player_id, friend_id, since_ms) VALUES(?, ?, ?)")
            .Bind(x)
            .Bind(y)
            .Bind(now)
            .Run();
}

// One statement removes both directions, so no half of a friendship is left; ?1 and ?2 are bound
// once and used in both orders.
void SqliteStore::RemoveFriendship(std::string_view a, std::string_view b) {
    Query(db_,
          "DELETE FROM friends WHERE (player_id = ?1 AND friend_id = ?2) OR (player_id = ?2 AND friend_id = "
          "?1)")
        .Bind(a)
        .Bind(b)
        .Run();
}

// Requests have a direction: one from a to b is not found when asked for b to a.
bool SqliteStore::HasFriendRequest(std::string_view from, std::string_view to) {
    Query query(db_, "SELECT 1 FROM friend_requests WHERE from_id = ? AND to_id = ?");
    query.Bind(from).Bind(to);
    return query.Step();
}

// Repeating a request keeps the first sent_ms and so its place in the lists.
void SqliteStore::AddFriendRequest(std::string_view from, std::string_view to, std::int64_t now) {
    Query(db_, "INSERT OR IGNORE INTO friend_requests(from_id, to_id, sent_ms) VALUES(?, ?, ?)")
        .Bind(from)
        .Bind(to)
        .Bind(now)
        .Run();
}

void SqliteStore::RemoveFriendRequest(std::string_view from, std::string_view to) {
    Query(db_, "DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?").Bind(from).Bind(to).Run();
}

std::vector<std::string> SqliteStore::FriendRequestsTo(std::string_view to) {
    return Texts("SELECT from_id FROM friend_requests WHERE to_id = ? ORDER BY sent_ms, rowid", to);
}

bool SqliteStore::GroupExists(std::string_view groupId) {
    Query query(db_, "SELECT 1 FROM shared_groups WHERE id = ?");
    query.Bind(groupId);
    return query.Step();
}

// The insert trigger adds a fixed 64 bytes to the owner's account total, so even empty groups
// count towards his quota. The owner does not become a member here; that takes AddGroupMember.
void SqliteStore::CreateGroup(std::string_view groupId, std::string_view ownerId, std::int64_t now) {
    Query(db_, "INSERT INTO shared_groups(id, owner_id, created_ms) VALUES(?, ?, ?)")
        .Bind(groupId)
        .Bind(ownerId)
        .Bind(now)
        .Run();
}

std::vector<std::string> SqliteStore::GroupMembers(std::string_view groupId) {
    return Texts("SELECT player_id FROM group_members WHERE group_id = ? ORDER BY rowid", groupId);
}

// Adding a member again is ignored, which keeps his place in the rowid order of GroupMembers. An
// unknown group or player still fails on the foreign key.
void SqliteStore::AddGroupMember(std::string_view groupId, std::string_view playerId) {
    Query(db_, "INSERT OR IGNORE INTO group_members(group_id, player_id) VALUES(?, ?)")
        .Bind(groupId)
        .Bind(playerId)
        .Run();
}

// Removes the membership only: the group, its data and its owner stay, even when nobody is left.
void SqliteStore::RemoveGroupMember(std::string_view groupId, std::string_view playerId) {
    Query(db_, "DELETE FROM group_members WHERE group_id = ? AND player_id = ?")
        .Bind(groupId)
        .Bind(playerId)
        .Run();
}

// group_data has no public column, so the constant 1 fills the third column that DataOf expects
// and each entry comes back as public.
std::vector<DataEntry> SqliteStore::GroupData(std::string_view groupId) {
    return DataOf("SELECT key, value, 1 FROM group_data WHERE group_id = ? ORDER BY key", groupId);
}

// Ignores e.isPublic, as the table has no place for it. Triggers add the size change both to the
// group and to its owner's account, whichever member wrote the entry.
void SqliteStore::PutGroupData(std::string_view groupId, const DataEntry& e) {
    Query(db_,
          "INSERT INTO group_data(group_id, key, value) VALUES(?, ?, ?) "
          "ON CONFLICT(group_id, key) DO UPDATE SET value = excluded.value")
        .Bind(groupId)
        .Bind(e.key)
        .Bind(e.value)
        .Run();
}

void SqliteStore::RemoveGroupData(std::string_view groupId, std::string_view key) {
    Query(db_, "DELETE FROM group_data WHERE group_id = ? AND key = ?").Bind(groupId).Bind(key).Run();
}

// A player without a display name gets an empty string. The result is nullopt when he has no value
// under this name and version.
std::optional<StatisticEntry> SqliteStore::Statistic(std::string_view name, std::int64_t version,
                                                     std::string_view playerId) {
    Query query(
        db_,
        "SELECT s.player_id, COALESCE(a.display_name, ''), s.value, s.updated_ms FROM statistics s "
        "JOIN accounts a ON a.id = s.player_id WHERE s.name = ? AND s.version = ? AND s.player_id = ?");
    query.Bind(name).Bind(version).Bind(playerId);
    if (!query.Step()) return std::nullopt;
    return StatisticEntry{query.Text(0), query.Text(1), query.Int(2), query.Int(3)};
}

// Overwrites the old value even with a lower one; keeping a best score or a sum is up to the
// caller. The new updated_ms also affects ties in Ranking.
void SqliteStore::PutStatistic(std::string_view name, std::int64_t version, const StatisticEntry& e) {
    Query(db_,
          "INSERT INTO statistics(name, version, player_id, value, updated_ms) VALUES(?, ?, ?, ?, ?) "
          "ON CONFLICT(name, version, player_id) DO UPDATE SET value = excluded.value, "
          "updated_ms = excluded.updated_ms")
        .Bind(name)
        .Bind(version)
        .Bind(e.playerId)
        .Bind(e.value)
        .Bind(e.updatedMillis)
        .Run();
}

// Higher values come first, then the earlier update, then the smaller player id. The id makes the
// order complete, so pages read from unchanged data neither overlap nor skip anyone.
std::vector<StatisticEntry> SqliteStore::Ranking(std::string_view name, std::int64_t version,
                                                 std::int64_t offset, std::int64_t count) {
    std::vector<StatisticEntry> entries;
    Query query(db_,
                "SELECT s.player_id, COALESCE(a.display_name, ''), s.value, s.updated_ms FROM statistics s "
                "JOIN accounts a ON a.id = s.player_id WHERE s.name = ? AND s.version = ? "
                "ORDER BY s.value DESC, s.updated_ms ASC, s.player_id ASC LIMIT ? OFFSET ?");
    // LIMIT stands before OFFSET in the statement, so count is bound before offset, the reverse of
    // the parameter order.
    query.Bind(name).Bind(version).Bind(count).Bind(offset);
    while (query.Step())
        entries.push_back(StatisticEntry{query.Text(0), query.Text(1), query.Int(2), query.Int(3)});
    return entries;
}

// Counts the players ranked ahead, so the leader is at 0. With values 50, 40 and 40, the last two
// updated at 10 and 20, the player updated at 20 has two ahead and gets 2, which is also his
// offset in Ranking. The condition must mirror the ORDER BY there, or the two would disagree.
std::optional<std::int64_t> SqliteStore::Position(std::string_view name, std::int64_t version,
                                                  std::string_view playerId) {
    auto own = Statistic(name, version, playerId);
    if (!own) return std::nullopt;
    Query query(db_,
                "SELECT COUNT(*) FROM statistics WHERE name = ?1 AND version = ?2 AND (value > ?3 OR "
                "(value = ?3 AND (updated_ms < ?4 OR (updated_ms = ?4 AND player_id < ?5))))");
    // The player's own row was read by an earlier statement, so a consistent position needs both
    // in one transaction.
    query.Bind(name).Bind(version).Bind(own->value).Bind(own->updatedMillis).Bind(playerId);
    query.Step();
    return query.Int(0);
}

bool SqliteStore::AddNews(const NewsItem& item) {
    Query query(db_, "INSERT OR IGNORE INTO news(id, title, body, timestamp_ms) VALUES(?, ?, ?, ?)");
    query.Bind(item.id).Bind(item.title).Bind(item.body).Bind(item.timestampMillis).Run();
    // An id that already exists is ignored and changes no row, so the result tells whether the
    // item is new. The stored title and body are not updated.
    return query.Changes() > 0;
}

std::vector<NewsItem> SqliteStore::LatestNews(std::int64_t count) {
    std::vector<NewsItem> items;
    Query query(
        db_, "SELECT id, title, body, timestamp_ms FROM news ORDER BY timestamp_ms DESC, rowid DESC LIMIT ?");
    query.Bind(count);
    while (query.Step()) items.push_back(NewsItem{query.Text(0), query.Text(1), query.Text(2), query.Int(3)});
    return items;
}

// One token per player: a new one replaces the old. Inbox messages stored for the old token are
// not touched here.
void SqliteStore::SetPushToken(std::string_view playerId, std::string_view token) {
    Query(db_,
          "INSERT INTO push_tokens(player_id, token) VALUES(?, ?) "
          "ON CONFLICT(player_id) DO UPDATE SET token = excluded.token")
        .Bind(playerId)
        .Bind(token)
        .Run();
}

std::optional<std::string> SqliteStore::PushToken(std::string_view playerId) {
    Query query(db_, "SELECT token FROM push_tokens WHERE player_id = ?");
    query.Bind(playerId);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

// A device belongs to one player at a time, and linking it again moves it to the new one. A player
// can have several devices, since only device_hash is unique.
void SqliteStore::LinkDevice(std::string_view deviceHash, std::string_view playerId) {
    Query(db_,
          "INSERT INTO device_links(device_hash, player_id) VALUES(?, ?) "
          "ON CONFLICT(device_hash) DO UPDATE SET player_id = excluded.player_id")
        .Bind(deviceHash)
        .Bind(playerId)
        .Run();
}

std::optional<std::string> SqliteStore::DevicePlayer(std::string_view deviceHash) {
    Query query(db_, "SELECT player_id FROM device_links WHERE device_hash = ?");
    query.Bind(deviceHash);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

// Removes the link alone; the account and its sessions stay.
void SqliteStore::UnlinkDevice(std::string_view deviceHash) {
    Query(db_, "DELETE FROM device_links WHERE device_hash = ?").Bind(deviceHash).Run();
}

// Without a row the result is nullopt, which keeps a player with no record apart from one whose
// balance is 0.
std::optional<RedeemRecord> SqliteStore::Redeem(std::string_view playerId) {
    Query query(db_, "SELECT balance, settled_day FROM redeem WHERE player_id = ?");
    query.Bind(playerId);
    if (!query.Step()) return std::nullopt;
    return RedeemRecord{query.Int(0), query.Int(1)};
}

// Balance and settled day are written together, so one is never stored without the other.
void SqliteStore::PutRedeem(std::string_view playerId, const RedeemRecord& r) {
    Query(
        db_,
        "INSERT INTO redeem(player_id, balance, settled_day) VALUES(?, ?, ?) "
        "ON CONFLICT(player_id) DO UPDATE SET balance = excluded.balance, settled_day = excluded.settled_day")
        .Bind(playerId)
        .Bind(r.balance)
        .Bind(r.settledDay)
        .Run();
}

// Reads the total that the triggers maintain: bytes of keys and values in both data tables, plus
// the groups the player owns. Storing key "hp" with value "100" adds 5, changing the value to "75"
// takes off 1, and removing the entry takes off the remaining 4. The triggers cast to BLOB, so
// bytes are counted, not characters.
std::int64_t SqliteStore::AccountBytes(std::string_view playerId) {
    Query query(db_, "SELECT stored_bytes FROM accounts WHERE id = ?");
    query.Bind(playerId);
    return query.Step() ? query.Int(0) : 0;
}

// Counts keys and values only, without the fixed 64 bytes. A group holding 36 bytes gives 36 here
// and adds 100 to its owner's total.
std::int64_t SqliteStore::GroupBytes(std::string_view groupId) {
    Query query(db_, "SELECT stored_bytes FROM shared_groups WHERE id = ?");
    query.Bind(groupId);
    return query.Step() ? query.Int(0) : 0;
}

// The id returned may belong to an account that has since been deleted.
std::optional<std::string> SqliteStore::GroupOwner(std::string_view groupId) {
    Query query(db_, "SELECT owner_id FROM shared_groups WHERE id = ?");
    query.Bind(groupId);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

// The key is recipient and group, so the first invitation stands and a later one to the same group
// is ignored, even from another sender. group_id has no foreign key, so the database does not
// check that the group exists.
void SqliteStore::AddInvitation(std::string_view from, std::string_view to, std::string_view groupId,
                                std::int64_t now) {
    Query(db_, "INSERT OR IGNORE INTO invitations(to_id, group_id, from_id, sent_ms) VALUES(?, ?, ?, ?)")
        .Bind(to)
        .Bind(groupId)
        .Bind(from)
        .Bind(now)
        .Run();
}

void SqliteStore::RemoveInvitation(std::string_view to, std::string_view groupId) {
    Query(db_, "DELETE FROM invitations WHERE to_id = ? AND group_id = ?").Bind(to).Bind(groupId).Run();
}

// Counts the sender's waiting invitations over all recipients and groups. An ignored duplicate
// adds nothing. COUNT(*) always gives a row, so Step is not checked.
std::int64_t SqliteStore::InvitationsFrom(std::string_view from) {
    Query query(db_, "SELECT COUNT(*) FROM invitations WHERE from_id = ?");
    query.Bind(from);
    query.Step();
    return query.Int(0);
}

// Reports the setting in force on this connection: SQLite answers 1 for NORMAL and 2 for FULL, the
// two modes the constructor chooses between.
int SqliteStore::SynchronousMode() {
    Query query(db_, "PRAGMA synchronous");
    query.Step();
    return static_cast<int>(query.Int(0));
}

}  // namespace server
