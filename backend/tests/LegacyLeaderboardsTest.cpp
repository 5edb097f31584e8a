/*
 * Checks the static leaderboard services that hand back a list cut at the signed-in player, along
 * with the player's rating and the size of a board. The fixture puts Ann between Bob and Cara, and
 * each Ask helper sends one query, steps the frames and returns what the callback stored. Canned
 * replies and queued failures replace single answers where the ordinary board cannot produce the
 * case. The services share the remembered profiles and today's versions with LeaderboardManager,
 * so the tests prepare or reset that state directly.
 */
#include "backend/OnlineManagerLeaderboards.h"
#include "backend/tests/SignedInHarness.h"

namespace backend::testing {
namespace {

using Services = OnlineManager::LeaderboardsServices;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using Entries = LeaderboardManager::Entries;
using ZEV::Rules::Expansion;

std::vector<std::string> Names(const Entries& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.displayName);
    return names;
}

// False when there is no error at all, so it can be used on the result of a successful query too.
bool TimedOut(const PelkorResult& error) {
    return error && error->type == PelkorError::TIMEOUT;
}

// count tells a missing answer (0) from a repeated one (2 or more), which the lists alone would
// not show.
struct Page {
    int count = 0;
    Entries all, upToMe, afterMe;
    PelkorResult error;
};

// Starts at count 0 for the same reason as Page.
struct Surroundings {
    int count = 0;
    Services::LeaderboardPlayerSurroundingsResult result;
    PelkorResult error;
};

class LegacyLeaderboardsTest : public SignedInTest {
protected:
    // The base fixture is set up first because annTicket and AddPlayer belong to it. Scores 90, 70
    // and 50 give the order Bob, Ann, Cara, and although posted to the all-time statistic they
    // also appear on the daily board.
    void SetUp() override {
        SignedInTest::SetUp();
        bob = AddPlayer("Bob");
        cara = AddPlayer("Cara");
        Score(bob.ticket, "ScoreAttack_Wood_AllTimeElo", 90);
        Score(annTicket, "ScoreAttack_Wood_AllTimeElo", 70);
        Score(cara.ticket, "ScoreAttack_Wood_AllTimeElo", 50);
    }

    // The callback writes into a local by reference, so the six frames that deliver the answer are
    // stepped before the function returns. The other Ask helpers work the same way.
    Page AskPage(LeaderboardType type, int32_t from, int32_t count) {
        Page page;
        Services::GetELOLeaderboardPage(
            type, Expansion::Wood, from, count,
            [&](const Entries& all, const Entries& up, const Entries& after, PelkorResult error) {
                ++page.count;
                page.all = all, page.upToMe = up, page.afterMe = after;
                page.error = error;
            });
        Frames(6);
        return page;
    }
    Surroundings AskSurroundings(LeaderboardType type) {
        Surroundings around;
        Services::GetELOLeaderboardPlayerSurroundings(
            type, Expansion::Wood,
            [&](const Services::LeaderboardPlayerSurroundingsResult& result, PelkorResult error) {
                ++around.count;
                around.result = result;
                around.error = error;
            },
            5);
        Frames(6);
        return around;
    }
    std::pair<Services::EloInfo, PelkorResult> AskElo(LeaderboardType type) {
        // Collects answers in a vector so a second one would be noticed; without any answer a
        // default pair is returned instead of reading an empty vector.
        std::vector<std::pair<Services::EloInfo, PelkorResult>> answers;
        Services::GetPlayerELOInfo(
            type, Expansion::Wood,
            [&](const Services::EloInfo& info, PelkorResult error) { answers.emplace_back(info, error); });
        Frames(6);
        EXPECT_EQ(answers.size(), 1u);
        return answers.empty() ? std::pair<Services::EloInfo, PelkorResult>{} : answers[0];
    }
    std::pair<int32_t, PelkorResult> AskSize(LeaderboardType type) {
        // -7 is a size no query here answers with, so a callback that never ran is not mistaken
        // for the 0 of a failure.
        std::pair<int32_t, PelkorResult> answer{-7, std::nullopt};
        Services::GetELOLeaderboardSize(type, Expansion::Wood, [&](int32_t size, PelkorResult error) {
            answer = {size, error};
        });
        Frames(6);
        return answer;
    }
    // An answer around Ann of several entries, as a board asked for more would give.
    void ReplyAround(const std::vector<std::pair<const OtherPlayer*, int>>& rows) {
        json entries = json::array();
        int position = 0;
        for (auto [player, score] : rows)
            entries.push_back({{"PlayFabId", player ? player->id : annId},
                               {"DisplayName", player == &bob    ? "Bob"
                                               : player == &cara ? "Cara"
                                                                 : "Ann"},
                               {"Position", position++},
                               {"StatValue", score}});
        calls->replyNext["GetLeaderboardAroundPlayer"].push_back({{"Leaderboard", entries}, {"Version", 0}});
    }

    OtherPlayer bob, cara;
};

// The own entry is the last one of the first part: Bob and Ann before the cut, Cara after it.
TEST_F(LegacyLeaderboardsTest, PagesSplitAfterThePlayersOwnEntry) {
    Page page = AskPage(LeaderboardType::Daily, 0, 7);
    ASSERT_EQ(page.count, 1);
    EXPECT_FALSE(page.error);
    EXPECT_EQ(Names(page.all), (std::vector<std::string>{"Bob", "Ann", "Cara"}));
    EXPECT_EQ(Names(page.upToMe), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(Names(page.afterMe), (std::vector<std::string>{"Cara"}));
    EXPECT_TRUE(Logged("Loading page from 0 to 7"));

    // A range without the player: everything in the first list.
    page = AskPage(LeaderboardType::Daily, 2, 7);
    EXPECT_EQ(Names(page.upToMe), (std::vector<std::string>{"Cara"}));
    EXPECT_TRUE(page.afterMe.empty());

    // A different failure code from the other tests, reported as the same timeout; the callback
    // still runs once, with three empty lists.
    calls->failNext["GetLeaderboard"].push_back(Failure(1095));
    page = AskPage(LeaderboardType::Daily, 0, 7);
    EXPECT_EQ(page.count, 1);
    EXPECT_TRUE(TimedOut(page.error));
    EXPECT_TRUE(page.all.empty() && page.upToMe.empty() && page.afterMe.empty());
}

TEST_F(LegacyLeaderboardsTest, SurroundingsHoldThePlayerOnlyOnYesterdaysBoard) {
    // The ordinary answer holds just Ann, even though the helper passes 5, so there is nobody to
    // put before or after her.
    Surroundings around = AskSurroundings(LeaderboardType::Daily);
    ASSERT_EQ(around.count, 1);
    ASSERT_TRUE(around.result.me);
    EXPECT_EQ(around.result.me->id, annId);
    EXPECT_EQ(Names(around.result.fullList), (std::vector<std::string>{"Ann"}));
    EXPECT_TRUE(around.result.firsts.empty() && around.result.lasts.empty());

    // The canned reply provides neighbours on both sides. On this board Ann is kept out of firsts
    // and lasts and found in me.
    ReplyAround({{&bob, 90}, {nullptr, 70}, {&cara, 50}});
    around = AskSurroundings(LeaderboardType::Daily);
    EXPECT_EQ(around.result.me->displayName, "Ann");
    EXPECT_EQ(Names(around.result.firsts), (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(Names(around.result.lasts), (std::vector<std::string>{"Cara"}));

    // Without a score the player is in no list: an empty entry on other boards.
    around = AskSurroundings(LeaderboardType::DailyChallengeAlltime);
    ASSERT_TRUE(around.result.me);
    EXPECT_EQ(around.result.me->id, "");
    EXPECT_TRUE(around.result.fullList.empty());

    // Yesterday's board: the player also closes the first list; absent, there is no own entry.
    around = AskSurroundings(LeaderboardType::DailyChallengeYesterday);
    // Absence is not a failure: there is no error, but me is unset where the other boards would
    // give an empty entry.
    EXPECT_FALSE(around.error);
    EXPECT_FALSE(around.result.me);
    // The same three rows as for the daily board, so the difference in firsts comes from the board
    // type alone.
    ReplyAround({{&bob, 90}, {nullptr, 70}, {&cara, 50}});
    around = AskSurroundings(LeaderboardType::DailyChallengeYesterday);
    ASSERT_TRUE(around.result.me);
    EXPECT_EQ(Names(around.result.firsts), (std::vector<std::string>{"Bob", "Ann"}));
    EXPECT_EQ(Names(around.result.lasts), (std::vector<std::string>{"Cara"}));

    calls->failNext["GetLeaderboardAroundPlayer"].push_back(Failure(1300));
    around = AskSurroundings(LeaderboardType::Daily);
    EXPECT_EQ(around.count, 1);
    EXPECT_TRUE(TimedOut(around.error));
    EXPECT_FALSE(around.result.me);
}

TEST_F(LegacyLeaderboardsTest, RatingAndSizeAlwaysAnswer) {
    // Ann's 70 is second behind Bob's 90. The score does not show up in elo, which stays 0 like
    // remainingGames.
    auto [info, error] = AskElo(LeaderboardType::Daily);
    EXPECT_FALSE(error);
    EXPECT_EQ(info.rank, 2);
    EXPECT_EQ(info.elo, 0);
    EXPECT_EQ(info.remainingGames, 0);
    EXPECT_EQ(AskElo(LeaderboardType::DailyChallengeAlltime).first.rank, -1) << "no own entry";
    // A failure gives rank -1 just as a missing own entry does; the error is what tells the two
    // apart.
    calls->failNext["GetLeaderboardAroundPlayer"].push_back(Failure(1300));
    auto failed = AskElo(LeaderboardType::Daily);
    EXPECT_TRUE(TimedOut(failed.second));
    EXPECT_EQ(failed.first.rank, -1);

    auto size = AskSize(LeaderboardType::Daily);
    EXPECT_EQ(size.first, 3);
    EXPECT_FALSE(size.second);
    // More than 100 answered: the size stays at 100.
    json many = json::array();
    for (int i = 0; i < 101; ++i) {
        const std::string id = "seen" + std::to_string(i);
        // Marks each player as already seen, so the 101 entries cause no profile reads and the
        // answer fits in the helper's frames. Scores run from 500 down to 400, so none is dropped
        // for being zero.
        LeaderboardManager::user_buffer()[id] = LeaderboardManager::NewPlayerEntry{};
        many.push_back({{"PlayFabId", id}, {"DisplayName", id}, {"Position", i}, {"StatValue", 500 - i}});
    }
    calls->replyNext["GetLeaderboard"].push_back({{"Leaderboard", many}, {"Version", 0}});
    EXPECT_EQ(AskSize(LeaderboardType::Daily).first, 100);
    // On failure the size is 0 together with the error, so 0 alone does not mean an empty board.
    calls->failNext["GetLeaderboard"].push_back(Failure(1300));
    auto none = AskSize(LeaderboardType::Daily);
    EXPECT_EQ(none.first, 0);
    EXPECT_TRUE(TimedOut(none.second));
}

TEST_F(LegacyLeaderboardsTest, YesterdayIsReadOneVersionBeforeTodaysAndAnswersEmptyWithoutIt) {
    Score(annTicket, "Challenge_DailyElo", 40);
    // A run that starts after midnight learns today's version first.
    LeaderboardManager::ResetRun();
    // Advancing by one day moves Ann's score into the previous version: yesterday then has her at
    // rank 1, while today's board, checked last, has size 0.
    clock->Advance(86400000);
    auto [info, error] = AskElo(LeaderboardType::DailyChallengeYesterday);
    EXPECT_FALSE(error);
    EXPECT_EQ(info.rank, 1);
    Page page = AskPage(LeaderboardType::DailyChallengeYesterday, 0, 7);
    EXPECT_EQ(Names(page.all), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(Names(page.upToMe), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(AskSize(LeaderboardType::DailyChallengeYesterday).first, 1);
    EXPECT_EQ(AskSize(LeaderboardType::DailyChallenge).first, 0);

    // Today's version cannot be learned: empty answers, no own entry.
    LeaderboardManager::ResetRun();
    // One failure for each of the four queries that follow, as each of them needs today's version
    // before it can read yesterday's.
    for (int i = 0; i < 4; ++i) calls->failNext["GetLeaderboard"].push_back(Failure(1300));
    EXPECT_TRUE(TimedOut(AskElo(LeaderboardType::DailyChallengeYesterday).second));
    EXPECT_EQ(AskSize(LeaderboardType::DailyChallengeYesterday).first, 0);
    page = AskPage(LeaderboardType::DailyChallengeYesterday, 0, 7);
    EXPECT_TRUE(TimedOut(page.error));
    EXPECT_TRUE(page.all.empty());
    Surroundings around = AskSurroundings(LeaderboardType::DailyChallengeYesterday);
    EXPECT_TRUE(TimedOut(around.error));
    // me stays unset here as well, so on yesterday's board the error has to be checked to tell a
    // failed query from a player without a score.
    EXPECT_FALSE(around.result.me);
}

}  // namespace
}  // namespace backend::testing
