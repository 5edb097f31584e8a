#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AsynchGame.h"
#include "app/GameInstance.h"
#include "backend/PelkorErrorOccurence.h"
#include "backend/PlayerInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "social/ExperienceRecap.h"

class FriendGraphicSlot;
class MenuLogic;
class ExpansionExpSlot;

// The custom-games lobby as the results popup reaches it; the lobby page implements it (the friends screens
// sit below the lobbies).
class ResultsLobby {
public:
    virtual ~ResultsLobby() = default;
    virtual const std::vector<std::string>& FriendListIds() const = 0;  // rows of friends open no add offer
    virtual void ClearGraphic() = 0;
    virtual void OnlineReturn() = 0;
    virtual void UpdateGameListGraphic() = 0;
};

// The popup that closes a finished online game for the signed-in player: the ranking, the acknowledgement
// on the backend, the achievements of a win, and the reward counted up. The reward of a game is granted
// once per player: never when his seat had already seen its results, and once per popup whatever repeats.
class AcknowledgeResults : public platform::Component {
public:
    static constexpr const char* kTemplate = "Popups/Proto/AcknowledgeResultPopup";
    static constexpr const char* kRowTemplate = "Slots/Proto/LeaderboardSlot";
    static constexpr const char* kDeckTemplatePrefix = "Slots/Final/StatsExpSlot";

    float generalWait = RecapRules::kGeneralWait;
    platform::Ref<platform::GameObject> leaderboardSlotsParent;
    platform::Ref<platform::Button> skipRewardButton;
    platform::Ref<platform::GameObject> leaderboardLoadingPatch;
    platform::Ref<platform::Button> acknowledgeButton;
    platform::Ref<platform::CanvasGroup> rewardCanvasGroup;
    platform::Ref<platform::Slider> playerExperienceSlider;
    platform::Ref<platform::Image> avatarImage;
    platform::Ref<platform::Text> playerLevelLabel;
    platform::Ref<platform::Text> playerExperienceLabel;
    platform::Ref<platform::Image> medalImage;
    platform::Ref<platform::GameObject> expansionParent;
    platform::Ref<ExpansionExpSlot> expansionExpSlot;  // made by Init

    std::vector<PlayerInfo> postPlayerInfos;
    std::vector<PlayerInfo> previousPlayerInfos;
    std::vector<platform::Ref<FriendGraphicSlot>> instantiatedLeaderboardSlots;  // best first
    bool hasSkipped = false;
    int32_t mainDeckExp = 0;
    int32_t baseExp = 0;

    template <class V>
    void VisitFields(V& v) {
        v("generalWait", generalWait);
        v("leaderboardSlotsParent", leaderboardSlotsParent);
        v("skipRewardButton", skipRewardButton);
        v("leaderboardLoadingPatch", leaderboardLoadingPatch);
        v("acknowledgeButton", acknowledgeButton);
        v("rewardCanvasGroup", rewardCanvasGroup);
        v("playerExperienceSlider", playerExperienceSlider);
        v("avatarImage", avatarImage);
        v("playerLevelLabel", playerLevelLabel);
        v("playerExperienceLabel", playerExperienceLabel);
        v("medalImage", medalImage);
        v("expansionParent", expansionParent);
    }

    // The ranking and the deck widget, the buttons, then the acknowledgement and the leave of the game's
    // group; callback answers the acknowledgement. seenBefore: the signed-in player's seat had already seen
    // its results in the record as last read from the backend (the caller reads it before marking it), so
    // no reward is due. Again on the same popup (a throttled acknowledgement) it rebuilds the same rows.
    void Init(const AsynchGame& onlineGame, const GameInstance& gameInstance, PelkorCallback callback,
              bool seenBefore);
    // Fetches every expected player's profile; callback runs once all are in. A throttled fetch starts
    // over after the back-off; another failure shows the networking error and leaves the popup closable.
    platform::Routine GetOnlinePlayerInfo(AsynchGame game, std::function<void()> callback);
    // The win, its achievements and the reward, then the recap; once per popup.
    void Show(const AsynchGame& onlineGame, const GameInstance& g);

    // The reward of the signed-in player's entry, written to the backend.
    void CalculatePreviousInfos(bool isWin, int32_t localIndex);
    void SyncWithpreviousInfos(int32_t localIndex);
    void UpdateExp(std::function<void()> callback);

    // The buttons.
    void Skip();
    void Acknowledge();
    // The opener shows it until Show.
    void ShowLoadingCover();

    // Whether Show granted this popup's reward.
    bool rewardGranted() const { return rewardGranted_; }
    // The signed-in player's place among the expected players; none when he has no seat.
    static std::optional<int32_t> LocalIndex(const std::vector<AsyncGamePlayer>& expected);

private:
    platform::Routine ShowOnlineRecap(bool isWin);
    void ClearRows();
    void ShowFetchError(PelkorError error);

    std::optional<AsynchGame> game_;
    std::optional<GameInstance> gameInstance_;
    platform::Ref<platform::Component> lobby_;
    ExperienceRecap recap_;
    RecapValues recapValues_;
    std::optional<bool> seenBefore_;
    bool shown_ = false;
    bool rewardGranted_ = false;
    int32_t fetchRound_ = 0;
};

// Places the popup under the menu's popup canvas as its current popup, with the loading cover shown; the
// menu opens it through MenuLogic::OpenAcknowledgeResultsPopup once this is installed.
AcknowledgeResults* OpenAcknowledgeResults(MenuLogic& menu, const platform::GameObject& popupTemplate);
