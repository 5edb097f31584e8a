/*
 * Plays whole matches by taps and then works the result popup and the share card as a player
 * would. FinishedMatch does the playing in its constructor and finds both views, and its helpers
 * look up nodes by path under one of them. Each test first asserts that the match finished, then
 * taps a button and checks the new current game, the save files or the scene change. The fixture
 * freezes the bridge's clock, so seeds taken from the time can be predicted.
 */
#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "app/popups/GenericPopup.h"
#include "app/startup/LoadingScreenManager.h"
#include "match/tests/GameplayHarness.h"
#include "platform/ui/Text.h"
#include "results/GameOverPopup.h"
#include "results/MatchEndActions.h"
#include "results/ShareScreen.h"

namespace MatchTest {
namespace {

// Coarse steps get through a match and its count-up in fewer frames than normal ones.
constexpr double kCoarse = 1.0 / 15;

// A match played by taps to its end, through the count-up, until the result screens are up.
struct FinishedMatch {
    FinishedMatch(MatchType type, ZEVRulesConfig config, bool landscape = false)
        : h(SceneGame(type, config), {.landscape = landscape}) {
        // A constructor cannot use the ASSERT macros, so the harness errors are recorded here and
        // finished stays false for the test to assert on.
        if (!h.bridge || !h.controls) {
            for (const auto& e : h.errors) ADD_FAILURE() << e;
            return;
        }
        // An empty loading scene, so that a reload can be seen to begin.
        const auto& loading = Scenes::kAll[Scenes::Index(ZEVScenes::Loading)];
        // Registered before the match starts, with a builder that creates nothing.
        platform::SceneManager::Register(platform::SceneDefinition{Scenes::Index(loading.scene), loading.name,
                                                                   loading.path, [](platform::Scene) {}});
        h.Start();
        // Seeded from the match's own seed, so the same match is played the same way each time.
        AutoPlayer player(config.randomSeed);
        finished = h.PlayByTaps(player, kCoarse);
        // The argument includes inactive objects, since a view may still be hidden at this point.
        // In landscape there is no popup and the pointer stays null.
        share = platform::Object::FindObjectOfType<ShareScreen>(true);
        popup = platform::Object::FindObjectOfType<GameOverPopup>(true);
        // Waits for the card, which appears in both orientations. The limit of 600 steps at 1/15 s
        // is 40 seconds of game time.
        for (int i = 0; i < 600 && !(share && share->gameObject().activeInHierarchy()); ++i)
            h.Step(1, kCoarse);
    }
    // Any view name other than "popup" means the card. The view must exist, because its pointer is
    // not checked here.
    platform::GameObject* Part(const char* view, const std::string& path) const {
        platform::GameObject* root =
            std::string(view) == "popup" ? &popup->gameObject() : &share->gameObject();
        return root->FindChild(path);
    }
    // A missing node counts as not shown, so a misspelt path would also satisfy an EXPECT_FALSE. A
    // node under a hidden parent is not shown either.
    bool Shown(const char* view, const std::string& path) const {
        platform::GameObject* node = Part(view, path);
        return node && node->activeInHierarchy();
    }
    std::string TextOf(const char* view, const std::string& path) const {
        platform::GameObject* node = Part(view, path);
        auto* text = node ? node->GetComponent<platform::Text>() : nullptr;
        // The placeholder keeps a missing text apart from one that is present but empty.
        return text ? text->text() : "<none>";
    }
    void Tap(const char* view, const std::string& path) {
        platform::GameObject* node = Part(view, path);
        // A failed assertion only leaves this helper, and the test goes on after it.
        ASSERT_TRUE(node && node->activeInHierarchy()) << path;
        h.Tap(*node);
    }
    // The match was left for the loading screen.
    bool Reloaded() {
        const std::string want = "load " + std::string(Scenes::kAll[Scenes::Index(ZEVScenes::Loading)].name);
        // The journal is read before each step, so a load that the tap started at once is found as
        // well. After 60 steps without one the answer is false.
        for (int i = 0; i < 60; ++i) {
            for (const auto& detail : platform::Journal::Details("scene"))
                if (detail == want) return true;
            h.Step();
        }
        return false;
    }
    // The player score leaves out the errors, which are negative, so they are added to get the
    // number the screens show.
    int32_t Final() const {
        const auto& player = h.State().Player();
        return player.PlayerScore() + player.PlayerScoreRef().ErrorScore();
    }

    GameplayHarness h;
    bool finished = false;
    ShareScreen* share = nullptr;
    GameOverPopup* popup = nullptr;
};

class EndScreens : public ::testing::Test {
protected:
    void SetUp() override {
        // With the time standing still, ClockSeed() gives the test the same seed that the tapped
        // button used.
        ZEVBridge::clock = [] { return ZEVBridge::Clock::time_point(std::chrono::hours(500000)); };
    }
    void TearDown() override {
        // The clock is static and outlives the fixture, so the real one is put back.
        ZEVBridge::clock = [] { return ZEVBridge::Clock::now(); };
    }
    static int32_t ClockSeed() { return MatchEndActions::ClockSeed(); }
    static size_t SaveFiles(MatchType type) { return DataManager::Instance().GetGameList(type).size(); }
    platform::testing::DataFolder data;
};

TEST_F(EndScreens, AFirstCustomGameInPortraitShowsThePopupOverTheCardAndRetriesTheSameSeed) {
    FinishedMatch m(MatchType::CustomGame, BaseConfig(11));
    ASSERT_TRUE(m.finished);
    ASSERT_TRUE(m.popup && m.share);
    ASSERT_TRUE(m.popup->gameObject().activeInHierarchy());
    EXPECT_EQ(m.TextOf("popup", "Panel/Total/Value"), std::to_string(m.Final()));
    EXPECT_EQ(m.TextOf("share", "Card/Total/Value"), std::to_string(m.Final()));
    EXPECT_FALSE(m.Shown("popup", "Panel/Row_villageScore")) << "the classic board has no village";
    EXPECT_TRUE(m.Shown("popup", "Panel/FirstRetry"));
    EXPECT_FALSE(m.Shown("popup", "Panel/Retry"));
    EXPECT_FALSE(m.Shown("popup", "Panel/Invite")) << "nobody is signed in";
    EXPECT_FALSE(m.Shown("popup", "Panel/Leaderboards"));

    // The card lies behind the popup: share uncovers it, back brings the popup again.
    m.Tap("popup", "Panel/GoShare");
    EXPECT_FALSE(m.popup->gameObject().activeInHierarchy());
    m.Tap("share", "Card/Back");
    EXPECT_TRUE(m.popup->gameObject().activeInHierarchy());

    // Both values are read before the tap because the retry replaces the current game and writes a
    // save.
    const int32_t seed = DataManager::Instance().CurrentGame->config.randomSeed;
    const size_t before = SaveFiles(MatchType::CustomGame);
    m.Tap("popup", "Panel/FirstRetry");
    const auto& game = DataManager::Instance().CurrentGame;
    EXPECT_TRUE(game->isReplay);
    EXPECT_EQ(game->config.randomSeed, seed);
    EXPECT_FALSE(game->savePath.empty());
    EXPECT_EQ(SaveFiles(MatchType::CustomGame), before + 1) << "written under a new path";
    const auto saved = DataManager::Instance().GetGameList(MatchType::CustomGame);
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(DataManager::Instance().saveList.empty());
    EXPECT_TRUE(m.Reloaded());
}

TEST_F(EndScreens, ADailyOffersANewSeedAsPracticeAndItsLeaderboard) {
    FinishedMatch m(MatchType::DailyChallenge, BaseConfig(23));
    ASSERT_TRUE(m.finished);
    // Given a real index first, so that the -1 expected after the tap shows a change made by the
    // new game.
    DataManager::Instance().CurrentGame->dailyChallengeIndex = 4;
    EXPECT_TRUE(m.Shown("popup", "Panel/NewGame"));
    EXPECT_EQ(m.TextOf("popup", "Panel/NewGame/Label"), "Retry");
    EXPECT_TRUE(m.Shown("popup", "Panel/Leaderboards"));
    EXPECT_FALSE(m.Shown("popup", "Panel/FirstRetry"));
    m.Tap("popup", "Panel/NewGame");
    const auto& game = DataManager::Instance().CurrentGame;
    EXPECT_EQ(game->config.randomSeed, ClockSeed());
    EXPECT_EQ(game->dailyChallengeIndex, -1) << "practice: never sent";
    EXPECT_EQ(SaveFiles(MatchType::DailyChallenge), 0u);
    EXPECT_TRUE(m.Reloaded());
}

TEST_F(EndScreens, AScoreAttackOffersAFreshBoardWithAClockSeed) {
    ZEVRulesConfig config = BaseConfig(31);
    // Unusual settings on purpose: the new game must come out with 7 turns and a multiplier of 1,
    // so neither value can have been carried over from the finished match.
    config.turnCount = 5;
    config.networkScoreMultiplier = 2;
    FinishedMatch m(MatchType::ScoreAttack, config);
    ASSERT_TRUE(m.finished);
    EXPECT_EQ(m.TextOf("popup", "Panel/NewGame/Label"), "New game");
    m.Tap("popup", "Panel/NewGame");
    const auto& game = DataManager::Instance().CurrentGame;
    EXPECT_EQ(game->config.gameType, ZEV::Rules::GameType::ScoreAttack);
    EXPECT_EQ(game->config.randomSeed, ClockSeed());
    EXPECT_EQ(game->config.turnCount, 7);
    EXPECT_EQ(game->config.networkScoreMultiplier, 1);
    EXPECT_EQ(SaveFiles(MatchType::ScoreAttack), 1u);
}

TEST_F(EndScreens, InLandscapeTheCardCarriesTheActions) {
    FinishedMatch m(MatchType::CustomGame, BaseConfig(12), true);
    ASSERT_TRUE(m.finished);
    ASSERT_TRUE(m.share);
    EXPECT_EQ(m.popup, nullptr) << "no result popup in landscape";
    // A custom game offers the plain retry here, whereas the portrait popup offers the first
    // retry.
    EXPECT_TRUE(m.Shown("share", "Card/Retry"));
    EXPECT_FALSE(m.Shown("share", "Card/FirstRetry"));
    EXPECT_TRUE(m.Shown("share", "Card/Share"));
    EXPECT_EQ(m.TextOf("share", "Card/Total/Value"), std::to_string(m.Final()));
    // Back leaves the match.
    m.Tap("share", "Card/Back");
    EXPECT_TRUE(LoadingScreenManager::Instance()->goingBackToMenu);
}

TEST_F(EndScreens, TheMatchErrorPopupLeavesTheMatch) {
    FinishedMatch m(MatchType::DailyChallenge, BaseConfig(23));
    ASSERT_TRUE(m.finished);
    // The error is raised directly on the bridge, so no network failure has to be staged.
    m.h.bridge->OpenErrorPopup(PelkorError::TIMEOUT);
    ASSERT_TRUE(m.h.bridge->popupRef);
    auto* popup = m.h.bridge->popupRef->GetComponent<GenericPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(m.h.bridge->popupRef->parent(), m.h.graphic->popupParent.Get());
    // Invoking the click event directly skips hit testing, so the popup's position on the screen
    // does not matter.
    popup->confirmButton->onClick.Invoke();
    EXPECT_TRUE(LoadingScreenManager::Instance()->goingBackToMenu);
}

}  // namespace
}  // namespace MatchTest
