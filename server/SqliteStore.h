/*
 * Declares the SQLite implementation of Store, which keeps the service's accounts, sessions,
 * friendships, groups, statistics, lobbies and waiting messages. A caller opens a transaction with
 * BeginRead or BeginWrite, makes its calls, then ends it with Commit or Rollback; the Transaction
 * guard in Store.h drives this order and rolls back when an exception passes. The calls go through
 * one database member and so share its open transaction, which means one object serves one
 * transaction at a time. Stores on the same file can also share a write gate, and a flag here
 * records whether this object holds it.
 */
#pragma once

#include "server/Store.h"
#include "server/sqlite/Database.h"

#include <memory>
#include <mutex>
#include <string>

namespace server {

// The store on one SQLite file: WAL journal, foreign keys on, writers start with
// BEGIN IMMEDIATE so two writers never deadlock on a lock upgrade, and a busy timeout before StoreBusy is
// reported. The file and its journal files are readable by their owner only.
class SqliteStore final : public Store {
public:
    static constexpr int kSchemaVersion = 2;

    // `syncEveryCommit` makes each commit durable before it returns; without it the journal is synced at
    // checkpoints, and the last acknowledged writes may be lost on power loss (never on a crash of the
    // process).
    // Stores of one process on one file share `writeGate`: their writers take turns on it before BEGIN
    // IMMEDIATE, so they wait on each other directly rather than in SQLite's busy handler, which sleeps
    // in growing steps of up to 100 ms.
    explicit SqliteStore(const std::string& path, int busyTimeoutMillis = 5000, bool syncEveryCommit = false,
                         std::shared_ptr<std::timed_mutex> writeGate = nullptr);

    // In WAL mode a reader sees one snapshot and does not block a writer, so several lookups
    // inside one read transaction agree with each other. Work that may end in a write has to start
    // with BeginWrite, because upgrading a reader's lock later is what BEGIN IMMEDIATE avoids.
    void BeginRead() override;
    // A std::timed_mutex must be unlocked by the thread that locked it, so a gated write
    // transaction has to begin and end on one thread. That thread must not open a second one on
    // another store with the same gate meanwhile. If this throws, Transaction's constructor fails
    // and its destructor never runs, so no Rollback follows to give the gate back.
    void BeginWrite() override;
    // Transaction marks itself done after this returns, so a Commit that throws is still followed
    // by a Rollback from the destructor.
    void Commit() override;
    // Transaction calls this from its destructor and swallows what it throws, so a failure here
    // goes unreported on that path.
    void Rollback() override;

    void InsertAccount(const AccountRecord& account) override;
    std::optional<AccountRecord> AccountById(std::string_view id) override;
    std::optional<AccountRecord> AccountByEmail(std::string_view email) override;
    std::optional<AccountRecord> AccountByDisplayName(std::string_view name) override;
    std::optional<AccountRecord> AccountByUsername(std::string_view name) override;
    void SetDisplayName(std::string_view id, std::string_view name) override;
    void SetAvatarUrl(std::string_view id, std::string_view url) override;
    // Hash, salt and iteration count belong together: a password check has to repeat the
    // derivation with the same salt and count, so changing one alone would make the password
    // unusable.
    void SetPassword(std::string_view id, std::string_view hash, std::string_view salt,
                     int iterations) override;
    void DeleteAccount(std::string_view id) override;

    void InsertSession(std::string_view ticketHash, std::string_view playerId, std::int64_t expiresMillis,
                       std::int64_t nowMillis) override;
    // The caller supplies the time, so one call can judge expiry and stamp its records with the
    // same instant.
    std::optional<std::string> SessionPlayer(std::string_view ticketHash, std::int64_t nowMillis) override;
    void DeleteSessionsOf(std::string_view playerId) override;
    void TrimSessions(std::string_view playerId, int keep) override;
    void InsertRecoveryToken(std::string_view tokenHash, std::string_view playerId,
                             std::int64_t expiresMillis) override;
    std::optional<std::string> RecoveryTokenPlayer(std::string_view tokenHash,
                                                   std::int64_t nowMillis) override;
    // Deletes as well as reads, so it needs a write transaction, unlike RecoveryTokenPlayer. Once
    // it has committed, a second call with the same token gets none.
    std::optional<std::string> TakeRecoveryToken(std::string_view tokenHash, std::int64_t nowMillis) override;
    void DeleteRecoveryTokensOf(std::string_view playerId) override;

    std::vector<DataEntry> UserData(std::string_view playerId) override;
    void PutUserData(std::string_view playerId, const DataEntry& entry) override;
    void RemoveUserData(std::string_view playerId, std::string_view key) override;
    std::vector<DataEntry> PublisherData(std::string_view playerId) override;
    void PutPublisherData(std::string_view playerId, const DataEntry& entry) override;
    void RemovePublisherData(std::string_view playerId, std::string_view key) override;

    std::vector<std::string> Friends(std::string_view playerId) override;
    bool AreFriends(std::string_view a, std::string_view b) override;
    void AddFriendship(std::string_view a, std::string_view b, std::int64_t nowMillis) override;
    void RemoveFriendship(std::string_view a, std::string_view b) override;
    bool HasFriendRequest(std::string_view from, std::string_view to) override;
    // Direction matters: a request from one player to another is a different record from the
    // reverse one, so swapping the arguments addresses the wrong request.
    void AddFriendRequest(std::string_view from, std::string_view to, std::int64_t nowMillis) override;
    void RemoveFriendRequest(std::string_view from, std::string_view to) override;
    std::vector<std::string> FriendRequestsTo(std::string_view to) override;

    bool GroupExists(std::string_view groupId) override;
    void CreateGroup(std::string_view groupId, std::string_view ownerId, std::int64_t nowMillis) override;
    std::vector<std::string> GroupMembers(std::string_view groupId) override;
    void AddGroupMember(std::string_view groupId, std::string_view playerId) override;
    void RemoveGroupMember(std::string_view groupId, std::string_view playerId) override;
    std::vector<DataEntry> GroupData(std::string_view groupId) override;
    void PutGroupData(std::string_view groupId, const DataEntry& entry) override;
    void RemoveGroupData(std::string_view groupId, std::string_view key) override;

    std::optional<StatisticEntry> Statistic(std::string_view name, std::int64_t version,
                                            std::string_view playerId) override;
    // Writes the value it is given; the rule that only a better score counts lives in KeepBest.
    // Callers that compare or add first read Statistic in the same write transaction, or a
    // concurrent update could be lost.
    void PutStatistic(std::string_view name, std::int64_t version, const StatisticEntry& entry) override;
    // The offset counts from 0 in the same order that Position uses. GetLeaderboardAroundPlayer
    // depends on this: it turns a Position into an offset and expects the player on that page.
    std::vector<StatisticEntry> Ranking(std::string_view name, std::int64_t version, std::int64_t offset,
                                        std::int64_t count) override;
    std::optional<std::int64_t> Position(std::string_view name, std::int64_t version,
                                         std::string_view playerId) override;

    bool AddNews(const NewsItem& item) override;
    std::vector<NewsItem> LatestNews(std::int64_t count) override;

    void SetPushToken(std::string_view playerId, std::string_view token) override;
    std::optional<std::string> PushToken(std::string_view playerId) override;

    void LinkDevice(std::string_view deviceHash, std::string_view playerId) override;
    std::optional<std::string> DevicePlayer(std::string_view deviceHash) override;
    void UnlinkDevice(std::string_view deviceHash) override;

    void SetAccountDetails(std::string_view id, std::string_view email, std::string_view username,
                           std::string_view displayName) override;
    void SetUsername(std::string_view id, std::string_view name) override;
    std::vector<std::string> FriendRequestsFrom(std::string_view from) override;
    std::vector<AccountRecord> AccountsByDisplayName(std::string_view part, std::int64_t limit) override;
    void NoteCheatReport(std::string_view playerId, std::int64_t nowMillis) override;
    std::int64_t CheatReports(std::string_view playerId) override;
    void AddEventMessage(std::string_view playerId, std::string_view message,
                         std::int64_t nowMillis) override;
    // Removal takes effect with the transaction, so it needs BeginWrite, and a rollback leaves the
    // messages waiting.
    std::vector<std::string> TakeEventMessages(std::string_view playerId) override;
    void InsertLobby(const LobbyRecord& lobby) override;
    std::optional<LobbyRecord> Lobby(std::string_view id) override;
    std::vector<LobbyRecord> OpenLobbies(std::int64_t limit) override;
    std::int64_t OpenLobbiesOwnedBy(std::string_view ownerId) override;
    std::vector<std::string> LobbyMembers(std::string_view id) override;
    void AddLobbyMember(std::string_view id, std::string_view playerId) override;
    void RemoveLobbyMember(std::string_view id, std::string_view playerId) override;
    void EndLobby(std::string_view id) override;

    // None means nothing was stored for the player yet; Settle then starts from a balance of 0 and
    // a settled day of -1.
    std::optional<RedeemRecord> Redeem(std::string_view playerId) override;
    // Balance and settled day are saved as one record, so a credited day cannot be stored without
    // its points. The Redeem it builds on should be in the same write transaction, or two calls
    // could both credit a day.
    void PutRedeem(std::string_view playerId, const RedeemRecord& record) override;

    std::int64_t AccountBytes(std::string_view playerId) override;
    std::int64_t GroupBytes(std::string_view groupId) override;
    std::optional<std::string> GroupOwner(std::string_view groupId) override;

    void AddInvitation(std::string_view from, std::string_view to, std::string_view groupId,
                       std::int64_t nowMillis) override;
    void RemoveInvitation(std::string_view to, std::string_view groupId) override;
    std::int64_t InvitationsFrom(std::string_view from) override;
    void AddPushMessage(std::string_view playerId, std::string_view token, std::string_view message,
                        std::int64_t nowMillis) override;
    std::vector<std::string> TakePushMessages(std::string_view playerId, std::string_view token) override;

    // The connection's PRAGMA synchronous: 2 (FULL) with syncEveryCommit, else 1 (NORMAL).
    int SynchronousMode();

private:
    void Migrate();
    // The tables of the older event protocol and of lobbies (SqliteEventStore.cpp).
    void CreateEventTables();
    // The shared shape of the account lookups by one text value: the statement picks the column,
    // and none is returned when no account matches.
    std::optional<AccountRecord> AccountWhere(const char* sql, std::string_view value);
    // User, publisher and group data have the same form, an owner id with DataEntry items, so the
    // statement alone decides which kind is read.
    std::vector<DataEntry> DataOf(const char* sql, std::string_view owner);
    void PutDataOf(const char* sql, std::string_view owner, const DataEntry& entry);
    std::vector<std::string> Texts(const char* sql, std::string_view value);

    // Unlocking a mutex that is not held is undefined behaviour, which is why holdingGate_ has to
    // be right whenever this runs.
    void ReleaseGate();

    sqlite::Database db_;
    int busyTimeoutMillis_;
    // Shared ownership keeps the mutex alive while any store still uses it. Null means no gate,
    // and writers then wait in SQLite's busy handler.
    std::shared_ptr<std::timed_mutex> writeGate_;
    // Belongs to this object, not to the gate: another store may hold the same mutex while this is
    // false.
    bool holdingGate_ = false;
};

}  // namespace server
