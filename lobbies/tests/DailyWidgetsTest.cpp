/*
 * Checks the daily challenge's rows and details popup one at a time, each placed straight on the
 * main menu's canvas of a headless game. A test fills a widget through Init with made-up scores
 * and a level read from the asset folder, then reads back its texts, sprites and active nodes and
 * taps its buttons. Board requests from the rows end in a recording host instead of a real page.
 * The popup tests also look at DataManager's CurrentGame, which the popup's Init replaces; the
 * last one follows that game into the match scene and plays it until it is over.
 */
#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "app/menu/MenuLogic.h"
#include "app/menu/MenuPlan.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "backend/LeaderboardManager.h"
#include "lobbies/DailyChallengePlan.h"
#include "lobbies/DailyDetailsPopup.h"
#include "lobbies/DailySlot.h"
#include "lobbies/ModifiersInfoPopup.h"
#include "lobbies/YesterdaySlot.h"
#include "match/AutoPlayer.h"
#include "match/MatchStartPanel.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "rules/assets/JsonAssetSource.h"
#include "rules/assets/RulesConfigFromAsset.h"

using platform::GameObject;
using ZEV::Rules::GameConfigSO;
using ZEV::Rules::GoalType;

namespace {

// A page that only records which board its rows asked for.
struct BoardsAsked : DailyRowsHost {
    void OpenDailyBoard(Verdax::LeaderboardType type, ZEV::Rules::Expansion expansion,
                        Verdax::LeaderboardManager* logic) override {
        // The manager is kept as a bare pointer and not used here, so a test can check by identity
        // that a row passed on the one it was given.
        asked.push_back({type, expansion, logic});
    }
    struct Ask {
        Verdax::LeaderboardType type;
        ZEV::Rules::Expansion expansion;
        Verdax::LeaderboardManager* logic;
    };
    std::vector<Ask> asked;
};

class DailyWidgetsTest : public BootFixture {
protected:
    // The menu needs its frames before the canvas can be looked up. A failed assertion here keeps
    // the test body from running, so the tests use canvas without checking it again.
    void SetUp() override {
        Boot::Options options;
        options.headless = true;
        Boot(options);
        Seconds(1.2);
        canvas = MenuLogic::Instance()->Element(MenuPlan::kPortraitCanvas);
        ASSERT_TRUE(canvas);
    }
    // The frame after the tap lets its effects reach the scene before the caller's next check.
    void Tap(const GameObject& node) {
        ui_probe::Tap(*engine, node);
        Frames(1);
    }
    // Puts a copy of a layout template under the canvas and returns its T. The result is null if
    // the template is missing or carries no such component, so callers assert it before use.
    template <class T>
    T* Place(const char* path) {
        const GameObject* source = platform::Resources::LoadTemplate(path);
        EXPECT_TRUE(source) << path;
        return source ? platform::Object::Instantiate(*source, canvas)->GetComponent<T>() : nullptr;
    }
    // Returns a copy, so the configuration outlives the local asset source and a test may change
    // it freely.
    static GameConfigSO Level(int32_t dayIndex) {
        ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
        return *assets.LoadGameConfig(DailyChallengePlan::LevelAssetPath(dayIndex));
    }
    // Custom base dice and the multipliers network 2, villages 0, errors -1 (five markers).
    static GameConfigSO Marked(int32_t dayIndex) {
        GameConfigSO config = Level(dayIndex);
        // All eight multipliers go to 1 first, so that whatever the level file sets, only the
        // three changed below can earn a marker. The other two of the five come from the custom
        // dice flag and from the level's own turn count, which is not touched here.
        for (int32_t* m :
             {&config.networkScoreMultiplier, &config.centralScoreMultiplier, &config.highwayScoreMultiplier,
              &config.railwayScoreMultiplier, &config.villagesScoreMultiplier,
              &config.expansionScoreMultiplier, &config.goalScoreMultiplier, &config.erroreScoreMultiplier})
            *m = 1;
        config.useCustomBaseDices = true;
        config.networkScoreMultiplier = 2;
        config.villagesScoreMultiplier = 0;
        config.erroreScoreMultiplier = -1;
        return config;
    }
    // Names the marker in slot i by its template: an instance called "Errors(Clone)" gives
    // "Errors", and a name without the suffix comes back whole. An inactive or empty slot gives
    // "", which fails a comparison instead of crashing the test.
    static std::string Marker(const std::vector<platform::Ref<GameObject>>& slots, size_t i) {
        GameObject* slot = slots.at(i).Get();
        if (!slot || !slot->activeSelf() || !slot->childCount()) return "";
        const std::string name = slot->GetChild(0)->name();
        return name.substr(0, name.find("(Clone)"));
    }
    // A part of the marker placed in slot i.
    static GameObject* MarkerPart(const std::vector<platform::Ref<GameObject>>& slots, size_t i,
                                  const char* path) {
        GameObject* slot = slots.at(i).Get();
        // Unlike Marker, this does not ask whether the slot is active. A missing part is reported
        // and returned as null, and the failed expectation does not stop the test, so a caller
        // that dereferences the result directly relies on the part being there.
        GameObject* part = slot && slot->childCount() ? slot->GetChild(0)->FindChild(path) : nullptr;
        EXPECT_TRUE(part) << i << " " << path;
        return part;
    }
    // Counts hidden parents too: a node that is active itself but sits under an inactive one is
    // not shown. Null also counts as not shown, so EXPECT_FALSE(Shown(...)) passes for a node that
    // does not exist.
    static bool Shown(const GameObject* node) { return node && node->activeInHierarchy(); }

    GameObject* canvas = nullptr;
};

TEST_F(DailyWidgetsTest, TheTodayRowPlacesItsMarkersOnceAndAsksForTodaysBoard) {
    auto* row = Place<DailySlot>("LayoutElements/Proto/DailySlot");
    ASSERT_TRUE(row);
    BoardsAsked page;
    Verdax::LeaderboardManager today;
    int taps = 0;
    GameConfigSO config = Marked(4);
    // The same fill twice, as for a row that is refreshed: the child counts below must stay at 1.
    for (int fill = 0; fill < 2; ++fill)
        row->Init(
            config, false, [&] { ++taps; }, &page, &today);
    Frames(1);
    // Turns and dice come first, then the multipliers that differ from 1. Network 2 becomes Exits
    // with its positive mark, villages 0 becomes Villages with the zero mark, and errors -1
    // becomes Errors with the negative mark.
    const char* expected[] = {"CustomTurns", "CustomDice", "Exits", "Villages", "Errors"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Marker(row->specialRulesSlots, i), expected[i]) << i;
        EXPECT_EQ(row->specialRulesSlots[i]->childCount(), 1) << "a second fill places no second marker";
    }
    const auto& slots = row->specialRulesSlots;
    ASSERT_TRUE(MarkerPart(slots, 0, "Text") && MarkerPart(slots, 4, "Marks/Positive"));
    EXPECT_EQ(ui_probe::TextOf(*MarkerPart(slots, 0, "Text")), "7");
    EXPECT_TRUE(MarkerPart(slots, 2, "Marks/Positive")->activeSelf());
    EXPECT_TRUE(MarkerPart(slots, 3, "Marks/Zero")->activeSelf());
    EXPECT_TRUE(MarkerPart(slots, 4, "Marks/Negative")->activeSelf());
    EXPECT_FALSE(MarkerPart(slots, 4, "Marks/Positive")->activeSelf());
    EXPECT_FALSE(Shown(row->specialRulesSecondRow.Get()));
    // The sprite number is one below the goal's enum value, so a goal of value 3 shows Goal2.
    EXPECT_EQ(row->goalImages[0]->sprite, "Goals_Thumbs/Goal" + std::to_string(int(config.goals[0]) - 1));
    EXPECT_FALSE(Shown(row->goalMultipliers[0].Get()));

    // One rule more opens the second line; a goal score of -1 marks every goal; a missing goal hides.
    config.highwayScoreMultiplier = 2;
    // The highway rule takes a slot ahead of Errors, which moves from slot 4 to slot 5. The goal
    // score takes no slot before it; it shows on the goals themselves, whose multiplier nodes were
    // hidden while it was 1.
    config.goalScoreMultiplier = -1;
    config.goals[2] = GoalType::None;
    row->Init(
        config, false, [&] { ++taps; }, &page, &today);
    Frames(1);
    EXPECT_TRUE(Shown(row->specialRulesSecondRow.Get()));
    EXPECT_EQ(Marker(row->specialRulesSlots, 5), "Errors");
    EXPECT_TRUE(Shown(row->goalMultipliers[0].Get()));
    EXPECT_FALSE(row->goalGos[2]->GetChild(1)->activeSelf());
    // The neighbouring goal is the control: only the goal set to None loses its picture.
    EXPECT_TRUE(row->goalGos[1]->GetChild(1)->activeSelf());

    Tap(row->myButton->gameObject());
    // Init has run three times by now, yet one tap counts once: a new fill must replace the
    // earlier tap callback, not add to it.
    EXPECT_EQ(taps, 1);
    Tap(row->todayLeaderboard->gameObject());
    ASSERT_EQ(page.asked.size(), 1u);
    EXPECT_EQ(page.asked[0].type, Verdax::LeaderboardType::DailyChallenge);
    EXPECT_EQ(page.asked[0].logic, &today);
    EXPECT_EQ(taps, 1) << "the board button is not the row's tap";
}

TEST_F(DailyWidgetsTest, TheYesterdayRowShowsTheWinnerAndTheOwnResult) {
    auto* row = Place<YesterdaySlot>("LayoutElements/Proto/YesterdaySlot");
    ASSERT_TRUE(row);
    BoardsAsked page;
    Verdax::LeaderboardManager yesterday;
    int details = 0;
    const GameConfigSO config = Level(3);  // a desert level
    // A player who took part: the winner's score, avatar index and name, then the own score and
    // rank. Avatar index 4 gives the sprite ending in 05, one higher.
    row->Init(
        config, [&] { ++details; }, 812, 4, "Ada", 640, 3, &page, &yesterday);
    EXPECT_EQ(ui_probe::TextOf(row->winnerScore->gameObject()), "812");
    EXPECT_EQ(ui_probe::TextOf(row->winnerUsername->gameObject()), "Ada");
    EXPECT_EQ(row->winnerAvatar->sprite, "DIGITAL_AVATAR-05");
    EXPECT_EQ(ui_probe::TextOf(row->personalScore->gameObject()), "640");
    EXPECT_EQ(ui_probe::TextOf(row->personalRank->gameObject()), "#3");
    EXPECT_TRUE(Shown(row->didPlayGo.Get()));
    EXPECT_FALSE(Shown(row->didntPlayGo.Get()));

    // The same row filled again for a player without a result, so the texts and the didPlayGo
    // block of the first fill must be undone. The own -1 values turn into "--" and an empty rank,
    // while the winner's -1 is printed unchanged.
    row->Init(
        config, [&] { ++details; }, -1, 0, "", -1, -1, &page, &yesterday);
    EXPECT_EQ(ui_probe::TextOf(row->winnerScore->gameObject()), "-1") << "the row shows the number as it is";
    EXPECT_EQ(ui_probe::TextOf(row->personalScore->gameObject()), "--");
    EXPECT_EQ(ui_probe::TextOf(row->personalRank->gameObject()), "");
    EXPECT_FALSE(Shown(row->didPlayGo.Get()));
    EXPECT_TRUE(Shown(row->didntPlayGo.Get()));

    Tap(row->detailsButton->gameObject());
    EXPECT_EQ(details, 1);
    Tap(row->leaderboardButton->gameObject());
    ASSERT_EQ(page.asked.size(), 1u);
    EXPECT_EQ(page.asked[0].type, Verdax::LeaderboardType::DailyChallengeYesterday);
    EXPECT_EQ(page.asked[0].expansion, config.activeExpansion);
}

// Yesterday's details replace the current game too, but offer nothing to play; the close button removes it.
TEST_F(DailyWidgetsTest, YesterdaysDetailsHaveNoPlayButton) {
    auto* popup = DailyDetailsPopup::Create(*canvas);
    ASSERT_TRUE(popup);
    BoardsAsked page;
    // No best score, no name and no own result: each of the three texts must fall back to "--".
    // Only the day index, 75, has to reach the current game.
    popup->Init(Level(75), &page, false, -1, "", 0, 75, -1, -1, false, {});
    Frames(1);
    EXPECT_FALSE(Shown(&popup->playButton->gameObject()));
    ASSERT_TRUE(DataManager::Instance().CurrentGame);
    EXPECT_EQ(DataManager::Instance().CurrentGame->dailyChallengeIndex, 75);
    EXPECT_EQ(ui_probe::TextOf(popup->overallBestText->gameObject()), "--");
    EXPECT_EQ(ui_probe::TextOf(popup->overallBestUsername->gameObject()), "--");
    EXPECT_EQ(ui_probe::TextOf(popup->personalRank->gameObject()), "--");
    Tap(popup->closeButton->gameObject());
    Frames(1);
    EXPECT_FALSE(platform::Object::FindObjectOfType<DailyDetailsPopup>());
}

// The level-test lobby's opening: the level by its two numbers, an adventure game, no scores block.
TEST_F(DailyWidgetsTest, LevelModeMakesAnAdventureLevel) {
    auto* popup = DailyDetailsPopup::Create(*canvas);
    ASSERT_TRUE(popup);
    // The pair {2, 3} decides the game, which must equal the one built from 2-3_Config; the
    // Level(1) configuration passed first does not end up in it.
    popup->Init(Level(1), nullptr, true, 0, "test", 0, 0, 0, 0, true, {2, 3});
    popup->DestroyOnDisable();
    const auto& game = *DataManager::Instance().CurrentGame;
    EXPECT_EQ(game.type, MatchType::Adventure);
    EXPECT_EQ(game.config.gameType, ZEV::Rules::GameType::Adventure);
    ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
    EXPECT_EQ(game.config, ZEV::Rules::MakeRulesConfig(*assets.LoadGameConfig("GameConfig/Levels/2-3_Config"),
                                                       ZEV::Rules::GameType::Adventure));
    EXPECT_FALSE(Shown(popup->scoresPanel.Get()));
    EXPECT_TRUE(Shown(&popup->playButton->gameObject()));
    // Read before the popup is hidden, so the later check compares with what Init placed, whatever
    // that number is for this level.
    const int markers = popup->specialRulesSlots[0]->childCount();
    popup->gameObject().SetActive(false);
    EXPECT_EQ(popup->specialRulesSlots[0]->childCount(), markers) << "level mode keeps its markers";
    popup->gameObject().SetActive(true);
    Tap(popup->closeButton->gameObject());
    Frames(1);
    EXPECT_FALSE(platform::Object::FindObjectOfType<DailyDetailsPopup>());
}

// Today's details: the display from the configuration handed in, the game from the level found by the day
// index, the rules popup from the info button, and the match started once by the play button.
TEST_F(DailyWidgetsTest, TodaysDetailsStartTheDaysMatch) {
    auto* popup = DailyDetailsPopup::Create(*canvas);
    ASSERT_TRUE(popup);
    BoardsAsked page;
    // The display gets altered rules while the game should come from the plain level 2. The
    // difference lets the checks below tell which of the two configurations each part used.
    const GameConfigSO shown = Marked(2);
    popup->Init(shown, &page, true, 930, "Bea", 6, 2, 512, 4, false, {});
    Frames(1);
    EXPECT_EQ(Marker(popup->specialRulesSlots, 1), "CustomDice");
    EXPECT_EQ(Marker(popup->specialRulesSlots, 4), "Errors");
    EXPECT_TRUE(Shown(popup->customBaseDicesParent.Get()));
    EXPECT_FALSE(Shown(popup->customSpecialDicesParent.Get()));
    const std::string faces = ui_probe::TextOf(popup->customBaseDicesTexts[0]->gameObject());
    EXPECT_EQ(faces, DailyChallengePlan::FaceTags(shown.baseDices[0].faces));
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with a sprite tag.
    EXPECT_EQ(faces.rfind("<sprite name=\"", 0), 0u) << faces;
    EXPECT_EQ(ui_probe::TextOf(popup->overallBestText->gameObject()), "930");
    EXPECT_EQ(ui_probe::TextOf(popup->overallBestUsername->gameObject()), "Bea");
    EXPECT_EQ(ui_probe::TextOf(popup->personalRank->gameObject()), "512");
    EXPECT_TRUE(Shown(popup->scoresPanel.Get()));
    for (const auto& card : popup->challengeGoals) {
        EXPECT_TRUE(Shown(&card->gameObject()));
        EXPECT_FALSE(card->myButton->interactable());
    }

    // A reference to the current game, not a copy; it is read again after the scene change to
    // compare with the running match.
    const auto& game = *DataManager::Instance().CurrentGame;
    EXPECT_EQ(game.type, MatchType::DailyChallenge);
    EXPECT_EQ(game.dailyChallengeIndex, 2);
    EXPECT_EQ(game.config, ZEV::Rules::MakeRulesConfig(Level(2), ZEV::Rules::GameType::DailyChallenge));
    EXPECT_FALSE(game.config.useCustomBaseDices) << "the game is the level's, not the display's";
    EXPECT_NE(game.config.randomSeed, -1) << "every player gets the level's dice";

    Tap(popup->infoButton->gameObject());
    auto* rules = platform::Object::FindObjectOfType<ModifiersInfoPopup>();
    ASSERT_TRUE(rules);
    Tap(rules->closeButton->gameObject());
    Seconds(0.5);

    ASSERT_TRUE(Shown(&popup->playButton->gameObject()));
    Tap(popup->playButton->gameObject());
    EXPECT_FALSE(popup->playButton->interactable());
    // Waits for the match scene, build index 3, for at most 900 frames; the assertion after the
    // loop tells arrival from running out of frames.
    for (int frame = 0; frame < 900 && platform::SceneManager::GetActiveScene().buildIndex() != 3; ++frame)
        Frames(1);
    ASSERT_EQ(platform::SceneManager::GetActiveScene().buildIndex(), 3);
    Seconds(1);
    auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
    ASSERT_TRUE(bridge && bridge->rulebook);
    EXPECT_EQ(bridge->rulebook->matchState.MatchStateConfig(), game.config);
    EXPECT_EQ(DataManager::Instance().CurrentGame->type, MatchType::DailyChallenge);

    // The day's match, played to its end by taps as a player would.
    auto* start = platform::Object::FindObjectOfType<MatchStartPanel>();
    // A missing panel also leaves the button null, so the one assertion below covers both.
    GameObject* startButton = start ? start->gameObject().FindChild("StartButton") : nullptr;
    ASSERT_TRUE(startButton);
    Tap(*startButton);
    auto* controls = platform::Object::FindObjectOfType<ZEVInteractionManager>();
    ASSERT_TRUE(controls);
    AutoPlayer player(7);
    int idle = 0;
    // Two limits keep a stuck match from hanging the test: 40000 steps in all, and 3000 frames in
    // a row without a possible action. Each action sets the idle count back to 0, so ordinary
    // waits between moves do not add up.
    for (int step = 0; step < 40000 && !AutoPlayer::Over(*bridge->rulebook) && idle < 3000; ++step) {
        if (auto action = player.Next(*controls, *bridge->rulebook)) {
            AutoPlayer::Perform(*action, *engine, Boot::kFrameSeconds);
            idle = 0;
        } else {
            Frames(1);
            ++idle;
        }
    }
    // The loop also ends when a limit is reached, so the result has to be checked here.
    EXPECT_TRUE(AutoPlayer::Over(*bridge->rulebook)) << "the daily match did not end";
}

}  // namespace
