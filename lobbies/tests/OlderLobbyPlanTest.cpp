/*
 * Checks the decisions behind the older lobby pages as plain functions on hand-made records,
 * without a scene or a service. They cover panels, tab looks, notices, the grouping of private
 * games, the marks of a row and the details page. Several results hold optional flags, where empty
 * means "leave this widget as it is" and false means "hide it". The tests therefore keep the two
 * apart instead of reading an empty flag as false.
 */
#include <gtest/gtest.h>

#include "lobbies/OlderLobbyPlan.h"

using namespace OlderLobbyPlan;
using S = AsynchGameState;

namespace {

// Id and state are enough for the grouping, so the record carries no player data.
std::shared_ptr<AsynchGame> Make(std::string id, S state) {
    auto game = std::make_shared<AsynchGame>();
    game->Id = std::move(id);
    game->State = state;
    return game;
}

// Two seats, the first the local player's; the active seat and the flags as asked.
AsynchGame Seated(S state, const std::string& active, bool withdrawn = false, bool expired = false) {
    // The flags are set before the lists are filled, and the data is complete before it goes into
    // the game, because each of these assignments takes a copy. Both flags belong to the other
    // seat; the local player's stays untouched.
    AsynchGame game;
    game.Id = "g";
    game.State = state;
    AsyncGameData data;
    data.PlayerNum = 2;
    AsyncGamePlayer me, other;
    me.id = "me";
    other.id = "other";
    other.hasWithdrawn = withdrawn;
    other.isExpired = expired;
    data.OrderedPlayers = {me, other};
    game.gameData = data;
    game.partecipants = {me, other};
    game.setActivePlayer(active);
    return game;
}

}  // namespace

TEST(OlderLobbyPlan, OnlyALaterBuildIsOld) {
    // Only a first number greater than the second counts: 8 against 7 is old, while 7 against 7
    // and 0 against 7 are not.
    EXPECT_FALSE(IsOldVersion(7, 7));
    EXPECT_FALSE(IsOldVersion(0, 7));
    EXPECT_TRUE(IsOldVersion(8, 7));
}

TEST(OlderLobbyPlan, PanelsLeaveWhatTheirRowDoesNotName) {
    const Panels login = PanelsFor(Panel::Login);
    EXPECT_FALSE(login.loginSignup.has_value());
    EXPECT_FALSE(login.lobby.has_value());
    // Comparing the optional with a plain bool also fails when it is empty, so this checks that
    // the flag is set as well as its value.
    EXPECT_EQ(login.login, true);
    EXPECT_EQ(login.convert, false);
    const Panels convert = PanelsFor(Panel::Convert);
    EXPECT_EQ(convert.loginSignup, true);
    EXPECT_EQ(convert.lobby, false);
    EXPECT_EQ(convert.convert, true);
    EXPECT_EQ(convert.login, false);
    const Panels both = PanelsFor(Panel::SignupLogin);
    EXPECT_FALSE(both.login.has_value());
    EXPECT_EQ(both.lobby, false);
    EXPECT_EQ(ErrorKey(PelkorError::GS_THROTTLE), "ONLINE_ERROR_GS_THROTTLE");
}

TEST(OlderLobbyPlan, TabLooksChangeOnlyInPortrait) {
    // The second argument is the landscape flag. With it there is nothing to change; without it
    // each tab gets exactly one of its two looks.
    EXPECT_FALSE(TabLooksFor(true, true).has_value());
    const auto open = TabLooksFor(true, false);
    ASSERT_TRUE(open);
    EXPECT_TRUE(open->openSelected && open->privateNotSelected);
    EXPECT_FALSE(open->privateSelected || open->openNotSelected);
}

TEST(OlderLobbyPlan, NoticesByLayoutAndTab) {
    // The fields available and rows are the counts of open games and private rows. An empty
    // expected flag means the notice must not be touched.
    struct Case {
        bool open, landscape;
        size_t available, rows;
        std::optional<bool> openNoGames, portrait, privateNoGames;
    };
    const Case cases[] = {
        // Landscape recomputes both, the portrait notice always hidden.
        {false, true, 0, 0, true, false, true},
        {true, true, 2, 1, false, false, false},
        // Portrait open tab: the portrait notice only; the private one keeps its last state.
        {true, false, 0, 0, std::nullopt, true, std::nullopt},
        // Portrait private tab: the private notice follows the rows.
        {false, false, 0, 3, std::nullopt, false, false},
        {false, false, 5, 0, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        const Notices n = AfterFetch(c.open, c.landscape, c.available, c.rows);
        EXPECT_EQ(n.openNoGames, c.openNoGames);
        EXPECT_EQ(n.openNoGamesPortrait, c.portrait);
        EXPECT_EQ(n.privateNoGames, c.privateNoGames);
        // The counter depends on the open games alone, whatever the layout or tab: 5 available on
        // the private tab shows it, 0 hides it.
        EXPECT_EQ(n.openCounter, c.available > 0);
    }
}

TEST(OlderLobbyPlan, PrivateRowsGroupBySectionOnceEach) {
    auto running = Make("r", S::RUNNING), done = Make("c", S::COMPLETE), invite = Make("i", S::INVITE_IN),
         waiting = Make("w", S::WAITING), sent = Make("o", S::INVITE_OUT), open = Make("a", S::AVAILABLE);
    const std::vector<OlderLobbyPlan::Game> first = {waiting, running, open};
    // The running game stands in both lists and must still give a single row.
    const std::vector<OlderLobbyPlan::Game> second = {running, sent, done, invite};
    // An invitation received whose record says RUNNING is still an invitation.
    auto invitedRunning = Make("x", S::RUNNING);
    const std::vector<OlderLobbyPlan::Game> invites = {invitedRunning};
    // Each source may force a state on its games. The invitations are forced to INVITE_IN, the
    // other two lists keep the state of their records.
    const auto rows =
        PrivateRows({{&invites, S::INVITE_IN}, {&first, std::nullopt}, {&second, std::nullopt}});
    EXPECT_EQ(invitedRunning->State, S::RUNNING);  // the lobby logic's own record is left alone
    std::vector<std::string> ids;
    std::vector<Section> sections;
    for (const auto& row : rows) {
        ids.push_back(row.game->Id);
        sections.push_back(row.section);
    }
    // Sections come in the order to play, completed, received, waiting. Inside a section the order
    // of the sources holds: x comes before i because the invitations are passed first, and w
    // before o because first precedes second. The available game "a" is not a private row and
    // drops out.
    EXPECT_EQ(ids, (std::vector<std::string>{"r", "c", "x", "i", "w", "o"}));
    EXPECT_EQ(sections, (std::vector<Section>{Section::ToPlay, Section::Completed, Section::Received,
                                              Section::Received, Section::Waiting, Section::Waiting}));
    // Row 2 is x. It carries the forced state on its own copy, while the original record still
    // says RUNNING.
    EXPECT_EQ(rows[2].game->State, S::INVITE_IN);
}

TEST(OlderLobbyPlan, AWithdrawnSeatEndsARunningGameAndHidesTheTurn) {
    // The reference case: both seats are in play and the active one is the local player's.
    const auto mine = MarksFor(Seated(S::RUNNING, "me"), std::string("me"));
    EXPECT_EQ(mine.itsYourTurn, true);
    EXPECT_EQ(mine.gameEnded, false);
    // Either flag alone is enough. The active seat is still "me", so localTurn stays true, but the
    // turn mark is hidden because the game counts as ended.
    for (auto [withdrawn, expired] : {std::pair{true, false}, std::pair{false, true}}) {
        const auto marks = MarksFor(Seated(S::RUNNING, "me", withdrawn, expired), std::string("me"));
        EXPECT_TRUE(marks.localTurn);
        EXPECT_EQ(marks.itsYourTurn, false);
        EXPECT_EQ(marks.gameEnded, true);
    }
    const auto theirs = MarksFor(Seated(S::RUNNING, "other"), std::string("me"));
    EXPECT_EQ(theirs.itsYourTurn, false);
    EXPECT_EQ(MarksFor(Seated(S::COMPLETE, "me"), std::string("me")).gameEnded, true);
    // An open game shows no mark at all.
    const auto open = MarksFor(Seated(S::AVAILABLE, "me", true), std::string("me"));
    // The other seat has withdrawn here too, which would end a running game, yet an available one
    // is not marked as ended.
    EXPECT_FALSE(open.gameEnded || open.itsYourTurn);
    EXPECT_FALSE(open.waitingSlot || open.friendInvited || open.invitationReceived || open.bothPlayers);
}

TEST(OlderLobbyPlan, OnlineDetailsByStateAndForfeit) {
    // Where localized is false the title is the text itself, otherwise it is a key to look up.
    struct Case {
        S state;
        bool forfeit;
        const char* title;
        bool localized, deleteHolder, playArea;
        const char* row;
    };
    const Case cases[] = {
        {S::WAITING, false, "TITLE", false, false, true, "Slots/Final/OnlineGameSlot_My"},
        {S::INVITE_OUT, false, "TITLE", false, false, true, "Slots/Final/OnlineGameSlot_My"},
        {S::AVAILABLE, false, "TITLE", false, false, true, "Slots/Final/OnlineGameSlot_Open"},
        {S::INVITE_IN, false, "TITLE", false, true, true, "Slots/Final/OnlineGameSlot_My"},
        {S::COMPLETE, false, "GAMEDETAILS_COMPLETE_TITLE", true, false, true,
         "Slots/Final/OnlineGameSlot_My"},
        {S::RUNNING, false, "GAMEDETAILS_RUNNING_TITLE", true, true, true, "Slots/Final/OnlineGameSlot_My"},
        {S::RUNNING, true, "GAMEDETAIL_FORFEIT_TITLE", true, true, false, "Slots/Final/OnlineGameSlot_My"},
    };
    for (const Case& c : cases) {
        // Forfeit is tried on a running game: the title changes and the play area goes, while the
        // delete holder stays.
        const auto d = DetailsFor(c.state, c.forfeit);
        EXPECT_EQ(d.title, c.title);
        EXPECT_EQ(d.localized, c.localized);
        EXPECT_EQ(d.deleteHolder, c.deleteHolder);
        EXPECT_EQ(d.playArea, c.playArea);
        EXPECT_EQ(d.playBound, !c.forfeit);
        EXPECT_EQ(d.rowTemplate, c.row);
    }
    // Deleting a received invitation means declining it. The other five states are listed singly,
    // so a change to one of them shows up here.
    EXPECT_TRUE(DeleteDeclines(S::INVITE_IN));
    for (S other : {S::RUNNING, S::WAITING, S::INVITE_OUT, S::COMPLETE, S::AVAILABLE})
        EXPECT_FALSE(DeleteDeclines(other));
    // No error means done, a throttled request is worth sending again, and another error such as a
    // timeout is a failure.
    EXPECT_EQ(ClassifyDelete(std::nullopt), DeleteAnswer::Done);
    EXPECT_EQ(ClassifyDelete(PelkorError::GS_THROTTLE), DeleteAnswer::Resend);
    EXPECT_EQ(ClassifyDelete(PelkorError::TIMEOUT), DeleteAnswer::Failed);
}
