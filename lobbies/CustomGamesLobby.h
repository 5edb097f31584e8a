#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AsynchGame.h"
#include "app/AsynchGameState.h"
#include "app/DataManager.h"
#include "backend/GenericFriendsServices.h"
#include "backend/GenericLobbyLogic.h"
#include "backend/PelkorErrorOccurence.h"
#include "lobbies/CustomGamesPlan.h"
#include "lobbies/OnlineGameInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "social/AcknowledgeResults.h"

class LoginPopup;
class OnlineLobbyAvatar;

// The custom-games page: the player's online games in four sections (to play, completed, received, waiting
// for the others), polled while the page is shown, and one resume row for the newest local game.
//
// Base of the score-attack and daily-challenge lobbies. A subclass replaces the page's creation step by
// overriding Start, and overrides the virtual operations it needs (Init, GoOnlineLobby, LoginCallback,
// OnShown, OnHidden, Refresh); the rest behaves as here. The engine's activation calls reach OnShown and
// OnHidden through OnEnable and OnDisable.
class CustomGamesLobby : public platform::Component, public ResultsLobby {
public:
    static constexpr const char* kRowTemplate = "Slots/Proto/CustomGameSlot";
    static constexpr const char* kResumeTemplate = "Slots/Proto/ResumeSlot_Small";
    static constexpr const char* kLoginPopup = "Popups/Proto/LoginPopup";
    static constexpr const char* kProfilePage = "Pages/Final/Profile";
    static constexpr const char* kGenericPopup = "Popups/GenericPopup";
    static constexpr const char* kCreatePage = "#CreateCustomGame";
    static constexpr float kPollPauseSeconds = 2;
    static constexpr const char* kSoloGamesLegacy = "SoloGamesLegacy";  // int, 1 until the old saves went
    static constexpr const char* kFirstTime = "FirstTime";              // int, 1 until the tutorial offer
    static constexpr const char* kLatestVersion = "LatestVersion";      // remote int, 0

    // The order of the online rows: by lobby state (COMPLETE, INVITE_IN, RUNNING, WAITING, INVITE_OUT), then
    // the later limit date first. A strict ordering, for a stable sort.
    class OnlineGameInfoComparer {
    public:
        explicit OnlineGameInfoComparer(std::string _localId) : localId(std::move(_localId)) {}
        virtual ~OnlineGameInfoComparer() = default;
        // Negative: a first; positive: b first; 0: no order.
        virtual int Compare(const OnlineGameInfo& a, const OnlineGameInfo& b) const;
        bool operator()(const OnlineGameInfo& a, const OnlineGameInfo& b) const { return Compare(a, b) < 0; }

        std::string localId;
    };

    // --- fields (the scene references are set on the page template) ---
    platform::Ref<LoginPopup> loginPopup;
    platform::Ref<platform::GameObject> loginPopupSlot;
    platform::Ref<platform::GameObject> friendListSlot;
    platform::Ref<platform::Text> statusText;
    std::unique_ptr<GenericLobbyLogic> lobbyLogic;
    GenericFriendsServices* friendLogic = nullptr;  // lent to the profile screen; never set here
    platform::Ref<platform::GameObject> scrollTransform;
    platform::Ref<platform::GameObject> lobbyLoading;
    platform::Ref<platform::ScrollRect> gamesScroll;
    platform::Ref<platform::Button> newGameButton, tutorialButton, profileButton, onlineButton, infoButton;
    platform::Ref<platform::GameObject> playerParent;
    platform::Ref<platform::Text> loggedName;
    platform::Ref<OnlineLobbyAvatar> avatar;
    platform::Ref<platform::Image> lobbyAvatar;
    platform::Ref<platform::GameObject> lobbyNoGames;
    platform::Ref<platform::GameObject> lobbyOffline;
    platform::Ref<platform::GameObject> completedTransform, runningTransform, receivedTransform,
        awaitingTransform;
    platform::Ref<platform::GameObject> soloParent;
    std::vector<OnlineGameInfo> onlineGamesList;
    std::vector<platform::Ref<platform::GameObject>> offlineGamesSlotList;
    std::vector<platform::Ref<platform::GameObject>> onlineGamesSlotList;
    platform::Coroutine FetchCo;
    float previousScrollPosition = 1;

    template <class V>
    void VisitFields(V& v) {
        v("loginPopupSlot", loginPopupSlot);
        v("friendListSlot", friendListSlot);
        v("statusText", statusText);
        v("scrollTransform", scrollTransform);
        v("lobbyLoading", lobbyLoading);
        v("gamesScroll", gamesScroll);
        v("newGameButton", newGameButton);
        v("tutorialButton", tutorialButton);
        v("profileButton", profileButton);
        v("onlineButton", onlineButton);
        v("infoButton", infoButton);
        v("playerParent", playerParent);
        v("loggedName", loggedName);
        v("avatar", avatar);
        v("lobbyAvatar", lobbyAvatar);
        v("lobbyNoGames", lobbyNoGames);
        v("lobbyOffline", lobbyOffline);
        v("completedTransform", completedTransform);
        v("runningTransform", runningTransform);
        v("receivedTransform", receivedTransform);
        v("awaitingTransform", awaitingTransform);
        v("soloParent", soloParent);
    }

    // The lobby page among the open screens (a subclass page too); none when no lobby is open.
    static CustomGamesLobby* Find();

    // --- the six virtual operations, in slot order ---
    virtual void Init(bool online);
    virtual void GoOnlineLobby();
    virtual void LoginCallback();
    virtual void OnShown();
    virtual void OnHidden();
    virtual void Refresh();

    // --- other operations ---
    void ClearGraphic() override;
    void OnlineReturn() override;
    void UpdateGameListGraphic() override;
    void ShowTutorialPopup();
    void SetupOnlineButton();
    void Logout();
    void DebugText(const std::string& value);
    const std::vector<std::string>& friendListIds() const { return friendListIds_; }
    void friendListIds(std::vector<std::string> ids) { friendListIds_ = std::move(ids); }
    const std::vector<std::string>& FriendListIds() const override { return friendListIds_; }

    platform::Routine PostInit();
    platform::Routine FetchGames();
    platform::Routine FetchData();
    void GetPlayerInfo();

    // A lobby row's tap: the details popup in the mode that fits the game, or for a completed online game
    // the results popup and its acknowledgement. Gives the results popup when one opened.
    platform::Ref<AcknowledgeResults> OpenRow(const DataManager::GameInstance& game,
                                              const std::shared_ptr<AsynchGame>& onlineGame);

    // The acknowledgement of a completed online game, started by a row's tap. The page runs it, since the
    // next rebuild destroys the row. alreadySeen: the seat had seen its results before this tap marked it.
    void AcknowledgeInit(std::shared_ptr<AsynchGame> a, DataManager::GameInstance g, bool alreadySeen);
    void AcknowledgeInitCallback(PelkorResult p, std::shared_ptr<AsynchGame> a, DataManager::GameInstance g,
                                 bool alreadySeen);

protected:
    // The creation step of this page; subclasses replace it with their own.
    void Start() override;
    void OnEnable() override { OnShown(); }
    void OnDisable() override { OnHidden(); }
    void OnDestroy() override;

    // The change handler of the lobby logic's refreshes.
    void OnRefreshAvailable(AsynchGameState state);
    void OpenDetails(const DataManager::GameInstance& game, const std::shared_ptr<AsynchGame>& onlineGame,
                     CustomGamesPlan::TapOpens mode);
    // An open details popup shows the game as just fetched.
    void RefreshOpenDetails(std::shared_ptr<AsynchGame> game);
    void ShowInfoPopup();
    void OpenOldVersionPopup();
    void DestroyOnlineRows();
    GenericLobbyLogic& Logic();
    float ScrollPosition() const;  // normalised, 1 at the top
    platform::GameObject* Header(int section) const;

private:
    std::vector<std::string> friendListIds_;
    platform::Ref<AcknowledgeResults> acknowledge_;
};
