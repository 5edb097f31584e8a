/*
 * Asks OnlineManager for the player's games and files the answers in the lobby's lists. Each query
 * takes a continuation and, while the lobby exists, calls it after success and failure alike, so
 * the five can run as a pass or singly when a challenge message arrives. A failed query leaves its
 * list as it was and raises the error. Queries reach the lobby through a weak handle, while join,
 * accept, decline and withdraw touch no lobby state and just wait for their answer.
 */
#include "backend/GenericLobbyLogic.h"

#include <algorithm>

#include "platform/Debug.h"

namespace {

using Self = std::weak_ptr<GenericLobbyLogic*>;

// The lobby when it still exists.
GenericLobbyLogic* Alive(const Self& self) {
    // The lock ends with this call and does not keep the lobby alive, so use the pointer at once
    // and ask again in a later callback.
    auto held = self.lock();
    return held ? *held : nullptr;
}

void LogCount(const char* name, size_t count) {
    platform::Debug::Log(std::string("#PELKOR# ") + name + " : " + std::to_string(count));
}

}  // namespace

// The cell in self_ holds this object's address. It is filled before the body runs, because the
// listeners below take a weak copy of it.
GenericLobbyLogic::GenericLobbyLogic() : self_(std::make_shared<GenericLobbyLogic*>(this)) {
    queries = {[this](std::function<void()> next) { MyWaitingGames(std::move(next)); },
               [this](std::function<void()> next) { RunningGames(std::move(next)); },
               [this](std::function<void()> next) { Invites(std::move(next)); },
               [this](std::function<void()> next) { OpenGames(std::move(next)); },
               [this](std::function<void()> next) { HangingResults(std::move(next)); }};
    using S = OnlineManager::LobbyServices;
    Self self = self_;
    auto invites = [self](const S::Message&) {
        if (auto* lobby = Alive(self))
            lobby->Invites([self] {
                // Asked again because handlers of FetchErrorOccurred may have run since the query
                // made its own check. A failed query gets here too, with its list unchanged.
                if (auto* again = Alive(self)) again->Refreshed(AsynchGameState::INVITE_IN);
            });
    };
    S::Callback_challengeAccepted.AddListener(invites);
    S::Callback_challengeDeclined.AddListener(invites);
    S::Callback_challengeJoined.AddListener([self](const S::Message&) {
        if (auto* lobby = Alive(self))
            lobby->MyWaitingGames([self] {
                if (auto* again = Alive(self)) again->Refreshed(AsynchGameState::WAITING);
            });
    });
    S::Callback_challengeStarted.AddListener([self](const S::Message&) {
        if (auto* lobby = Alive(self))
            lobby->RunningGames([self] {
                if (auto* again = Alive(self)) again->Refreshed(AsynchGameState::RUNNING);
            });
    });
}

GenericLobbyLogic::~GenericLobbyLogic() = default;

void GenericLobbyLogic::Active(bool value) {
    // _active starts false, so a first call with false sends nothing on.
    if (value == _active) return;
    _active = value;
    OnlineManager::LobbyServices::IsModuleActive(value);
}

bool GenericLobbyLogic::Failed(const PelkorResult& error) {
    if (!error) return false;
    // Set before the event, so a handler of FetchErrorOccurred already finds it true.
    abortRequest = true;
    FetchErrorOccurred.Invoke(*error);
    return true;
}

void GenericLobbyLogic::Refreshed(AsynchGameState list) {
    RefreshAvailable.Invoke(list);
}

// One answer fills two lists, so both change together or, on failure, neither does. The
// continuation is called unchecked and must not be empty.
void GenericLobbyLogic::MyWaitingGames(std::function<void()> next) {
    Self self = self_;
    OnlineManager::GetMyWaitingGamesList(
        [self, next](GameList waiting, GameList invitesOut, PelkorResult error) {
            GenericLobbyLogic* lobby = Alive(self);
            if (!lobby) return;
            if (!lobby->Failed(error)) {
                lobby->myWaitingChallengesList = std::move(waiting);
                lobby->myInvitesOutList = std::move(invitesOut);
                LogCount("myInvitesOutList.Count", lobby->myInvitesOutList.size());
                LogCount("myWaitingChallengesList.Count", lobby->myWaitingChallengesList.size());
            }
            // Comes last, once the lists are in place, because the continuation may read them.
            // When the lobby is gone the return above skips it, and the chain ends there.
            next();
        });
}

void GenericLobbyLogic::RunningGames(std::function<void()> next) {
    Self self = self_;
    OnlineManager::GetRunningGamesList([self, next](GameList games, PelkorResult error) {
        GenericLobbyLogic* lobby = Alive(self);
        if (!lobby) return;
        // Filtered before it is stored, so readers of runningChallengesList need no check for
        // complete or withdrawn games.
        if (!lobby->Failed(error)) lobby->runningChallengesList = RunningFilter(std::move(games));
        next();
    });
}

void GenericLobbyLogic::Invites(std::function<void()> next) {
    Self self = self_;
    OnlineManager::GetInvitesList([self, next](GameList games, PelkorResult error) {
        GenericLobbyLogic* lobby = Alive(self);
        if (!lobby) return;
        // On failure the invites of the last good answer stay, rather than an empty list.
        if (!lobby->Failed(error)) {
            lobby->invitesChallengesList = std::move(games);
            LogCount("invites.Count", lobby->invitesChallengesList.size());
        }
        next();
    });
}

void GenericLobbyLogic::OpenGames(std::function<void()> next) {
    Self self = self_;
    OnlineManager::GetOpenGamesList([self, next](GameList games, PelkorResult error) {
        GenericLobbyLogic* lobby = Alive(self);
        if (!lobby) return;
        if (!lobby->Failed(error)) {
            // The whole list is replaced, so an index taken before a refresh may name another game
            // afterwards, or none.
            lobby->availableChallengesList = std::move(games);
            LogCount("availableChallengesList.Count", lobby->availableChallengesList.size());
        }
        next();
    });
}

void GenericLobbyLogic::HangingResults(std::function<void()> next) {
    Self self = self_;
    OnlineManager::GetHangingResultsList([self, next](GameList games, PelkorResult error) {
        GenericLobbyLogic* lobby = Alive(self);
        if (!lobby) return;
        if (!lobby->Failed(error)) {
            lobby->completedChallengesList = std::move(games);
            LogCount("completedChallengesList.Count", lobby->completedChallengesList.size());
        }
        // Runs after a failure as well, so whoever waits on the continuation is not left hanging
        // by an error.
        next();
    });
}

// Drops null games too and keeps the rest in their order. With no authenticated player no seat can
// match, so only null and complete games go.
GenericLobbyLogic::GameList GenericLobbyLogic::RunningFilter(GameList games) {
    const auto player = OnlineManager::AuthenticatedPlayerId();
    GameList running;
    for (auto& game : games) {
        if (!game || game->State == AsynchGameState::COMPLETE) continue;
        const auto& seats = game->Players();
        // Keeps the seat loop in bounds: a PlayerNum of -1 becomes 0, where a plain cast would
        // give a huge count, and 4 with only 2 seats becomes 2.
        const size_t count = std::min(static_cast<size_t>(std::max(game->PlayerNum(), 0)), seats.size());
        bool withdrawn = false;
        for (size_t i = 0; i < count; ++i)
            withdrawn = withdrawn || (player && seats[i].id == *player && seats[i].hasWithdrawn);
        // seats refers into the game, so the move has to come after the loop that reads it.
        if (!withdrawn) running.push_back(std::move(game));
    }
    return running;
}

namespace {

template <class Start>
platform::Routine Wait(Start start) {
    // Shared, because the answer's callback may outlive this routine and still write the flag.
    auto done = std::make_shared<bool>(false);
    // start must see that the flag is set on failure too, since the loop below has no other end.
    // An answer given inside start ends the routine without waiting a frame.
    start(done);
    while (!*done) co_await platform::NextFrame{};
}

}  // namespace

platform::Routine GenericLobbyLogic::JoinChallenge(std::string challengeId,
                                                   OnlineManager::GameAnswer callback) {
    return Wait([challengeId, callback](std::shared_ptr<bool> done) {
        OnlineManager::JoinChallenge(challengeId, [done, callback](Game game, PelkorResult error) {
            // The callback runs before the flag is set, so whoever waits for the routine finds its
            // effects in place.
            if (callback) callback(std::move(game), error);
            *done = true;
        });
    });
}

platform::Routine GenericLobbyLogic::AcceptInvite(std::string challengeId,
                                                  OnlineManager::GameAnswer callback) {
    return Wait([challengeId, callback](std::shared_ptr<bool> done) {
        // Game and error are passed on as they come; a failure ends the wait just as a success
        // does.
        OnlineManager::AcceptInvite(challengeId, [done, callback](Game game, PelkorResult error) {
            if (callback) callback(std::move(game), error);
            *done = true;
        });
    });
}

platform::Routine GenericLobbyLogic::DeclineInvite(std::string challengeId, PelkorCallback callback) {
    return Wait([challengeId, callback](std::shared_ptr<bool> done) {
        // No list is touched here: a declined invite stays in invitesChallengesList until a query
        // replaces that list.
        OnlineManager::DeclineInvite(challengeId, [done, callback](PelkorResult error) {
            if (callback) callback(error);
            *done = true;
        });
    });
}

platform::Routine GenericLobbyLogic::WithdrawChallenge(std::string challengeId, PelkorCallback callback) {
    return Wait([challengeId, callback](std::shared_ptr<bool> done) {
        // The lobby's lists keep the withdrawn challenge until a later query answers without it.
        OnlineManager::WithdrawChallenge(challengeId, [done, callback](PelkorResult error) {
            if (callback) callback(error);
            *done = true;
        });
    });
}
