/*
 * Builds online games in memory and checks how the lobby logic sorts, filters and labels them,
 * without a scene or a server. Most cases fill an Input with completed, running and invited games,
 * pass it to Build and read the resulting Plan: its ordered rows, skipped notes, section counts
 * and header flags. Game turns a short GameSpec into a full AsynchGame, and the fixture keeps a
 * user signed in while it does so. The later tests call the comparers, the tap decision and the
 * badge label directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/GameText.h"
#include "app/LoginState.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/CustomGameSlot.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/CustomGamesPlan.h"
#include "lobbies/LobbyComparers.h"

using namespace CustomGamesPlan;
using Clock = AsynchGame::Clock;
using S = AsynchGameState;

namespace {

// One id serves as signed-in user, Input::localId, default owner and default first seat. Game
// finds the local seat by it, so a list of seats without this id would silently lose the
// withdrawn, expired and sentScore flags.
constexpr const char* kMe = "me";

// The text must be the same on every call, because RowRecordCarriesTheGameAndItsSeats compares a
// fresh call with the text stored in the game. The seed 77 is read back there too, which shows
// that the text was really parsed.
std::string ConfigText() {
    auto record = CreateGameCore::DefaultRecord(77, "Ann", 1);
    using ZEV::Rules::GoalType;
    record.config.availableGoals = {GoalType::FiveCentralSpaces, GoalType::FullRowOrColumn,
                                    GoalType::ThreeVillagesWithStations};
    return GameText::ConfigAsString(record, 0);
}

// The avatar travels as text and may be absent. In the tests below "5" becomes avatar 5, an absent
// one becomes 0, and "B7" costs the game its row.
AsyncGamePlayer Seat(std::string id, std::string name, std::optional<std::string> avatar = "3") {
    AsyncGamePlayer seat(std::move(id), std::move(name), 0, std::move(avatar), false);
    seat.state = AsyncGamePlayer::State::JOINED;
    return seat;
}

// Tests fill this with designated initialisers, which must follow the declaration order, so moving
// a member here breaks calls such as {.id, .owner, .daysAhead}.
struct GameSpec {
    std::string id;
    std::string owner = kMe;
    std::vector<AsyncGamePlayer> seats = {Seat(kMe, "Ann"), Seat("bea", "Bea")};
    // Three kinds of bad metadata can be expressed: nullopt, an empty map, and a map without
    // "config". The first two end the reading of a list, the third skips one game.
    std::optional<std::map<std::string, std::string>> meta =
        std::map<std::string, std::string>{{"config", ConfigText()}};
    int daysAhead = 1;
    bool withdrawn = false, expired = false, sentScore = false;
};

// Builds the game in a fixed order: the flags go onto the local seat first, then the seats are
// copied into both gameData and partecipants, so the two lists agree. setMe comes last, once the
// participants are in place.
std::shared_ptr<AsynchGame> Game(GameSpec spec) {
    auto game = std::make_shared<AsynchGame>();
    game->Id = spec.id;
    AsyncGameData data;
    for (AsyncGamePlayer& seat : spec.seats) {
        if (seat.id == kMe) {
            seat.hasWithdrawn = spec.withdrawn;
            seat.isExpired = spec.expired;
            seat.hasSentScore = spec.sentScore;
        }
    }
    data.OrderedPlayers = spec.seats;
    data.PlayerNum = static_cast<int32_t>(spec.seats.size());
    data.MaxPlayerGameTimeInMinutes = 1440;
    data.Snapshot = "board";
    data.CustomMeta.NamedStringProperties(spec.meta);
    game->gameData = data;
    game->partecipants = spec.seats;
    // An owner id that matches no seat leaves Owner as it was constructed.
    for (const auto& seat : spec.seats)
        if (seat.id == spec.owner) game->Owner = seat;
    // Counts from the moment of the call, so daysAhead = 3 means 72 hours from now. Order tests
    // space their games by whole days, which makes the tiny gaps between calls harmless.
    game->LimitDate = Clock::now() + std::chrono::hours(24 * spec.daysAhead);
    game->setMe();
    return game;
}

class CustomGamesPlanTest : public ::testing::Test {
protected:
    void SetUp() override { LoginState::SignedIn(kMe); }
    void TearDown() override { LoginState::SignedOut(); }

    // The callback captures the fixture and reads the started list when it is called, not now. A
    // test may therefore fill started after Base() and still affect Build, but the Input must not
    // outlive the fixture.
    Input Base() {
        Input input;
        input.localId = kMe;
        input.started = [this](const AsynchGame& g) {
            return std::count(started.begin(), started.end(), g.Id) > 0;
        };
        return input;
    }
    // Keeps the plan's order, so comparing the result checks both which games got a row and how
    // they were sorted.
    static std::vector<std::string> Ids(const Plan& plan) {
        std::vector<std::string> ids;
        for (const Row& row : plan.rows) ids.push_back(row.info.game->Id);
        return ids;
    }
    // The pointer leads into plan.rows, so the plan must stay alive and unchanged while it is
    // used. Null means that the game got no row.
    static const Row* Find(const Plan& plan, const std::string& id) {
        for (const Row& row : plan.rows)
            if (row.info.game->Id == id) return &row;
        return nullptr;
    }
    std::vector<std::string> started;
};

// Commas separate the ids, and empty pieces and repeats vanish: "a,,b,a," splits into a, nothing,
// b, a, nothing and leaves {a, b}.
TEST_F(CustomGamesPlanTest, EndedTextBecomesASetOfIds) {
    EXPECT_TRUE(EndedIds(",").empty());
    EXPECT_TRUE(EndedIds("").empty());
    EXPECT_EQ(EndedIds("a,,b,a,"), (std::set<std::string>{"a", "b"}));
}

// Each dropped game has exactly one reason to go, and each list keeps no more than its one plain
// game. "done" precedes "run" because completed games sort ahead of running ones.
TEST_F(CustomGamesPlanTest, SeenExpiredAndWithdrawnGamesGetNoRow) {
    Input input = Base();
    input.completed = {Game({.id = "seen"}), Game({.id = "expired", .expired = true}),
                       Game({.id = "gone", .withdrawn = true}), Game({.id = "done"})};
    input.running = {Game({.id = "left", .withdrawn = true}), Game({.id = "run"})};
    input.invites = {Game({.id = "declined", .owner = "bea", .withdrawn = true})};
    input.seen = {"seen"};
    const Plan plan = Build(input);
    EXPECT_EQ(Ids(plan), (std::vector<std::string>{"done", "run"}));
}

// An empty metadata ends the reading of its own list; a metadata without "config" and a seat whose avatar
// code is not a number cost only their own row.
TEST_F(CustomGamesPlanTest, BadMetadataStopsOrSkipsOnlyWhatItMust) {
    Input input = Base();
    // Reading stops at "empty", so c3 is lost although it is sound. In the running list two games
    // are skipped, r3 is kept, and "none" then cuts off r5. The invitation survives because each
    // list is read on its own.
    input.completed = {Game({.id = "c1"}),
                       Game({.id = "empty", .meta = std::map<std::string, std::string>{}}),
                       Game({.id = "c3"})};
    input.running = {Game({.id = "noconfig", .meta = std::map<std::string, std::string>{{"other", "x"}}}),
                     Game({.id = "badavatar", .seats = {Seat(kMe, "Ann"), Seat("bea", "Bea", "B7")}}),
                     Game({.id = "r3"}), Game({.id = "none", .meta = std::nullopt}), Game({.id = "r5"})};
    input.invites = {Game({.id = "i1", .owner = "bea"})};
    const Plan plan = Build(input);
    EXPECT_EQ(Ids(plan), (std::vector<std::string>{"c1", "i1", "r3"}));
    // Games that end a list leave no note here; the two entries come from the games skipped one by
    // one.
    ASSERT_EQ(plan.skipped.size(), 2u);
    EXPECT_NE(plan.skipped[0].find("noconfig"), std::string::npos);
    EXPECT_NE(plan.skipped[1].find("badavatar"), std::string::npos);
}

// The seats keep their order, with the local player second here, so the Human type must come from
// matching the id and not from the position. The game's Id becomes the save path and its Snapshot
// becomes onlineCauses.
TEST_F(CustomGamesPlanTest, RowRecordCarriesTheGameAndItsSeats) {
    auto game = Game({.id = "g1", .seats = {Seat("bea", "Bea", "5"), Seat(kMe, "Ann", std::nullopt)}});
    std::string why;
    const auto record = RowRecord(*game, std::string(kMe), &why);
    ASSERT_TRUE(record) << why;
    EXPECT_TRUE(record->isOnline);
    EXPECT_EQ(record->savePath, "g1");
    EXPECT_EQ(record->onlineCauses, "board");
    EXPECT_EQ(record->onlineConfig, ConfigText());
    EXPECT_EQ(record->config.randomSeed, 77);
    EXPECT_EQ(record->timer, TimerValues::e);
    ASSERT_EQ(record->playerInstanceList.size(), 2u);
    EXPECT_EQ(record->playerInstanceList[0], PlayerInstance("Bea", PlayerType::Online, 5, 0));
    EXPECT_EQ(record->playerInstanceList[1], PlayerInstance("Ann", PlayerType::Human, 0, 0));
}

TEST_F(CustomGamesPlanTest, SectionsOfRunningGamesAndEndedOnes) {
    Input input = Base();
    input.completed = {Game({.id = "done"})};
    input.running = {Game({.id = "mine"}), Game({.id = "theirs-started", .owner = "bea"}),
                     Game({.id = "theirs", .owner = "bea"}),
                     Game({.id = "sent", .owner = "bea", .sentScore = true}),
                     Game({.id = "ended", .owner = "bea"})};
    input.invites = {Game({.id = "invite", .owner = "bea"})};
    // "done" is listed as ended as well, yet it must stay COMPLETE: the mark changes a running
    // game to WAITING and leaves a completed one alone.
    input.ended = ",ended,done,";
    started = {"theirs-started"};
    const Plan plan = Build(input);
    struct Case {
        const char* id;
        S state;
        Section section;
    };
    // A running game goes to ToPlay if the user owns it or has started it. A sent score puts it in
    // Waiting, and another owner's untouched game gets a row without a section.
    for (const Case& c :
         {Case{"done", S::COMPLETE, Section::Completed}, Case{"mine", S::RUNNING, Section::ToPlay},
          Case{"theirs-started", S::RUNNING, Section::ToPlay}, Case{"theirs", S::RUNNING, Section::None},
          Case{"sent", S::RUNNING, Section::Waiting}, Case{"ended", S::WAITING, Section::Received},
          Case{"invite", S::INVITE_IN, Section::Received}}) {
        const Row* row = Find(plan, c.id);
        ASSERT_TRUE(row) << c.id;
        EXPECT_EQ(row->info.gameState, c.state) << c.id;
        EXPECT_EQ(row->section, c.section) << c.id;
    }
    // "ended" marks the participant's copy, not the lobby logic's game.
    const Row* ended = Find(plan, "ended");
    // Index 0 is the local seat, because the default seats list kMe first. Build must mark a copy,
    // since writing through the shared pointer would change the caller's game too.
    EXPECT_TRUE(ended->info.game->partecipants[0].hasSentScore);
    EXPECT_FALSE(input.running[4]->partecipants[0].hasSentScore);
    // Six of the seven rows are counted: mine and theirs-started, then done, then invite and
    // ended, then sent.
    EXPECT_EQ(plan.counts, (std::array<int, kSections>{2, 1, 2, 1}));
    EXPECT_FALSE(plan.noGames);
    // The unplaced row is listed last of the running ones and counted by no section.
    EXPECT_EQ(Ids(plan), (std::vector<std::string>{"done", "invite", "mine", "theirs-started", "theirs",
                                                   "sent", "ended"}));
}

// A separator depends on the sections before it and not on its own. With mask 1 separators 1 to 3
// are all on although their headers are hidden; with mask 8 none is on, since nothing precedes the
// waiting section.
TEST_F(CustomGamesPlanTest, HeadersAndSeparatorsForEachCombinationOfSections) {
    // Sections bit by bit: to play, completed, received, waiting.
    for (int mask = 0; mask < 16; ++mask) {
        SCOPED_TRACE(mask);
        Input input = Base();
        if (mask & 1) input.running.push_back(Game({.id = "play"}));
        if (mask & 2) input.completed.push_back(Game({.id = "done"}));
        if (mask & 4) input.invites.push_back(Game({.id = "invite", .owner = "bea"}));
        // The user owns this game, yet it must land in the waiting section: a sent score outweighs
        // ownership.
        if (mask & 8) input.running.push_back(Game({.id = "wait", .sentScore = true}));
        const Plan plan = Build(input);
        for (size_t s = 0; s < kSections; ++s) EXPECT_EQ(plan.headerShown[s], (mask >> s & 1) != 0) << s;
        const bool play = mask & 1, done = mask & 2, received = mask & 4;
        EXPECT_FALSE(plan.separatorShown[0]);
        EXPECT_EQ(plan.separatorShown[1], play);
        EXPECT_EQ(plan.separatorShown[2], play || done);
        EXPECT_EQ(plan.separatorShown[3], play || done || received);
        EXPECT_EQ(plan.noGames, mask == 0);
    }
}

// The date rule spares running games: r1 stays ahead of r5 as given, while the completed ones go
// 3, 2, 1 days. The ended mark makes w1 WAITING, which places it after every running game.
TEST_F(CustomGamesPlanTest, RowOrderByStateThenLaterLimitFirst) {
    Input input = Base();
    input.completed = {Game({.id = "c1", .daysAhead = 1}), Game({.id = "c3", .daysAhead = 3}),
                       Game({.id = "c2", .daysAhead = 2})};
    input.invites = {Game({.id = "i9", .owner = "bea", .daysAhead = 9})};
    input.running = {Game({.id = "r1", .daysAhead = 1}), Game({.id = "r5", .daysAhead = 5}),
                     Game({.id = "w1", .daysAhead = 1, .sentScore = true})};
    input.ended = "w1,";
    EXPECT_EQ(Ids(Build(input)), (std::vector<std::string>{"c3", "c2", "c1", "i9", "r1", "r5", "w1"}));
}

TEST(OnlineGameInfoComparer, IsAStrictOrderingOfTheStates) {
    const CustomGamesLobby::OnlineGameInfoComparer compare("me");
    const std::vector<S> order = {S::COMPLETE, S::INVITE_IN, S::RUNNING, S::WAITING, S::INVITE_OUT};
    auto info = [](S state, int days) {
        auto game = std::make_shared<AsynchGame>();
        // Counting from the clock's epoch instead of now gives the same dates on every run.
        game->LimitDate = Clock::time_point{} + std::chrono::hours(24 * days);
        return OnlineGameInfo(state, {}, game);
    };
    for (size_t i = 0; i < order.size(); ++i) {
        for (size_t j = 0; j < order.size(); ++j) {
            // Dates against the state order: the state still decides.
            const OnlineGameInfo a = info(order[i], 1), b = info(order[j], 5);
            // The first game always has the earlier limit. Within one state that puts it second,
            // hence 1, except for RUNNING, where dates are ignored and the result is 0. Across
            // states, COMPLETE against INVITE_IN gives -1 despite the earlier date.
            const int expected = i < j ? -1 : i > j ? 1 : (order[i] == S::RUNNING ? 0 : 1);
            EXPECT_EQ(compare.Compare(a, b), expected) << i << " " << j;
            EXPECT_EQ(compare.Compare(a, a), 0);
        }
    }
}

TEST(LobbyOfflineGameInfoComparer, NewerSavesFirstAndEqualTimesKeepTheirOrder) {
    using Time = std::chrono::system_clock::time_point;
    auto save = [](std::string path, int seconds) {
        DataManager::GameInstance game;
        game.savePath = std::move(path);
        game.lastModDate = Time{} + std::chrono::seconds(seconds);
        return game;
    };
    std::vector<DataManager::GameInstance> games = {save("a", 60), save("b", 120), save("c", 120),
                                                    save("d", 0), save("e", 180)};
    // The sort must be stable: b and c both have time 120 and compare as equal, so std::sort could
    // swap them.
    std::stable_sort(games.begin(), games.end(), LobbyOfflineGameInfoComparer{});
    std::vector<std::string> order;
    for (const auto& g : games) order.push_back(g.savePath);
    EXPECT_EQ(order, (std::vector<std::string>{"e", "b", "c", "a", "d"}));
    const LobbyOfflineGameInfoComparer compare;
    // The indices refer to the sorted list, where 0 is e, 1 is b and 2 is c.
    EXPECT_EQ(compare.Compare(games[1], games[2]), 0);
    EXPECT_EQ(compare.Compare(games[0], games[1]), -1);
    EXPECT_EQ(compare.Compare(games[1], games[0]), 1);
}

// The rows show which fact wins: COMPLETE beats a sent score, a sent score beats a started game,
// and owning or having started a running game makes it unfinished rather than invited. Facts left
// out of a row keep their defaults.
TEST(CustomGamesTaps, ModeFollowsTheGamesOwnSituation) {
    using T = TapOpens;
    struct Case {
        TapFacts facts;
        T opens;
    };
    const Case cases[] = {
        {{.online = false}, T::DetailsUnfinished},
        {{.online = true, .state = S::COMPLETE, .hasSentScore = true}, T::Results},
        {{.online = true, .state = S::RUNNING, .hasSentScore = true, .started = true}, T::DetailsWaiting},
        {{.online = true, .state = S::RUNNING, .started = true}, T::DetailsUnfinished},
        {{.online = true, .state = S::RUNNING}, T::DetailsInvited},
        {{.online = true, .state = S::INVITE_IN}, T::DetailsInvited},
        {{.online = true, .state = S::RUNNING, .ownerIsMe = true}, T::DetailsUnfinished},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ForTap(cases[i].facts), cases[i].opens) << i;
}

// The label subtracts the two players that are listed, so 3 players give "+1" and 5 give "+3".
TEST(CustomGameSlot, MorePlayersBadgeCountsThoseNotListed) {
    EXPECT_EQ(CustomGameSlot::MorePlayersLabel(3), "+1");
    EXPECT_EQ(CustomGameSlot::MorePlayersLabel(5), "+3");
}

}  // namespace
