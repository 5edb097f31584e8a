#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/OnlineDataFetcher.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerLobbyServices.h"
#include "platform/Event.h"
#include "platform/Routine.h"

// The non-visual half of an online-games lobby: the player's games sorted into six lists, refreshed by
// one fetch pass of five queries (my waiting games, running games, invites, open games, hanging results),
// and the join, accept, decline and withdraw operations as routines a screen can wait for. A pushed
// challenge message refreshes one list while the lobby is active. A lobby screen owns one, runs FetchData
// on one of its components and switches Active with its visibility.
class GenericLobbyLogic : public OnlineDataFetcher {
public:
    using Game = OnlineManager::Game;
    using GameList = OnlineManager::GameList;

    GameList availableChallengesList;
    GameList runningChallengesList;  // games the player still takes part in
    GameList myWaitingChallengesList;
    GameList myInvitesOutList;
    GameList invitesChallengesList;
    GameList completedChallengesList;  // finished games whose results are still to be acknowledged

    platform::Event<PelkorErrorOccurence> FetchErrorOccurred;
    // Raised after a pushed message refreshed a list; the state names the list.
    platform::Event<AsynchGameState> RefreshAvailable;

    GenericLobbyLogic();
    ~GenericLobbyLogic() override;
    GenericLobbyLogic(const GenericLobbyLogic&) = delete;
    GenericLobbyLogic& operator=(const GenericLobbyLogic&) = delete;

    bool Active() const { return _active; }
    // Mirrors into the lobby message listener; the same value does nothing.
    void Active(bool value);

    size_t AvailableCount() const { return availableChallengesList.size(); }
    const GameList& AvailableList() const { return availableChallengesList; }
    Game GetAvailableAtIndex(size_t index) const { return At(availableChallengesList, index); }
    size_t WaitingCount() const { return myWaitingChallengesList.size(); }
    const GameList& WaitingList() const { return myWaitingChallengesList; }
    Game GetWaitingAtIndex(size_t index) const { return At(myWaitingChallengesList, index); }
    size_t InvitesOutCount() const { return myInvitesOutList.size(); }
    const GameList& InvitesOutList() const { return myInvitesOutList; }
    Game GetInviteOutAtIndex(size_t index) const { return At(myInvitesOutList, index); }
    size_t RunningCount() const { return runningChallengesList.size(); }
    const GameList& RunningList() const { return runningChallengesList; }
    Game GetRunningAtIndex(size_t index) const { return At(runningChallengesList, index); }
    size_t CompletedCount() const { return completedChallengesList.size(); }
    const GameList& CompletedList() const { return completedChallengesList; }
    Game GetCompletedAtIndex(size_t index) const { return At(completedChallengesList, index); }
    size_t InvitesCount() const { return invitesChallengesList.size(); }
    const GameList& InvitesList() const { return invitesChallengesList; }
    Game GetInviteAtIndex(size_t index) const { return At(invitesChallengesList, index); }

    // Each ends when the facade has answered; the answer goes to the callback when one is given.
    platform::Routine JoinChallenge(std::string challengeId, OnlineManager::GameAnswer callback);
    platform::Routine AcceptInvite(std::string challengeId, OnlineManager::GameAnswer callback);
    platform::Routine DeclineInvite(std::string challengeId, PelkorCallback callback);
    platform::Routine WithdrawChallenge(std::string challengeId, PelkorCallback callback);

    // Running games less the complete ones and those the player withdrew from.
    static GameList RunningFilter(GameList games);

private:
    static Game At(const GameList& list, size_t index) { return index < list.size() ? list[index] : nullptr; }

    void MyWaitingGames(std::function<void()> next);
    void RunningGames(std::function<void()> next);
    void Invites(std::function<void()> next);
    void OpenGames(std::function<void()> next);
    void HangingResults(std::function<void()> next);
    // True (with the error raised) when the answer is a failure.
    bool Failed(const PelkorResult& error);
    void Refreshed(AsynchGameState list);

    bool _active = false;
    // Answers and messages that arrive after the lobby is gone find this expired.
    std::shared_ptr<GenericLobbyLogic*> self_;
};
