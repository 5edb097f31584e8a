/*
 * Checks the decisions behind the game details page as plain tables, with no page or scene built.
 * ForGame chooses the opening texts and button flags from the online flag, mode and match type;
 * ForState chooses the texts for a refresh from the asynchronous state; RowTemplate decides
 * between one row and a participant list. The texts compared are keys or placeholders, not
 * translated wording.
 */
#include <gtest/gtest.h>

#include "lobbies/CustomGameDetails.h"

namespace {

using Mode = GameDetailsMode;

TEST(GameDetailsPlan, TextsByGameAndMode) {
    struct Case {
        bool online;
        Mode mode;
        MatchType type;
        const char* title;
        const char* description;
        const char* play;  // nullptr: the template's label stays
        // Of the cases below, showPlay is false only for an online game that is waiting, accepts
        // is true only for an online invitation, and recolour is true exactly for the local games.
        bool showPlay, accepts, recolour;
    } cases[] = {
        {true, Mode::JUSTCREATED, MatchType::CustomGame, "GAMEDETAILS_NEW_TITLE", "GAMEDETAILS_NEW_DESCR",
         "GAMEDETAIL_BTN_PLAY", true, false, false},
        {true, Mode::UNFINISHED, MatchType::CustomGame, "GAMEDETAILS_ONLINE_TITLE",
         "GAMEDETAILS_RUNNING_DESCR", "GAMEDETAIL_RESUME_TITLE", true, false, false},
        {true, Mode::WAITING, MatchType::CustomGame, "GAMEDETAILS_WAITING_TITLE", "GAMEDETAILS_WAITING_DESCR",
         nullptr, false, false, false},
        {true, Mode::INVITED, MatchType::CustomGame, "GAMEDETAILS_INVITEIN_TITLE",
         "GAMEDETAILS_INVITEIN_DESCR", "ONLINE_INVITATION_BTN_ACCEPT", true, true, false},
        // A local game reads the same in every mode; only its match type picks the title.
        {false, Mode::UNFINISHED, MatchType::ScoreAttack, "GAMEDETAILS_SCOREATTACK_TITLE",
         "GAMEDETAILS_RUNNING_DESCR", "GAMEDETAIL_RESUME_TITLE", true, false, true},
        {false, Mode::INVITED, MatchType::ScoreAttack, "GAMEDETAILS_SCOREATTACK_TITLE",
         "GAMEDETAILS_RUNNING_DESCR", "GAMEDETAIL_RESUME_TITLE", true, false, true},
        {false, Mode::UNFINISHED, MatchType::CustomGame, "GAMEDETAILS_LOCAL_TITLE",
         "GAMEDETAILS_RUNNING_DESCR", "GAMEDETAIL_RESUME_TITLE", true, false, true},
        {false, Mode::WAITING, MatchType::Adventure, "GAMEDETAILS_LOCAL_TITLE", "GAMEDETAILS_RUNNING_DESCR",
         "GAMEDETAIL_RESUME_TITLE", true, false, true},
    };
    for (const Case& c : cases) {
        // Several cases share a title, so the mode number is added to tell them apart in a failure
        // message.
        SCOPED_TRACE(std::string(c.title) + " mode " + std::to_string(static_cast<int>(c.mode)));
        const GameDetailsPlan::Texts texts = GameDetailsPlan::ForGame(c.online, c.mode, c.type);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(texts.description, c.description);
        // A null entry demands that the plan returns no label at all, which differs from returning
        // an empty one.
        if (c.play)
            EXPECT_EQ(texts.playLabel, c.play);
        else
            EXPECT_FALSE(texts.playLabel);
        EXPECT_EQ(texts.showPlay, c.showPlay);
        EXPECT_EQ(texts.playAccepts, c.accepts);
        EXPECT_EQ(texts.recolour, c.recolour);
    }
}

TEST(GameDetailsPlan, RefreshTextsAndTheWithdrawButtonByState) {
    struct Case {
        AsynchGameState state;
        const char* title;
        const char* description;
        // When localised is false, title and description are the literal placeholders TITLE and
        // DESCRIPTION rather than text keys. The delete flag is independent of that: a running
        // game and an incoming invitation both set it, although only the first has real keys.
        bool localised, showDelete;
    } cases[] = {
        {AsynchGameState::COMPLETE, "GAMEDETAILS_COMPLETE_TITLE", "GAMEDETAILS_COMPLETE_DESCR", true, false},
        {AsynchGameState::RUNNING, "GAMEDETAILS_RUNNING_TITLE", "GAMEDETAILS_RUNNING_DESCR", true, true},
        {AsynchGameState::INVITE_IN, "TITLE", "DESCRIPTION", false, true},
        {AsynchGameState::WAITING, "TITLE", "DESCRIPTION", false, false},
        {AsynchGameState::INVITE_OUT, "TITLE", "DESCRIPTION", false, false},
        {AsynchGameState::AVAILABLE, "TITLE", "DESCRIPTION", false, false},
    };
    for (const Case& c : cases) {
        // The state is traced as a number because four of the cases expect identical texts.
        SCOPED_TRACE(static_cast<int>(c.state));
        const GameDetailsPlan::RefreshTexts texts = GameDetailsPlan::ForState(c.state);
        EXPECT_EQ(texts.title, c.title);
        EXPECT_EQ(texts.description, c.description);
        EXPECT_EQ(texts.localised, c.localised);
        EXPECT_EQ(texts.showDelete, c.showDelete);
    }
}

TEST(GameDetailsPlan, RowOrParticipantList) {
    // The players are default-constructed, as these cases vary only their number, the match type,
    // the online flag and the mode.
    auto game = [](MatchType type, size_t players) {
        DataManager::GameInstance instance;
        instance.type = type;
        instance.playerInstanceList.resize(players);
        return instance;
    };
    // Held as strings so that the comparisons below go by content.
    const std::string solo = CustomGameDetails::kSoloRow, large = CustomGameDetails::kLargeRow;
    // The solo row needs a custom game with exactly one player. Two players, an empty list, or a
    // score attack game with one player all give the large row.
    EXPECT_EQ(GameDetailsPlan::RowTemplate(game(MatchType::CustomGame, 1), false, Mode::UNFINISHED), solo);
    EXPECT_EQ(GameDetailsPlan::RowTemplate(game(MatchType::CustomGame, 2), false, Mode::UNFINISHED), large);
    EXPECT_EQ(GameDetailsPlan::RowTemplate(game(MatchType::CustomGame, 0), false, Mode::UNFINISHED), large);
    EXPECT_EQ(GameDetailsPlan::RowTemplate(game(MatchType::ScoreAttack, 1), false, Mode::UNFINISHED), large);
    // An online game lists its participants, except just after its creation.
    for (Mode mode : {Mode::UNFINISHED, Mode::WAITING, Mode::INVITED})
        EXPECT_FALSE(GameDetailsPlan::RowTemplate(game(MatchType::CustomGame, 2), true, mode));
    // Just after creation the online flag makes no difference, and the player count picks the row
    // as it does for a local game: one player gives the solo row.
    EXPECT_EQ(GameDetailsPlan::RowTemplate(game(MatchType::CustomGame, 1), true, Mode::JUSTCREATED), solo);
    // The participant list applies to online custom games. A score attack game keeps the large row
    // even when it is online and waiting, so the match type has to be considered before the online
    // flag decides.
    EXPECT_EQ(GameDetailsPlan::RowTemplate(game(MatchType::ScoreAttack, 1), true, Mode::WAITING), large);
}

}  // namespace
