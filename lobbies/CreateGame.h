#pragma once

#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/PelkorError.h"
#include "backend/GenericFriendsServices.h"
#include "backend/PelkorErrorOccurence.h"
#include "lobbies/CreateGameCore.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "social/FriendList.h"
#include "social/InvitePopup.h"

class AsynchGame;
class BoardPresetPopup;
class DynamicColorsHelper;
class GoalsPopup;

// The custom-game creation page: builds a fresh game record, lets the player choose the expansion, the
// board, the goals and the invited friends, then starts the game locally (Play) or creates it online
// (Create). Other screens change the record only through the operations below. Friends are invited in the
// invite popup (portrait) or in the friends list beside the settings (landscape).
class CreateGame : public platform::Component, public InviteTarget {
public:
    static constexpr const char* kBackPage = "CustomGames";
    static constexpr const char* kInvitePopup = "Popups/Proto/InvitePopup";
    static constexpr float kCreationTimeoutSeconds = 30;

    DataManager::GameInstance newGameInstance;

    platform::Ref<GoalsPopup> goalsPopup;
    platform::Ref<BoardPresetPopup> boardPresetPopup;
    platform::Ref<platform::GameObject> username;
    platform::Ref<platform::Text> usernameText;
    platform::Ref<platform::Image> lobbyAvatar;
    platform::Ref<platform::Text> invitedCounter;
    platform::Ref<platform::CanvasGroup> footerCanvasGroup;
    platform::Ref<platform::ScrollSnap> expansionScrollSnap;
    platform::Ref<platform::Text> expansionName;
    std::vector<platform::Ref<platform::GameObject>> expansionCounter;
    std::string expansionButtonPrefab;  // resource path of one carousel entry
    platform::Ref<DynamicColorsHelper> dynamicColorsHelper;
    platform::Ref<platform::GameObject> expansionInfoParent;
    std::vector<platform::Ref<platform::Image>> goalsThumbs;
    platform::Ref<platform::Text> boardType;
    platform::Ref<platform::GameObject> goalsNotAvailable;
    platform::Ref<platform::GameObject> settingsParent;
    platform::Ref<platform::Button> playButton, tutorialButton, createGameButton, inviteButton, goalsButton,
        boardPresetButton, backButton, expansionInfoButton;
    platform::Ref<platform::CanvasGroup> creationCanvas;
    std::vector<std::string> expansionNames;
    std::vector<platform::Ref<platform::Button>> expansionsButtons;
    bool buildCarousel = true;  // a page without a carousel leaves the list absent
    std::vector<GenericFriendsServices::Friend> invitesIds;
    platform::Ref<FriendList> friendsList;  // landscape: the friends to invite, beside the settings

    template <class V>
    void VisitFields(V& v) {
        v("goalsPopup", goalsPopup);
        v("boardPresetPopup", boardPresetPopup);
        v("username", username);
        v("usernameText", usernameText);
        v("lobbyAvatar", lobbyAvatar);
        v("invitedCounter", invitedCounter);
        v("footerCanvasGroup", footerCanvasGroup);
        v("expansionScrollSnap", expansionScrollSnap);
        v("expansionName", expansionName);
        v("expansionCounter", expansionCounter);
        v("expansionButtonPrefab", expansionButtonPrefab);
        v("dynamicColorsHelper", dynamicColorsHelper);
        v("expansionInfoParent", expansionInfoParent);
        v("goalsThumbs", goalsThumbs);
        v("boardType", boardType);
        v("goalsNotAvailable", goalsNotAvailable);
        v("settingsParent", settingsParent);
        v("playButton", playButton);
        v("tutorialButton", tutorialButton);
        v("createGameButton", createGameButton);
        v("inviteButton", inviteButton);
        v("goalsButton", goalsButton);
        v("boardPresetButton", boardPresetButton);
        v("backButton", backButton);
        v("expansionInfoButton", expansionInfoButton);
        v("creationCanvas", creationCanvas);
        v("buildCarousel", buildCarousel);
        v("friendsList", friendsList);
    }

    static CreateGame* Find();  // the page of the running menu, if one is open

    void AddGoalsToGame(std::vector<ZEV::Rules::GoalType> goals);
    void RandomizeGoals();
    std::vector<ZEV::Rules::GoalType> GetRandomGoals() const;
    void SetBoardType(ZEV::Rules::BoardPreset boardPreset, const ZEV::Rules::BoardPresetSO* presetSO,
                      bool noMountains);
    void AddFriendsToGame(const std::vector<GenericFriendsServices::Friend>& friends);
    void StartGame();
    void ShowTutorialPopup();
    virtual void LoginCallback();
    virtual void InstantiateExpansionsButtons();
    void UpdateExpansionInfo(int newIndex);
    void ChangeRoutes(bool value);
    void ActivateGoals(bool active);
    void ShowPopupIfUnfinishedGame();
    void CreateNewOnlineGame();
    void CreateGameCallback(std::shared_ptr<AsynchGame> r, PelkorResult p);
    void StartOnlineChallenge();

    // The carousel entry chosen by a tap, and the carousel come to rest.
    void ChooseEntry(int entry);
    void CarouselSettled();

    DataManager::GameInstance& InvitedGame() override { return newGameInstance; }
    const std::vector<GenericFriendsServices::Friend>& InvitedFriends() const override { return invitesIds; }
    void TakeInvitedFriends(const std::vector<GenericFriendsServices::Friend>& friends) override {
        AddFriendsToGame(friends);
    }

protected:
    void Start() override;
    void OnDestroy() override { InviteTarget::ClearCurrent(this); }
    void ApplyButtonRows(int expansionIndex);
    // The replace question in the details popup when a game is saved: confirm deletes that save and starts
    // the new game, cancel closes the popup. Without a save (or a popup) the game starts at once.
    void ReplaceOrStart(const DataManager::GameInstance* saved);

private:
    void OpenInvitePopup();
    void Lock(bool locked);
    void ShowPlayer();
    platform::Routine CreationWatch(int attempt);

    bool settingBoard_ = false;  // SetBoardType runs: a reselection in the preset popup must not re-apply
    int creationAttempt_ = 0;
    bool creationAnswered_ = true;
};
