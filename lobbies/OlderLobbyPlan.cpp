/*
 * Turns game states, flags and list sizes into plain values that tell the lobby pages what to
 * show, without touching a node or keeping anything between calls. PrivateRows files games through
 * SectionOf and sorts them by kSectionOrder, and its row count is an input of AfterFetch, so the
 * rows are planned before the notices. In Panels and Notices an empty optional means that the
 * object stays as it is, so it must not be read as false.
 */
#include "lobbies/OlderLobbyPlan.h"

#include <algorithm>
#include <set>

#include "rules/EnumNames.h"

namespace OlderLobbyPlan {

bool IsOldVersion(int latestVersion, int builtVersion) {
    return latestVersion > builtVersion;
}

// Login, Signup and Recovery leave loginSignup and lobby unset, so they only swap forms inside an
// area that is already open. SignupLogin opens that area but leaves login and signup unset;
// Convert does both in one call.
Panels PanelsFor(Panel panel) {
    Panels p;
    switch (panel) {
        case Panel::SignupLogin:
            p.loginSignup = true;
            p.lobby = false;
            p.convert = false;
            p.recovery = false;
            break;
        case Panel::Login:
            p.login = true;
            p.signup = p.convert = p.recovery = false;
            break;
        case Panel::Signup:
            p.signup = true;
            p.login = p.convert = p.recovery = false;
            break;
        case Panel::Convert:
            p.loginSignup = true;
            p.convert = true;
            p.lobby = p.login = p.signup = p.recovery = false;
            break;
        case Panel::Recovery:
            p.recovery = true;
            p.login = p.signup = p.convert = false;
            break;
    }
    return p;
}

// GS_THROTTLE gives "ONLINE_ERROR_GS_THROTTLE", so renaming an enumerator also changes the key.
std::string ErrorKey(PelkorError error) {
    return "ONLINE_ERROR_" + std::string(ZEV::Rules::EnumName(error));
}

std::optional<TabLooks> TabLooksFor(bool openGames, bool landscape) {
    if (landscape) return std::nullopt;
    TabLooks looks;
    looks.privateSelected = looks.openNotSelected = !openGames;
    looks.privateNotSelected = looks.openSelected = openGames;
    return looks;
}

std::optional<Section> SectionOf(AsynchGameState state) {
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a state is added.
    switch (state) {
        case AsynchGameState::RUNNING:
            return Section::ToPlay;
        case AsynchGameState::COMPLETE:
            return Section::Completed;
        case AsynchGameState::INVITE_IN:
            return Section::Received;
        case AsynchGameState::WAITING:
        case AsynchGameState::INVITE_OUT:
            return Section::Waiting;
        case AsynchGameState::AVAILABLE:
            break;
    }
    return std::nullopt;
}

std::vector<Row> PrivateRows(const std::vector<Source>& sources) {
    std::vector<Row> rows;
    std::set<std::string> seen;
    for (const Source& source : sources) {
        if (!source.list) continue;
        for (const Game& game : *source.list) {
            // The id is recorded before the section is known, so the first listing alone decides:
            // a game on the invitations list and again on a later one gets a single row, under
            // Received.
            if (!game || !seen.insert(game->Id).second) continue;
            Game shown = game;
            if (source.state && *source.state != game->State) {
                // The lists share their records, so the changed state goes into a copy and the
                // listed game keeps its own.
                shown = std::make_shared<AsynchGame>(*game);
                shown->State = *source.state;
            }
            if (auto section = SectionOf(shown->State)) rows.push_back({shown, *section});
        }
    }
    // The sort key is the index in kSectionOrder: ToPlay 0, Completed 1, Received 2, Waiting 3.
    const auto rank = [](Section s) {
        return std::find(std::begin(kSectionOrder), std::end(kSectionOrder), s) - std::begin(kSectionOrder);
    };
    // The sort must be stable, or the rows of one section could lose their list order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return rank(a.section) < rank(b.section); });
    return rows;
}

// In portrait, the open tab with 0 open games turns openNoGamesPortrait on and leaves
// privateNoGames empty; the private tab turns the former off. Landscape shows both lists, so it
// sets openNoGames and privateNoGames together.
Notices AfterFetch(bool showingOpen, bool landscape, size_t availableGames, size_t privateRows) {
    Notices n;
    if (showingOpen || landscape) {
        if (landscape)
            n.openNoGames = availableGames == 0;
        else
            n.openNoGamesPortrait = availableGames == 0;
    }
    if (!showingOpen || landscape) {
        n.privateNoGames = privateRows == 0;
        n.openNoGamesPortrait = false;
    }
    n.openCounter = availableGames > 0;
    return n;
}

SlotMarks MarksFor(const AsynchGame& game, const std::optional<std::string>& playerId) {
    SlotMarks m;
    const AsyncGamePlayer* active = game.ActivePlayer();
    m.localTurn = game.State == AsynchGameState::RUNNING && active && playerId && active->id == *playerId;
    if (game.State == AsynchGameState::AVAILABLE) return m;
    const auto& players = game.Players();
    // The count is raised to 0 before the cast, since a negative one would become a huge size_t.
    // With 2 players and a PlayerNum of 4, only 2 seats are read.
    const size_t seats = std::min(players.size(), static_cast<size_t>(std::max(0, game.PlayerNum())));
    for (size_t i = 0; i < seats; ++i) {
        m.withdrawn = m.withdrawn || players[i].hasWithdrawn;
        m.expired = m.expired || players[i].isExpired;
    }
    // One withdrawn or expired seat, whoever holds it, ends a running game here; localTurn can
    // still be true then, but itsYourTurn is not.
    m.gameEnded = game.State == AsynchGameState::COMPLETE ||
                  (game.State == AsynchGameState::RUNNING && (m.withdrawn || m.expired));
    m.itsYourTurn = m.localTurn && !m.withdrawn && !m.expired;
    m.waitingSlot = game.State == AsynchGameState::WAITING;
    m.friendInvited = game.State == AsynchGameState::INVITE_OUT;
    m.invitationReceived = game.State == AsynchGameState::INVITE_IN;
    m.bothPlayers = game.State == AsynchGameState::RUNNING || game.State == AsynchGameState::COMPLETE;
    return m;
}

OnlineDetails DetailsFor(AsynchGameState state, bool needToWithdraw) {
    OnlineDetails d;
    d.rowTemplate = state == AsynchGameState::AVAILABLE ? "Slots/Final/OnlineGameSlot_Open"
                                                        : "Slots/Final/OnlineGameSlot_My";
    // Withdrawing overrides the state's own texts; rowTemplate is already set, so this early
    // return carries it too.
    if (needToWithdraw) {
        d.title = "GAMEDETAIL_FORFEIT_TITLE";
        d.description = "GAMEDETAIL_FORFEIT_DESCR";
        d.deleteHolder = true;
        d.playArea = false;
        d.playBound = false;
        d.labels = false;
        return d;
    }
    if (state == AsynchGameState::COMPLETE) {
        d.title = "GAMEDETAILS_COMPLETE_TITLE";
        d.description = "GAMEDETAILS_COMPLETE_DESCR";
    } else if (state == AsynchGameState::RUNNING) {
        d.title = "GAMEDETAILS_RUNNING_TITLE";
        d.description = "GAMEDETAILS_RUNNING_DESCR";
    } else {
        d.title = "TITLE";
        d.description = "DESCRIPTION";
        d.localized = false;
    }
    d.deleteHolder = state == AsynchGameState::INVITE_IN || state == AsynchGameState::RUNNING;
    return d;
}

bool DeleteDeclines(AsynchGameState state) {
    return state == AsynchGameState::INVITE_IN;
}

DeleteAnswer ClassifyDelete(const std::optional<PelkorError>& error) {
    if (!error) return DeleteAnswer::Done;
    if (*error == PelkorError::GS_THROTTLE) return DeleteAnswer::Resend;
    return DeleteAnswer::Failed;
}

}  // namespace OlderLobbyPlan
