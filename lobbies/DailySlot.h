#pragma once

#include <functional>
#include <vector>

#include "app/ColorComponents.h"
#include "lobbies/BoardPreviewGraphic.h"
#include "lobbies/DailyRowsHost.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "rules/assets/GameConfigSO.h"

// Today's challenge on the daily page: its board, goals and special rules; a tap opens its details.
class DailySlot : public platform::Component {
public:
    platform::Ref<platform::Button> myButton;
    platform::Ref<platform::Image> myAvatar;
    platform::Ref<BoardPreviewGraphic> board;
    std::vector<platform::Ref<platform::Image>> goalImages;
    std::vector<platform::Ref<platform::GameObject>> goalGos;  // each: its frame, then its visible part
    std::vector<platform::Ref<platform::GameObject>> goalMultipliers;
    std::vector<platform::Ref<platform::GameObject>> specialRulesSlots;
    platform::Ref<platform::GameObject> specialRulesSecondRow;
    platform::Ref<platform::Button> todayLeaderboard;
    platform::Ref<DynamicColorsHelper> colorsHelper;

    template <class V>
    void VisitFields(V& v) {
        v("myButton", myButton);
        v("myAvatar", myAvatar);
        v("board", board);
        v("goalImages", goalImages);
        v("goalGos", goalGos);
        v("goalMultipliers", goalMultipliers);
        v("specialRulesSlots", specialRulesSlots);
        v("specialRulesSecondRow", specialRulesSecondRow);
        v("todayLeaderboard", todayLeaderboard);
        v("colorsHelper", colorsHelper);
    }

    // isToday is accepted and changes nothing. callback is what a tap on the row does.
    void Init(const ZEV::Rules::GameConfigSO& gameConfig, bool isToday, std::function<void()> callback,
              DailyRowsHost* lobby, Verdax::LeaderboardManager* leadeboardLogic);
};
