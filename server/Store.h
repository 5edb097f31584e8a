#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The database stayed locked by another writer past the busy timeout; the call may be repeated.
class StoreBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AccountRecord {
    std::string id;
    std::string email;
    std::string displayName;  // empty when none was chosen
    std::string username;     // empty when none was chosen
    std::string avatarUrl;
    std::string passwordHash;
    std::string passwordSalt;
    int passwordIterations = 0;
    std::int64_t createdMillis = 0;
};

struct DataEntry {
    std::string key;
    std::string value;
    bool isPublic = true;
};

struct StatisticEntry {
    std::string playerId;
    std::string displayName;
    std::int64_t value = 0;
    std::int64_t updatedMillis = 0;
};

struct NewsItem {
    std::string id;
    std::string title;
    std::string body;
    std::int64_t timestampMillis = 0;
};

struct LobbyRecord {
    std::string id;
    std::string ownerId;
    std::string connectionString;
    int maxPlayers = 0;
    std::int64_t createdMillis = 0;
    bool ended = false;
};

struct RedeemRecord {
    std::int64_t balance = 0;
    std::int64_t settledDay = -1;  // last finished day whose rewards were credited
};

// Everything the service keeps. Calls run inside a transaction opened with BeginRead or BeginWrite;
// failures throw (StoreBusy when another writer holds the database past the busy timeout).
class Store {
public:
    virtual ~Store() = default;

    virtual void BeginRead() = 0;
    virtual void BeginWrite() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    // Accounts. E-mail, display name and user name compare without regard to letter case.
    virtual void InsertAccount(const AccountRecord& account) = 0;
    virtual std::optional<AccountRecord> AccountById(std::string_view id) = 0;
    virtual std::optional<AccountRecord> AccountByEmail(std::string_view email) = 0;
    virtual std::optional<AccountRecord> AccountByDisplayName(std::string_view name) = 0;
    virtual std::optional<AccountRecord> AccountByUsername(std::string_view name) = 0;
    virtual void SetDisplayName(std::string_view id, std::string_view name) = 0;
    virtual void SetAvatarUrl(std::string_view id, std::string_view url) = 0;
    virtual void SetPassword(std::string_view id, std::string_view hash, std::string_view salt,
                             int iterations) = 0;
    // Removes the account and everything that belongs to it.
    virtual void DeleteAccount(std::string_view id) = 0;

    // Sessions and recovery tokens are kept by their SHA-256 hash only.
    virtual void InsertSession(std::string_view ticketHash, std::string_view playerId,
                               std::int64_t expiresMillis, std::int64_t nowMillis) = 0;
    virtual std::optional<std::string> SessionPlayer(std::string_view ticketHash, std::int64_t nowMillis) = 0;
    virtual void DeleteSessionsOf(std::string_view playerId) = 0;
    // Keeps the player's `keep` newest sessions and ends the others.
    virtual void TrimSessions(std::string_view playerId, int keep) = 0;
    virtual void InsertRecoveryToken(std::string_view tokenHash, std::string_view playerId,
                                     std::int64_t expiresMillis) = 0;
    // The player of a live token, which stays usable.
    virtual std::optional<std::string> RecoveryTokenPlayer(std::string_view tokenHash,
                                                           std::int64_t nowMillis) = 0;
    // Consumes a live token: it is deleted and its player returned; an expired or unknown one gives none.
    virtual std::optional<std::string> TakeRecoveryToken(std::string_view tokenHash,
                                                         std::int64_t nowMillis) = 0;
    virtual void DeleteRecoveryTokensOf(std::string_view playerId) = 0;

    virtual std::vector<DataEntry> UserData(std::string_view playerId) = 0;
    virtual void PutUserData(std::string_view playerId, const DataEntry& entry) = 0;
    virtual void RemoveUserData(std::string_view playerId, std::string_view key) = 0;
    virtual std::vector<DataEntry> PublisherData(std::string_view playerId) = 0;
    virtual void PutPublisherData(std::string_view playerId, const DataEntry& entry) = 0;
    virtual void RemovePublisherData(std::string_view playerId, std::string_view key) = 0;

    // Friendship is mutual; requests go one way, oldest first.
    virtual std::vector<std::string> Friends(std::string_view playerId) = 0;
    virtual bool AreFriends(std::string_view a, std::string_view b) = 0;
    virtual void AddFriendship(std::string_view a, std::string_view b, std::int64_t nowMillis) = 0;
    virtual void RemoveFriendship(std::string_view a, std::string_view b) = 0;
    virtual bool HasFriendRequest(std::string_view from, std::string_view to) = 0;
    virtual void AddFriendRequest(std::string_view from, std::string_view to, std::int64_t nowMillis) = 0;
    virtual void RemoveFriendRequest(std::string_view from, std::string_view to) = 0;
    virtual std::vector<std::string> FriendRequestsTo(std::string_view to) = 0;

    virtual bool GroupExists(std::string_view groupId) = 0;
    virtual void CreateGroup(std::string_view groupId, std::string_view ownerId, std::int64_t nowMillis) = 0;
    virtual std::vector<std::string> GroupMembers(std::string_view groupId) = 0;
    virtual void AddGroupMember(std::string_view groupId, std::string_view playerId) = 0;
    virtual void RemoveGroupMember(std::string_view groupId, std::string_view playerId) = 0;
    virtual std::vector<DataEntry> GroupData(std::string_view groupId) = 0;
    virtual void PutGroupData(std::string_view groupId, const DataEntry& entry) = 0;
    virtual void RemoveGroupData(std::string_view groupId, std::string_view key) = 0;

    // Statistics by name, version and player; ranking is by value (high first), then earliest update.
    virtual std::optional<StatisticEntry> Statistic(std::string_view name, std::int64_t version,
                                                    std::string_view playerId) = 0;
    virtual void PutStatistic(std::string_view name, std::int64_t version, const StatisticEntry& entry) = 0;
    virtual std::vector<StatisticEntry> Ranking(std::string_view name, std::int64_t version,
                                                std::int64_t offset, std::int64_t count) = 0;
    // 0-based position of the player's entry; none when the player has no entry.
    virtual std::optional<std::int64_t> Position(std::string_view name, std::int64_t version,
                                                 std::string_view playerId) = 0;

    // False, and nothing changed, when an item of that id exists.
    virtual bool AddNews(const NewsItem& item) = 0;
    virtual std::vector<NewsItem> LatestNews(std::int64_t count) = 0;

    virtual void SetPushToken(std::string_view playerId, std::string_view token) = 0;
    virtual std::optional<std::string> PushToken(std::string_view playerId) = 0;

    // Devices linked to accounts, kept by the SHA-256 hash of the device id; a device has one account.
    virtual void LinkDevice(std::string_view deviceHash, std::string_view playerId) = 0;
    virtual std::optional<std::string> DevicePlayer(std::string_view deviceHash) = 0;
    virtual void UnlinkDevice(std::string_view deviceHash) = 0;

    // --- the older event protocol's records ---
    // A guest's account, made by a device login, takes an address, a user name and a display name when
    // it becomes a full account.
    virtual void SetAccountDetails(std::string_view id, std::string_view email, std::string_view username,
                                   std::string_view displayName) = 0;
    virtual void SetUsername(std::string_view id, std::string_view name) = 0;
    // Requests the player sent and that wait for an answer, oldest first.
    virtual std::vector<std::string> FriendRequestsFrom(std::string_view from) = 0;
    // Accounts whose display name contains `part` (no regard to letter case), by display name.
    virtual std::vector<AccountRecord> AccountsByDisplayName(std::string_view part, std::int64_t limit) = 0;
    virtual void NoteCheatReport(std::string_view playerId, std::int64_t nowMillis) = 0;
    virtual std::int64_t CheatReports(std::string_view playerId) = 0;
    // Messages waiting for one player's event client, oldest first; only the newest kMaxEventMessages
    // stay. Taking them removes them.
    static constexpr std::int64_t kMaxEventMessages = 50;
    virtual void AddEventMessage(std::string_view playerId, std::string_view message,
                                 std::int64_t nowMillis) = 0;
    virtual std::vector<std::string> TakeEventMessages(std::string_view playerId) = 0;
    // Lobbies: an open lobby lists its members; the last one to leave ends it. An ended lobby's record
    // stays, so its shared group keeps the rules of a lobby group.
    virtual void InsertLobby(const LobbyRecord& lobby) = 0;
    virtual std::optional<LobbyRecord> Lobby(std::string_view id) = 0;
    // Open lobbies, newest first.
    virtual std::vector<LobbyRecord> OpenLobbies(std::int64_t limit) = 0;
    virtual std::int64_t OpenLobbiesOwnedBy(std::string_view ownerId) = 0;
    virtual std::vector<std::string> LobbyMembers(std::string_view id) = 0;
    virtual void AddLobbyMember(std::string_view id, std::string_view playerId) = 0;
    virtual void RemoveLobbyMember(std::string_view id, std::string_view playerId) = 0;
    virtual void EndLobby(std::string_view id) = 0;

    virtual std::optional<RedeemRecord> Redeem(std::string_view playerId) = 0;
    virtual void PutRedeem(std::string_view playerId, const RedeemRecord& record) = 0;

    // Bytes of keys and values held for an account: its user and publisher data, and the data of every group
    // it created plus a fixed share for each such group. A group's own data likewise.
    virtual std::int64_t AccountBytes(std::string_view playerId) = 0;
    virtual std::int64_t GroupBytes(std::string_view groupId) = 0;
    virtual std::optional<std::string> GroupOwner(std::string_view groupId) = 0;

    // Game invitations still waiting, one per invited player and game, so a sender's can be counted.
    virtual void AddInvitation(std::string_view from, std::string_view to, std::string_view groupId,
                               std::int64_t nowMillis) = 0;
    virtual void RemoveInvitation(std::string_view to, std::string_view groupId) = 0;
    virtual std::int64_t InvitationsFrom(std::string_view from) = 0;

    // Push messages waiting for one player's device, kept with the token they were addressed to; only the
    // newest kMaxPushMessages of a player stay. Taking them removes them.
    static constexpr std::int64_t kMaxPushMessages = 50;
    virtual void AddPushMessage(std::string_view playerId, std::string_view token, std::string_view message,
                                std::int64_t nowMillis) = 0;
    virtual std::vector<std::string> TakePushMessages(std::string_view playerId, std::string_view token) = 0;
};

// Rolls back unless committed, so an exception never leaves a transaction open.
class Transaction {
public:
    Transaction(Store& store, bool write) : store_(store) {
        if (write)
            store_.BeginWrite();
        else
            store_.BeginRead();
    }
    ~Transaction() {
        if (!done_) {
            try {
                store_.Rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit() {
        store_.Commit();
        done_ = true;
    }

private:
    Store& store_;
    bool done_ = false;
};

}  // namespace server
