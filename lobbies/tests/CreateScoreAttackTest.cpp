/*
 * Drives the score attack setup page headlessly, from the lobby to the started match. Start boots
 * into the lobby, OpenPage enters the page and stores it in page, and Back leaves it; the helpers
 * that read widgets or the config go through that pointer, so they work only while the page is
 * open. The tests compare three views of one game: the page's newGameInstance, the DataManager's
 * CurrentGame and the save list. Accounts are signed up between Start and OpenPage where a test
 * needs a player.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/DataManager.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/SceneSteps.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "lobbies/CreateScoreAttack.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/CustomGameSlot.h"
#include "lobbies/ScoreAttackLobby.h"
#include "match/ZEVBridge.h"
#include "platform/SceneManager.h"
#include "rules/GoalsExt.h"
#include "rules/ZEVConstants.h"
#include "social/LoginPopup.h"

using platform::GameObject;
using ui_probe::FindNamed;
using ZEV::Rules::Expansion;
using ZEV::Rules::GoalType;

namespace {

// Copies the constant names into the vector type that the config uses, so the two compare
// directly, order included.
template <size_t N>
std::vector<std::string> Names(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

// The setup page as a player reaches it from the score-attack lobby.
class CreateScoreAttackTest : public SceneSteps<> {
protected:
    // Finds inactive nodes too, so tests can check that a part is hidden. A wrong path records a
    // failure and yields the page's own object, which keeps the returned reference valid and lets
    // the test run on.
    GameObject& Part(const std::string& path) {
        GameObject* node = page->gameObject().FindChild("CreateScoreAttackContent/" + path);
        EXPECT_TRUE(node) << path;
        return node ? *node : page->gameObject();
    }
    void Start(bool landscape = false) {
        BootHeadless(landscape);
        Tap(Labelled("Score attack"));
        Seconds(0.5);
    }
    // Looks the page up again on each visit, because leaving it removes the old one from the
    // scene.
    void OpenPage() {
        Tap(Labelled("New score attack"));
        Seconds(1);
        page = platform::Object::FindObjectOfType<CreateScoreAttack>();
        ASSERT_TRUE(page);
    }
    // After this no setup page is left in the scene, so page must not be used until OpenPage has
    // run again.
    void Back() {
        Tap(Part("Creation/Footer/BackButton"));
        Seconds(0.5);
        EXPECT_FALSE(platform::Object::FindObjectOfType<CreateScoreAttack>());
    }
    void SignUpAndLogIn(const std::string& name) {
        SignUp(name);
        LogIn(name);
    }
    // A reference into the page's live record: it shows the new values after an expansion click,
    // and it must not be kept across Back.
    const ZEV::PublicAndInterfaces::ZEVRulesConfig& Config() { return page->newGameInstance.config; }
    // Row("Own", "Score") reads the text at CreateScoreAttackContent/Creation/Scores/Own/Score.
    std::string Row(const char* row, const char* part) {
        return ui_probe::TextOf(Part(std::string("Creation/Scores/") + row + "/" + part));
    }
    std::string Avatar(const char* row) {
        return Part(std::string("Creation/Scores/") + row + "/Avatar")
            .GetComponent<platform::Image>()
            ->sprite;
    }

    CreateScoreAttack* page = nullptr;
};

TEST_F(CreateScoreAttackTest, EveryVisitBuildsANewScoreAttackOnTheChallengeBoard) {
    Start();
    OpenPage();
    DataManager& data = DataManager::Instance();
    // Fatal, since the next line dereferences the optional.
    ASSERT_TRUE(data.CurrentGame);
    EXPECT_EQ(data.CurrentGame->config, Config());
    EXPECT_EQ(page->newGameInstance.type, MatchType::ScoreAttack);
    EXPECT_EQ(Config().gameType, ZEV::Rules::GameType::ScoreAttack);
    EXPECT_EQ(Config().boardLayoutName, "Challenge");
    EXPECT_EQ(Config().baseDiceNames, Names(ZEVConstants::ChallengeDiceSetup));
    EXPECT_EQ(Config().expansionDiceNames, (std::vector<std::string>{"None", "None"}));
    EXPECT_EQ(Config().turnCount, 7);
    EXPECT_EQ(Config().availableGoals.size(), 3u);
    EXPECT_FALSE(page->newGameInstance.isOnline);
    EXPECT_EQ(page->newGameInstance.playerInstanceList.size(), 1u);
    EXPECT_EQ(ui_probe::TextOf(Part("Creation/ExpansionName")), "Base game");
    // Logged out: the warning, the guest corner, and the rows as the template has them.
    EXPECT_TRUE(Part("Creation/OfflineWarning").activeSelf());
    EXPECT_TRUE(page->playerParent->activeSelf());
    EXPECT_FALSE(Part("User").activeSelf());
    EXPECT_EQ(Row("Own", "Name"), "-");
    EXPECT_EQ(Avatar("Own"), "DIGITAL_AVATAR-00");
    EXPECT_FALSE(page->leaderboardLogic);

    // Each visit rerolls the seed and the goals.
    std::set<int32_t> seeds{Config().randomSeed};
    // Compares whole lists, so the same goals in another order count as a different draw.
    std::set<std::vector<GoalType>> goals{Config().availableGoals};
    for (int visit = 0; visit < 4; ++visit) {
        Back();
        // Lets at least 2 ms of real time pass, so no two visits open within the same millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        OpenPage();
        EXPECT_EQ(Config().boardLayoutName, "Challenge");
        seeds.insert(Config().randomSeed);
        goals.insert(Config().availableGoals);
    }
    // One visit before the loop and four in it make five seeds, all different. Goals are drawn
    // from a limited set and may repeat, so two different lists among the five are enough.
    EXPECT_EQ(seeds.size(), 5u);
    EXPECT_GT(goals.size(), 1u);

    // The classic variant: base dice, the classic board and no goals.
    page->expansionsButtons[1]->onClick.Invoke();
    Seconds(1.5);
    EXPECT_EQ(Config().availableExpansion, Expansion::Classic);
    EXPECT_EQ(Config().boardLayoutName, "Classic");
    EXPECT_EQ(Config().baseDiceNames, Names(ZEVConstants::BaseDiceSetup));
    // Having no goals means three None entries, not an empty list.
    EXPECT_EQ(Config().availableGoals, (std::vector<GoalType>(3, GoalType::None)));
    // The forest: its dice, six turns and its own third goal.
    page->expansionsButtons[2]->onClick.Invoke();
    Seconds(1.5);
    EXPECT_EQ(Config().boardLayoutName, "Challenge");
    EXPECT_EQ(Config().expansionDiceNames, Names(ZEVConstants::WoodExpansionDiceSetup));
    EXPECT_EQ(Config().turnCount, 6);
    // Fatal, because the next check indexes the third goal.
    ASSERT_EQ(Config().availableGoals.size(), 3u);
    EXPECT_EQ(ZEV::Rules::GoalsExt::GetCompatibleExpansion(Config().availableGoals[2]), Expansion::Wood);
    // An expansion click has to reach the DataManager's current game as well as the page's record.
    EXPECT_EQ(DataManager::Instance().CurrentGame->config, Config());
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CreateScoreAttackTest, PlayAsksBeforeReplacingTheSingleSaveAndThenWritesItThere) {
    Start();
    DataManager& data = DataManager::Instance();
    // The seed 4242 marks the old save; the checks below use it to tell the saved game from the
    // page's new one.
    auto saved = ScoreAttackSetup::NewRecord(4242, "Ada", 1);
    saved.config.availableGoals = {GoalType::FiveCentralSpaces, GoalType::CircularPath,
                                   GoalType::FullRowOrColumn};
    data.CurrentGame = saved;
    data.saveList.clear();
    ASSERT_TRUE(data.Save(-1, true, false));
    // Read before the reset below, which drops the record that holds the path.
    const std::string path = data.CurrentGame->savePath;
    EXPECT_EQ(path, data.SaveFilesFolder() + "/ScoreAttack/Save.dcs");
    data.CurrentGame.reset();

    OpenPage();
    // A copy, because the page is gone once the match scene has loaded and its seed is still
    // needed then.
    const auto record = page->newGameInstance;
    // The question is the details popup showing the saved game; each way out but Play keeps it.
    auto ask = [&]() -> CustomGameDetails* {
        // Play must open the question rather than start the match. A missing popup records a
        // failure and gives null, so callers assert the result before using it.
        Tap(Part("Creation/Footer/PlayRow/PlayButton"));
        GameObject* question = MenuLogic::Instance()->currentPopupInstance();
        EXPECT_TRUE(question);
        auto* details = question ? question->GetComponent<CustomGameDetails>() : nullptr;
        EXPECT_TRUE(details && details->gameSlot) << "the details popup with the save's row";
        if (question) {
            EXPECT_EQ(ui_probe::TextOf(*FindNamed(*question, "Title")), "Replace score attack");
        }
        return details;
    };
    // Pointers to members let one loop try both ways out. Each tap closes the popup, so every
    // round asks again.
    for (auto cancel : {&CustomGameDetails::deleteButton, &CustomGameDetails::closeButton}) {
        CustomGameDetails* details = ask();
        ASSERT_TRUE(details);
        Tap((details->*cancel)->gameObject());
        Seconds(0.5);
        EXPECT_FALSE(MenuLogic::Instance()->currentPopupInstance());
        // Still one save, and the next line finds the old seed in it: cancelling has written
        // nothing.
        ASSERT_EQ(data.GetGameList(MatchType::ScoreAttack).size(), 1u);
        EXPECT_EQ(data.GetGameList(MatchType::ScoreAttack)[0].config.randomSeed, 4242);
    }

    CustomGameDetails* details = ask();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->gameSlot->Game().config.randomSeed, 4242);
    Tap(details->playButton->gameObject());
    // The scene loads asynchronously; the match's bridge can be looked up only after the switch.
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().buildIndex() == 3; }));
    Seconds(1);
    auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>();
    ASSERT_TRUE(bridge && bridge->rulebook);
    EXPECT_EQ(bridge->rulebook->matchState.MatchStateConfig().randomSeed, record.config.randomSeed);
    const auto games = data.GetGameList(MatchType::ScoreAttack);
    // One entry at the old path with the new seed shows that the save was overwritten, not joined
    // by a second one.
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].savePath, path);
    EXPECT_EQ(games[0].config.randomSeed, record.config.randomSeed);
}

TEST_F(CreateScoreAttackTest, LoggedInWithAnEmptyBoardBothScoresShowDashes) {
    Start();
    SignUpAndLogIn("Ann");
    OpenPage();
    EXPECT_FALSE(Part("Creation/OfflineWarning").activeSelf());
    EXPECT_FALSE(page->playerParent->activeSelf());
    EXPECT_TRUE(Part("User").activeSelf());
    EXPECT_EQ(ui_probe::TextOf(Part("User/Name")), "Ann");
    // Null for a guest, as the first test checks; it exists only with a player logged in.
    ASSERT_TRUE(page->leaderboardLogic);
    EXPECT_EQ(page->leaderboardLogic->currentType, Verdax::LeaderboardType::AllTime);
    // The scores come from the backend, so the row appears only after the answer, in place of the
    // loading sign.
    ASSERT_TRUE(StepUntil([&] { return Part("Creation/Scores/Best").activeSelf(); }));
    EXPECT_FALSE(Part("Creation/Scores/Loading").activeSelf());
    // An absent score shows two dashes and an absent name one. Ann's own name is known without a
    // score, while the best row has nobody to name.
    EXPECT_EQ(Row("Own", "Score"), "--");
    EXPECT_EQ(Row("Own", "Name"), "Ann");
    EXPECT_EQ(Row("Best", "Score"), "--");
    EXPECT_EQ(Row("Best", "Name"), "-");
    EXPECT_EQ(Avatar("Best"), "DIGITAL_AVATAR-00");
    EXPECT_TRUE(page->friendLogic);  // the score fetch had a friends service to run
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(CreateScoreAttackTest, TheLeaderboardsButtonLogsInFirstAndComesBackToThePage) {
    Start();
    SignUpAndLogIn("Ann");
    // The account stays on the backend but the session ends, so the page opens as it does for a
    // guest.
    OnlineManager::LogoutPlayFabSes();
    OpenPage();
    Tap(Part("Creation/LeaderboardButton"));
    auto* login = platform::Object::FindObjectOfType<LoginPopup>();
    ASSERT_TRUE(login);
    login->loginUsername->SetText("Ann@example.com");
    login->loginPassword->SetText("secret12");
    Tap(login->loginButton->gameObject());
    // No second tap on the leaderboards button: the page remembers the request and opens them
    // itself once the login has been answered.
    ASSERT_TRUE(StepUntil([] { return MenuLogic::Instance()->Element("Leaderboard") != nullptr; }));
    Seconds(1);
    // The page took the player in, and the leaderboards lie over its hidden content.
    EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_EQ(ui_probe::TextOf(Part("User/Name")), "Ann");
    EXPECT_FALSE(page->gameObject().FindChild("CreateScoreAttackContent")->activeSelf());
    GameObject* overlay = MenuLogic::Instance()->Element("Leaderboard");
    // The overlay reuses the lobby's component, here with its online leaderboards showing; the
    // assertion guards the dereference below.
    ASSERT_TRUE(overlay->GetComponentInChildren<ScoreAttackLobby>());
    EXPECT_TRUE(overlay->GetComponentInChildren<ScoreAttackLobby>()
                    ->onlineLeaderboardsScroll->gameObject()
                    .activeSelf());

    Tap(Labelled("Back"));
    Seconds(0.5);
    EXPECT_FALSE(MenuLogic::Instance()->Element("Leaderboard"));
    EXPECT_TRUE(page->gameObject().FindChild("CreateScoreAttackContent")->activeSelf());
    // The same object as before, so the page was only hidden under the overlay and not rebuilt,
    // which would have made a new game.
    EXPECT_EQ(platform::Object::FindObjectOfType<CreateScoreAttack>(), page);
}

}  // namespace
