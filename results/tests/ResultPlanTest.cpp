/*
 * Checks the decisions behind the result screens without building a scene: which buttons a
 * finished match offers, which rows and multiplier icons the card shows, and which rules a new
 * score attack game starts from. The button matrix runs one table of contexts through both Popup
 * and ShareCard, so the two plans are held to the same expectations where they agree. The card
 * tests plan from real rules objects, one played to its last turn and one not played at all.
 */
#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"
#include "results/MatchEndActions.h"
#include "results/ResultButtons.h"
#include "results/ResultCard.h"

namespace {

using namespace EngineTest;
using ResultButtons::Context;
using ResultButtons::NewGameButton;

// The defaults describe a signed-in player in portrait who has finished an offline match for the
// first time, so each table row names just what differs. The flags are positional booleans, and a
// swapped pair still compiles.
Context Ctx(MatchType type, bool tutorial = false, bool online = false, bool replay = false,
            bool landscape = false, bool authenticated = true) {
    Context c;
    c.type = type;
    c.tutorial = tutorial;
    c.online = online;
    c.replay = replay;
    c.landscape = landscape;
    c.authenticated = authenticated;
    return c;
}

TEST(ResultButtonMatrix, ByTutorialOnlineReplayLayoutAndType) {
    struct Case {
        const char* name;
        Context context;
        // No row sets both. A first custom game in portrait gets firstRetry; after a retry, or in
        // landscape, the plain retry takes its place; online, tutorial and other match types get
        // neither.
        bool retry, firstRetry;
        NewGameButton newGame;
        bool invite;  // the popup's; the landscape card's is the same
        // In this table share is refused only to the tutorial, and leaderboards are offered only
        // for the daily.
        bool share, leaderboards;
    } cases[] = {
        {"first custom game", Ctx(MatchType::CustomGame), false, true, NewGameButton::Keep, true, true,
         false},
        {"custom after a retry", Ctx(MatchType::CustomGame, false, false, true), true, false,
         NewGameButton::Keep, false, true, false},
        {"custom in landscape", Ctx(MatchType::CustomGame, false, false, false, true), true, false,
         NewGameButton::Keep, true, true, false},
        {"custom signed out", Ctx(MatchType::CustomGame, false, false, false, false, false), false, true,
         NewGameButton::Keep, false, true, false},
        {"online custom", Ctx(MatchType::CustomGame, false, true), false, false, NewGameButton::Keep, false,
         true, false},
        {"tutorial", Ctx(MatchType::CustomGame, true), false, false, NewGameButton::Keep, false, false,
         false},
        {"score attack", Ctx(MatchType::ScoreAttack), false, false, NewGameButton::NewScoreAttackGame, false,
         true, false},
        {"daily", Ctx(MatchType::DailyChallenge), false, false, NewGameButton::NewSeed, false, true, true},
        {"adventure", Ctx(MatchType::Adventure), false, false, NewGameButton::Keep, false, true, false},
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure, since every row runs through the same assertions.
        SCOPED_TRACE(c.name);
        const ResultButtons::Plan popup = ResultButtons::Popup(c.context);
        EXPECT_EQ(popup.retry, c.retry);
        EXPECT_EQ(popup.firstRetry, c.firstRetry);
        EXPECT_EQ(popup.newGame, c.newGame);
        // invite has three states: true, false, or no value when the plan does not decide. The
        // popup decides in each of these cases.
        EXPECT_EQ(popup.invite, std::optional<bool>(c.invite));
        EXPECT_EQ(popup.share, c.share);
        EXPECT_EQ(popup.leaderboards, c.leaderboards);

        const ResultButtons::Plan card = ResultButtons::ShareCard(c.context);
        EXPECT_EQ(card.retry, c.retry);
        EXPECT_EQ(card.firstRetry, c.firstRetry);
        EXPECT_EQ(card.newGame, c.newGame);
        // Only the landscape card binds its invitation; the portrait one keeps the layout's state.
        EXPECT_EQ(card.invite, c.context.landscape ? std::optional<bool>(c.invite) : std::nullopt);
        // The card's share flag is not compared in this loop, because it can differ from the
        // popup's, as the Inspect checks below show.
        EXPECT_EQ(card.leaderboards, c.leaderboards);
    }
    // An inspected board can be left but not shared; its popup still uncovers the card.
    EXPECT_FALSE(ResultButtons::ShareCard(Ctx(MatchType::Inspect)).share);
    EXPECT_TRUE(ResultButtons::Popup(Ctx(MatchType::Inspect)).share);
    // The labels are C strings, so their text is compared; EXPECT_EQ would compare addresses.
    EXPECT_STREQ(ResultButtons::NewGameLabel(NewGameButton::NewScoreAttackGame), "LOBBY_BTN_NEWGAME");
    EXPECT_STREQ(ResultButtons::NewGameLabel(NewGameButton::NewSeed), "BTN_RETRY");
}

TEST(ResultCardContent, TotalsRowsAndMultiplierIcons) {
    using ResultCard::MultiplierIcon;
    EXPECT_EQ(ResultCard::IconFor(-2), MultiplierIcon::Negative);
    EXPECT_EQ(ResultCard::IconFor(0), MultiplierIcon::Zero);
    // A multiplier of 1 changes nothing and gets no icon; a negative value, zero and a value above
    // 1 have one each.
    EXPECT_EQ(ResultCard::IconFor(1), MultiplierIcon::None);
    EXPECT_EQ(ResultCard::IconFor(3), MultiplierIcon::Positive);

    // A played-out board of the classic layout: no village, no expansion row.
    ZEVRulesConfig config = BaseConfig(5);
    // Goal 2 and error 0 should give the Positive and Zero icons below, while exit is left alone
    // to show None.
    config.goalScoreMultiplier = 2;
    config.errorScoreMultiplier = 0;
    auto rules = MakeRules(config);
    for (int turn = 0; turn < config.turnCount; ++turn) PlayTurnGreedy(*rules);
    // Guards the sums below: on a board that scored nothing, they could agree as 0 = 0.
    ASSERT_NE(rules->matchState.Player().PlayerScore(), 0);
    const ResultCard::Content content = ResultCard::Plan(rules->matchState);
    // Adding up the displayed values catches a category that is counted in the total but has no
    // value of its own, or the reverse.
    int32_t sum = 0;
    for (int32_t value : content.values) sum += value;
    EXPECT_EQ(content.total, sum);
    const auto& player = rules->matchState.Player();
    // Errors are not part of PlayerScore() and have to be added to reach the card's total.
    EXPECT_EQ(content.total, player.PlayerScore() + player.PlayerScoreRef().ErrorScore());
    EXPECT_FALSE(content.expansionRow);
    EXPECT_TRUE(content.goalRow);
    EXPECT_FALSE(content.villagesRow);
    EXPECT_EQ(content.icons[static_cast<size_t>(ResultCard::Category::Goal)], MultiplierIcon::Positive);
    EXPECT_EQ(content.icons[static_cast<size_t>(ResultCard::Category::Error)], MultiplierIcon::Zero);
    EXPECT_EQ(content.icons[static_cast<size_t>(ResultCard::Category::Exit)], MultiplierIcon::None);
}

TEST(ResultCardContent, RowsFollowTheExpansionGoalsAndVillages) {
    ZEVRulesConfig desert = BaseConfig(8, Expansion::Desert);
    desert.boardLayoutName = "Valley";
    // With all three goals None the goal row goes, while the Valley layout brings the villages row
    // that the classic layout lacks.
    desert.availableGoals = {GoalType::None, GoalType::None, GoalType::None};
    auto rules = MakeRules(desert);
    // Planned before any turn is played: the rows depend on the set-up, so they appear although
    // the total is still 0.
    const ResultCard::Content content = ResultCard::Plan(rules->matchState);
    EXPECT_TRUE(content.expansionRow);
    EXPECT_FALSE(content.goalRow);
    EXPECT_TRUE(content.villagesRow);
    EXPECT_EQ(content.total, 0);
}

TEST(NewScoreAttackGame, TakesTheDiceAndGoalsAndResetsTheRest) {
    ZEVRulesConfig custom = WithPreset(BaseConfig(3), "Preset_1");
    // These values differ from the ones expected afterwards, so a field that was copied instead of
    // reset shows up: 5 turns must become 7, and an early goal value of 9 must become 4.
    custom.turnCount = 5;
    custom.networkScoreMultiplier = 3;
    custom.errorScoreMultiplier = -1;
    custom.earlyGoalValue = 9;
    custom.useCustomBaseDices = true;
    const ZEVRulesConfig fresh = MatchEndActions::NewScoreAttackConfig(custom, false, 77);
    EXPECT_EQ(fresh.gameType, ZEV::Rules::GameType::ScoreAttack);
    EXPECT_EQ(fresh.randomSeed, 77);
    EXPECT_EQ(fresh.boardLayoutName, custom.boardLayoutName);
    EXPECT_EQ(fresh.baseDiceNames, custom.baseDiceNames);
    EXPECT_EQ(fresh.availableGoals, custom.availableGoals);
    EXPECT_EQ(fresh.turnCount, 7);
    EXPECT_TRUE(fresh.hiddenDiceName.empty());
    EXPECT_TRUE(fresh.prePlacedDict.empty());
    EXPECT_EQ(fresh.earlyGoalValue, 4);
    EXPECT_EQ(fresh.lateGoalValue, 1);
    // Covers the 3 and the -1 set above together with the other multipliers. A failure prints the
    // value but not which multiplier held it.
    for (int32_t m :
         {fresh.networkScoreMultiplier, fresh.centralScoreMultiplier, fresh.highwayScoreMultiplier,
          fresh.railwayScoreMultiplier, fresh.villagesScoreMultiplier, fresh.expansionScoreMultiplier,
          fresh.errorScoreMultiplier, fresh.goalScoreMultiplier})
        EXPECT_EQ(m, 1);
    EXPECT_FALSE(fresh.useCustomBaseDices);
    // Both the expansion and the flag change here, so this pins the 6 turns for the pair and does
    // not tell which of them decides.
    EXPECT_EQ(MatchEndActions::NewScoreAttackConfig(BaseConfig(3, Expansion::Wood), true, 1).turnCount, 6);
}

}  // namespace
