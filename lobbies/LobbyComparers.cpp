/*
 * Orders the rows of two lobby lists by three-way comparison, where a negative result puts a
 * first. Online games go by state rank and then by limit date; local saves go by last write. In
 * both, a later date comes first and a missing one counts as the earliest possible.
 */
#include "lobbies/LobbyComparers.h"

#include "lobbies/CustomGamesLobby.h"

namespace {

// The page's order of states; AVAILABLE games are never listed and go last.
int StateRank(AsynchGameState state) {
    switch (state) {
        case AsynchGameState::COMPLETE:
            return 0;
        case AsynchGameState::INVITE_IN:
            return 1;
        case AsynchGameState::RUNNING:
            return 2;
        case AsynchGameState::WAITING:
            return 3;
        case AsynchGameState::INVITE_OUT:
            return 4;
        case AsynchGameState::AVAILABLE:
            break;
    }
    return 5;
}

AsynchGame::Clock::time_point LimitDate(const OnlineGameInfo& info) {
    // An entry without its game gets the minimum time and so lands after the dated ones of its
    // state.
    return info.game ? info.game->LimitDate : AsynchGame::Clock::time_point::min();
}

}  // namespace

int CustomGamesLobby::OnlineGameInfoComparer::Compare(const OnlineGameInfo& a,
                                                      const OnlineGameInfo& b) const {
    const int ra = StateRank(a.gameState), rb = StateRank(b.gameState);
    // The states differ from here on only in rank, so b has a's state below this line.
    if (ra != rb) return ra < rb ? -1 : 1;
    // Running games keep the order they came in.
    if (a.gameState == AsynchGameState::RUNNING) return 0;
    const auto da = LimitDate(a), db = LimitDate(b);
    if (da == db) return 0;
    return da > db ? -1 : 1;
}

int LobbyOfflineGameInfoComparer::Compare(const DataManager::GameInstance& a,
                                          const DataManager::GameInstance& b) const {
    const auto none = std::chrono::system_clock::time_point::min();
    const auto da = a.lastModDate.value_or(none), db = b.lastModDate.value_or(none);
    if (da == db) return 0;
    return da > db ? -1 : 1;
}

bool LobbyOfflineGameInfoComparer::operator()(const DataManager::GameInstance& a,
                                              const DataManager::GameInstance& b) const {
    // Equal dates give false both ways, as the strict ordering of a standard sort requires.
    return Compare(a, b) < 0;
}
