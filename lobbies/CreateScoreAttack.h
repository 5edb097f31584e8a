#pragma once

#include <memory>
#include <vector>

#include "backend/GenericFriendsServices.h"
#include "backend/LeaderboardManager.h"
#include "backend/PlayerInfo.h"
#include "lobbies/CreateGame.h"
#include "lobbies/OnlineLobbyAvatar.h"
#include "lobbies/ScoreUserSlot.h"

class ScoreAttackLobby;

// The score-attack setup page: a solo game on the challenge board with three random goals in the
// expansion the lobby shows, built anew every time the page becomes visible, and the player's own and the
// best all-time score of that expansion.
class CreateScoreAttack : public CreateGame {
public:
    static constexpr const char* kBackPage = "ScoreAttack";
    static constexpr const char* kLeaderboardPage = "#Leaderboard";

    // Borrowed from the lobby, else the page's own: the score fetch always has one.
    GenericFriendsServices* friendLogic = nullptr;
    std::shared_ptr<Verdax::LeaderboardManager> leaderboardLogic;
    platform::Ref<OnlineLobbyAvatar> avatar;  // its badge shows pending friend requests
    platform::Ref<platform::GameObject> playerParent;
    platform::Ref<platform::GameObject> offlineWarning;
    std::vector<platform::Ref<ScoreUserSlot>> scores;  // 0: own row, 2: best player's row
    platform::Ref<platform::GameObject> scoreLoadingPatch, leftScoreHide, rightScoreHide;
    platform::Ref<platform::Button> leaderboardButton;
    int cachedExpansionIndex = 0;
    platform::Ref<ScoreAttackLobby> lobby;
    PlayerInfo myInfo;

    template <class V>
    void VisitFields(V& v) {
        CreateGame::VisitFields(v);
        v("avatar", avatar);
        v("playerParent", playerParent);
        v("offlineWarning", offlineWarning);
        v("scores", scores);
        v("scoreLoadingPatch", scoreLoadingPatch);
        v("leftScoreHide", leftScoreHide);
        v("rightScoreHide", rightScoreHide);
        v("leaderboardButton", leaderboardButton);
    }

    void Init(bool online);
    void CreateGameInstance();
    void InstantiateExpansionsButtons() override;
    void ShowPopupIfUnfinishedGame();
    void LoginCallback() override;
    void LeaderboardLoginCallback();

    void FetchUserScores(int expansionType);
    void GetPlayerInfo();
    void RefreshGraphic();

protected:
    void Start() override {}  // nothing of the custom page's creation runs here
    void OnEnable() override;

private:
    void BindLeaderboardButton();
    void LoadScores();  // the scores of the carousel's expansion, when logged in
    platform::Routine FetchScores(std::shared_ptr<Verdax::LeaderboardManager> logic);

    std::unique_ptr<GenericFriendsServices> ownFriends_;
};

namespace ScoreAttackSetup {
// The record of a new score-attack game before its expansion: the custom defaults as a solo score attack.
DataManager::GameInstance NewRecord(int32_t seed, std::string playerName, int32_t avatar);
}  // namespace ScoreAttackSetup
