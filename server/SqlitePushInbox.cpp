/*
 * Keeps a bounded inbox of push messages per player, each stored with the token it was sent to.
 * Adding a message trims the oldest, and taking messages returns those of one token but clears the
 * inbox.
 */
#include "server/SqliteStore.h"

namespace server {

using sqlite::Query;

void SqliteStore::AddPushMessage(std::string_view playerId, std::string_view token, std::string_view message,
                                 std::int64_t nowMillis) {
    Query(db_, "INSERT INTO push_inbox(player_id, token, message, sent_ms) VALUES(?, ?, ?, ?)")
        .Bind(playerId)
        .Bind(token)
        .Bind(message)
        .Bind(nowMillis)
        .Run();
    // The limit counts a player's messages across all his tokens, newest ids kept.
    Query(db_,
          "DELETE FROM push_inbox WHERE player_id = ? AND id NOT IN "
          "(SELECT id FROM push_inbox WHERE player_id = ? ORDER BY id DESC LIMIT ?)")
        .Bind(playerId)
        .Bind(playerId)
        .Bind(kMaxPushMessages)
        .Run();
}

std::vector<std::string> SqliteStore::TakePushMessages(std::string_view playerId, std::string_view token) {
    std::vector<std::string> messages;
    {
        // The enclosing block ends this query before the DELETE runs. Both need one write
        // transaction, or a message arriving between them would be lost.
        Query query(db_, "SELECT message FROM push_inbox WHERE player_id = ? AND token = ? ORDER BY id");
        query.Bind(playerId).Bind(token);
        while (query.Step()) messages.push_back(query.Text(0));
    }
    // Messages for an older token of the player are no longer his device's to read.
    Query(db_, "DELETE FROM push_inbox WHERE player_id = ?").Bind(playerId).Run();
    return messages;
}

}  // namespace server
