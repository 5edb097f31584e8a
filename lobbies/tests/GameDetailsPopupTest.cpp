/*
 * Drives the game details popup by tapping its buttons and then checks the popup stack, the texts,
 * the local saves and the lists the service holds for the players. The online cases start from
 * Pair, which leaves Ann signed in with a game that invites Bea, and then open the popup for one
 * mode through the scene's Open. Who is signed in decides whose action a tap performs, so calls to
 * LogIn and BeasInvitation are part of a test's order. Service trouble is staged through `calls`,
 * which can fail or hold single requests and counts them.
 */
#include <gtest/gtest.h>

#include "lobbies/CustomGameSlot.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/ScoreAttackResumeSlot.h"
#include "lobbies/tests/GameDetailsScene.h"
#include "platform/PlayerPrefs.h"
#include "social/FriendGraphicSlot.h"

namespace lobbies::testing {
namespace {

using Mode = GameDetailsMode;

class GameDetailsPopupTest : public GameDetailsScene {
protected:
    // Leaves Ann signed in. A failed assertion here returns from this helper only; the test body
    // goes on.
    void Pair() {
        ann = NewPlayer("Ann");
        bea = NewPlayer("Bea");
        LogIn(ann);
        game = CreateFor(ann, bea);
        ASSERT_TRUE(game);
    }
    // Bea's copy of the invitation, as her lobby lists it.
    std::shared_ptr<AsynchGame> BeasInvitation() {
        // Bea stays signed in afterwards, so a popup opened next accepts or declines as her. The
        // match is made by id, which means `game` has to be the wanted game before the call.
        LogIn(bea);
        for (auto& invite : Listing(true))
            if (invite->Id == game->Id) return invite;
        // A fatal assertion needs a void function, so the failure is recorded here and the null
        // return is left to the caller's own ASSERT.
        ADD_FAILURE() << "Bea has no invitation to " << game->Id;
        return nullptr;
    }
    // A saved local custom game, as the lobby's resume row passes it.
    DataManager::GameInstance LocalSave(int32_t seed) {
        DataManager& data = DataManager::Instance();
        data.CurrentGame = CreateGameCore::DefaultRecord(seed, "Ada", 1);
        data.CurrentGame->config.availableGoals = {ZEV::Rules::GoalType::FiveCentralSpaces,
                                                   ZEV::Rules::GoalType::CircularPath,
                                                   ZEV::Rules::GoalType::FullRowOrColumn};
        data.saveList.clear();
        EXPECT_TRUE(data.Save(-1, true, false));
        // Copied after Save, because the deletion test looks the file up by the record's savePath.
        // The current game is then cleared so that a test starts with none.
        DataManager::GameInstance saved = *data.CurrentGame;
        data.CurrentGame.reset();
        return saved;
    }
    // Expects a GenericPopup on top and taps its confirm button. The extra frames let the popup go
    // before the caller looks at the stack or opens another one.
    void DismissError() {
        GameObject* top = Menu().currentPopupInstance();
        ASSERT_TRUE(top && top->GetComponent<GenericPopup>());
        Tap(top->GetComponent<GenericPopup>()->confirmButton);
        Frames(2);
    }
    // Builds one "#1 Name" string per participant in child order, passing over children that carry
    // no FriendGraphicSlot.
    std::vector<std::string> Ranks(const CustomGameDetails& popup) {
        std::vector<std::string> ranks;
        GameObject& content = *popup.leaderboardContent;
        for (int i = 0; i < content.childCount(); ++i)
            if (auto* row = content.GetChild(i)->GetComponent<FriendGraphicSlot>())
                ranks.push_back(row->rankText->text() + " " + row->displayName->text());
        return ranks;
    }

    Account ann, bea;
    std::shared_ptr<AsynchGame> game;
};

TEST_F(GameDetailsPopupTest, AnInvitationListsItsPlayersAndAcceptEntersTheGame) {
    Pair();
    auto invitation = BeasInvitation();
    ASSERT_TRUE(invitation);
    CustomGameDetails* popup = Open(RecordOf(*invitation), invitation, Mode::INVITED);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->titleLabel->text(), "Invitation");
    EXPECT_EQ(popup->playButtonLabel->text(), "Accept");
    EXPECT_TRUE(Shown(popup->playButton));
    EXPECT_TRUE(Shown(popup->expansionLabel));
    // The participants instead of a row, each ranked.
    EXPECT_TRUE(Shown(popup->leaderboard.Get()));
    EXPECT_FALSE(Shown(popup->slotParent.Get()));
    EXPECT_FALSE(popup->gameSlot);
    const auto ranks = Ranks(*popup);
    ASSERT_EQ(ranks.size(), 2u);
    // Only the rank prefix is compared, so the test does not fix which of the two players comes
    // first.
    EXPECT_EQ(ranks[0].substr(0, 3), "#1 ");
    EXPECT_EQ(ranks[1].substr(0, 3), "#2 ");

    Tap(popup->playButton);
    // Tap has already stepped one frame, so the acceptance must still be running after that frame
    // for this to hold.
    EXPECT_FALSE(popup->canvasGroup->interactable) << "blocked while the acceptance runs";
    ASSERT_TRUE(StepUntil(InGameplay));
    EXPECT_NE(Listed(bea, "accepted_challenges").find(game->Id), std::string::npos);
    EXPECT_EQ(Listed(bea, "invited_challenges"), "");
    EXPECT_EQ(Members(bea, game->Id), (json::array({ann.id, bea.id})));
}

TEST_F(GameDetailsPopupTest, DeclineDropsTheInvitationAndAFailureShowsItsOwnError) {
    Pair();
    auto invitation = BeasInvitation();
    ASSERT_TRUE(invitation);
    CustomGameDetails* popup = Open(RecordOf(*invitation), invitation, Mode::INVITED);
    ASSERT_TRUE(popup);

    // The service cannot be reached: the invitation stays and the popups give way to that error.
    calls->failNext["GetUserData"] = {Failure(1300)};
    // The queued failure meets the first GetUserData that the client sends from here on. Checks
    // made with Listed go to the service directly and do not use it up.
    Tap(popup->deleteButton);
    Confirm();
    ASSERT_TRUE(StepUntil([&] { return !ErrorShown().empty(); }));
    EXPECT_EQ(ErrorShown(), ErrorText(PelkorError::TIMEOUT));
    // Together with the line above this shows that the two error texts differ, so a fallback to
    // the general error could not pass as the timeout.
    EXPECT_NE(ErrorShown(), ErrorText(PelkorError::UNKNOWN_GS));
    // Details popup and delete question are both gone; the one popup left is the error.
    EXPECT_EQ(Menu().openPopupCount(), 1);
    // The stored list is text with a comma after each id, so a single entry ends in a comma too.
    EXPECT_EQ(Listed(bea, "invited_challenges"), game->Id + ",");
    DismissError();

    // The failure closed the earlier popup, so a new one is opened and the old pointer is
    // replaced. No failure is queued now, and the decline reaches the service.
    popup = Open(RecordOf(*invitation), invitation, Mode::INVITED);
    ASSERT_TRUE(popup);
    Tap(popup->deleteButton);
    Confirm();
    // An error popup would keep the count at 1, so this wait also fails when the decline does.
    ASSERT_TRUE(StepUntil([&] { return Menu().openPopupCount() == 0; }));
    EXPECT_EQ(ErrorShown(), "");
    EXPECT_EQ(Listed(bea, "invited_challenges"), "");
    EXPECT_EQ(Members(bea, game->Id), json::array({ann.id}));
    EXPECT_FALSE(InGameplay());
}

TEST_F(GameDetailsPopupTest, AFailedWithdrawalKeepsTheLocalCopyAndASuccessfulOneDeletesIt) {
    Pair();
    DataManager& data = DataManager::Instance();
    const DataManager::GameInstance record = RecordOf(*game);
    data.CurrentGame = record;
    data.GetChallengeSnapshot(game->Id);  // the local copy a started match keeps
    // Establishes that the local copy exists; without this, the later check that it is gone would
    // prove nothing.
    ASSERT_TRUE(data.ChallengeStarted(*game));

    CustomGameDetails* popup = Open(record, game, Mode::UNFINISHED);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->titleLabel->text(), "Online game");
    calls->failNext["GetUserData"] = {Failure(1300)};
    Tap(popup->deleteButton);
    Confirm();
    ASSERT_TRUE(StepUntil([&] { return !ErrorShown().empty(); }));
    EXPECT_EQ(ErrorShown(), ErrorText(PelkorError::TIMEOUT));
    EXPECT_TRUE(data.ChallengeStarted(*game));
    // The service still lists the game for Ann, so neither side has dropped it after the failed
    // attempt.
    EXPECT_NE(Listed(ann, "accepted_challenges").find(game->Id), std::string::npos);
    DismissError();

    popup = Open(record, game, Mode::UNFINISHED);
    ASSERT_TRUE(popup);
    Tap(popup->deleteButton);
    Confirm();
    ASSERT_TRUE(StepUntil([&] { return Menu().openPopupCount() == 0; }));
    EXPECT_EQ(ErrorShown(), "");
    EXPECT_FALSE(data.ChallengeStarted(*game));
    EXPECT_EQ(Listed(ann, "accepted_challenges"), "");
    // Bea never accepted, so Ann was the only member and her withdrawal leaves the group empty.
    EXPECT_EQ(Members(bea, game->Id), json::array());
}

TEST_F(GameDetailsPopupTest, AThrottledDeclineOrWithdrawalIsSentAgainAfterTheBackOff) {
    Pair();
    struct Case {
        const char* what;
        Mode mode;
    } cases[] = {{"withdrawal", Mode::UNFINISHED}, {"decline", Mode::INVITED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<AsynchGame> shown = game;
        // The first pass withdrew the game from Pair, so the decline needs a new one. Ann has to
        // be signed in to create it, and `game` has to be replaced before BeasInvitation searches
        // by its id. That call then leaves Bea signed in for the decline.
        if (c.mode == Mode::INVITED) {
            LogIn(ann);
            game = CreateFor(ann, bea);
            shown = BeasInvitation();
            ASSERT_TRUE(shown);
        }
        // The back-off exponent is static and would carry over from the case before. Starting at 0
        // gives a wait of 2^0 = 1 s, which the half second stepped below relies on.
        OnlineManager::exponentialTimer = 0;
        CustomGameDetails* popup = Open(RecordOf(*shown), shown, c.mode);
        ASSERT_TRUE(popup);
        Tap(popup->deleteButton);
        calls->failNext["GetUserData"] = {Failure(1199, "ServiceBusy")};
        // Counted after the delete question is open and before it is confirmed, so the numbers
        // below belong to the confirmed action alone.
        const size_t asked = calls->Count("GetUserData");
        Confirm();
        ASSERT_TRUE(StepUntil([&] { return calls->Count("GetUserData") == asked + 1; }));
        // Answered busy: nothing shown, the popups stay blocked for the wait of 2^0 s.
        Seconds(0.5);
        // Half a second lies inside the wait of one second, so no second request may have gone out
        // yet.
        EXPECT_EQ(calls->Count("GetUserData"), asked + 1);
        // The details popup and the delete question on top of it.
        EXPECT_EQ(Menu().openPopupCount(), 2);
        EXPECT_FALSE(popup->canvasGroup->interactable);
        EXPECT_EQ(ErrorShown(), "");
        ASSERT_TRUE(StepUntil([&] { return Menu().openPopupCount() == 0; }, 300));
        // One throttled request and one repeat: asked + 2. A larger count would mean that the
        // answer was requested more than once after the wait.
        EXPECT_EQ(calls->Count("GetUserData"), asked + 2);
        EXPECT_EQ(ErrorShown(), "");
        if (c.mode == Mode::INVITED)
            EXPECT_EQ(Listed(bea, "invited_challenges").find(game->Id), std::string::npos);
        else
            EXPECT_EQ(Listed(ann, "accepted_challenges"), "");
    }
}

TEST_F(GameDetailsPopupTest, ALocalGameResumesAtOnceWhileLoggedOutAndDeletionRemovesItsFile) {
    DataManager& data = DataManager::Instance();
    const DataManager::GameInstance first = LocalSave(11);
    const DataManager::GameInstance second = LocalSave(12);
    platform::PlayerPrefs::SetInt("FirstTime", 0);
    Tap(ui_probe::ButtonsLabelled("Custom games").at(0)->gameObject());
    Seconds(1);
    CustomGamesLobby* lobby = CustomGamesLobby::Find();
    ASSERT_TRUE(lobby);
    // Identifies the game in the resume row by its random seed. -1 stands for no row and matches
    // neither saved seed.
    auto resumeRowSeed = [&]() -> int32_t {
        if (lobby->offlineGamesSlotList.empty() || !lobby->offlineGamesSlotList[0]) return -1;
        return lobby->offlineGamesSlotList[0]
            ->GetComponent<ScoreAttackResumeSlot>()
            ->Game()
            .config.randomSeed;
    };
    // The game of the resume row goes; the row then shows the other one.
    const bool firstShown = resumeRowSeed() == 11;
    // The test does not assume which save the lobby puts in the row. With seed 11 shown, the first
    // save is deleted and the second played; with 12 it is the other way round.
    const DataManager::GameInstance& deleted = firstShown ? first : second;
    const DataManager::GameInstance& played = firstShown ? second : first;
    // Also catches a missing row: -1 makes firstShown false, `deleted` becomes the save with seed
    // 12, and -1 differs from 12.
    ASSERT_EQ(resumeRowSeed(), deleted.config.randomSeed);

    CustomGameDetails* popup = Open(deleted, nullptr, Mode::UNFINISHED);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->titleLabel->text(), "Local game");
    EXPECT_EQ(popup->playButtonLabel->text(), "Resume");
    EXPECT_FALSE(Shown(popup->expansionLabel));
    EXPECT_FALSE(Shown(popup->leaderboard.Get()));
    ASSERT_TRUE(popup->gameSlot);
    // rfind with position 0 tests for a prefix, so a suffix after the template's name does not
    // matter.
    EXPECT_EQ(popup->gameSlot->gameObject().name().rfind("SoloGameSlot", 0), 0u)
        << "one player: the solo row";
    EXPECT_FALSE(popup->gameSlot->myButton->interactable());
    Tap(popup->deleteButton);
    Confirm();
    ASSERT_TRUE(StepUntil([&] { return Menu().openPopupCount() == 0; }));
    EXPECT_FALSE(data.Folder().FileExists(deleted.savePath));
    EXPECT_TRUE(data.Folder().FileExists(played.savePath));
    // Open had made the deleted game the current one, so the deletion has to clear that as well as
    // the file.
    EXPECT_FALSE(data.CurrentGame);
    Frames(5);
    EXPECT_EQ(resumeRowSeed(), played.config.randomSeed);

    popup = Open(played, nullptr, Mode::UNFINISHED);
    ASSERT_TRUE(popup);
    // Drops the calls recorded so far, so the zero expected below speaks of the resume alone.
    calls->Forget();
    Tap(popup->playButton);
    ASSERT_TRUE(StepUntil(InGameplay));
    EXPECT_EQ(calls->Count("GetUserData"), 0u) << "no wait for the list of active games";
    ASSERT_TRUE(data.CurrentGame);
    EXPECT_EQ(data.CurrentGame->config.randomSeed, played.config.randomSeed);
}

TEST_F(GameDetailsPopupTest, AnOnlineResumeThatGetsNoListShowsAnErrorInsteadOfStayingLocked) {
    Pair();
    const DataManager::GameInstance record = RecordOf(*game);
    CustomGameDetails* popup = Open(record, game, Mode::UNFINISHED);
    ASSERT_TRUE(popup);
    // A request the predicate matches stays unanswered until it is released, which is neither a
    // success nor an error for the popup.
    calls->hold = [](const std::string& operation, const json&) { return operation == "GetUserData"; };
    Tap(popup->playButton);
    Frames(5);
    EXPECT_FALSE(popup->canvasGroup->interactable);
    // One second past the popup's own limit, so the timeout must have fired whatever fraction of a
    // frame it falls on.
    Seconds(CustomGameDetails::kAnswerTimeoutSeconds + 1);
    EXPECT_TRUE(popup->canvasGroup->interactable);
    EXPECT_EQ(ErrorShown(), ErrorText(PelkorError::TIMEOUT));
    // The list that comes after all starts nothing.
    calls->hold = nullptr;
    // The hold is lifted before the release, so requests that follow from the late answer are not
    // caught again. The answer then arrives after the popup has given up on it.
    calls->Release({0});
    Seconds(1);
    EXPECT_FALSE(InGameplay());
    DismissError();
    // Unlike a failed deletion, a failed resume keeps the details popup open below the error, so
    // the same pointer serves for the next attempts.
    EXPECT_EQ(Menu().currentPopupInstance(), &popup->gameObject());

    // Logged out, the list cannot be asked for at all.
    OnlineManager::LogoutPlayFabSes();
    Tap(popup->playButton);
    // Checked without waiting: the refusal has to appear within the one frame that Tap steps.
    EXPECT_EQ(ErrorShown(), ErrorText(PelkorError::NOTAUTHENTICATED));
    EXPECT_TRUE(popup->canvasGroup->interactable);
    DismissError();

    // With the list answered the game starts.
    LogIn(ann);
    Tap(popup->playButton);
    ASSERT_TRUE(StepUntil(InGameplay));
}

TEST_F(GameDetailsPopupTest, RefreshRebuildsFromTheGamesOwnState) {
    Pair();
    CustomGameDetails* popup = Open(RecordOf(*game), game, Mode::JUSTCREATED);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->titleLabel->text(), "New game");
    ASSERT_TRUE(popup->gameSlot) << "just created: the game's row, not the participants";
    EXPECT_FALSE(Shown(popup->leaderboard.Get()));

    // The order of the cases matters. The delete button has to go from shown to hidden and back,
    // and "TITLE" follows "Game over", so text or visibility left over from the case before would
    // be noticed.
    struct Case {
        AsynchGameState state;
        const char* title;
        bool withdraw;
    } cases[] = {{AsynchGameState::RUNNING, "Game in progress", true},
                 {AsynchGameState::COMPLETE, "Game over", false},
                 {AsynchGameState::INVITE_IN, "TITLE", true},
                 {AsynchGameState::WAITING, "TITLE", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // A copy takes the new state, so `game` keeps its own and serves as the base for each
        // case.
        auto changed = std::make_shared<AsynchGame>(*game);
        changed->State = c.state;
        popup->onlineGame = changed;
        popup->Refresh(false);
        Frames(1);
        EXPECT_EQ(popup->titleLabel->text(), c.title);
        EXPECT_EQ(Shown(popup->deleteButton), c.withdraw);
        EXPECT_EQ(popup->deleteButtonLabel->text(), "Withdraw");
        EXPECT_EQ(popup->playButtonLabel->text(), "Play");
        ASSERT_TRUE(popup->gameSlot);
        EXPECT_EQ(popup->gameSlot->gameObject().name().rfind("CustomGameSlot", 0), 0u);
        EXPECT_FALSE(popup->gameSlot->myButton->interactable());
        ASSERT_TRUE(DataManager::Instance().CurrentGame);
        // The rebuilt record is an online one and carries the game's id as its savePath, like the
        // record RecordOf makes.
        EXPECT_EQ(DataManager::Instance().CurrentGame->savePath, game->Id);
        EXPECT_TRUE(DataManager::Instance().CurrentGame->isOnline);
    }
    EXPECT_EQ(popup->description->text(), "DESCRIPTION");
}

TEST_F(GameDetailsPopupTest, TheReplaceQuestionNamesTheSaveAndRunsTheCallersAnswers) {
    struct Case {
        ZEV::Rules::GameType type;
        const char* title;
    } cases[] = {{ZEV::Rules::GameType::Custom, "Replace game"},
                 {ZEV::Rules::GameType::ScoreAttack, "Replace score attack"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        DataManager::GameInstance saved = LocalSave(21);
        // Changed in the record only, after the save was written, so the title must come from the
        // record passed to Init and not from the file.
        saved.config.gameType = c.type;
        CustomGameDetails* popup =
            CustomGameDetails::OpenCustomGameDetailsPopup(CustomGameDetails::kReplaceTemplate);
        ASSERT_TRUE(popup);
        // The callbacks refer to these locals, so the popup is closed before the loop body ends.
        int confirmed = 0, cancelled = 0;
        popup->Init(
            saved, [&] { ++confirmed; }, [&] { ++cancelled; });
        Frames(2);
        EXPECT_EQ(popup->titleLabel->text(), c.title);
        ASSERT_TRUE(popup->gameSlot);
        Tap(popup->playButton);
        Tap(popup->deleteButton);
        Tap(popup->closeButton);
        // Play confirms, while delete and close both cancel: 1 and 2. The three taps can follow
        // each other because an answer does not close the popup, which the test then does itself.
        EXPECT_EQ(confirmed, 1);
        EXPECT_EQ(cancelled, 2);
        Menu().ClosePopup();
        Frames(2);
    }
}

}  // namespace
}  // namespace lobbies::testing
