/*
 * Pins down the planning rules behind the level list, the seed text and the new-game seats,
 * without booting the game. The level tests feed path lists and game texts straight into
 * LevelsTestPlan. The seat tests keep a player list and its Seats record side by side, since each
 * add or remove must change both in step.
 */
#include <gtest/gtest.h>

#include "app/GameInstance.h"
#include "lobbies/LevelsTestPlan.h"
#include "lobbies/NewGamePlan.h"

namespace {

std::vector<std::string> Labels(const std::vector<LevelsTestPlan::Level>& levels) {
    std::vector<std::string> labels;
    for (const auto& level : levels) labels.push_back(level.label);
    return labels;
}

TEST(LevelsTestPlan, ShorterNamesComeFirstAndOddNamesAreSkipped) {
    const std::vector<std::string> paths = {
        "GameConfig/Levels/1-10_Config",     "GameConfig/Levels/1-2_Config", "GameConfig/Levels/2-1_Config",
        "GameConfig/Levels/Tutorial_Config", "GameConfig/Levels/3-x_Config", "GameConfig/Levels/4-1",
        "GameConfig/Levels/-1-2_Config",     "GameConfig/Levels/21-3_Config"};
    // Sorting by length first puts 2-1 before 1-10. A path is dropped when it lacks the _Config
    // ending or its name is not two plain numbers, so 4-1, 3-x and -1-2 vanish.
    const auto levels = LevelsTestPlan::ListLevels(paths, false);
    EXPECT_EQ(Labels(levels), (std::vector<std::string>{"1-2", "2-1", "1-10", "21-3"}));
    EXPECT_EQ(levels[2].path, "GameConfig/Levels/1-10_Config");
    EXPECT_EQ(levels[2].world, 1);
    EXPECT_EQ(levels[2].level, 10);
    EXPECT_EQ(Labels(LevelsTestPlan::ListLevels(paths, true)), (std::vector<std::string>{"21-3"}));
}

TEST(LevelsTestPlan, TheSeedStartKeepsOnlyTheConfiguration) {
    const struct {
        const char* load;
        const char* seed;
    } cases[] = {
        {"a/b/c$0,1,2/0,3,4/", "a/b/c$"}, {"a/b/c$", "a/b/c$"}, {"a/b/c", "a/b/c$"}, {"a$b$c", "a$"}};
    // The cut falls just after the first dollar sign, so a$b$c gives a$; a text without one gets
    // it appended.
    for (const auto& c : cases) EXPECT_EQ(LevelsTestPlan::SeedPart(c.load), c.seed) << c.load;
    EXPECT_EQ(LevelsTestPlan::LevelConfigPath(2, 3), "GameConfig/Levels/2-3_Config");
}

TEST(LevelsTestPlan, AnUnreadableTextIsNamed) {
    EXPECT_TRUE(LevelsTestPlan::Unreadable("not a game"));
    EXPECT_TRUE(LevelsTestPlan::Unreadable("$"));
}

PlayerInstance Seat(int slot) {
    // The third argument differs per slot, so comparing with Seat(1) tells which seat was handed
    // out.
    return PlayerInstance("P" + std::to_string(slot), PlayerType::Human, 10 + slot, 0);
}

TEST(NewGamePlan, SeatsStayBetweenOneAndFourAndAFreedSeatIsTakenFirst) {
    std::vector<PlayerInstance> players{Seat(0)};
    NewGamePlan::Seats seats;
    EXPECT_FALSE(NewGamePlan::RemovePlayer(players, seats, 0));  // never fewer than one
    // Three of the five calls find a free seat; the other two leave the list at four.
    for (int i = 0; i < 5; ++i) NewGamePlan::AddPlayer(players, seats, Seat);
    ASSERT_EQ(players.size(), 4u);  // never more than four
    EXPECT_TRUE(seats.freeSlots.empty());

    ASSERT_TRUE(NewGamePlan::RemovePlayer(players, seats, 2));  // the player of seat 2
    ASSERT_TRUE(NewGamePlan::RemovePlayer(players, seats, 1));  // then seat 1
    EXPECT_EQ(seats.freeSlots, (std::vector<int>{1, 2}));
    EXPECT_EQ(seats.occupiedSlots, (std::vector<int>{0, 3}));
    // Freed seats are kept in ascending order, so seat 1 is reused before seat 2 although it was
    // freed last.
    ASSERT_TRUE(NewGamePlan::AddPlayer(players, seats, Seat));
    EXPECT_EQ(players.back(), Seat(1));
    EXPECT_FALSE(NewGamePlan::RemovePlayer(players, seats, 7));
    EXPECT_EQ(players.size(), 3u);
}

TEST(NewGamePlan, AnOnlineSeatBeforeAHumanOneDoesNotShiftTheFreedSeat) {
    std::vector<PlayerInstance> players{Seat(0), PlayerInstance("OPEN SLOT", PlayerType::Online, 0, 0),
                                        Seat(1)};
    NewGamePlan::Seats seats{{2, 3}, {0, 1}};
    // The argument is an index into players, not a seat number: index 2 is the second human, who
    // holds occupied seat 1.
    ASSERT_TRUE(NewGamePlan::RemovePlayer(players, seats, 2));
    EXPECT_EQ(seats.freeSlots, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(NewGamePlan::RemovePlayer(players, seats, 1));  // an online seat frees nothing
    EXPECT_EQ(seats.freeSlots, (std::vector<int>{1, 2, 3}));
}

TEST(NewGamePlan, DeckThumbnailsAreNamedByCodeAndLanguage) {
    EXPECT_EQ(NewGamePlan::DeckThumbPath("Wood", "German"), "Deck_Thumbs/WOO/deckThumb_WOO_German");
    EXPECT_EQ(NewGamePlan::DeckThumbPath("None", "English"), "Deck_Thumbs/NON/deckThumb_NON_English");
}

}  // namespace
