#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/ColorComponents.h"
#include "app/online/LeaderboardType.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"
#include "social/FriendGraphicSlot.h"

class ScoreAttackLobby;
namespace Verdax {
class LeaderboardManager;
}

// One page of a paged backend leaderboard. The score-attack lobby owns the leaderboard state, the shown
// period and expansion and the own-score button; the page reads them at every use, so a load that ends
// late draws from the lobby's newest state. The daily page derives from it and replaces the paging.
class LeaderBoard : public platform::Component {
public:
    Verdax::LeaderboardType currentType = Verdax::LeaderboardType::Daily;  // for the daily subclass
    ZEV::Rules::Expansion currentExpansion = ZEV::Rules::Expansion::None;  // for the daily subclass

    platform::Ref<DynamicColorsHelper> dynamicColorsHelper;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    std::vector<platform::Ref<FriendGraphicSlot>> pageSlots;  // top to bottom, at least 7
    platform::Ref<platform::Text> expansionNameLabel;
    platform::Ref<platform::Text> pageCounter;
    platform::Ref<platform::Button> goToNextPage, goToPreviousPage, goToFirstPage, goToLastPage;
    platform::Ref<platform::GameObject> noContent;
    platform::Ref<platform::GameObject> loading;

    platform::Ref<ScoreAttackLobby> scoreAttackLobby;
    int32_t pageCount = 0;
    bool isEmpty = true;

    template <class V>
    void VisitFields(V& v) {
        v("dynamicColorsHelper", dynamicColorsHelper);
        v("canvasGroup", canvasGroup);
        v("pageSlots", pageSlots);
        v("expansionNameLabel", expansionNameLabel);
        v("pageCounter", pageCounter);
        v("goToNextPage", goToNextPage);
        v("goToPreviousPage", goToPreviousPage);
        v("goToFirstPage", goToFirstPage);
        v("goToLastPage", goToLastPage);
        v("noContent", noContent);
        v("loading", loading);
    }

    void Init(ScoreAttackLobby& lobby, ZEV::Rules::Expansion e);
    void SetInteractable(bool interactable, bool noData);
    void ShowLoading(bool shown);

    virtual void GoToPlayerPage();
    virtual void GoToNextPage();
    virtual void GoToPreviousPage();
    virtual void GoToFirstPage();
    virtual void GoToLastPage();
    virtual void RefreshGraphic();

protected:
    // The lobby's current leaderboard state; none before its first load or without a lobby.
    Verdax::LeaderboardManager* Logic() const;
    // The four paging buttons, bound afresh through the virtual operations so that a subclass's paging runs.
    void BindPaging();

private:
    void Query();
};
