#include "lobbies/DailyChallengeLeaderboards.h"

#include "platform/ComponentRegistry.h"

void DailyChallengeLeaderboards::OnDisable() {
    for (const auto& board : leaderboards)
        if (board) platform::Object::Destroy(&board->gameObject());
    leaderboards.clear();
    if (platform::GameObject* panel = lobbyPanel.Get()) panel->SetActive(true);
}

namespace LobbyLeaderboardComponents {

void Register() {
    platform::ComponentRegistry::Register<DailyChallengeLeaderboards>("DailyChallengeLeaderboards");
    platform::ComponentRegistry::Register<DailyLeaderboard>("DailyLeaderboard");
}

}  // namespace LobbyLeaderboardComponents
