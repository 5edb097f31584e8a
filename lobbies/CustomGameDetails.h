#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AsynchGame.h"
#include "app/AsynchGameState.h"
#include "app/DataManager.h"
#include "app/online/PopupMarkers.h"
#include "backend/PelkorErrorOccurence.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

class CustomGameSlot;
class DynamicColorsHelper;

// The situations an online game is shown in; a local game is always UNFINISHED.
enum class GameDetailsMode : int32_t { JUSTCREATED = 0, UNFINISHED = 1, WAITING = 2, INVITED = 3 };

// What the details popup says about a game, without the engine: texts by game and mode, and what Refresh
// says by the game's own state.
namespace GameDetailsPlan {

struct Texts {
    std::string title;
    std::string description;
    std::optional<std::string> playLabel;  // none keeps the template's label
    bool showPlay = true;
    bool playAccepts = false;  // the play button accepts the invitation first
    bool recolour = false;     // with the menus' expansion
};

Texts ForGame(bool online, GameDetailsMode mode, MatchType type);

struct RefreshTexts {
    std::string title;  // "TITLE" and "DESCRIPTION" (not localised) unless the state names its own
    std::string description;
    bool localised = false;
    bool showDelete = false;
};

RefreshTexts ForState(AsynchGameState state);

// The row template of a game shown as a row; none when its participants are listed instead.
std::optional<std::string> RowTemplate(const DataManager::GameInstance& game, bool hasOnlineGame,
                                       GameDetailsMode mode);

}  // namespace GameDetailsPlan

// The popup that shows one game before the player enters it, with its actions: resume or play, accept an
// invitation, delete a local game, decline an invitation or withdraw. The same popup also asks whether to
// replace the unfinished local game before a creation page starts a new one.
class CustomGameDetails : public platform::Component, public CustomGameDetailsBase {
public:
    using Action = std::function<void()>;

    static constexpr const char* kTemplate = "Popups/Proto/GameDetailsPopup";
    static constexpr const char* kReplaceTemplate = "Popups/Proto/ResumeDetailsPopup";
    static constexpr const char* kSoloRow = "Slots/Proto/SoloGameSlot";
    static constexpr const char* kLargeRow = "Slots/Proto/ResumeSlot_Large";
    // The lobby's own row: the older lobby's "Slots/Final/OnlineGameSlot_My" is another kind of row.
    static constexpr const char* kOnlineRow = "Slots/Proto/CustomGameSlot";
    static constexpr const char* kParticipantRow = "Slots/Proto/LeaderboardSlot";
    static constexpr const char* kDeletePopup = "Popups/GenericPopup";

    platform::Ref<platform::Button> playButton;
    platform::Ref<platform::Text> playButtonLabel;
    platform::Ref<platform::Button> deleteButton;  // its parent is what is shown or hidden
    platform::Ref<platform::Text> deleteButtonLabel;
    platform::Ref<platform::GameObject> debugLoadToggle;
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Button> velinaButton;
    platform::Ref<platform::Text> titleLabel;
    platform::Ref<platform::Text> expansionLabel;
    platform::Ref<platform::Text> description;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    std::shared_ptr<AsynchGame> onlineGame;  // none for a local game; the lobby sets it before Refresh
    platform::Ref<platform::GameObject> slotParent;
    platform::Ref<platform::GameObject> leaderboard;
    platform::Ref<platform::GameObject> leaderboardContent;
    platform::Ref<CustomGameSlot> gameSlot;
    GameDetailsMode gameMode = GameDetailsMode::UNFINISHED;

    template <class V>
    void VisitFields(V& v) {
        v("playButton", playButton);
        v("playButtonLabel", playButtonLabel);
        v("deleteButton", deleteButton);
        v("deleteButtonLabel", deleteButtonLabel);
        v("debugLoadToggle", debugLoadToggle);
        v("dynamicColors", dynamicColors);
        v("closeButton", closeButton);
        v("velinaButton", velinaButton);
        v("titleLabel", titleLabel);
        v("expansionLabel", expansionLabel);
        v("description", description);
        v("canvasGroup", canvasGroup);
        v("slotParent", slotParent);
        v("leaderboard", leaderboard);
        v("leaderboardContent", leaderboardContent);
    }

    // Opens the popup from its template as the menus' current popup; none when it cannot be placed.
    static CustomGameDetails* OpenCustomGameDetailsPopup(const char* templatePath = kTemplate);

    // A game: local (no online game) or online in the given mode.
    void Init(DataManager::GameInstance game, std::shared_ptr<AsynchGame> _onlineGame, GameDetailsMode mode);
    // The replace question for the unfinished local game: play confirms, delete and close cancel.
    void Init(DataManager::GameInstance game, Action confirmCallback, Action cancelCallback);
    // Rebuilds the popup from onlineGame.
    void Refresh(bool needToWithdrawn);

    void ResumeGame();
    void AcceptInvite();
    void DeleteGame();
    void Close();
    void OnDebugToggleClick(bool value);

    void DeleteOffline();
    void DeleteOnline();
    // The answer of a withdrawal or a decline: false while a throttled request waits to be sent again.
    bool WithdrawChallengeCallback(PelkorResult a);
    bool DeclineInviteCallback(PelkorResult a);

    // How long a resume or an acceptance waits for the backend before it gives up with an error.
    static constexpr float kAnswerTimeoutSeconds = 30;

protected:
    void OnEnable() override;

private:
    void ResetTutorial();
    void DestroyRows();
    void FillParticipants(const DataManager::GameInstance& game);
    void Lock(bool locked);
    void WatchAnswer();
    platform::Routine AnswerWatch();
    void ResumeFailed(PelkorError error);
    void StartGame();
    bool Answered(const PelkorResult& a);
    void CloseBoth(bool refreshLobby);

    platform::Coroutine watch_;
    int attempt_ = 0;  // a backend answer counts only for the attempt it was asked for
    std::optional<PelkorError> pendingError_;
};
