/*
 * Posts scores through a signed-in harness, starts a leaderboard query, steps frames until the
 * answer has arrived, then compares the entries, the calls sent and the buffers left behind. The
 * manager keeps state for a whole run behind static accessors: profiles already seen in
 * user_buffer() and today's version of a statistic in today_versions(). The order of queries
 * inside a test therefore matters, and ResetRun() stands for the start of a new run. Manager
 * instances add buffered pages and a board size on top of that shared state. The last test goes
 * through login instead and watches the boards being warmed up one by one.
 */
#include "backend/LeaderboardManager.h"
#include "backend/tests/SignedInHarness.h"

namespace backend::testing {
namespace {

using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using Entries = LeaderboardManager::Entries;
using ZEV::Rules::Expansion;

// Serves both as the statistic the scores are posted to and as the key into today_versions() and a
// manager's page buffer.
constexpr const char* kDaily = "Challenge_DailyElo";

// Every answer of one list query.
struct Lists {
    // Both vectors grow together in the callback, so equal indexes belong to the same answer and a
    // second answer shows up as size 2.
    std::vector<Entries> answers;
    std::vector<PelkorResult> errors;
    // The callback holds a pointer to this object, so a Lists must stay in place and alive until
    // the frames that deliver its answer have been stepped.
    LeaderboardManager::ListCallback Callback() {
        return [this](const Entries& entries, PelkorResult error) {
            answers.push_back(entries);
            errors.push_back(error);
        };
    }
    // The size test comes first, so errors[0] is not read when no answer has arrived.
    bool OnceWithout() const { return answers.size() == 1 && !errors[0]; }
    bool OnceWith() const { return answers.size() == 1 && errors[0].has_value(); }
};

// Keeps the order of the entries, so comparing the result checks the sorting as well as who is in
// the list.
std::vector<std::string> Ids(const Entries& entries) {
    std::vector<std::string> ids;
    for (const auto& entry : entries) ids.push_back(entry.id);
    return ids;
}

std::vector<int32_t> Ranks(const Entries& entries) {
    std::vector<int32_t> ranks;
    for (const auto& entry : entries) ranks.push_back(entry.rank);
    return ranks;
}

class LeaderboardManagerTest : public SignedInTest {
protected:
    // Calls sent since the last Forget, leaving out nothing.
    size_t Sent() const { return calls->sent.size(); }
};

// The three challenge types give the same name whatever the expansion, while the others put it in
// the middle, with None spelled Base. An unknown expansion leaves its place empty, hence the
// double underscore, and an unknown type gives an empty name.
TEST(LeaderboardShortCodes, NameEveryStatistic) {
    struct Case {
        LeaderboardType type;
        Expansion expansion;
        const char* name;
    } cases[] = {
        {LeaderboardType::AllTime, Expansion::Wood, "ScoreAttack_Wood_AllTimeElo"},
        {LeaderboardType::Daily, Expansion::None, "ScoreAttack_Base_DailyElo"},
        {LeaderboardType::Monthly, Expansion::Classic, "ScoreAttack_Classic_MonthlyElo"},
        {LeaderboardType::Daily, Expansion::Desert, "ScoreAttack_Desert_DailyElo"},
        {LeaderboardType::DailyChallenge, Expansion::Desert, "Challenge_DailyElo"},
        {LeaderboardType::DailyChallengeYesterday, Expansion::Wood, "Challenge_YesterdayElo"},
        {LeaderboardType::DailyChallengeAlltime, Expansion::None, "Challenge_AllTimeElo"},
        {LeaderboardType::AllTime, static_cast<Expansion>(9), "ScoreAttack__AllTimeElo"},
        {static_cast<LeaderboardType>(6), Expansion::None, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LeaderboardManager::GetShortCode(c.type, c.expansion), c.name);

    LeaderboardManager::NewPlayerEntry entry;
    entry.displayName = "Bob";
    entry.rank = 3;
    EXPECT_EQ(entry.ToString(), "[ Bob #3 (0) ]");
    // -1 marks an empty trophy slot, and a new entry starts with all three empty.
    EXPECT_EQ(entry.trophiesShowcase, (std::array<int32_t, 3>{-1, -1, -1}));
}

// Scores 80, 50, 0 and -5 take ranks 1 to 4. Dee's zero is dropped after ranking, so the page
// shows ranks 1, 2 and 4 with a gap, while Eve's negative score stays.
TEST_F(LeaderboardManagerTest, EntriesCarryTheProfileOfFirstSightInRankOrderWithoutZeroScores) {
    OtherPlayer bob = AddPlayer("Bob"), cid = AddPlayer("Cid"), dee = AddPlayer("Dee"),
                eve = AddPlayer("Eve");
    Score(cid.ticket, kDaily, 80);
    Score(bob.ticket, kDaily, 50);
    Score(dee.ticket, kDaily, 0);
    Score(eve.ticket, kDaily, -5);
    // A profile is spread over two stores: experience and trophies in the user data, the avatar in
    // the publisher data. Values are strings, the trophies being JSON text inside one, so each has
    // to be parsed into the entry.
    SetData(bob.ticket,
            {{"exp", "30"}, {"selectedTrophies", R"({"trophie1":2,"trophie2":3,"trophie3":-1})"}});
    SetPublisherData(bob.ticket, {{"AvatarID", "7"}});
    // The service keeps no experience or avatar that is no number: Cid has neither.
    SetPublisherData(cid.ticket, {{"AvatarID", ""}});

    // The profiles come back in reverse order; the list is still in rank order.
    calls->hold = [](const std::string& operation, const json&) { return operation == "GetUserData"; };
    Lists first;
    LeaderboardManager::GetRanks(kDaily, -1, 0, 7, first.Callback());
    Frames(4);
    // One held read for each of the four players, Dee included: her zero score does not spare her
    // profile read. No list is given out while profiles are outstanding.
    ASSERT_EQ(calls->held.size(), 4u);
    EXPECT_TRUE(first.answers.empty());
    // Stops further holding before the four kept calls are let go by index, the last one first.
    calls->hold = nullptr;
    calls->Release({3, 2, 1, 0});
    Frames(2);
    ASSERT_TRUE(first.OnceWithout());
    const Entries& page = first.answers[0];
    EXPECT_EQ(Ids(page), (std::vector<std::string>{cid.id, bob.id, eve.id}));
    EXPECT_EQ(Ranks(page), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(page[1].displayName, "Bob");
    EXPECT_EQ(page[1].score, 50);
    EXPECT_EQ(page[1].exp, 30);
    EXPECT_EQ(page[1].avatarCode, 7);
    EXPECT_EQ(page[1].trophiesShowcase, (std::array<int32_t, 3>{2, 3, -1}));
    // A list query leaves elo and snapshot at their defaults; the rating shown on the board is in
    // score.
    EXPECT_EQ(page[1].elo, 0);
    EXPECT_TRUE(page[1].snapshot.empty());
    EXPECT_EQ(page[0].exp, 0) << "an experience that is no integer reads 0";
    EXPECT_EQ(page[0].avatarCode, 0);
    EXPECT_EQ(page[0].trophiesShowcase, (std::array<int32_t, 3>{-1, -1, -1}));
    EXPECT_EQ(page[2].score, -5);
    // Four profiles are remembered although the page has three entries, because Dee's was read
    // before she was dropped.
    EXPECT_EQ(LeaderboardManager::user_buffer().size(), 4u);
    // An ordinary query also records today's version of its statistic, which the query for
    // yesterday's board depends on.
    EXPECT_EQ(LeaderboardManager::today_versions().count(kDaily), 1u);

    // Seen once, a player keeps that profile for the run, and no profile is read again.
    SetData(bob.ticket, {{"exp", "99"}});
    SetPublisherData(bob.ticket, {{"AvatarID", "8"}});
    // 90 lifts Bob above Cid's 80. Rank and score come fresh from the list, while experience and
    // avatar stay at the remembered 30 and 7 instead of 99 and 8.
    Score(bob.ticket, kDaily, 90);
    calls->Forget();
    Lists again;
    LeaderboardManager::GetRanks(kDaily, -1, 0, 7, again.Callback());
    Frames(3);
    ASSERT_TRUE(again.OnceWithout());
    EXPECT_EQ(calls->sent, (std::vector<std::string>{"GetLeaderboard"}));
    EXPECT_EQ(again.answers[0][0].id, bob.id);
    EXPECT_EQ(again.answers[0][0].score, 90);
    EXPECT_EQ(again.answers[0][0].exp, 30);
    EXPECT_EQ(again.answers[0][0].avatarCode, 7);
}

TEST_F(LeaderboardManagerTest, TheOwnEntryIsBlankWithoutAScoreAndRankedMinusOneAtZero) {
    // Asks for the own entry and returns it with the list that came along. The frames are stepped
    // inside, because both callbacks write into locals of this lambda.
    auto mine = [this] {
        std::vector<LeaderboardManager::NewPlayerEntry> own;
        Lists lists;
        LeaderboardManager::GetMyRank(
            kDaily, -1, [&](const LeaderboardManager::NewPlayerEntry& me) { own.push_back(me); },
            lists.Callback());
        Frames(4);
        // Non-fatal checks are used because the fatal ones cannot return from a function that has
        // a result.
        EXPECT_TRUE(lists.OnceWithout());
        EXPECT_EQ(own.size(), 1u);
        return std::pair(own.empty() ? LeaderboardManager::NewPlayerEntry{} : own[0], lists.answers[0]);
    };
    // The own-entry callback still runs for a player without a score, with an empty id and rank
    // -1, so a caller can tell this from a failure, where it does not run.
    auto [blank, none] = mine();
    EXPECT_TRUE(blank.id.empty());
    EXPECT_EQ(blank.rank, -1);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(Logged("Leaderboard successfully fetched with 0 entries"));

    Score(annTicket, kDaily, 0);
    // A score of 0 gives an entry with the player's id but rank -1, and the list drops it as it
    // does for other players.
    auto [zero, dropped] = mine();
    EXPECT_EQ(zero.id, annId);
    EXPECT_EQ(zero.rank, -1);
    EXPECT_TRUE(dropped.empty());

    Score(annTicket, kDaily, 12);
    auto [scored, list] = mine();
    EXPECT_EQ(scored.rank, 1);
    EXPECT_EQ(scored.score, 12);
    EXPECT_EQ(Ids(list), (std::vector<std::string>{annId}));
}

// Follows a failure through each stage: the list itself, the profiles behind it, the query around
// the player, and the page buffer of a manager.
TEST_F(LeaderboardManagerTest, AFailureAnswersOnceSortedAndItsPageIsNeverBuffered) {
    OtherPlayer bob = AddPlayer("Bob"), cid = AddPlayer("Cid"), dee = AddPlayer("Dee");
    Score(bob.ticket, kDaily, 30);
    Score(cid.ticket, kDaily, 20);
    Score(dee.ticket, kDaily, 10);

    calls->failNext["GetLeaderboard"].push_back(Failure(1300));
    Lists dead;
    LeaderboardManager::GetRanks(kDaily, -1, 0, 7, dead.Callback());
    Frames(3);
    ASSERT_TRUE(dead.OnceWith());
    EXPECT_EQ(dead.errors[0]->type, PelkorError::TIMEOUT);
    EXPECT_TRUE(dead.answers[0].empty());

    // Two of three profiles fail: one answer, with the one entry gathered.
    calls->failNext["GetUserData"] = {Failure(1300), Failure(1089)};
    Lists partial;
    LeaderboardManager::GetRanks(kDaily, -1, 0, 7, partial.Callback());
    Frames(4);
    ASSERT_TRUE(partial.OnceWith());
    EXPECT_EQ(partial.answers[0].size(), 1u);

    // On failure the list callback alone answers, once and with the error; the own-entry callback
    // is left out.
    int own = 0;
    calls->failNext["GetLeaderboardAroundPlayer"].push_back(Failure(1300));
    Lists around;
    LeaderboardManager::GetMyRank(
        kDaily, -1, [&](const LeaderboardManager::NewPlayerEntry&) { ++own; }, around.Callback());
    Frames(3);
    EXPECT_TRUE(around.OnceWith());
    EXPECT_EQ(own, 0);

    // A page that came with a failure is shown but asked for again next time; a whole one is kept.
    LeaderboardManager::ResetRun();
    LeaderboardManager manager;
    // Setup asks for the size of the board, so frames are needed before currentLeaderboardSize
    // holds the three scored players.
    manager.Setup(LeaderboardType::DailyChallenge, Expansion::None);
    Frames(2);
    EXPECT_EQ(manager.currentLeaderboardSize, 3);
    std::vector<Entries> pages;
    auto keep = [&](const Entries& page) { pages.push_back(page); };
    // One failed publisher read costs its player the place in the page, even though the user data
    // arrived: 2 of 3 entries remain.
    calls->failNext["GetUserPublisherData"].push_back(Failure(1300));
    manager.QueryPage(LeaderboardType::DailyChallenge, Expansion::None, keep);
    Frames(4);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), 2u);
    EXPECT_TRUE(manager.buffer[kDaily].pages.empty());
    calls->Forget();
    manager.QueryPage(LeaderboardType::DailyChallenge, Expansion::None, keep);
    Frames(4);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Ids(pages[1]), (std::vector<std::string>{bob.id, cid.id, dee.id}));
    // The list is asked for again because the incomplete page was not buffered. Counting starts at
    // the Forget above, so the first attempt is not included.
    EXPECT_EQ(calls->Count("GetLeaderboard"), 1u);
    ASSERT_EQ(manager.buffer[kDaily].pages.size(), 1u);
}

TEST_F(LeaderboardManagerTest, PagesComeFromTheBufferWithoutACall) {
    std::vector<std::string> ids;
    // Gives scores 100, 98, 96, 94 and so on down to 84, so 95 falls between the third and the
    // fourth player. They are posted to the all-time statistic, yet the daily Wood board read
    // below holds them too.
    for (int i = 0; i < 9; ++i) {
        OtherPlayer player = AddPlayer("Player" + std::to_string(i));
        Score(player.ticket, "ScoreAttack_Wood_AllTimeElo", 100 - 2 * i);
        ids.push_back(player.id);
    }
    Score(annTicket, "ScoreAttack_Wood_AllTimeElo", 95);  // fourth place
    LeaderboardManager manager;
    manager.Setup(LeaderboardType::Daily, Expansion::Wood);
    Frames(2);
    EXPECT_EQ(manager.currentLeaderboardSize, 10);
    calls->Forget();

    std::vector<Entries> pages;
    auto keep = [&](const Entries& page) { pages.push_back(page); };
    manager.QueryPage(LeaderboardType::Daily, Expansion::Wood, keep);
    Frames(4);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), 7u);
    // One list call and two profile reads for each of the seven players on the page.
    EXPECT_EQ(Sent(), 1u + 14u);
    EXPECT_EQ(calls->Count("GetLeaderboard"), 1u);

    calls->Forget();
    // No frame is stepped here: for a buffered page the callback runs inside QueryPage itself, so
    // callers must be ready for it before the call returns.
    manager.QueryPage(LeaderboardType::Daily, Expansion::Wood, keep);
    EXPECT_EQ(pages.size(), 2u) << "a buffered page answers at once";
    EXPECT_EQ(Sent(), 0u);

    // pageIndex chooses the page QueryPage asks for. With seven entries a page, index 1 begins at
    // rank 8 and holds the last three of ten, hence one list call and six profile reads.
    manager.pageIndex = 1;
    manager.QueryPage(LeaderboardType::Daily, Expansion::Wood, keep);
    Frames(4);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(Ranks(pages[2]), (std::vector<int32_t>{8, 9, 10}));
    EXPECT_EQ(Sent(), 1u + 6u);

    calls->Forget();
    manager.pageIndex = 0;
    manager.QueryPage(LeaderboardType::Daily, Expansion::Wood, keep);
    // CurrentPageList follows pageIndex, so going back to 0 gives the top player again without a
    // call.
    EXPECT_EQ(Ids(manager.CurrentPageList())[0], ids[0]);
    EXPECT_EQ(Sent(), 0u);

    // The screen's routine: the own entry, then the page (already buffered players cost no profile).
    bool completed = false;
    manager.pageIndex = 1;
    // The coroutine runs on the facade and sets Me and CurrentPage before it reports completion;
    // the wait is bounded at 30 so a stuck routine fails the test.
    facade->StartCoroutine(manager.FetchData([&] { completed = true; }));
    ASSERT_TRUE(StepUntil([&] { return completed; }, 30));
    EXPECT_EQ(manager.Me.id, annId);
    EXPECT_EQ(manager.Me.rank, 4);
    EXPECT_EQ(manager.CurrentPage.size(), 3u);
    // Ten entries fill two pages of seven, yet three pages are buffered once the coroutine has
    // run.
    EXPECT_EQ(manager.buffer["ScoreAttack_Wood_DailyElo"].pages.size(), 3u);
    EXPECT_EQ(calls->Count("GetUserData"), 0u);
}

// Yesterday has no statistic of its own: it is read as the daily challenge at today's version
// minus one. If Bob scores in version v, Cid's score after midnight belongs to v + 1, and
// yesterday must show Bob alone.
TEST_F(LeaderboardManagerTest, YesterdayIsTheDailyChallengeOneVersionBeforeTodaysFirstAnswer) {
    OtherPlayer bob = AddPlayer("Bob"), cid = AddPlayer("Cid");
    Score(bob.ticket, kDaily, 40);
    clock->Advance(86400000);  // midnight passes
    Score(cid.ticket, kDaily, 70);

    LeaderboardManager::ResetRun();  // a run started after the reset
    Lists yesterday;
    LeaderboardManager::GetRanks("Challenge_YesterdayElo", -1, 0, 7, yesterday.Callback());
    // More frames than a plain query gets, because today's version has to be learned before
    // yesterday's list can be requested.
    Frames(6);
    ASSERT_TRUE(yesterday.OnceWithout());
    EXPECT_EQ(Ids(yesterday.answers[0]), (std::vector<std::string>{bob.id}));
    const int64_t today = LeaderboardManager::today_versions().at(kDaily);
    EXPECT_TRUE(Logged("Version " + std::to_string(today - 1) + " set to Leaderboard Challenge_DailyElo"));

    LeaderboardManager manager;
    manager.Setup(LeaderboardType::DailyChallengeYesterday, Expansion::None);
    Frames(3);
    EXPECT_EQ(manager.currentLeaderboardSize, 1);

    // The run stays open over the next reset: yesterday keeps the version fixed at its first query.
    clock->Advance(86400000);
    Lists still;
    LeaderboardManager::GetRanks("Challenge_YesterdayElo", -1, 0, 7, still.Callback());
    Frames(4);
    ASSERT_TRUE(still.OnceWithout());
    EXPECT_EQ(Ids(still.answers[0]), (std::vector<std::string>{bob.id}));

    // Today's version cannot be learned: an empty list with the error, no own entry, the size kept.
    LeaderboardManager::ResetRun();
    // The three queries below each need today's version, and one failure is queued for each.
    calls->failNext["GetLeaderboard"] = {Failure(1300), Failure(1300), Failure(1300)};
    Lists unknown;
    LeaderboardManager::GetRanks("Challenge_YesterdayElo", -1, 0, 7, unknown.Callback());
    int own = 0;
    Lists around;
    LeaderboardManager::GetMyRank(
        "Challenge_YesterdayElo", -1, [&](const LeaderboardManager::NewPlayerEntry&) { ++own; },
        around.Callback());
    // 5 differs from the real size of 1 and from 0, so finding it afterwards shows that a failed
    // Setup leaves the field alone.
    manager.currentLeaderboardSize = 5;
    manager.Setup(LeaderboardType::DailyChallengeYesterday, Expansion::None);
    Frames(4);
    EXPECT_TRUE(unknown.OnceWith());
    EXPECT_TRUE(unknown.answers[0].empty());
    EXPECT_TRUE(around.OnceWith());
    EXPECT_EQ(own, 0);
    EXPECT_EQ(manager.currentLeaderboardSize, 5);
    // The query around the player is not sent at all, since it needs the version that could not be
    // learned.
    EXPECT_EQ(calls->Count("GetLeaderboardAroundPlayer"), 0u);
}

// Builds on the plain facade fixture because the test has to perform the login itself and see the
// calls it sets off.
class LeaderboardWarmUpTest : public FacadeTest {};

TEST_F(LeaderboardWarmUpTest, RunsOncePerRunOneSecondOfRealTimeApart) {
    SignUp("ann@example.com", "secret1", "Ann");
    MakeFacade();
    Frames();
    calls->Forget();
    auto login = [this] {
        Answered answered;
        OnlineManager::Authentication::Login("ann@example.com", "secret1", answered.Callback());
        Frames(4);
        EXPECT_TRUE(answered.Succeeded());
    };
    // Lists the boards requested, in order. sent and requests run in parallel, so the index of a
    // call finds its body.
    auto boards = [this] {
        std::vector<std::string> names;
        for (size_t i = 0; i < calls->sent.size(); ++i)
            if (calls->sent[i] == "GetLeaderboard") names.push_back(calls->requests[i]["StatisticName"]);
        return names;
    };
    login();
    EXPECT_EQ(boards(), (std::vector<std::string>{"ScoreAttack_Base_DailyElo"}));
    EXPECT_TRUE(Logged("ScoreAttack_Base_DailyElo Loaded"));
    // 0.9 seconds is short of the interval, so the count stays at 1; the 0.1 of the first loop
    // step completes the second.
    engine->Step(0.9);
    EXPECT_EQ(boards().size(), 1u);
    // Speed mode does not hurry it.
    platform::Time::SetTimeScale(2);
    // By second 1 two boards have been asked for and by second 7 all eight. Seconds 8 to 11 go
    // past the end to show that nothing more is sent.
    for (int second = 1; second < 12; ++second) {
        engine->Step(second == 1 ? 0.1 : 1.0);
        Frames(2);
        EXPECT_EQ(boards().size(), std::min(second + 1, 8)) << second;
    }
    // Each answer moves the cursor as the tick does, so every second name is passed over.
    EXPECT_EQ(boards(),
              (std::vector<std::string>{"ScoreAttack_Base_DailyElo", "ScoreAttack_Wood_DailyElo",
                                        "ScoreAttack_Base_MonthlyElo", "ScoreAttack_Wood_MonthlyElo",
                                        "ScoreAttack_Base_AllTimeElo", "ScoreAttack_Wood_AllTimeElo",
                                        "Challenge_DailyElo", "Challenge_AllTimeElo"}));
    EXPECT_TRUE(Verdax::LeaderboardManager::init());

    calls->Forget();
    login();
    // Three full intervals give a restarted warm-up time to show itself.
    for (int second = 0; second < 3; ++second) engine->Step(1.0);
    EXPECT_TRUE(boards().empty()) << "a second login of the run does not warm up again";
}

}  // namespace
}  // namespace backend::testing
