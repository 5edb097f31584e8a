#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ColorComponents.h"
#include "app/online/LeaderboardType.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"

// The daily-challenge leaderboards as the scoring screens reach them: the lobby's leaderboards page and its
// boards live above the scoring screens, so the in-match page and the lobby's page share this base, and the
// in-match page drives the lobby's board through the DailyLeaderboardBase interface.

namespace Verdax {
class LeaderboardManager;
}
class GenericFriendsServices;

// The page that owns the daily boards: what a board reads of it, and the models it shows.
class DailyChallengeLeaderboardsBase : public platform::Component {
public:
    std::shared_ptr<Verdax::LeaderboardManager> todayLeaderboardLogic;
    std::shared_ptr<Verdax::LeaderboardManager> yesterdayLeaderboardLogic;
    std::shared_ptr<Verdax::LeaderboardManager> allTimeleaderboardLogic;
    std::shared_ptr<GenericFriendsServices> friendLogic;
    std::vector<std::string> friendListIds;  // backend ids of the player's friends; boards mark them
    platform::Ref<DynamicColorsHelper> dynamicColorsHelper;
    platform::Ref<platform::Button> myButton;  // the own row: set by the board in view
    platform::Ref<platform::Text> myScore;
    platform::Ref<platform::Image> myAvatar;
    Verdax::LeaderboardType currentType = Verdax::LeaderboardType::DailyChallenge;
    ZEV::Rules::Expansion currentExpansion = ZEV::Rules::Expansion::None;

    template <class V>
    void VisitFields(V& v) {
        v("dynamicColorsHelper", dynamicColorsHelper);
        v("myButton", myButton);
        v("myScore", myScore);
        v("myAvatar", myAvatar);
    }
};

// One paged daily board as the scoring screens drive it. A plain interface rather than a component, so that
// the lobby's board keeps its single page base; the in-match page finds it on the board's node by a cast
// (DailyBoardOn).
class DailyLeaderboardBase {
public:
    virtual ~DailyLeaderboardBase() = default;

    // The board shows `logic` as type t of expansion e. It never loads: its owner loads the model, keeps it
    // alive while the board shows it, then asks the board to redraw.
    virtual void Init(DailyChallengeLeaderboardsBase& leaderboardsPage, ZEV::Rules::Expansion e,
                      Verdax::LeaderboardType t, Verdax::LeaderboardManager* logic) = 0;
    virtual void RefreshGraphic() = 0;
    // The loading mark, shown while the owner's model loads.
    virtual void ShowLoading(bool shown) = 0;
};

inline DailyLeaderboardBase* DailyBoardOn(platform::GameObject* node) {
    return node ? node->GetComponent<DailyLeaderboardBase>() : nullptr;
}
