/*
 * Covers the records of asynchronous games: creating a game, writing its data as JSON, and reading
 * it back from two kinds of backend answer. NewGame fills the seats from a configuration and a
 * fixed time, CreatePartial unpacks the older packed lists, and FromRecord combines game data, a
 * seat list, boards and members into states. Who "me" is comes either from LoginState, which a
 * fixture sets and clears, or from the player id passed to the call. Small builders supply seats,
 * configurations and answers, so a test states just the parts that matter to it.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/AsynchGame.h"
#include "app/JsonRecord.h"
#include "app/LoginState.h"

namespace {

using nlohmann::json;
using S = AsyncGamePlayer::State;

// A fixed instant rather than the current time, so the expected limit date can be computed
// exactly.
const AsynchGame::Clock::time_point kNow = AsynchGame::Clock::time_point(std::chrono::hours(480000));

NewGameConfig Config(int players, int bots) {
    NewGameConfig config;
    config.randomSeed = 12345;
    config.playerCount = players;
    config.botCount = bots;
    // Both times are in minutes: two days of waiting and one day for a player.
    config.maxWaitingTimeInMinutes = 2880;
    config.maxPlayerGameTimeInMinutes = 1440;
    config.isRanked = true;
    return config;
}

// Guest status is derived from the name, so a test picks it through the name it passes. The state
// is left at its default, OWNER, and NewGame later gives invited players their own state.
AsyncGamePlayer Seat(const std::string& id, const std::string& name, int elo = 0, const char* avatar = "0") {
    return AsyncGamePlayer(id, name, elo, std::string(avatar), AsyncGamePlayer::IsGuestName(name));
}

// LoginState is reached through static calls and outlasts a test, so it is cleared afterwards;
// otherwise a later test would start signed in.
class SignedIn : public ::testing::Test {
protected:
    void SetUp() override { LoginState::SignedIn("owner-0001"); }
    void TearDown() override { LoginState::SignedOut(); }
};

TEST(AsyncGamePlayerTest, ShortIdTextFormAndBots) {
    // The short id is the first seven characters, and a shorter id is used whole. Bots answer
    // "BOT" instead.
    EXPECT_EQ(Seat("abcdefghij", "Ann").ShortId(), "abcdefg");
    EXPECT_EQ(Seat("abc", "Ann").ShortId(), "abc");
    AsyncGamePlayer bot = AsyncGamePlayer::CreateBot(3);
    EXPECT_EQ(bot.ShortId(), "BOT");
    EXPECT_EQ(bot.displayName, "BOT_3");
    EXPECT_EQ(bot.state, S::BOT);
    EXPECT_EQ(bot.avatarCode, "0");
    EXPECT_EQ(AsyncGamePlayer::CreateBot(1, "Robo").displayName, "Robo");

    EXPECT_EQ(Seat("p1", "Ann", 0, "7").ToString(),
              "[ AsyncPlayer | State:OWNER | Name:Ann | LocalID:0 | ID:p1 | Avatar:7 ]");
    // A player made this way has no avatar, so the text leaves out the whole Avatar part instead
    // of printing an empty one.
    AsyncGamePlayer open;
    open.state = S::OPEN;
    EXPECT_EQ(open.ToString(), "[ AsyncPlayer | State:OPEN | Name: | LocalID:0 | ID: ]");
    // The guest mark counts at the start of the name: "Guest_12" is a guest, "MyGuest" is not.
    EXPECT_TRUE(Seat("g", "Guest_12").isGuest);
    EXPECT_FALSE(Seat("g", "MyGuest").isGuest);
}

TEST_F(SignedIn, AFixedGamesRecordTextIsExact) {
    DedicatedMetadata meta;
    meta.NamedStringProperties(std::map<std::string, std::string>{{"config", "cfg$"}});
    AsynchGame game = AsynchGame::NewGame(Config(2, 0), &meta, Seat("owner-0001", "Ann", 0, "3"),
                                          {Seat("guest-0002", "Bob", 120)}, kNow);
    const std::string owner =
        R"({"id":"owner-0001","displayName":"Ann","state":0,"localId":0,"elo":0,"avatarCode":"3","isExpired":false,)"
        R"("hasSeenResults":false,"hasWithdrawn":false,"hasSentScore":false,"score":0,"isGuest":false,"ShortId":"owner-0"})";
    const std::string guest =
        R"({"id":"guest-0002","displayName":"Bob","state":2,"localId":0,"elo":120,"avatarCode":"0","isExpired":false,)"
        R"("hasSeenResults":false,"hasWithdrawn":false,"hasSentScore":false,"score":0,"isGuest":false,"ShortId":"guest-0"})";
    // The comparison is on the exact text, so the order of members, the nulls and the numeric
    // states count as part of the format. Changing the value of a state, for example 0 for the
    // owner or 2 for an invited player, breaks it. Derived values such as EffectivePlayerCount,
    // StartingPlayer and ShortId are written out too.
    EXPECT_EQ(
        JsonRecord::Write(*game.gameData),
        R"({"idsTurnOrder":null,"RandomSeed":12345,"PlayerNum":2,"BotCount":0,"EffectivePlayerCount":2,)"
        R"("StartingPlayerLocalId":0,"StartingPlayer":)" +
            owner + R"(,"CurrentPlayerLocalId":0,"MaxPlayerGameTimeInMinutes":1440,"IsRanked":true,)" +
            R"("Snapshot":" ","OrderedPlayers":[)" + owner + "," + guest +
            R"(],"MetaScores":[0,0],"Timers":[0,0],"CustomMeta":{"IntProperties":null,)"
            R"("StringProperties":null,"NamedStringProperties":{"config":"cfg$"},"NamedIntProperties":null}})");

    // Read back, every member but the derived ones comes back.
    auto read = JsonRecord::Read<AsyncGameData>(JsonRecord::Write(*game.gameData));
    // Dereferenced below, so a failed read has to end the test here.
    ASSERT_TRUE(read);
    EXPECT_EQ(JsonRecord::Write(*read), JsonRecord::Write(*game.gameData));
    EXPECT_EQ(read->CustomMeta.NamedString("config"), "cfg$");
}

TEST_F(SignedIn, NewGamesFillTheirSeats) {
    // Four seats with one bot: the owner, two invited players, and a bot for the last seat.
    AsynchGame game = AsynchGame::NewGame(Config(4, 1), nullptr, Seat("owner-0001", "Ann"),
                                          {Seat("guest-0002", "Bob"), Seat("guest-0003", "Cid")}, kNow);
    EXPECT_EQ(game.GSState, "ISSUED");
    // The waiting time plus one player time for each of the four seats, the bot included: 2880 +
    // 5760 = 8640 minutes, which is six days.
    EXPECT_EQ(game.LimitDate, kNow + std::chrono::minutes(2880 + 4 * 1440));
    // Players() leaves the bot out and gives 3, while partecipants holds all four seats.
    // EffectivePlayerCount agrees with the former: 4 - 1 = 3.
    ASSERT_EQ(game.Players().size(), 3u);
    ASSERT_EQ(game.partecipants.size(), 4u);
    EXPECT_EQ(game.partecipants[0].state, S::OWNER);
    EXPECT_EQ(game.partecipants[1].state, S::INVITED);
    // A bot is numbered by its seat, counted from 0, so the fourth seat is BOT_3 even though it is
    // the first bot.
    EXPECT_EQ(game.partecipants[3].displayName, "BOT_3");
    EXPECT_EQ(game.partecipants[3].localId, 3);
    EXPECT_EQ(game.gameData->EffectivePlayerCount(), 3);
    ASSERT_TRUE(game.Me());
    EXPECT_EQ(game.Me()->id, "owner-0001");
    EXPECT_EQ(game.CurrentPlayer(), game.Me());

    // Three seats asked for with one invited player leaves one open seat.
    AsynchGame open =
        AsynchGame::NewGame(Config(3, 0), nullptr, Seat("owner-0001", "Ann"), {Seat("g2", "Bob")}, kNow);
    EXPECT_EQ(open.partecipants.back().state, S::OPEN);

    AsynchGame alone = AsynchGame::NewGame(Config(1, 0), nullptr, Seat("owner-0001", "Ann"), {}, kNow);
    EXPECT_EQ(alone.Players().size(), 1u);
    EXPECT_EQ(alone.partecipants.size(), 1u);

    // The starting seat is none at or beyond the ordered seats.
    AsyncGameData data = *alone.gameData;
    EXPECT_NE(data.StartingPlayer(), nullptr);
    // The copy has one ordered seat, so 0 is the last valid index and 1 is the first one past the
    // end.
    data.StartingPlayerLocalId = 1;
    EXPECT_EQ(data.StartingPlayer(), nullptr);
}

TEST_F(SignedIn, FlagsFallBackToTheSignedInSeat) {
    // The game is read without a player id, and its seats are set by hand afterwards. ImIn
    // therefore stays false, while the flags are still taken from the seat whose id is signed in.
    AsynchGame game = AsynchGame::FromRecord("g", json::object(), std::nullopt, false);
    game.gameData = AsyncGameData{};
    game.gameData->OrderedPlayers = {Seat("other-0009", "Eve"), Seat("owner-0001", "Ann")};
    game.gameData->OrderedPlayers[1].hasSentScore = true;
    EXPECT_FALSE(game.ImIn());
    // Eve's seat comes first and has sent nothing, so a true result has to come from the second
    // seat, the one with the signed-in id.
    EXPECT_TRUE(game.HasSentScore());
    EXPECT_FALSE(game.HasWithdrawn());
    // An empty record gives no limit to count down to, and the answer is the smallest duration
    // rather than zero.
    EXPECT_EQ(game.RemainingTime(), AsynchGame::Clock::duration::min());
}

TEST(AsynchGamePartial, PackedRecordsOfTheOlderBackend) {
    // Values lie in parallel lists matched by position with local_ids, and some are shorter than
    // the three seats: one avatar and two elos. Flags are listed by player id instead, with
    // sentScores running alongside sentScore_ids.
    const json record = {{"local_ids", {"p-1", "ghost", "BOT"}},
                         {"player_available_time", 3599},
                         {"player_count", 3},
                         {"is_ranked", 2},
                         {"current_player_localId", 0},
                         {"players_avatars", {"4"}},
                         {"players_elos", {10, 20}},
                         {"sentScore_ids", {"p-1"}},
                         {"sentScores", {33}},
                         {"withdrawn_ids", {"ghost"}},
                         {"metadata", {{"scores", {5, 6, 7, 8}}}},
                         {"custom_meta", {{"NamedIntProperties", {{"n", 3}}}}},
                         {"snapshots", {"a", "b"}}};
    AsynchGame game = AsynchGame::CreatePartial("c-1", "p-1", record);
    EXPECT_TRUE(game.IsPartial);
    EXPECT_EQ(game.GSState, "RUNNING");
    const AsyncGameData& data = *game.gameData;
    // The time arrives in seconds and is cut down to whole minutes: 3599 / 60 gives 59, not 60.
    EXPECT_EQ(data.MaxPlayerGameTimeInMinutes, 59);
    // Ranked is stored as a number, and 2 counts as true just as 1 would.
    EXPECT_TRUE(data.IsRanked);
    ASSERT_EQ(data.OrderedPlayers.size(), 3u);
    EXPECT_EQ(data.OrderedPlayers[0].avatarCode, "4");
    EXPECT_TRUE(data.OrderedPlayers[0].hasSentScore);
    // The 33 belongs to "p-1" because both stand first in their lists.
    EXPECT_EQ(data.OrderedPlayers[0].score, 33);
    // "ghost" is one of the given seats; an id that is none of them would be a bot.
    EXPECT_EQ(data.OrderedPlayers[1].elo, 20);
    EXPECT_TRUE(data.OrderedPlayers[1].hasWithdrawn);
    EXPECT_EQ(data.OrderedPlayers[2].state, S::BOT);
    EXPECT_EQ(data.OrderedPlayers[2].localId, 2);
    // Four scores arrive for three players, so the fourth is dropped.
    EXPECT_EQ(data.MetaScores, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(data.CustomMeta.NamedIntProperties(), (std::map<std::string, int32_t>{{"n", 3}}));
    EXPECT_EQ(game.Snapshots, (std::vector<std::string>{"a", "b"}));
    ASSERT_TRUE(game.ActivePlayer());
    EXPECT_EQ(game.ActivePlayer()->id, "p-1");

    // Loads against a list of known seats: "p-1" is among them and "stranger" is not, so the
    // second seat becomes a bot that keeps its position as local id.
    std::vector<AsyncGamePlayer> seats = {Seat("p-1", "Ann")};
    AsyncGameData unknown;
    unknown.Load({{"local_ids", {"p-1", "stranger"}}}, seats);
    // The record has no player_count, and -1 marks that, even though two seats were read.
    EXPECT_EQ(unknown.PlayerNum, -1);
    EXPECT_EQ(unknown.OrderedPlayers[1].state, S::BOT);
    EXPECT_EQ(unknown.OrderedPlayers[1].localId, 1);
}

// A shared-group answer as the service gives it.
json Group(const std::vector<std::pair<std::string, std::string>>& entries,
           const std::vector<std::string>& members) {
    // Starts as an object, because a default json value is null and would stay null when there are
    // no entries.
    json data = json::object();
    for (const auto& [key, value] : entries) data[key] = {{"Value", value}, {"Permission", "Public"}};
    return {{"Data", data}, {"Members", members}};
}

// Both seats are human and the time is fixed, so each call gives the same text for the records
// below.
std::string TwoSeatGameData() {
    AsynchGame game = AsynchGame::NewGame(Config(2, 0), nullptr, Seat("owner-0001", "Ann"),
                                          {Seat("guest-0002", "Bob")}, kNow);
    return JsonRecord::Write(*game.gameData);
}

TEST(AsynchGameRecord, BoardsFlagsAndStates) {
    // Seats are parted by commas and their fields by slashes, starting with id, name and elo. Only
    // the first two pieces have four fields; the rest are empty or too short.
    const std::string seats = "owner-0001/Ann/0/3,guest-0002/Bob/x/0,,z,short/2,";
    // An owner or guest entry has a number, a "%" and the board. "0%cfg$1" gives the board "cfg$1"
    // with no score sent, and "1%cfg$1%x" is split at the first "%" alone, so the board is
    // "cfg$1%x". An entry without "%" is all board.
    struct Case {
        const char* owner;  // the owner's entry; nullptr: none
        const char* guest;
        const char* state;  // "State"; nullptr: none
        // With no State entry the game is complete once both seats have sent. A State entry that
        // can be read goes first: two sent seats with "RUNNING" stay running. An unknown name
        // falls back to running.
        AsynchGameState expected;
        // A player without an entry gets a board of one space, not an empty string.
        const char* ownerBoard;
        bool ownerSent;
    } cases[] = {
        {"0%cfg$1", nullptr, nullptr, AsynchGameState::RUNNING, "cfg$1", false},
        {"1%cfg$1%x", nullptr, nullptr, AsynchGameState::RUNNING, "cfg$1%x", true},
        {"1%a", "2%b", nullptr, AsynchGameState::COMPLETE, "a", true},
        {"1%a", "1%b", "RUNNING", AsynchGameState::RUNNING, "a", true},
        {"cfg$", nullptr, "COMPLETE", AsynchGameState::COMPLETE, "cfg$", false},
        {nullptr, nullptr, "NOSUCHSTATE", AsynchGameState::RUNNING, " ", false},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::string, std::string>> entries = {{"gameData", TwoSeatGameData()},
                                                                    {"partecipants", seats}};
        if (c.owner) entries.emplace_back("owner-0001", c.owner);
        if (c.guest) entries.emplace_back("guest-0002", c.guest);
        if (c.state) entries.emplace_back("State", c.state);
        // This test does not sign in; the player looking at the game is the third argument, and
        // changing it changes the states read from the same data.
        AsynchGame game = AsynchGame::FromRecord("g-1", Group(entries, {"owner-0001"}), "owner-0001", false);
        SCOPED_TRACE(c.owner ? c.owner : "-");
        EXPECT_EQ(game.State, c.expected);
        // One board for each player of the game data, even when the guest has no entry. The check
        // guards the index below.
        ASSERT_EQ(game.Snapshots.size(), 2u);
        EXPECT_EQ(game.Snapshots[0], c.ownerBoard);
        EXPECT_EQ(game.Players()[0].hasSentScore, c.ownerSent);
        // These answers carry no limit date, which is read as the earliest time point.
        EXPECT_EQ(game.LimitDate, AsynchGame::Clock::time_point::min());
    }

    // Seats: short pieces and entries of fewer than four fields are skipped, an elo that is no number is 0.
    AsynchGame game = AsynchGame::FromRecord(
        "g-1", Group({{"gameData", TwoSeatGameData()}, {"partecipants", seats}}, {"owner-0001"}),
        "owner-0001", false);
    ASSERT_EQ(game.partecipants.size(), 2u);
    EXPECT_EQ(game.partecipants[1].elo, 0);
    EXPECT_EQ(game.Owner->id, "owner-0001");
    // The creator before his save exists reads his own seat as declined; the guest is no member yet.
    EXPECT_EQ(game.GSState, "");
    EXPECT_EQ(game.partecipants[0].state, S::DECLINED);
    EXPECT_EQ(game.partecipants[1].state, S::DECLINED);
    // Two things differ from the game above: the guest is now a member, and the last argument is
    // true. Together they turn both seats to JOINED.
    AsynchGame saved = AsynchGame::FromRecord(
        "g-1",
        Group({{"gameData", TwoSeatGameData()}, {"partecipants", seats}}, {"owner-0001", "guest-0002"}),
        "owner-0001", true);
    EXPECT_EQ(saved.GSState, "ACCEPTED");
    EXPECT_EQ(saved.partecipants[0].state, S::JOINED);
    EXPECT_EQ(saved.partecipants[1].state, S::JOINED);
    ASSERT_TRUE(saved.Me());
    EXPECT_EQ(saved.Me()->id, "owner-0001");

    // The same data seen by the guest: being no member means INVITED for himself, whereas the
    // owner's view above showed him as DECLINED. The owner is a member and reads as JOINED here.
    AsynchGame invited = AsynchGame::FromRecord(
        "g-1", Group({{"gameData", TwoSeatGameData()}, {"partecipants", seats}}, {"owner-0001"}),
        "guest-0002", false);
    EXPECT_EQ(invited.GSState, "WAITING");
    EXPECT_EQ(invited.partecipants[1].state, S::INVITED);
    EXPECT_EQ(invited.partecipants[0].state, S::JOINED);

    // An open seat is written with empty id and name and read back as a seat without id.
    AsynchGame withOpen = AsynchGame::FromRecord(
        "g-1", Group({{"partecipants", "owner-0001/Ann/0/3,//0/0,"}}, {}), "owner-0001", false);
    // "//0/0" has four fields, two of them empty, so it is kept; the empty piece after the last
    // comma is not.
    ASSERT_EQ(withOpen.partecipants.size(), 2u);
    EXPECT_EQ(withOpen.partecipants[1].state, S::OPEN);
    EXPECT_EQ(withOpen.partecipants[1].id, "");
    // Without readable game data there are no boards and nothing is complete.
    EXPECT_EQ(withOpen.State, AsynchGameState::RUNNING);
    EXPECT_TRUE(withOpen.Snapshots.empty());
}

}  // namespace
