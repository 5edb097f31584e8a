#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"

// The older offline lobby (menu page "Offline"): the saved local custom games as rows, newest first, a new
// local game, the tutorial, and a notice while no game is listed.
class OfflineLobby : public platform::Component {
public:
    static constexpr const char* kPage = "Offline";
    static constexpr const char* kRowTemplate = "Slots/Final/OfflineGameSlot_My";

    platform::Ref<platform::GameObject> mainParent;
    platform::Ref<platform::Button> newGameButton;
    platform::Ref<platform::Button> tutorialButton;
    platform::Ref<platform::GameObject> rowsParent;  // the rows go here, in order
    std::vector<platform::Ref<platform::GameObject>> gameobjectList;
    platform::Ref<platform::GameObject> noGamesLabel;
    platform::Ref<platform::Button> backButton;  // to the main screen

    template <class V>
    void VisitFields(V& v) {
        v("mainParent", mainParent);
        v("newGameButton", newGameButton);
        v("tutorialButton", tutorialButton);
        v("rowsParent", rowsParent);
        v("noGamesLabel", noGamesLabel);
        v("backButton", backButton);
    }

    static OfflineLobby* Find();  // the open page, if any

    void Refresh();

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine PageStart();
    void ClearRows();
    void ListGames();
    void OfferTutorial();
};
