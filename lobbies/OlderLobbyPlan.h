#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AsynchGame.h"
#include "app/PelkorError.h"

// The decisions of the older lobby pages, their rows and their details popups, apart from their nodes.
namespace OlderLobbyPlan {

// A remote latest build above this one closes the online lobby; an equal one does not.
bool IsOldVersion(int latestVersion, int builtVersion);

// --- the account area's panels (a missing value leaves the object as it is) ---
enum class Panel { SignupLogin, Login, Signup, Convert, Recovery };
struct Panels {
    std::optional<bool> loginSignup, lobby, login, signup, convert, recovery;
};
Panels PanelsFor(Panel panel);

// The error text's key of a failed account request: "ONLINE_ERROR_" and the error's name.
std::string ErrorKey(PelkorError error);

// --- the lobby panel ---
// The tab looks in portrait; landscape keeps them as they are (none).
struct TabLooks {
    bool privateSelected = false, privateNotSelected = false, openSelected = false, openNotSelected = false;
};
std::optional<TabLooks> TabLooksFor(bool openGames, bool landscape);

enum class Section { ToPlay, Completed, Received, Waiting };
// Top to bottom on the page.
inline constexpr Section kSectionOrder[] = {Section::ToPlay, Section::Completed, Section::Received,
                                            Section::Waiting};

// The section a private game's row goes under, from its state; an open game has none.
std::optional<Section> SectionOf(AsynchGameState state);

using Game = std::shared_ptr<AsynchGame>;
struct Row {
    Game game;
    Section section = Section::ToPlay;
};
// One list of the lobby logic; `state` is what being on that list says of its games (an invitation
// received is INVITE_IN whatever its record's state), none to keep each game's own.
struct Source {
    const std::vector<Game>* list = nullptr;
    std::optional<AsynchGameState> state;
};
// The private rows: every game of the lists once (by id, first list first), grouped by section in page
// order, each section in list order. A game a list names otherwise is a copy with that state. Games without
// a private section are left out.
std::vector<Row> PrivateRows(const std::vector<Source>& sources);

// The notices after a fetch; none leaves a notice as it is. The private notice follows the rows: it shows
// exactly when the private list has none.
struct Notices {
    std::optional<bool> openNoGames, openNoGamesPortrait, privateNoGames;
    bool openCounter = false;
};
Notices AfterFetch(bool showingOpen, bool landscape, size_t availableGames, size_t privateRows);

// --- an online game's row ---
struct SlotMarks {
    bool localTurn = false;
    bool withdrawn = false, expired = false;
    std::optional<bool> gameEnded;    // with its divider; none for an open game
    std::optional<bool> itsYourTurn;  // with its divider; none for an open game
    bool waitingSlot = false;         // WAITING
    bool friendInvited = false;       // INVITE_OUT
    bool invitationReceived = false;  // INVITE_IN: the owner and the invitation instead of the guest
    bool bothPlayers = false;         // RUNNING and COMPLETE
};
SlotMarks MarksFor(const AsynchGame& game, const std::optional<std::string>& playerId);

// --- the online details popup ---
struct OnlineDetails {
    std::string title, description;
    bool localized = true;      // false: the plain texts "TITLE" and "DESCRIPTION"
    bool playArea = true;       // the holder two levels above the play button
    bool playBound = true;      // the play button resumes the game
    bool deleteHolder = false;  // the holder of the delete button
    bool labels = true;         // play and withdraw labels are set
    std::string rowTemplate;
};
OnlineDetails DetailsFor(AsynchGameState state, bool needToWithdraw);

// An invitation is declined; every other game is withdrawn from.
bool DeleteDeclines(AsynchGameState state);

// What the answer to a decline or a withdrawal does.
enum class DeleteAnswer { Done, Resend, Failed };
DeleteAnswer ClassifyDelete(const std::optional<PelkorError>& error);

}  // namespace OlderLobbyPlan
