/*
 * Stores cheat reports, short-lived event messages and lobbies, next to a few account and
 * friend-request queries, all on the connection db_ that the rest of SqliteStore uses. Event
 * messages pass through a bounded queue: adding one trims the player's oldest, and taking them
 * empties the queue. A lobby is inserted open, gains and loses members, and is finally marked as
 * ended while its row stays. The methods start no transaction themselves, so a caller that needs
 * several statements to hold together has to open one around them.
 */
#include "server/SqliteStore.h"

namespace server {

using sqlite::Query;

namespace {

// Created where missing: no existing row depends on them.
const char* kEventTables = R"sql(
CREATE TABLE IF NOT EXISTS cheat_reports(
  player_id TEXT PRIMARY KEY REFERENCES accounts(id) ON DELETE CASCADE,
  count INTEGER NOT NULL,
  last_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS event_messages(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  message TEXT NOT NULL,
  sent_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS event_messages_player ON event_messages(player_id, id);
CREATE TABLE IF NOT EXISTS lobbies(
  id TEXT PRIMARY KEY,
  owner_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  connection TEXT NOT NULL,
  max_players INTEGER NOT NULL,
  created_ms INTEGER NOT NULL,
  ended INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS lobbies_open ON lobbies(ended, created_ms);
CREATE INDEX IF NOT EXISTS lobbies_owner ON lobbies(owner_id, ended);
CREATE TABLE IF NOT EXISTS lobby_members(
  lobby_id TEXT NOT NULL REFERENCES lobbies(id) ON DELETE CASCADE,
  player_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  PRIMARY KEY(lobby_id, player_id));
)sql";

// Reads columns by position, so a SELECT that feeds it must list id, owner_id, connection,
// max_players, created_ms, ended in this order, as Lobby and OpenLobbies do.
LobbyRecord LobbyRow(const Query& query) {
    return LobbyRecord{query.Text(0), query.Text(1),    query.Text(2), static_cast<int>(query.Int(3)),
                       query.Int(4),  query.Int(5) != 0};
}

}  // namespace

// Runs on every open from the constructor. IF NOT EXISTS leaves a present table as it is, so a
// column added to the text above would not reach an existing database.
void SqliteStore::CreateEventTables() {
    db_.Execute(kEventTables);
}

// Empty names become NULL, because the UNIQUE columns accept many NULLs but just one empty string.
// An email or name already held by another account makes the whole update fail, leaving all three
// values as they were.
void SqliteStore::SetAccountDetails(std::string_view id, std::string_view email, std::string_view username,
                                    std::string_view displayName) {
    Query(
        db_,
        "UPDATE accounts SET email = ?, username = NULLIF(?, ''), display_name = NULLIF(?, '') WHERE id = ?")
        .Bind(email)
        .Bind(username)
        .Bind(displayName)
        .Bind(id)
        .Run();
}

void SqliteStore::SetUsername(std::string_view id, std::string_view name) {
    Query(db_, "UPDATE accounts SET username = NULLIF(?, '') WHERE id = ?").Bind(name).Bind(id).Run();
}

// Oldest request first; rowid settles requests sent in the same millisecond.
std::vector<std::string> SqliteStore::FriendRequestsFrom(std::string_view from) {
    return Texts("SELECT to_id FROM friend_requests WHERE from_id = ? ORDER BY sent_ms, rowid", from);
}

// Case-insensitive substring search: "ann" finds "Joanna", since instr returns 3 there. SQLite's
// built-in lower() and NOCASE fold ASCII letters only. The password fields of the returned records
// keep their defaults, as the query does not select them.
std::vector<AccountRecord> SqliteStore::AccountsByDisplayName(std::string_view part, std::int64_t limit) {
    std::vector<AccountRecord> accounts;
    // instr() rather than LIKE, so no character of the searched text acts as a pattern.
    Query query(
        db_,
        "SELECT id, email, display_name, COALESCE(username, ''), avatar_url, created_ms FROM accounts "
        "WHERE display_name IS NOT NULL AND instr(lower(display_name), lower(?)) > 0 "
        "ORDER BY display_name COLLATE NOCASE, id LIMIT ?");
    query.Bind(part).Bind(limit);
    while (query.Step()) {
        AccountRecord a;
        a.id = query.Text(0);
        a.email = query.Text(1);
        a.displayName = query.Text(2);
        a.username = query.Text(3);
        a.avatarUrl = query.Text(4);
        a.createdMillis = query.Int(5);
        accounts.push_back(std::move(a));
    }
    return accounts;
}

// The first report inserts a count of 1 and later ones add to the stored row, so three calls leave
// a count of 3 and the time of the third.
void SqliteStore::NoteCheatReport(std::string_view playerId, std::int64_t now) {
    Query(db_,
          "INSERT INTO cheat_reports(player_id, count, last_ms) VALUES(?, 1, ?) "
          "ON CONFLICT(player_id) DO UPDATE SET count = count + 1, last_ms = excluded.last_ms")
        .Bind(playerId)
        .Bind(now)
        .Run();
}

// A player without a row has no reports, hence 0.
std::int64_t SqliteStore::CheatReports(std::string_view playerId) {
    Query query(db_, "SELECT count FROM cheat_reports WHERE player_id = ?");
    query.Bind(playerId);
    return query.Step() ? query.Int(0) : 0;
}

void SqliteStore::AddEventMessage(std::string_view playerId, std::string_view message, std::int64_t now) {
    Query(db_, "INSERT INTO event_messages(player_id, message, sent_ms) VALUES(?, ?, ?)")
        .Bind(playerId)
        .Bind(message)
        .Bind(now)
        .Run();
    // Keeps the player's newest kMaxEventMessages rows. The AUTOINCREMENT id gives arrival order
    // even when times are equal: with a limit of 3 and ids 4, 5, 6, 7, the row with id 4 goes. ?1
    // is bound once and used twice.
    Query(db_,
          "DELETE FROM event_messages WHERE player_id = ?1 AND id NOT IN (SELECT id FROM event_messages "
          "WHERE player_id = ?1 ORDER BY id DESC LIMIT ?2)")
        .Bind(playerId)
        .Bind(kMaxEventMessages)
        .Run();
}

// Reading and deleting are separate statements, so they belong in one write transaction. Otherwise
// a message that another connection adds between them would be deleted without being returned.
std::vector<std::string> SqliteStore::TakeEventMessages(std::string_view playerId) {
    std::vector<std::string> messages =
        Texts("SELECT message FROM event_messages WHERE player_id = ? ORDER BY id", playerId);
    Query(db_, "DELETE FROM event_messages WHERE player_id = ?").Bind(playerId).Run();
    return messages;
}

// A plain INSERT, so a repeated id fails rather than replacing the lobby. The owner is not entered
// in lobby_members here; that takes a call to AddLobbyMember.
void SqliteStore::InsertLobby(const LobbyRecord& l) {
    Query(db_,
          "INSERT INTO lobbies(id, owner_id, connection, max_players, created_ms, ended) VALUES(?, ?, ?, ?, "
          "?, ?)")
        .Bind(l.id)
        .Bind(l.ownerId)
        .Bind(l.connectionString)
        .Bind(l.maxPlayers)
        .Bind(l.createdMillis)
        .Bind(l.ended ? 1 : 0)
        .Run();
}

// Finds ended lobbies too, so callers have to look at the ended field.
std::optional<LobbyRecord> SqliteStore::Lobby(std::string_view id) {
    Query query(db_,
                "SELECT id, owner_id, connection, max_players, created_ms, ended FROM lobbies WHERE id = ?");
    query.Bind(id);
    if (!query.Step()) return std::nullopt;
    return LobbyRow(query);
}

// Newest first, with rowid deciding between lobbies created in the same millisecond.
std::vector<LobbyRecord> SqliteStore::OpenLobbies(std::int64_t limit) {
    std::vector<LobbyRecord> lobbies;
    Query query(
        db_,
        "SELECT id, owner_id, connection, max_players, created_ms, ended FROM lobbies WHERE ended = 0 "
        "ORDER BY created_ms DESC, rowid DESC LIMIT ?");
    query.Bind(limit);
    while (query.Step()) lobbies.push_back(LobbyRow(query));
    return lobbies;
}

std::int64_t SqliteStore::OpenLobbiesOwnedBy(std::string_view ownerId) {
    Query query(db_, "SELECT COUNT(*) FROM lobbies WHERE owner_id = ? AND ended = 0");
    query.Bind(ownerId);
    // COUNT(*) without grouping yields exactly one row, so the result of Step needs no check.
    query.Step();
    return query.Int(0);
}

// Members come in the order they joined, as a new row gets a rowid above the existing ones.
std::vector<std::string> SqliteStore::LobbyMembers(std::string_view id) {
    return Texts("SELECT player_id FROM lobby_members WHERE lobby_id = ? ORDER BY rowid", id);
}

// Adding a member twice keeps the first row and so the first place in the order. OR IGNORE does
// not cover foreign keys: an unknown lobby or player still fails. The statement consults neither
// max_players nor ended.
void SqliteStore::AddLobbyMember(std::string_view id, std::string_view playerId) {
    Query(db_, "INSERT OR IGNORE INTO lobby_members(lobby_id, player_id) VALUES(?, ?)")
        .Bind(id)
        .Bind(playerId)
        .Run();
}

// Leaves the lobby row alone, even when the last member or the owner goes.
void SqliteStore::RemoveLobbyMember(std::string_view id, std::string_view playerId) {
    Query(db_, "DELETE FROM lobby_members WHERE lobby_id = ? AND player_id = ?")
        .Bind(id)
        .Bind(playerId)
        .Run();
}

void SqliteStore::EndLobby(std::string_view id) {
    Query(db_, "UPDATE lobbies SET ended = 1 WHERE id = ?").Bind(id).Run();
    // The cascade on lobby_members fires only when a lobby row is deleted, and this row is kept,
    // so its members are removed explicitly.
    Query(db_, "DELETE FROM lobby_members WHERE lobby_id = ?").Bind(id).Run();
}

}  // namespace server
