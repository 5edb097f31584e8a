#pragma once

#include <memory>

#include "backend/PelkorErrorOccurence.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class AsynchGame;
class OfflineGameSlot;
class OnlineGameSlot;

// The buttons and texts the two older details popups share.
class GameDetailsBase : public platform::Component {
public:
    platform::Ref<platform::Button> playButton;
    platform::Ref<platform::Text> playButtonLabel;
    platform::Ref<platform::Button> deleteButton;
    platform::Ref<platform::Text> deleteButtonLabel;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Button> velinaButton;  // the veil behind the popup
    platform::Ref<platform::Text> titleLabel;
    platform::Ref<platform::Text> description;
    platform::Ref<platform::GameObject> slotParent;

    template <class V>
    void VisitFields(V& v) {
        v("playButton", playButton);
        v("playButtonLabel", playButtonLabel);
        v("deleteButton", deleteButton);
        v("deleteButtonLabel", deleteButtonLabel);
        v("closeButton", closeButton);
        v("velinaButton", velinaButton);
        v("titleLabel", titleLabel);
        v("description", description);
        v("slotParent", slotParent);
    }

    // Asks before deleting; confirm runs Delete.
    void DeleteGame();
    virtual void Delete() = 0;
    void Close();

protected:
    void Rebind(platform::Button* button, std::function<void()> handler);
};

// The details popup of a local game (the data manager's current game): resume it or delete it.
class GameDetails : public GameDetailsBase {
public:
    static constexpr const char* kRowTemplate = "Slots/Final/OfflineGameSlot_My";

    platform::Ref<OfflineGameSlot> gameSlot;

    void Init();
    void ResumeGame();  // straight into the gameplay scene
    void Delete() override;

protected:
    void Start() override;
};

// The details popup of an online game: resume it, decline the invitation or withdraw from the game.
class GameDetailsOnline : public GameDetailsBase {
public:
    static constexpr const char* kMyRowTemplate = "Slots/Final/OnlineGameSlot_My";
    static constexpr const char* kOpenRowTemplate = "Slots/Final/OnlineGameSlot_Open";

    platform::Ref<OnlineGameSlot> gameSlot;
    std::shared_ptr<AsynchGame> onlineGame;  // set by the caller before Refresh

    void Init();
    // Rebuilds the popup for onlineGame; needToWithdrawn: a seat has withdrawn or expired.
    void Refresh(bool needToWithdrawn);
    void ResumeGame(int scene);  // scene 2: through the loading screen
    void Delete() override;
    void WithdrawChallengeCallback(PelkorResult a);
    void DeclineInviteCallback(PelkorResult a);
    // The answer to the decline or withdrawal: busy sends it again after the back-off; otherwise both
    // popups close, the lobby refreshes and an error shows.
    void DeleteAnswered(PelkorResult a, bool declined);

private:
    void SendDelete();
};

// Carried by a page template only.
class ConfGameDetails : public platform::Component {};
