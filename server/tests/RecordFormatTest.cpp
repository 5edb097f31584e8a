/*
 * Pins down the text formats and pure rules that stored game data depends on: id lists, game
 * records, period numbers, rewards, name checks and hashes. The tests call free functions with
 * fixed input, with no service, database or clock, so a failure points straight at the rule.
 * Several expected values are exact texts or numbers, and changing one means that data written
 * earlier would be read differently.
 */
#include "server/Crypto.h"
#include "server/GameRecord.h"
#include "server/ListText.h"
#include "server/Periods.h"
#include "server/Statistics.h"
#include "server/Validation.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(ListText, ReadsTheClientsListGrammar) {
    EXPECT_TRUE(ListIds(",").empty());
    // The empty piece and "abc" are dropped without an error, and the ids around them are kept.
    EXPECT_EQ(ListIds(",ABCD,,abc,EFGH"), (std::vector<std::string>{"ABCD", "EFGH"}));
    EXPECT_EQ(ListWithId(",", "GAME1"), "GAME1,");
    // The result ends in a comma even when the list passed in did not.
    EXPECT_EQ(ListWithId("GAME1,GAME2", "GAME3"), "GAME1,GAME2,GAME3,");
    EXPECT_EQ(ListWithId("GAME1,", "GAME1"), "GAME1,") << "an id is listed once";
}

TEST(GameRecord, FinalEntriesAndCompletion) {
    struct Case {
        // What stands before the percent sign decides: "0" is not final, "1" and even nothing at
        // all are, and an entry without a percent sign is not.
        const char* entry;
        bool final;
    } cases[] = {{"1%cfg$a", true}, {"0%cfg$a", false}, {"cfg$a", false}, {"1%a%b", true}, {"%x", true}};
    for (const auto& c : cases) EXPECT_EQ(IsFinalEntry(c.entry), c.final) << c.entry;

    // Builds a record around the given seats; the second entry stays the same, so the differences
    // below come from gameData alone.
    auto record = [](const std::string& seats) {
        return std::vector<DataEntry>{{"gameData", R"({"OrderedPlayers":[)" + seats + "]}", true},
                                      {"partecipants", "AAAAAAA/Ann/0/0,BBBBBBB/Bob/0/0,", true}};
    };
    auto data = record(R"({"id":"AAAAAAA","hasSentScore":true},{"id":"BBBBBBB","hasSentScore":false})");
    EXPECT_EQ(SeatIds(data), (std::vector<std::string>{"AAAAAAA", "BBBBBBB"}));
    EXPECT_FALSE(IsGameComplete(data));
    // An entry under the seat's own id that is final completes the game, although the seat's
    // hasSentScore is still false.
    data.push_back({"BBBBBBB", "1%x", true});
    EXPECT_TRUE(IsGameComplete(data));
    // State 5 counts as done without a score, as does a withdrawal; the seat with the id BOT needs
    // no mark of its own.
    EXPECT_TRUE(IsGameComplete(record(R"({"id":"AAAAAAA","hasSentScore":true},{"id":"BBBBBBB","state":5})")));
    EXPECT_TRUE(IsGameComplete(record(R"({"id":"AAAAAAA","hasWithdrawn":true},{"id":"BOT"})")));
    // A record without seats or with unreadable JSON is not complete, so neither can pass for a
    // finished game.
    EXPECT_FALSE(IsGameComplete(record("")));
    EXPECT_FALSE(IsGameComplete({{"gameData", "broken", true}}));
}

TEST(Periods, VersionsFollowUtcDaysAndMonths) {
    const std::int64_t march1 = 1709294400000;  // 2024-03-01 12:00 UTC
    // 1709294400000 / 86400000 is 19783.5, so the day number is the whole days since 1970.
    EXPECT_EQ(DayVersion(march1), 19783);
    EXPECT_EQ(DayVersion(march1 - 12 * 3600000), 19783) << "midnight starts the day";
    EXPECT_EQ(DayVersion(march1 - 12 * 3600000 - 1), 19782);
    // 54 years after 1970, and March is two months after January: 54 * 12 + 2 = 650.
    EXPECT_EQ(MonthVersion(march1), 54 * 12 + 2);
    EXPECT_EQ(MonthVersion(march1 - 12 * 3600000 - 1), 54 * 12 + 1);
    EXPECT_EQ(DayVersion(-5), 0) << "never negative";
    // 61001 ms is one minute, one second and one millisecond.
    EXPECT_EQ(IsoUtcText(march1 + 61001), "2024-03-01T12:01:01.001Z");
    // An all-time statistic stays at version 0, while daily and monthly ones take the day or month
    // number.
    EXPECT_EQ(CurrentVersion("ScoreAttack_Base_AllTimeElo", march1), 0);
    EXPECT_EQ(CurrentVersion("Challenge_DailyElo", march1), 19783);
    EXPECT_EQ(CurrentVersion("ScoreAttack_Desert_MonthlyElo", march1), 54 * 12 + 2);
}

TEST(Statistics, RewardTable) {
    struct Case {
        // The ranks sit on both sides of each step, such as 10 and 11 or 600 and 601, so a shifted
        // limit shows up. Rank 0 earns nothing.
        std::int64_t rank, points;
    } cases[] = {{1, 1000}, {2, 800}, {3, 650},  {4, 500},  {5, 450},  {6, 400},   {10, 400}, {11, 350},
                 {20, 350}, {21, 300}, {50, 300}, {51, 250}, {100, 250}, {101, 200}, {200, 200}, {201, 150},
                 {300, 150}, {301, 100}, {400, 100}, {401, 75}, {500, 75}, {501, 50}, {600, 50}, {601, 25},
                 {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(RewardForRank(c.rank), c.points) << c.rank;
    EXPECT_EQ(ReadableStatistics().size(), 14u);
    EXPECT_EQ(ScoreAttackPrefix("ScoreAttack_Classic_AllTimeElo"), "ScoreAttack_Classic_");
    EXPECT_EQ(ScoreAttackPrefix("ScoreAttack_Classic_DailyElo"), "");
}

TEST(Validation, NamesAndAddresses) {
    // Three to fifteen characters pass. "Zoë Müller" has letters outside ASCII. The refused marks
    // , / % and $ also appear as separators in the record texts above.
    for (const char* good : {"Ann", "Zoë Müller", "fifteen-chars15"}) EXPECT_TRUE(IsValidDisplayName(good)) << good;
    for (const char* bad : {"Al", "sixteen-chars-16", "a,b", "a/b", "a%b", "a$b", "GuestX", "x@y"})
        EXPECT_FALSE(IsValidDisplayName(bad)) << bad;
    for (const char* good : {"a@b.co", "first.last+tag@mail.example.org"}) EXPECT_TRUE(IsValidEmail(good)) << good;
    for (const char* bad : {"", "a@b", "@b.co", "a@@b.co", "a b@c.de", "a@b.", "a@.b"})
        EXPECT_FALSE(IsValidEmail(bad)) << bad;
}

TEST(Crypto, Pbkdf2KnownAnswerAndRandomTickets) {
    // RFC 7914, section 11: P = "passwd", S = "salt", c = 1 (first 32 bytes).
    EXPECT_EQ(Pbkdf2Sha256Hex("passwd", "salt", 1), "55ACE4B03B2B4C9FA06D38381DA498093476CC4408EBF922314D4D24C3E82117");
    EXPECT_EQ(Sha256Hex("abc"), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_NE(RandomHex(16), RandomHex(16));
    // Each byte gives two hex digits, so 16 bytes make 32 characters.
    EXPECT_EQ(RandomHex(16).size(), 32u);
    EXPECT_TRUE(ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(ConstantTimeEquals("abc", "abd"));
    // Texts of different length compare as unequal, even when one begins the other.
    EXPECT_FALSE(ConstantTimeEquals("abc", "ab"));
}

}  // namespace
}  // namespace server
