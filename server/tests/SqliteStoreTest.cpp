/*
 * Exercises the SQLite-backed store through its public calls, and edits the database file directly
 * through the sqlite3 library where a test needs a state the store would not write itself. The
 * fixture gives each test its own folder and database path. Within a test, data calls sit between
 * BeginWrite or BeginRead and Commit or Rollback. One test opens the whole game service over that
 * same file.
 */
#include "server/GameService.h"
#include "server/SqliteStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include "server/tests/TempDir.h"

#include <cstdlib>
#include <filesystem>

namespace server {
namespace {

class SqliteStoreTest : public ::testing::Test {
protected:
    // GameService::Open gets only the folder, so this file name has to match the one the service
    // uses, or the busy test would lock the wrong file. Keep temp, dir and path declared in this
    // order: each is built from the one before.
    SqliteStoreTest() : dir(temp.path()), path(dir + "/backend.sqlite3") {}

    static AccountRecord Account(const std::string& id, const std::string& email, const std::string& name) {
        AccountRecord a;
        a.id = id;
        a.email = email;
        a.displayName = name;
        a.passwordHash = "H";
        a.passwordSalt = "S";
        a.passwordIterations = 1;
        return a;
    }

    test_support::TempDir temp{"junction-store"};
    std::string dir;
    std::string path;
};

TEST_F(SqliteStoreTest, ValuesThatLookLikeSqlAreStoredAsText) {
    SqliteStore store(path);
    store.BeginWrite();
    // Pasted into a quoted literal, this text would close the quote and start a second statement.
    std::string hostile = "x'); DROP TABLE accounts; --";
    store.InsertAccount(Account("AAAAAAAA", "a@b.co", "Ann"));
    store.PutUserData("AAAAAAAA", DataEntry{hostile, hostile, true});
    store.Commit();
    store.BeginRead();
    auto data = store.UserData("AAAAAAAA");
    store.Commit();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].value, hostile);
}

TEST_F(SqliteStoreTest, DeletingAnAccountRemovesWhatBelongsToIt) {
    SqliteStore store(path);
    store.BeginWrite();
    store.InsertAccount(Account("AAAAAAAA", "a@b.co", "Ann"));
    store.InsertAccount(Account("BBBBBBBB", "b@b.co", ""));
    store.InsertAccount(Account("CCCCCCCC", "c@b.co", ""));
    store.AddFriendship("AAAAAAAA", "BBBBBBBB", 1);
    store.AddFriendRequest("AAAAAAAA", "CCCCCCCC", 1);
    store.InsertSession("T", "AAAAAAAA", 100, 0);
    store.PutStatistic("S", 0, StatisticEntry{"AAAAAAAA", "", 5, 1});
    store.CreateGroup("G123", "AAAAAAAA", 1);
    store.AddGroupMember("G123", "AAAAAAAA");
    store.DeleteAccount("AAAAAAAA");
    EXPECT_TRUE(store.Friends("BBBBBBBB").empty());
    EXPECT_TRUE(store.FriendRequestsTo("CCCCCCCC").empty());
    EXPECT_FALSE(store.SessionPlayer("T", 0));
    EXPECT_TRUE(store.Ranking("S", 0, 0, 10).empty());
    EXPECT_TRUE(store.GroupMembers("G123").empty());
    EXPECT_TRUE(store.GroupExists("G123"));
    // Two accounts without a display name do not collide.
    EXPECT_FALSE(store.AccountByDisplayName(""));
    store.Commit();
}

TEST_F(SqliteStoreTest, RefusesADatabaseFromANewerVersion) {
    { SqliteStore store(path); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // 99 only has to be higher than any version the store knows; opening must then throw instead
    // of working on an unknown schema.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE schema_version SET version = 99", nullptr, nullptr, nullptr),
              SQLITE_OK);
    char* mode = nullptr;
    // WAL mode is kept in the database file, so a plain connection reports it too. The text passed
    // to the callback is valid only during the call, hence the copy from sqlite3_mprintf, which
    // sqlite3_free releases.
    sqlite3_exec(
        db, "PRAGMA journal_mode",
        [](void* out, int, char** values, char**) {
            *static_cast<char**>(out) = sqlite3_mprintf("%s", values[0]);
            return 0;
        },
        &mode, nullptr);
    EXPECT_STREQ(mode, "wal");
    sqlite3_free(mode);
    sqlite3_close(db);
    EXPECT_THROW(SqliteStore store(path), std::runtime_error);
}

TEST_F(SqliteStoreTest, FilesAreForTheOwnerOnlyAndCommitsAreSyncedAsAsked) {
    // A missing file gives -1, which never equals 0600, so the checks also prove that the file
    // exists.
    auto mode = [](const std::string& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
    };
    {
        // The stores stay open during the checks because SQLite normally removes the -wal and -shm
        // files when the last connection closes.
        SqliteStore store(path);
        EXPECT_EQ(store.SynchronousMode(), 1);
        store.BeginWrite();
        store.InsertAccount(Account("AAAAAAAA", "a@b.co", "Ann"));
        store.Commit();
        for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(mode(path + suffix), 0600) << suffix;
        // Files an older version left readable to everyone are tightened at the next start.
        for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((path + suffix).c_str(), 0644);
        SqliteStore again(path);
        for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_EQ(mode(path + suffix), 0600) << suffix;
    }
    // In SQLite's numbering 1 is NORMAL and 2 is FULL; the third argument asks for the stricter
    // setting.
    EXPECT_EQ(SqliteStore(path, 5000, true).SynchronousMode(), 2);
}

TEST_F(SqliteStoreTest, AnOlderDatabaseIsUpgradedWithWhatItHoldsCounted) {
    {
        SqliteStore store(path);
        store.BeginWrite();
        store.InsertAccount(Account("AAAAAAAA", "a@b.co", "Ann"));
        // Sizes are key plus value in bytes, not characters: the accented letter takes two, which
        // makes the value 7.
        store.PutUserData("AAAAAAAA", DataEntry{"key", "value\xc3\xa9", true});  // 3 + 7 bytes
        store.PutPublisherData("AAAAAAAA", DataEntry{"p", "12", true});          // 3 bytes
        store.CreateGroup("G123", "AAAAAAAA", 1);
        store.PutGroupData("G123", DataEntry{"gameData", "{}", true});  // 10 bytes
        store.Commit();
    }
    // Back to what the first version wrote.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite refuses to drop a column that a trigger or index still uses, so those go first. The
    // nested loops add nine statements such as DROP TRIGGER user_data_added, and the names must
    // follow the store's schema or the exec fails.
    std::string downgrade =
        "DROP TABLE invitations; DROP INDEX shared_groups_owner; DROP INDEX recovery_tokens_player;";
    for (const char* table : {"user_data", "publisher_data", "group_data"})
        for (const char* change : {"added", "changed", "removed"})
            downgrade += std::string("DROP TRIGGER ") + table + "_" + change + ";";
    downgrade +=
        "DROP TRIGGER shared_group_added; ALTER TABLE accounts DROP COLUMN stored_bytes;"
        "ALTER TABLE shared_groups DROP COLUMN stored_bytes; UPDATE schema_version SET version = 1;";
    ASSERT_EQ(sqlite3_exec(db, downgrade.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);

    // Opening runs the upgrade, which has to count rows that were there before the byte columns
    // existed.
    SqliteStore store(path);
    store.BeginWrite();
    EXPECT_EQ(store.GroupBytes("G123"), 10);
    // User data 10, publisher data 3, the owned group's data 10 and a fixed 64 make 87.
    EXPECT_EQ(store.AccountBytes("AAAAAAAA"), 10 + 3 + 10 + 64);
    // Later changes must keep the totals in step: key shrinks to 3 + 1 = 4, the publisher entry
    // leaves, and the group grows by 4 + 3 = 7 to 17, so the account comes to 4 + 17 + 64 = 85.
    store.PutUserData("AAAAAAAA", DataEntry{"key", "v", true});
    store.RemovePublisherData("AAAAAAAA", "p");
    store.PutGroupData("G123", DataEntry{"note", "abc", true});
    EXPECT_EQ(store.GroupBytes("G123"), 10 + 7);
    EXPECT_EQ(store.AccountBytes("AAAAAAAA"), 4 + 17 + 64);
    store.Commit();
}

TEST_F(SqliteStoreTest, WritersSharingAGateTakeTurnsAndStillTimeOut) {
    auto gate = std::make_shared<std::timed_mutex>();
    SqliteStore first(path, 50, false, gate);
    SqliteStore second(path, 50, false, gate);
    first.BeginWrite();
    EXPECT_THROW(second.BeginWrite(), StoreBusy);
    first.Commit();
    // Commit has to hand the turn on, and so does Rollback: without that the next BeginWrite would
    // time out and throw.
    second.BeginWrite();
    second.Rollback();
    first.BeginWrite();
    first.InsertAccount(Account("AAAAAAAA", "a@b.co", "Ann"));
    first.Commit();
    second.BeginRead();
    EXPECT_TRUE(second.AccountById("AAAAAAAA"));
    second.Commit();
}

TEST_F(SqliteStoreTest, ALockedDatabaseAnswersBusyWithARetryTime) {
    ServiceConfig config;
    config.dataDir = dir;
    config.passwordIterations = 1000;
    config.busyTimeoutMillis = 50;
    std::string logged;
    config.log = [&](const std::string& line) { logged += line + "\n"; };
    auto service = GameService::Open(config, std::make_shared<SystemClock>());

    SqliteStore other(path, 50);
    other.BeginWrite();
    CallAnswer answer =
        service->Call("RegisterPlayFabUser", "",
                      {{"Email", "a@b.co"}, {"Password", "zq-secret-1"}, {"DisplayName", "Ann"}});
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error.name, "ServiceBusy");
    EXPECT_EQ(answer.error.retryAfterSeconds, 1);
    other.Rollback();

    answer = service->Call("RegisterPlayFabUser", "",
                           {{"Email", "a@b.co"}, {"Password", "zq-secret-1"}, {"DisplayName", "Ann"}});
    EXPECT_TRUE(answer.ok);
    answer = service->Call("LoginWithEmailAddress", "", {{"Email", "a@b.co"}, {"Password", "zq-wrong-1"}});
    EXPECT_EQ(answer.error.code, 1142);
    EXPECT_EQ(logged.find("a@b.co"), std::string::npos) << "no address in the log";
    // Both passwords used here start with zq-, so one search covers them. Finding the error name
    // below shows that the log was filled at all, which gives the absence checks their meaning.
    EXPECT_EQ(logged.find("zq-"), std::string::npos) << "no password in the log";
    EXPECT_NE(logged.find("InvalidEmailOrPassword"), std::string::npos);
}

}  // namespace
}  // namespace server

namespace server {
namespace {

TEST_F(SqliteStoreTest, APlayersPushInboxKeepsHisNewestMessages) {
    SqliteStore store(path);
    store.BeginWrite();
    store.InsertAccount(Account("AAAAAAAA", "a@b.co", "Ann"));
    // Sixty messages m0 to m59 go in; with a limit of 50 the oldest ten drop out and m10 becomes
    // the first.
    for (int i = 0; i < 60; ++i) store.AddPushMessage("AAAAAAAA", "tok", "m" + std::to_string(i), i);
    store.Commit();
    store.BeginWrite();
    auto messages = store.TakePushMessages("AAAAAAAA", "tok");
    auto again = store.TakePushMessages("AAAAAAAA", "tok");
    store.Commit();
    ASSERT_EQ(messages.size(), static_cast<size_t>(Store::kMaxPushMessages));
    EXPECT_EQ(messages.front(), "m10");
    EXPECT_EQ(messages.back(), "m59");
    EXPECT_TRUE(again.empty());
}

}  // namespace
}  // namespace server
