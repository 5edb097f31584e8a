#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ColorComponents.h"
#include "app/RememberedLogin.h"
#include "app/expansion/ExpansionToggle.h"
#include "app/online/LeaderboardType.h"
#include "backend/GenericFriendsServices.h"
#include "backend/LeaderboardManager.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/OnlineLobbyAvatar.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Toggle.h"
#include "rules/Enums.h"

class LeaderBoard;
class OfflineLeaderboard;

// The score-attack lobby (page "ScoreAttack"): one resume row per saved score-attack game, the best scores of
// this device while logged out, and while logged in one leaderboard per expansion for the chosen period.
// It keeps the custom-games lobby's login, profile and friends widgets but lists and polls no online games:
// showing or hiding the page starts and stops nothing.
class ScoreAttackLobby : public CustomGamesLobby {
public:
    static constexpr const char* kPageId = "ScoreAttack";
    static constexpr const char* kCreatePage = "#CreateScoreAttack";
    static constexpr const char* kResumeRow = "Slots/Proto/ResumeSlot_Small";
    // The backend client reports a failed player-info request on its own and never answers it: a load
    // whose answer has not come by then ends as failed.
    static constexpr float kPlayerInfoTimeoutSeconds = 60;

    // The remembered login's cipher of this install, the same on every carrier.
    static std::vector<uint8_t> GetHashKey(std::string_view hashKey) {
        return RememberedLogin::GetHashKey(hashKey, RememberedLogin::Salt());
    }
    static std::string Encrypt(const std::vector<uint8_t>& key, std::string_view dataToEncrypt) {
        return RememberedLogin::Encrypt(key, dataToEncrypt);
    }
    // Throws RememberedLogin::CipherError when the text does not decipher.
    static std::string Decrypt(const std::vector<uint8_t>& key, std::string_view encryptedString) {
        return RememberedLogin::Decrypt(key, encryptedString);
    }

    Verdax::LeaderboardType currentType = Verdax::LeaderboardType::Daily;
    ZEV::Rules::Expansion currentExpansion = ZEV::Rules::Expansion::None;
    // Replaced at every load; the pages and the own-score button read the current one.
    std::shared_ptr<Verdax::LeaderboardManager> leaderboardLogic;
    std::vector<std::string> expansionNames;
    std::vector<platform::Ref<LeaderBoard>> onlineLeaderboards;
    std::vector<platform::Ref<OfflineLeaderboard>> offlineLeaderboards;
    std::vector<platform::Ref<ExpansionToggle>> expansionToggles;
    int cachedExpansionIndex = 0;
    std::vector<platform::Ref<platform::GameObject>> instantiatedSlotsList;
    bool isLandscape = false;

    platform::Ref<platform::GameObject> resumeSlotParent;
    platform::Ref<platform::ScrollSnap> offlineLeaderboardsScroll, onlineLeaderboardsScroll;
    std::string leaderboardPrefab, offlinePrefab, togglePrefab;  // resource paths
    std::vector<platform::Ref<platform::GameObject>> togglesParents;
    platform::Ref<platform::ToggleGroup> toggleGroup;
    std::vector<platform::Ref<platform::GameObject>> expansionCounter;
    platform::Ref<platform::Text> expansionName;
    platform::Ref<DynamicColorsHelper> dynamicColorsHelper;
    platform::Ref<platform::Button> switchLeaderboard;
    platform::Ref<platform::Text> switchLeaderboardLabel;
    platform::Ref<platform::Button> myButton;
    platform::Ref<platform::Text> myScore;
    platform::Ref<platform::Image> myAvatar;

    template <class V>
    void VisitFields(V& v) {
        CustomGamesLobby::VisitFields(v);
        v("resumeSlotParent", resumeSlotParent);
        v("offlineLeaderboardsScroll", offlineLeaderboardsScroll);
        v("onlineLeaderboardsScroll", onlineLeaderboardsScroll);
        v("leaderboardPrefab", leaderboardPrefab);
        v("offlinePrefab", offlinePrefab);
        v("togglePrefab", togglePrefab);
        v("togglesParents", togglesParents);
        v("toggleGroup", toggleGroup);
        v("expansionCounter", expansionCounter);
        v("expansionName", expansionName);
        v("dynamicColorsHelper", dynamicColorsHelper);
        v("switchLeaderboard", switchLeaderboard);
        v("switchLeaderboardLabel", switchLeaderboardLabel);
        v("myButton", myButton);
        v("myScore", myScore);
        v("myAvatar", myAvatar);
    }

    // The lobby among the open screens; none when it is not open.
    static ScoreAttackLobby* Find();

    void Init(bool online) override;
    void GoOnlineLobby() override;
    void OnShown() override {}
    void OnHidden() override {}
    void Refresh() override;

    void FetchGames();
    void NextLeaderboard();
    void UpdateExpansionInfo(int newIndex);
    void FetchLeaderboard();
    void GetPlayerInfo();
    platform::Routine FetchLeaderboard_CR();
    void RefreshGraphic();

    // The page now shown: the only one in landscape, else the one at the scroll view's index.
    LeaderBoard* ShownPage() const;

protected:
    void Start() override;

private:
    void StartPages();
    // The expansion choice over the pages makePage(expansion) builds: in landscape one page and a switch per
    // expansion (switchTo re-points that page), in portrait a page per expansion with its marks (pageChanged
    // after each snap).
    void BuildPageSet(platform::ScrollSnap* scroll, const std::function<void(int)>& makePage,
                      void (ScoreAttackLobby::*switchTo)(int), void (ScoreAttackLobby::*pageChanged)());
    void BuildBestScorePages();
    void BuildLeaderboardPages();
    void SwitchBestScores(int index);
    void SwitchLeaderboard(int index);
    void OfflinePageChanged();
    void OnlinePageChanged();
    void ShowBest(OfflineLeaderboard& page, int expansion) const;
    void Recolour(ZEV::Rules::Expansion e);
    void ShowExpansionName(int index);
    ExpansionToggle* AddSwitch(int index);
    void LoadFailed(PelkorError error);
    platform::Routine PlayerInfoWatch(int attempt);

    std::unique_ptr<GenericFriendsServices> friends_;  // lent out through friendLogic
    std::vector<std::string> bestInitialTexts_;        // each best-score label's text as built
    int infoAttempt_ = 0;
    bool infoAnswered_ = true;
};
