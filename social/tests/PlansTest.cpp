/*
 * Checks the planning functions behind leaderboard rows, the profile page, the trophy showcase and
 * user cards, with plain values and no booted scene. Several tests run a table of inputs and
 * expected results through one function and stream the input, so that a failure names its case.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/online/DailyRewardPoints.h"
#include "social/PlayerRowPlan.h"
#include "social/ProfilePlan.h"
#include "social/TrophyPlan.h"
#include "social/UserCardPlan.h"

namespace {

using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

TEST(PlayerRowPlan, RewardPointsFollowTheRankBands) {
    // Both edges of a band are listed, so a shift by one rank shows: rank 10 gives 400 and rank 11
    // gives 350. Ranks 0 and -1 give 400, the same as rank 6, and not the top prize.
    const std::pair<int, int> cases[] = {
        {-1, 400},  {0, 400},   {1, 1000},  {2, 800},   {3, 650},   {4, 500},    {5, 450},
        {6, 400},   {10, 400},  {11, 350},  {20, 350},  {21, 300},  {50, 300},   {51, 250},
        {100, 250}, {101, 200}, {200, 200}, {201, 150}, {300, 150}, {301, 100},  {400, 100},
        {401, 75},  {500, 75},  {501, 50},  {600, 50},  {601, 25},  {100000, 25}};
    for (const auto& [rank, points] : cases) EXPECT_EQ(DailyRewardPoints(rank), points) << rank;
    EXPECT_EQ(RowRewardText(LeaderboardType::DailyChallenge, 7), "+400");
    EXPECT_EQ(RowRewardText(LeaderboardType::DailyChallengeYesterday, 1), "+1000");
    // Boards without a daily prize give nullopt, not an empty string or "+0".
    EXPECT_EQ(RowRewardText(LeaderboardType::DailyChallengeAlltime, 7), std::nullopt);
    EXPECT_EQ(RowRewardText(LeaderboardType::Daily, 7), std::nullopt);
}

TEST(PlayerRowPlan, ScoresAvatarsAndShowcase) {
    // A score of -1 means not played and reads "?", while 0 is a real score. With the second
    // argument true the text is "0" whatever the score, so 57 and -1 read alike.
    EXPECT_EQ(RowScoreText(-1, false), "?");
    EXPECT_EQ(RowScoreText(0, false), "0");
    EXPECT_EQ(RowScoreText(57, false), "57");
    EXPECT_EQ(RowScoreText(57, true), "0");
    EXPECT_EQ(RowScoreText(-1, true), "0");
    EXPECT_EQ(AvatarIndexOfCode(std::nullopt), 0);
    EXPECT_EQ(AvatarIndexOfCode(""), 0);
    EXPECT_EQ(AvatarIndexOfCode("17"), 17);
    // A code that is no number falls back to avatar 0, just as a missing or empty one does.
    EXPECT_EQ(AvatarIndexOfCode("x7"), 0);
    // Places keep their positions: -1 leaves a gap instead of moving trophy 12 to the front.
    const auto places = PlanShowcase({-1, 12, -1});
    ASSERT_EQ(places.size(), 3u);
    EXPECT_FALSE(places[0].shown);
    EXPECT_TRUE(places[1].shown);
    EXPECT_EQ(places[1].sprite, "Trophies/AllTrophies/Trophy_12");
    EXPECT_FALSE(places[2].shown);
    EXPECT_FALSE(HasShowcase({-1, -1, -1}));
    EXPECT_EQ(MedalSprite(1), "MedalsNew/0 medal");
    // Medal numbers run one below the level: level 1 has medal 0, and 123750 experience, where
    // level 100 is reached, has medal 99.
    EXPECT_EQ(MedalSpriteForExp(123750), "MedalsNew/99 medal");
}

TEST(PlayerRowPlan, FriendsAreToldByIdNeverByName) {
    const std::vector<std::string> friends{"id-b"};
    EXPECT_TRUE(IsFriendOrSelf("id-b", friends, "id-a"));
    // The player's own id counts although it is not in the friend list.
    EXPECT_TRUE(IsFriendOrSelf("id-a", friends, "id-a"));
    EXPECT_FALSE(IsFriendOrSelf("Ann", friends, "id-a"));  // a name equal to nothing counts for nothing
    EXPECT_FALSE(IsFriendOrSelf("id-c", friends, ""));
}

TEST(PlayerRowPlan, RowsSortBestFirstWithUnplayedBelowZeroAndTiesInArrivalOrder) {
    struct Row {
        std::string name;
        int score;
    };
    // Each score occurs twice, so the expected "cfadbe" also proves that the sort is stable: c
    // stays before f, a before d and b before e.
    std::vector<Row> rows{{"a", 0}, {"b", -1}, {"c", 12}, {"d", 0}, {"e", -1}, {"f", 12}};
    SortRowsByScore(rows, [](const Row& r) { return r.score; });
    std::string order;
    for (const Row& r : rows) order += r.name;
    EXPECT_EQ(order, "cfadbe");
}

TEST(ProfilePlan, TabsShowOnePanelAndTheirMarkers) {
    struct Case {
        ProfileTab tab;
        TabPlan want;
    };
    // The values are given by position, so they depend on the order in which TabPlan declares its
    // fields.
    const Case cases[] = {
        {ProfileTab::General, {true, false, false, true, false, false, true, true, false}},
        {ProfileTab::Decks, {false, true, false, false, true, false, true, true, false}},
        {ProfileTab::Friends, {false, false, true, false, false, true, false, false, true}},
    };
    for (const Case& c : cases) {
        const TabPlan got = PlanTab(c.tab);
        // Both plans are flattened in the same field order, so the index printed on a failure
        // tells which field differs. Keep the two lists in step.
        const bool a[] = {got.generalParent,      got.deckParent,        got.friendListParent,
                          got.generalSelected,    got.deckSelected,      got.friendListSelected,
                          got.editTrophiesHolder, got.editProfileHolder, got.addFriendHolder};
        const bool b[] = {c.want.generalParent,      c.want.deckParent,        c.want.friendListParent,
                          c.want.generalSelected,    c.want.deckSelected,      c.want.friendListSelected,
                          c.want.editTrophiesHolder, c.want.editProfileHolder, c.want.addFriendHolder};
        for (size_t i = 0; i < std::size(a); ++i)
            EXPECT_EQ(a[i], b[i]) << static_cast<int>(c.tab) << " " << i;
    }
}

TEST(ProfilePlan, LevelPanelAtTheStartInsideALevelAndAtTheTop) {
    const LevelPanelPlan start = PlanLevelPanel(0, 125);
    EXPECT_EQ(start.level, 1);
    EXPECT_FALSE(start.maxLevel);
    EXPECT_EQ(start.expNumbers, "0/25");
    EXPECT_FLOAT_EQ(start.bar, 0);
    EXPECT_FLOAT_EQ(start.karma, 0.5f);
    EXPECT_EQ(start.medal, "MedalsNew/0 medal");
    const LevelPanelPlan inside = PlanLevelPanel(40, 0);  // level 2 spans 25..75
    EXPECT_EQ(inside.level, 2);
    // Numbers count from the start of the level: 40 - 25 = 15 gained out of 75 - 25 = 50, which
    // fills 15 / 50 = 0.3 of the bar.
    EXPECT_EQ(inside.expNumbers, "15/50");
    EXPECT_FLOAT_EQ(inside.bar, 0.3f);
    const LevelPanelPlan top = PlanLevelPanel(123750, 0);
    EXPECT_EQ(top.level, 100);
    EXPECT_TRUE(top.maxLevel);
    // At the top the bar is full, not empty as it is at the start of level 1.
    EXPECT_FLOAT_EQ(top.bar, 1);
    EXPECT_EQ(top.medal, "MedalsNew/99 medal");
}

TEST(ProfilePlan, RequestRecordsSkipEmptyParts) {
    // Ids are cut at commas and empty pieces are dropped, so a record of commas alone gives no
    // ids.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}}, {",", {}}, {",,", {}}, {"a", {"a"}}, {"a,,b", {"a", "b"}}, {",a,", {"a"}}};
    for (const auto& [record, ids] : cases) EXPECT_EQ(RequestIds(record), ids) << record;
}

TEST(ProfilePlan, DeckRowsInExpansionOrderAndAvatarPages) {
    // The input is deliberately out of order; the rows must come back as None, Wood, Desert.
    const auto rows = PlanDeckRows({{Expansion::Desert, 30}, {Expansion::None, 5}, {Expansion::Wood, 10}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].templateName, "Slots/Final/StatsExpSlotNone");
    EXPECT_EQ(rows[1].templateName, "Slots/Final/StatsExpSlotWood");
    EXPECT_EQ(rows[2].expansion, Expansion::Desert);
    EXPECT_EQ(AvatarPageOf(0), 0);
    EXPECT_EQ(AvatarPageOf(14), 0);
    EXPECT_EQ(AvatarPageOf(17), 1);
    // Pages are counted from 0 but labelled from 1. With two pages, next from the last and
    // previous from the first wrap around.
    EXPECT_EQ(AvatarPageLabel(1), "2/2");
    EXPECT_EQ(NextAvatarPage(1), 0);
    EXPECT_EQ(PreviousAvatarPage(0), 1);
}

TEST(TrophyPlan, ThemesByGroup) {
    // The first and last id of each themed group are listed with their neighbours: 53 is still
    // Classic, 54 has no theme and 63 starts Wood.
    const std::pair<int, std::optional<Expansion>> cases[] = {
        {0, std::nullopt},       {44, std::nullopt},     {45, Expansion::Classic}, {53, Expansion::Classic},
        {54, std::nullopt},      {62, std::nullopt},     {63, Expansion::Wood},    {72, Expansion::Wood},
        {73, Expansion::Desert}, {82, Expansion::Desert}};
    for (const auto& [id, theme] : cases) EXPECT_EQ(TrophyTheme(id), theme) << id;
}

TEST(TrophyPlan, ShowcaseRecordKeepsTheOrderChosenAndFillsWithMinusOne) {
    // The trophies stay in the order given and are not sorted. The whole text is compared, so key
    // order and spacing count too.
    EXPECT_EQ(ShowcaseRecord({12, 70, 3}), R"({"trophie1":12,"trophie2":70,"trophie3":3})");
    EXPECT_EQ(ShowcaseRecord({12, 3}), R"({"trophie1":12,"trophie2":3,"trophie3":-1})");
    EXPECT_EQ(ShowcaseRecord({}), R"({"trophie1":-1,"trophie2":-1,"trophie3":-1})");
}

TEST(UserCardPlan, FriendCardButtonsByStatus) {
    const CardButtonsPlan pending = PlanFriendCardButtons(FriendStatus::Pending);
    EXPECT_EQ(pending.confirmShown, true);
    EXPECT_EQ(pending.confirmLabel, "FRIENDSLIST_POPUP_ADD_BTN_ACCEPT");
    EXPECT_EQ(pending.cancelLabel, "FRIENDSLIST_POPUP_ADD_BTN_DECLINE");
    const CardButtonsPlan active = PlanFriendCardButtons(FriendStatus::Active);
    EXPECT_EQ(active.confirmShown, false);
    EXPECT_EQ(active.cancelShown, true);
    EXPECT_EQ(active.cancelLabel, "FRIENDSLIST_POPUP_REMOVE_BTN_REMOVE");
    const CardButtonsPlan sent = PlanFriendCardButtons(FriendStatus::Sent);
    EXPECT_EQ(sent.confirmShown, false);
    EXPECT_EQ(sent.cancelLabel, "FRIENDSLIST_POPUP_UNSEND_TITLE");
    const CardButtonsPlan invite = PlanFriendCardButtons(FriendStatus::Invite);
    // An invite card has neither button, and its labels are empty rather than left over from
    // another status.
    EXPECT_FALSE(invite.confirmShown || invite.cancelShown);
    EXPECT_TRUE(invite.confirmLabel.empty() && invite.cancelLabel.empty());

    // The first call is the one that offers the button; each of the next three changes a single
    // argument, and that alone withdraws the offer.
    EXPECT_TRUE(OffersAddFriend(false, "b", "a", false));
    EXPECT_FALSE(OffersAddFriend(true, "b", "a", false));
    EXPECT_FALSE(OffersAddFriend(false, "a", "a", false));
    EXPECT_FALSE(OffersAddFriend(false, "b", "a", true));
    EXPECT_FALSE(IsViewableSnapshot(std::nullopt));
    EXPECT_FALSE(IsViewableSnapshot(""));
    // Two quote characters are the JSON form of an empty string and count as nothing to view,
    // while an empty object does count.
    EXPECT_FALSE(IsViewableSnapshot("\"\""));
    EXPECT_TRUE(IsViewableSnapshot("{}"));
    EXPECT_EQ(LeaderboardScoreKey(LeaderboardType::DailyChallengeYesterday),
              "LEADERBOARD_DAILYCHALLENGEYESTERDAY");
}

}  // namespace
