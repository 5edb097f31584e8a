/*
 * Checks the step lists that the match planner returns for consequences, new turns and the last
 * turn, without a display to play them. Most tests change a Settings value, plan one consequence
 * and compare the result through NamesOf, which turns each step into a short string; durations are
 * checked apart through FixedSeconds. The order of steps is part of each list comparison, so
 * moving a step in the planner fails here even when the same steps remain. The later tests set up
 * a match state by hand and check the small functions that read it, such as achievements, arid
 * dice and university marks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tests/rules/EngineTestSupport.h"
#include "match/MatchSequencePlan.h"

namespace {

using namespace MatchPlan;
using EngineTest::BaseConfig;
using EngineTest::MakeRules;
using ZEV::CauseManagement::InvalidType;
using ZEV::PublicAndInterfaces::CellIndex;
using Names = std::vector<std::string>;

// A step becomes its op name, then " on" if its flag is set, then its text if there is one: a
// sound step reads "Sound TileMove", a flagged banner "BannerNewTurn on". The seconds are left
// out, so a changed duration passes these comparisons and needs a check of its own.
Names NamesOf(const Plan& plan) {
    Names names;
    for (const Step& step : plan) {
        std::string name(OpName(step.op));
        if (step.flag) name += " on";
        if (!step.text.empty()) name += " " + std::string(step.text);
        names.push_back(name);
    }
    return names;
}

// Joins the parts in the order given, so a shared run of steps can be written once and placed
// between the ones that vary. An empty part adds nothing: a consequence without steps of its own
// is expected to give kClosing alone.
Names Concat(std::initializer_list<Names> parts) {
    Names all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Names kClosing{"UpdateScores"};

TEST(MatchSequencePlan, EveryConsequencePlaysItsRowThenTheClosingStep) {
    // The table holds for default settings only. Consequences whose steps change with the
    // expansion, the match type or the university's look are checked again under those settings in
    // the tests below.
    const Settings plain;
    const Names place{"Sound TileMove"}, undo{"Sound TileMoveUndo"};
    struct Row {
        ConsequenceId id;
        Names row;
    };
    // TurnPassed and GameEnded have no row because they don't fit the pattern of a row plus the
    // closing step: a passed turn rebases the score before updating it, and a tutorial's end has a
    // step after UpdateScores.
    const Row rows[] = {
        {ConsequenceId::InvalidCauseReceived, {"LogInvalid"}},
        {ConsequenceId::TilePlaced, Concat({place, {"TrayPlaceBase", "BoardPlaceBase"}})},
        {ConsequenceId::TileRemoved, Concat({undo, {"TrayRemoveBase", "BoardRemoveBase"}})},
        {ConsequenceId::TileRotated, {"Sound TileSelect", "BoardRotate"}},
        {ConsequenceId::SpecialTilePlaced, Concat({place, {"TrayPlaceSpecial", "BoardPlaceSpecial"}})},
        {ConsequenceId::SpecialTileRemoved, Concat({undo, {"TrayRemoveSpecial", "BoardRemoveSpecial"}})},
        {ConsequenceId::PreTurnExpansionDone, {}},
        // Outside the desert an arid roll shows nothing.
        {ConsequenceId::ExpansionTriggered, {}},
        // Expansion dice move through the tray's own routines but redraw the cell as a route die.
        {ConsequenceId::ExpansionTilePlaced, Concat({place, {"TrayPlaceExpansion", "BoardPlaceBase"}})},
        {ConsequenceId::ExpansionTileRemoved, Concat({undo, {"TrayRemoveExpansion", "BoardRemoveBase"}})},
        {ConsequenceId::DicesRolled, {}},
        {ConsequenceId::PointEarned, {}},
        {ConsequenceId::GameStarted, {"UpdateGraphic", "BannerNewTurn on", "ClearHighlights"}},
        {ConsequenceId::GameReloaded, {"UpdateGraphic", "BannerNewTurn on", "ClearHighlights"}},
        {ConsequenceId::GameWon, {}},
        {ConsequenceId::GameLost, {}},
        {ConsequenceId::FactoryPlaced, Concat({place, {"TrayPlaceFactory", "BoardPlaceFactory"}})},
        {ConsequenceId::UniversityPlaced,
         Concat({place, {"TrayPlaceUniversity", "BoardPlaceUniversity", "UniversityLook"}})},
        {ConsequenceId::FactoryRemoved, Concat({undo, {"TrayRemoveFactory", "BoardRemoveFactory"}})},
        {ConsequenceId::UniversityRemoved, Concat({undo,
                                                   {"TrayRemoveUniversity", "BoardRemoveUniversity",
                                                    "SoundParallel Academy", "UniversityLook on"}})},
        {ConsequenceId::UniversityActivated, {"SoundParallel Academy", "UniversityLook on"}},
        {ConsequenceId::UniversityDeactivated, {"UniversityLook"}},
        {ConsequenceId::TurnResetted,
         {"BoardResetAridity", "TrayResetTurnAnimation", "BoardClearTurnBoxes", "UniversityMarks",
          "BoardUpdateErrors", "TrayRebuild", "ResetTurnButton"}},
        {ConsequenceId::SpecialDiscarded,
         {"AridityDestroyDice", "AridityArrowsHide", "AridityOff", "Wait", "AridityHide"}},
        {ConsequenceId::ExpansionMalusAccepted,
         {"AridityDestroyDice", "AridityArrowsHide", "AridityOff", "Wait", "AridityHide"}},
    };
    // The enum name is printed on failure because the loop runs one assertion for the whole table,
    // and the step lists alone may not tell which id failed: several rows are identical.
    for (const Row& row : rows)
        EXPECT_EQ(NamesOf(PlanConsequence(row.id, plain)), Concat({row.row, kClosing}))
            << ZEV::Rules::EnumName(row.id);
}

TEST(MatchSequencePlan, ThePassedTurnEndsWithTheNextBannerTheLastTurnOrTheDesertsLastRoll) {
    // The steps before the HUD and banner part, which is what varies below. Only "Achievements"
    // drops out of this run, in the cases with an expansion.
    const Names start{"UniversityLook", "ClearHighlights",     "TrayTurnOffFactory",
                      "Achievements",   "BoardExitScore",      "BoardConsolidate",
                      "TurnGains",      "BoardHighwayLongest", "BoardRailwayLongest"};
    // RebaseScore has to come before UpdateScores, unlike the other consequences, which end on
    // UpdateScores without a rebase.
    const Names closing{"RebaseScore", "UpdateScores"};
    Settings s;
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::TurnPassed, s)),
              Concat({start, {"HudNext", "HudTurnPass", "BannerNewTurn"}, closing}));
    // On the last turn there is no next turn to announce, so HudOut takes the place of both
    // HudNext and HudTurnPass, and the banner changes to the last turn's.
    s.lastTurn = true;
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::TurnPassed, s)),
              Concat({start, {"HudOut", "BannerLastTurn"}, closing}));

    // With an expansion no achievement; the classic variant's score display has no turn band to flash.
    s.expansion = s.gameExpansion = Expansion::Classic;
    Names noAward = start;
    // Removes the entry equal to "Achievements" and keeps the order of the rest, so the expected
    // list stays tied to the basic one.
    std::erase(noAward, "Achievements");
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::TurnPassed, s)),
              Concat({noAward, {"HudOut", "BannerLastTurn"}, closing}));
    // With the classic expansion a normal turn has HudTurnPass but no HudNext, whereas the basic
    // game has both.
    s.lastTurn = false;
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::TurnPassed, s)),
              Concat({noAward, {"HudTurnPass", "BannerNewTurn"}, closing}));
    // The desert's last turn is still followed by a roll of the expansion dice. So even with
    // lastTurn set the plan keeps the steps of an ordinary turn, and only the banner's text
    // "expansion" tells the two apart.
    s.expansion = s.gameExpansion = Expansion::Desert;
    s.lastTurn = true;
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::TurnPassed, s)),
              Concat({noAward, {"HudNext", "HudTurnPass", "BannerNewTurn expansion"}, closing}));

    // The gains pause a second, whoever shows them.
    const Plan plan = PlanConsequence(ConsequenceId::TurnPassed, s);
    // NamesOf drops the seconds, so the pause is read from the TurnGains step itself.
    EXPECT_EQ(
        std::find_if(plan.begin(), plan.end(), [](const Step& x) { return x.op == Op::TurnGains; })->seconds,
        1.0f);
}

// Awarding depends on three settings, each tested alone: the match type, the tutorial flag and the
// game's expansion. Score attack awards like the default match type does; the daily challenge
// doesn't.
TEST(MatchSequencePlan, EndTurnAchievementsOnlyInTheBasicGameOutsideTheDailyAndTheTutorial) {
    Settings s;
    EXPECT_TRUE(AwardsEndTurnAchievements(s));
    s.matchType = MatchType::ScoreAttack;
    EXPECT_TRUE(AwardsEndTurnAchievements(s));
    s.matchType = MatchType::DailyChallenge;
    EXPECT_FALSE(AwardsEndTurnAchievements(s));
    // Going back to defaults before each change leaves a single setting to explain the refusal.
    s = {};
    s.tutorial = true;
    EXPECT_FALSE(AwardsEndTurnAchievements(s));
    for (Expansion e : {Expansion::Classic, Expansion::Wood, Expansion::Desert}) {
        s = {};
        // Only gameExpansion is set here, so it is enough by itself to deny the award, whatever
        // the separate expansion field says.
        s.gameExpansion = e;
        EXPECT_FALSE(AwardsEndTurnAchievements(s)) << ZEV::Rules::EnumName(e);
    }
}

TEST(MatchSequencePlan, TheDesertsAriditySequenceShowsThenHidesItsOverlay) {
    Settings s;
    // Setting expansion is enough for the arid sequence; gameExpansion keeps its default. With
    // default settings the same consequence gives UpdateScores and nothing else, as the table
    // above shows.
    s.expansion = Expansion::Desert;
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::ExpansionTriggered, s)),
              (Names{"AridityShow", "Wait", "AridityArrows", "AriditySpecialArrows", "UpdateScores"}));
    EXPECT_EQ(FixedSeconds(PlanConsequence(ConsequenceId::ExpansionTriggered, s)), 2.0f);
    // The same steps these two consequences have outside the desert. In the desert one step goes
    // in front: accepting the malus changes the board, discarding a special changes the tray. The
    // dice and arrows go before the wait, the overlay itself after it.
    const Names cleanUp{"AridityDestroyDice", "AridityArrowsHide", "AridityOff", "Wait",
                        "AridityHide",        "UpdateScores"};
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::ExpansionMalusAccepted, s)),
              Concat({{"BoardAcceptAridity"}, cleanUp}));
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::SpecialDiscarded, s)),
              Concat({{"TrayDiscardSpecial"}, cleanUp}));
    EXPECT_EQ(FixedSeconds(PlanConsequence(ConsequenceId::SpecialDiscarded, s)), 1.5f);
}

TEST(MatchSequencePlan, TheUniversitySoundOnlyWhenTheLookGoesOn) {
    Settings s;
    // The look is already on, so activating the university repeats the look step but leaves out
    // "SoundParallel Academy", which the table expects when the look was off. Switching it off is
    // silent in both cases.
    s.universityLookOn = true;
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::UniversityActivated, s)),
              (Names{"UniversityLook on", "UpdateScores"}));
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::UniversityDeactivated, s)),
              (Names{"UniversityLook", "UpdateScores"}));
}

TEST(MatchSequencePlan, GameOverDeletesAnOfflineSaveAndEndsOnTheShareScreen) {
    // The middle of the sequence, common to the three cases below; only what comes before and
    // after it depends on orientation, online play and the tutorial.
    const Names end{"TrayOut", "Wait", "CountUp", "HideCountUp"};
    Settings s;
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::GameEnded, s)),
              Concat({{"OptionsGameOver", "HideMenuButton", "DeleteSave", "ClearHighlights"},
                      end,
                      {"ResultPopupInit", "ShareInit", "Wait", "UpdateScores"}}));
    // The plan has two waits, and its fixed time adds up to one second in total.
    EXPECT_EQ(FixedSeconds(PlanConsequence(ConsequenceId::GameEnded, s)), 1.0f);
    // In landscape the share screen is the result screen; online games and the tutorial keep their save.
    s.landscape = true;
    s.online = true;
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::GameEnded, s)),
              Concat({{"OptionsGameOver", "HideMenuButton", "ClearHighlights"},
                      end,
                      {"ShareInit", "Wait", "UpdateScores"}}));
    s = {};
    s.tutorial = true;
    // The tutorial's box is destroyed before anything else, and its progress step follows
    // UpdateScores. This is the case where the closing step isn't the last one, so code that
    // appends steps can't assume it is.
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::GameEnded, s)),
              Concat({{"TutorialDestroyBox", "OptionsGameOver", "HideMenuButton", "ClearHighlights"},
                      end,
                      {"ResultPopupInit", "ShareInit", "Wait", "UpdateScores", "TutorialProgress"}}));
}

// Reloading a game of type Inspect doesn't start a turn but goes to the end of the match.
// CountUpInstant replaces CountUp and the waits are gone, which is why the fixed time must be
// exactly zero.
TEST(MatchSequencePlan, AnInspectedGameShowsItsEndAtOnce) {
    Settings s;
    s.matchType = MatchType::Inspect;
    const Plan plan = PlanConsequence(ConsequenceId::GameReloaded, s);
    EXPECT_EQ(NamesOf(plan), (Names{"OptionsGameOver", "BoardSlotStart", "UpdateGraphic", "HudOut",
                                    "BannerLastTurn on", "TrayOut", "CountUpInstant", "HideCountUp",
                                    "ResultPopupInit", "ShareInit", "UpdateScores"}));
    EXPECT_EQ(FixedSeconds(plan), 0.0f);
    // Landscape drops ResultPopupInit here too, the same difference as in a match that has just
    // ended.
    s.landscape = true;
    EXPECT_EQ(NamesOf(PlanConsequence(ConsequenceId::GameReloaded, s)),
              (Names{"OptionsGameOver", "BoardSlotStart", "UpdateGraphic", "HudOut", "BannerLastTurn on",
                     "TrayOut", "CountUpInstant", "ShareInit", "UpdateScores"}));
    // Called with true, the last turn's banner shrinks to one step; with false it is the full
    // timeline tested in TheGameOverBanner.
    EXPECT_EQ(NamesOf(PlanLastTurn(true)), (Names{"BannerHideBaseDice on"}));
}

TEST(MatchSequencePlan, TheBannersTimelines) {
    Settings s;
    s.firstTurn = true;
    // The third argument is true for a match that starts or reloads and false for a passed turn.
    // The fourth is true only for the desert's last roll, further down.
    const Plan start = PlanNewTurn(ConsequenceId::GameStarted, s, true, false);
    EXPECT_EQ(NamesOf(start), (Names{"BannerCancelReset",
                                     "BannerText TURN_INDEX_LABEL",
                                     "BannerBaseDice",
                                     "BannerExpansionPart",
                                     "BannerFirstLast on",
                                     "BannerShow",
                                     "TrayDestroyDices",
                                     "BannerRoll",
                                     "TrayShow",
                                     "TrayUndoSpecialIdle",
                                     "TrayTurnPassedUpdate",
                                     "BoardSlotStart",
                                     "BannerOut",
                                     "Wait",
                                     "BannerOk",
                                     "BannerFlight",
                                     "Wait",
                                     "TraySwitchNext",
                                     "Rebind",
                                     "ScheduleResetPositions"}));
    // Roll, the start's half second, the flight, the landing and the tray's switch.
    EXPECT_FLOAT_EQ(FixedSeconds(start), 5.4f);
    // A plan's seconds are those at normal speed. The fast setting has a time scale of 2 and the
    // duration is divided by it: 5.4 / 2 = 2.7.
    EXPECT_FLOAT_EQ(FixedSeconds(start) / TimeScale(true), 2.7f);
    EXPECT_FLOAT_EQ(FixedSeconds(PlanNewTurn(ConsequenceId::GameReloaded, s, true, false)), 5.4f);
    s.firstTurn = false;
    // A passed turn has no extra half second at its start: 5.4 - 0.5 = 4.9. The float comparison
    // allows for rounding, since the total is a sum of decimal fractions.
    EXPECT_FLOAT_EQ(FixedSeconds(PlanNewTurn(ConsequenceId::TurnPassed, s, false, false)), 4.9f);
    // Comparing the whole step checks its two seconds as well, which NamesOf doesn't show. This
    // delay isn't among the parts that make up the 4.9 seconds.
    EXPECT_EQ(PlanNewTurn(ConsequenceId::TurnPassed, s, false, false).back(),
              (Step{.op = Op::ScheduleResetPositions, .seconds = 2}));

    // A start of an expansion match closes the expansion drawer; a passed turn leaves it.
    s.expansion = Expansion::Wood;
    const Names wood = NamesOf(PlanNewTurn(ConsequenceId::GameReloaded, s, true, false));
    EXPECT_NE(std::find(wood.begin(), wood.end(), "TrayDrawerClosed"), wood.end());
    EXPECT_NE(std::find(wood.begin(), wood.end(), "BannerExpansionDice"), wood.end());
    EXPECT_NE(std::find(wood.begin(), wood.end(), "BannerExpansionPart on"), wood.end());
    const Names passed = NamesOf(PlanNewTurn(ConsequenceId::TurnPassed, s, false, false));
    EXPECT_EQ(std::find(passed.begin(), passed.end(), "TrayDrawerClosed"), passed.end());

    // The desert's last roll: only the expansion dice.
    s.expansion = Expansion::Desert;
    // The last argument asks for the desert's last roll. Index 0 is BannerCancelReset, so the
    // entries from 1 on are the text, then the hidden base dice, then the expansion dice, where an
    // ordinary turn has TURN_INDEX_LABEL and BannerBaseDice.
    const Names last = NamesOf(PlanNewTurn(ConsequenceId::TurnPassed, s, false, true));
    EXPECT_EQ(last[1], "BannerText LAST_ARIDITY");
    EXPECT_EQ(last[2], "BannerHideBaseDice");
    EXPECT_EQ(last[3], "BannerExpansionDice");
}

TEST(MatchSequencePlan, WithDiceSkippingTheBannerSwitchesTheTrayAtOnce) {
    Settings s;
    // Skipping leaves out the banner's show, roll, flight and waits, and TrayInstantSwitch stands
    // in for TraySwitchNext. Preparing the tray, the board's slots and the rebind still happen, in
    // the same order, because the new turn needs them with or without an animation.
    s.skipDice = true;
    s.expansion = Expansion::Desert;
    const Plan plan = PlanNewTurn(ConsequenceId::GameStarted, s, true, false);
    EXPECT_EQ(
        NamesOf(plan),
        (Names{"BannerCancelReset", "BannerText TURN_INDEX_LABEL", "BannerExpansionPart on",
               "BannerFirstLast", "TrayDestroyDices", "TrayShow", "TrayDrawerClosed", "TrayUndoSpecialIdle",
               "TrayTurnPassedUpdate", "BoardSlotStart", "BannerOut", "TrayInstantSwitch", "Rebind"}));
    EXPECT_EQ(FixedSeconds(plan), 0.0f);
}

TEST(MatchSequencePlan, TheGameOverBanner) {
    // Here BannerFirstLast comes after BannerShow, while a new turn sets it before. The two waits
    // add up to the 2.5 seconds below.
    const Plan plan = PlanLastTurn(false);
    EXPECT_EQ(NamesOf(plan), (Names{"BannerHideBaseDice on", "BannerLogo", "BannerText GAME_OVER_LABEL",
                                    "BannerExpansionPart", "BannerShow", "BannerFirstLast on", "Wait",
                                    "BannerOut", "Wait", "BannerHide"}));
    EXPECT_FLOAT_EQ(FixedSeconds(plan), 2.5f);
}

TEST(MatchSequencePlan, EndTurnAchievementsByTheSnapshot) {
    auto rules = MakeRules(BaseConfig(5, Expansion::None));
    auto& state = rules->matchState;
    // Whether the board holds a factory cell depends on the configuration, so the test looks
    // through the 7 by 7 inner cells, numbered from 1, instead of assuming an answer.
    bool hasFactory = false;
    for (int x = 1; x <= 7; ++x)
        for (int y = 1; y <= 7; ++y)
            hasFactory |= state.board.GetCell(CellIndex(x, y))->SpecialContent() ==
                          ZEV::Rules::CellSpecialContent::Factory;
    auto& score = state.player.playerScore;
    struct Case {
        int goals[3];
        int highway, railway, university, villages;
        std::vector<int32_t> awarded;
    };
    // Without a factory cell the last condition always holds (0 ≥ 0).
    const int32_t industry = hasFactory ? -1 : kIndustrialization;
    // Adds the industrialization award to an expected list when the board has no factory cell; -1
    // means it isn't expected. Then with({kGoalsHunter}) becomes {kGoalsHunter,
    // kIndustrialization}. It goes last because the comparison with the result depends on order.
    auto with = [industry](std::vector<int32_t> ids) {
        if (industry >= 0) ids.push_back(industry);
        return ids;
    };
    // The values sit on both sides of each limit. Three goals of 4 win an award, but 4, 4, 1
    // don't. A route of 14 gives nothing, 15 and 19 the master award, 20 master and grand master
    // together. The university and village awards come at exactly 4 and 8: neither 3 and 7 nor 5
    // and 9 give them.
    const Case cases[] = {
        {{0, 0, 0}, 0, 0, 0, 0, with({})},
        {{4, 4, 4}, 0, 0, 0, 0, with({kGoalsHunter})},
        {{4, 4, 1}, 0, 0, 0, 0, with({})},
        {{0, 0, 0}, 14, 14, 3, 7, with({})},
        {{0, 0, 0}, 15, 0, 0, 0, with({kHighwayMaster})},
        {{0, 0, 0},
         20,
         20,
         4,
         8,
         with({kHighwayMaster, kHighwayGrandMaster, kRailwayMaster, kRailwayGrandMaster, kModelStudent,
               kUrbanization})},
        {{0, 0, 0}, 0, 19, 5, 9, with({kRailwayMaster})},
    };
    for (const Case& c : cases) {
        // The same state serves all cases, so each one writes every input again; a value left from
        // the case before would change the awards.
        score.firstGoalScore = c.goals[0];
        score.secondGoalScore = c.goals[1];
        score.thirdGoalScore = c.goals[2];
        score.longestHighwayScore = c.highway;
        score.longestRailwayScore = c.railway;
        score.villagesScore = c.villages;
        state.board.SetUniversityCounter(c.university);
        EXPECT_EQ(EndTurnAchievements(state), c.awarded)
            << c.goals[0] << c.goals[1] << c.goals[2] << " " << c.highway << " " << c.railway;
    }
}

TEST(MatchSequencePlan, AridDiceArrowsBurnedCellsAndUniversityMarks) {
    auto rules = MakeRules(BaseConfig(3, Expansion::Desert));
    auto& state = rules->matchState;
    // The test writes to the dice at 0 and 1 below, so it stops here if the desert doesn't bring
    // exactly two.
    ASSERT_EQ(state.dices.expansionDiceList.size(), 2u);
    // Gives the index of the die's first arid face, or -1 if it has none.
    auto aridFace = [](const ZEV::Rules::Dice& die) {
        for (size_t i = 0; i < ZEV::Rules::Dice::kFaceCount; ++i)
            if (die.DiceFaces()[i].FaceType() == ZEV::Rules::FaceType::Desert_Arid)
                return static_cast<int>(i);
        return -1;
    };
    auto& second = state.dices.expansionDiceList[1];
    const int arid = aridFace(second);
    ASSERT_GE(arid, 0);
    // A face's index serves as the die's state, so this turns the second die to its arid face.
    second.SetState(static_cast<ZEV::Rules::DiceState>(arid));
    auto& first = state.dices.expansionDiceList[0];
    // Picks face 0, or face 1 if the second die's arid face is 0. The two dice may have different
    // faces, so the next line checks what the first one really shows and skips the test if that is
    // arid too.
    first.SetState(static_cast<ZEV::Rules::DiceState>(arid == 0 ? 1 : 0));
    if (first.CurrentFace().FaceType() == ZEV::Rules::FaceType::Desert_Arid) GTEST_SKIP() << "no plain face";
    EXPECT_EQ(AridDice(state), (std::vector<int>{1}));
    // Arrows past the match's expansion dice stay hidden.
    EXPECT_EQ(AridArrows(state, 4), (std::vector<bool>{false, true, false, false}));
    // The result has as many entries as there are arrows asked for. With one arrow the arid die at
    // index 1 has no entry, and only the first die's false remains.
    EXPECT_EQ(AridArrows(state, 1), (std::vector<bool>{false}));

    // A cell counts as burned this turn when its counter equals the turn index, so the cell at 2
    // is left out. The order is by x first: (2,5) comes before (6,1), although its y is larger.
    state.turnIndex = 3;
    state.board.GetCell(CellIndex(2, 5))->SetExpansionTurnCounter(3);
    state.board.GetCell(CellIndex(6, 1))->SetExpansionTurnCounter(3);
    state.board.GetCell(CellIndex(4, 4))->SetExpansionTurnCounter(2);
    EXPECT_EQ(CellsBurnedThisTurn(state), (std::vector<CellIndex>{CellIndex(2, 5), CellIndex(6, 1)}));

    // The counter fills the marks from the left: 3 of 5 gives three on and two off, and 0 turns
    // them all off.
    state.board.SetUniversityCounter(3);
    EXPECT_EQ(UniversityMarks(state, 5), (std::vector<bool>{true, true, true, false, false}));
    state.board.SetUniversityCounter(0);
    EXPECT_EQ(UniversityMarks(state, 2), (std::vector<bool>{false, false}));
}

TEST(MatchSequencePlan, SmallRules) {
    // Highlights: an empty list turns everything off, inverted or not.
    EXPECT_FALSE(HighlightOn(true, false, false));
    EXPECT_FALSE(HighlightOn(true, false, true));
    // With a list that isn't empty, the highlight is on when exactly one of "listed" and
    // "inverted" holds: a listed cell normally, an unlisted one when inverted.
    EXPECT_TRUE(HighlightOn(false, true, false));
    EXPECT_FALSE(HighlightOn(false, false, false));
    EXPECT_FALSE(HighlightOn(false, true, true));
    EXPECT_TRUE(HighlightOn(false, false, true));

    using V = std::vector<std::string_view>;
    // The first cell gets "Blocked" and the others "Blocking", so three cells give one and two. A
    // refused rotation gives a single trigger for two cells, and a type without an animation, or
    // no cells at all, gives an empty list.
    EXPECT_EQ(InvalidTriggers(InvalidType::NotRemovable, 3), (V{"Blocked", "Blocking", "Blocking"}));
    EXPECT_EQ(InvalidTriggers(InvalidType::BlockedSpecial, 1), (V{"Blocked"}));
    EXPECT_EQ(InvalidTriggers(InvalidType::CantRotate, 2), (V{"RotateBlocked"}));
    EXPECT_EQ(InvalidTriggers(InvalidType::NotLinked, 2), V{});
    EXPECT_EQ(InvalidTriggers(InvalidType::NotRemovable, 0), V{});

    EXPECT_EQ(SetDirection(0), (platform::Vector3{0, 0, 0}));
    // Directions 0 to 3 turn about y in steps of 90 degrees, so 3 is 270. Directions 4 and 5 tilt
    // about x instead, and numbers outside 0 to 5 fall back to no rotation.
    EXPECT_EQ(SetDirection(3), (platform::Vector3{0, 270, 0}));
    EXPECT_EQ(SetDirection(4), (platform::Vector3{270, 0, 0}));
    EXPECT_EQ(SetDirection(5), (platform::Vector3{90, 0, 0}));
    EXPECT_EQ(SetDirection(6), (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(SetDirection(-1), (platform::Vector3{0, 0, 0}));
    EXPECT_EQ(TimeScale(false), 1.0f);
    EXPECT_EQ(TimeScale(true), 2.0f);
}

}  // namespace
