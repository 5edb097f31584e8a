/*
 * Checks the tutorial's rules without a scene: where an advance leads, which step a status stands
 * for, how text is typed out and which field a broken asset is blamed on. Those tests build a
 * small configuration or a JSON string in place and call a single function on it. The last test is
 * different: it loads the authored configuration, the game it names and the text table, and checks
 * that they fit together.
 */
#include <gtest/gtest.h>

#include <regex>

#include "app/LocalizationManager.h"
#include "match/TutorialStep.h"
#include "match/TutorialTexts.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/tests/TestSupport.h"
#include "rules/assets/AssetError.h"
#include "rules/assets/JsonAssetSource.h"

namespace {

using ZEV::CauseManagement::ConsequenceId;

// Chapters of the given sizes, each step an intro.
TutorialConfiguration Sized(std::vector<int> chapters) {
    // Sized({3, 1, 2}) gives chapter 0 the steps 0 to 2, chapter 1 the step 0 and chapter 2 the
    // steps 0 and 1. A size of 0 would leave the chapter out, since indexing is what creates it.
    TutorialConfiguration config;
    Tutorial& tutorial = config.tutorials[Tutorials::MAIN];
    for (size_t c = 0; c < chapters.size(); ++c)
        for (int s = 0; s < chapters[c]; ++s) tutorial.tutorials[static_cast<int32_t>(c)].steps[s] = {};
    return config;
}

TEST(TutorialRules, AdvancingWalksStepsThenChaptersAndASkipCrossesIntoTheNextChapter) {
    // A skip comes out as two single advances. From 0.2, the first lands on 1.0 and, as chapter 1
    // has just one step, the second lands on 2.0. Only the end of the tutorial cuts a move short:
    // a skip from 2.0 stops at 2.1 and still redraws, because the step changed, while an advance
    // from 2.1 changes nothing.
    const TutorialConfiguration config = Sized({3, 1, 2});
    struct Case {
        int chapter, step;
        bool skip;
        int toChapter, toStep;
        bool redraw;
    } cases[] = {
        {0, 0, false, 0, 1, true},   // within a chapter
        {0, 0, true, 0, 2, true},    // a skip jumps one step more
        {0, 1, true, 1, 0, true},    // a skip from the second-to-last step lands on the next chapter's start
        {0, 2, false, 1, 0, true},   // past a chapter's last step: the next chapter
        {0, 2, true, 2, 0, true},    // a chapter of one step is skipped over to the following one
        {1, 0, true, 2, 1, true},    // into a longer chapter, one step in
        {2, 0, true, 2, 1, true},    // the last chapter's last step holds a skip
        {2, 1, false, 2, 1, false},  // the end: nothing to redraw, the last box stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.chapter) + "." + std::to_string(c.step) + (c.skip ? " skip" : ""));
        const TutorialAdvance next = NextStep(config, {Tutorials::MAIN, c.chapter, c.step}, c.skip);
        EXPECT_EQ(next.status.currentChapter, c.toChapter);
        EXPECT_EQ(next.status.currentStep, c.toStep);
        EXPECT_EQ(next.redraw, c.redraw);
    }
}

TEST(TutorialRules, TheCurrentStepPastTheLastChapterOrStepIsTheLastStep) {
    TutorialConfiguration config = Sized({2, 3});
    config.tutorials[Tutorials::MAIN].tutorials[1].steps[2].type = TutorialStepType::Outro;
    // Steps are compared by address, so GetStep must hand out the configuration's own step and not
    // a copy. The configuration must not be changed after this line, or the pointer could go
    // stale.
    const TutorialStep* last = &config.tutorials[Tutorials::MAIN].tutorials[1].steps[2];
    EXPECT_EQ(config.GetStep({Tutorials::MAIN, 1, 2}), last);
    // Three ways to be out of range: a step too high in the last chapter, the chapter just past
    // the last, and one far beyond it.
    EXPECT_EQ(config.GetStep({Tutorials::MAIN, 1, 7}), last);
    EXPECT_EQ(config.GetStep({Tutorials::MAIN, 2, 0}), last);
    EXPECT_EQ(config.GetStep({Tutorials::MAIN, 9, 1}), last);
    // A status within range still gets its own step, so the fallback does not take over too early.
    EXPECT_EQ(config.GetStep({Tutorials::MAIN, 0, 1}),
              &config.tutorials[Tutorials::MAIN].tutorials[0].steps[1]);
    // With no tutorial at all there is no last step to fall back on, and the result is null.
    EXPECT_EQ(TutorialConfiguration{}.GetStep({}), nullptr);
}

TEST(TutorialRules, TypingShowsThreeMoreCharactersAtATimeAndTheWholeTextAtTwoTenthsOfASecond) {
    // 60 characters: three more every 0.01 s.
    EXPECT_EQ(TutorialTexts::TypedCharacters(0, 60), 0);
    // One full interval of 0.01 s has passed, so 3 characters show; at 0.0505 s it is five, so 15.
    // The extra 0.0005 s keeps the times clear of an interval's edge, where rounding could tip the
    // count.
    EXPECT_EQ(TutorialTexts::TypedCharacters(0.0105, 60), 3);
    EXPECT_EQ(TutorialTexts::TypedCharacters(0.0505, 60), 15);
    // Nineteen full intervals make 57 characters; the twentieth, at 0.2 s, brings all 60.
    EXPECT_LT(TutorialTexts::TypedCharacters(0.199, 60), 60);
    EXPECT_EQ(TutorialTexts::TypedCharacters(0.2, 60), 60);
    // Short texts take the same 0.2 s in longer intervals. For 7 characters the figures fit three
    // more every 0.2 * 3 / 7, about 0.086 s: two intervals have passed at 0.19 s, giving 6, and
    // the seventh comes with the end of the time.
    EXPECT_EQ(TutorialTexts::TypedCharacters(0.2, 7), 7);
    EXPECT_EQ(TutorialTexts::TypedCharacters(0.19, 7), 6) << "never more than the text";
    // An empty text stays at 0 however long it has been shown.
    EXPECT_EQ(TutorialTexts::TypedCharacters(5, 0), 0);
}

TEST(TutorialRules, ABrokenAssetNamesItsField) {
    // The path leads to the member with the bad value; for a list it stops at the list and does
    // not give the element's position. A step key that is not a number is reported on the `steps`
    // that holds it, whereas an unknown tutorial or member is named itself. The board index 7 is
    // the first one past the valid 0 to 6.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"tutorials": {"MAIN": {"tutorials": {"0": {"steps": {"0": {"type": "Later"}}}}}}})",
         "tutorials.MAIN.tutorials.0.steps.0.type"},
        {R"({"tutorials": {"MAIN": {"tutorials": {"0": {"steps": {"0": {"interactionFilters": ["DICE"]}}}}}}})",
         "tutorials.MAIN.tutorials.0.steps.0.interactionFilters"},
        {R"({"tutorials": {"MAIN": {"tutorials": {"0": {"steps": {"x": {}}}}}}})",
         "tutorials.MAIN.tutorials.0.steps"},
        {R"({"tutorials": {"MAIN": {"tutorials": {"0": {"steps": {"0": {"progressConditions": ["Won"]}}}}}}})",
         "tutorials.MAIN.tutorials.0.steps.0.progressConditions"},
        {R"({"tutorials": {"MAIN": {"tutorials": {"0": {"steps": {"0": {"mainBoardIndex": [7, 0]}}}}}}})",
         "tutorials.MAIN.tutorials.0.steps.0.mainBoardIndex"},
        {R"({"tutorials": {"SIDE": {}}})", "tutorials.SIDE"},
        {R"({"tutorials": {"MAIN": {"colour": 1}}})", "tutorials.MAIN.colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Caught by hand because the field inside the error has to be read. Reaching the line
        // after Parse means the broken text was accepted.
        try {
            TutorialConfiguration::Parse(c.json, "T");
            ADD_FAILURE() << "accepted";
        } catch (const ZEV::Rules::AssetError& error) {
            EXPECT_EQ(error.Field(), c.field);
        }
    }
}

// The authored tutorial: chapters and steps without gaps, a game that the rules build, every text in the
// English table, and progress keys that the controls send.
TEST(TutorialRules, TheAuthoredTutorialIsWhole) {
    platform::testing::DataFolder folder;
    platform::Engine engine;
    // The root must be set before Load, which is given a path relative to it.
    platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
    const auto config = TutorialConfiguration::Load("Tutorial/TutorialConfiguration");
    ASSERT_TRUE(config);
    const Tutorial* tutorial = config->GetTutorial(Tutorials::MAIN);
    ASSERT_TRUE(tutorial);
    ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
    const auto game = assets.LoadGameConfig(tutorial->tutorialGameConfig);
    ASSERT_TRUE(game);
    // The steps point at dice by position and the texts describe their faces, so the dice have to
    // be the same in every run.
    EXPECT_FALSE(game->hasRandomSeed);
    EXPECT_TRUE(game->hasFixedDices);
    EXPECT_EQ(game->fixedDicesSO->name, "Tutorial");
    // Multipliers of 1 leave the scores unweighted.
    for (int32_t m :
         {game->networkScoreMultiplier, game->centralScoreMultiplier, game->highwayScoreMultiplier,
          game->railwayScoreMultiplier, game->villagesScoreMultiplier, game->expansionScoreMultiplier,
          game->goalScoreMultiplier, game->erroreScoreMultiplier})
        EXPECT_EQ(m, 1);

    // The whole key has to match: BOARD_7_0 fails for its row, and NORMALDICES_ for its missing
    // number. FACTORYDICE is also accepted without a number.
    const std::regex keys(
        "(NORMALDICES|SPECIALDICES|EXPANSIONDICES|FACTORYDICES|UNDONORMALDICES|UNDOSPECIALDICES|"
        "UNDOEXPANSIONDICES)_[0-9]+|BOARD_[0-6]_[0-6]|FACTORYDICE");
    int32_t expectedChapter = 0, nulls = 0, landscape = 0;
    bool outro = false;
    for (const auto& [c, chapter] : tutorial->tutorials) {
        // Chapters come in rising order, so counting along from 0 exposes a gap: chapters 0, 1, 3
        // would fail at 3, where 2 is expected. Steps are counted the same way, starting again in
        // each chapter.
        EXPECT_EQ(c, expectedChapter++);
        int32_t expectedStep = 0;
        for (const auto& [s, step] : chapter.steps) {
            SCOPED_TRACE(std::to_string(c) + "_" + std::to_string(s));
            EXPECT_EQ(s, expectedStep++);
            const std::string title = TutorialTexts::TitleKey(Tutorials::MAIN, c, s);
            const std::string description = TutorialTexts::DescriptionKey(Tutorials::MAIN, c, s);
            EXPECT_TRUE(LocalizationManager::HasLocalizedString(title)) << title;
            EXPECT_TRUE(LocalizationManager::HasLocalizedString(description)) << description;
            nulls += TutorialTexts::IsNull(LocalizationManager::LocalizedString(title));
            // A landscape wording is optional, so these are only counted and not required of each
            // step.
            landscape +=
                LocalizationManager::HasLocalizedString(description + TutorialTexts::kLandscapeSuffix);
            if (!step.progressKey.empty()) {
                EXPECT_TRUE(std::regex_match(step.progressKey, keys)) << step.progressKey;
            }
            // A step that waits for the player needs a key or a list of consequences; with
            // neither, nothing the player does could end it.
            if (step.NeedProgressKey()) {
                EXPECT_TRUE(!step.progressKey.empty() || step.progressConditions)
                    << "an interaction has a way on";
            }
            outro = outro || step.type == TutorialStepType::Outro;
        }
    }
    EXPECT_TRUE(outro);
    // At least one "null" title and one landscape wording must exist, since the scene tests rely
    // on steps that have them.
    EXPECT_GT(nulls, 0);
    EXPECT_GT(landscape, 0);
    // The button labels belong to no step, so the loop above does not reach them.
    for (const char* key : {"Tutorial_Button_Next", "Tutorial_Button_Menu", "Tutorial_Button_Replay"})
        EXPECT_TRUE(LocalizationManager::HasLocalizedString(key)) << key;
}

}  // namespace
