#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ColorComponents.h"
#include "app/DataManager.h"
#include "lobbies/BoardPreviewGraphic.h"
#include "lobbies/DailyRowsHost.h"
#include "lobbies/GoalsPopup.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "rules/assets/GameConfigSO.h"

// The details of one daily challenge, from which today's is started. The level-test lobby opens it in its
// level mode, where it starts an adventure level instead.
class DailyDetailsPopup : public platform::Component {
public:
    static constexpr const char* kTemplate = "Popups/Proto/DailyDetailsPopup";

    std::optional<DataManager::GameInstance> newGameInstance;
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::Text> expansionTitle;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Button> playButton;
    platform::Ref<platform::Button> infoButton;
    platform::Ref<platform::GameObject> scoresPanel;
    platform::Ref<platform::Text> overallBestText;
    platform::Ref<platform::Image> overallBestAvatar;
    platform::Ref<platform::Text> overallBestUsername;
    platform::Ref<platform::Image> personalAvatar;
    platform::Ref<platform::Text> personalRank;
    std::vector<platform::Ref<GoalSlot>> challengeGoals;
    platform::Ref<BoardPreviewGraphic> boardPreview;
    std::vector<platform::Ref<platform::GameObject>> specialRulesSlots;
    platform::Ref<platform::GameObject> specialRulesParent;
    std::vector<platform::Ref<platform::Text>> customBaseDicesTexts;
    platform::Ref<platform::GameObject> customBaseDicesParent;
    platform::Ref<platform::Text> customSpecialDicesTexts;
    platform::Ref<platform::GameObject> customSpecialDicesParent;
    DailyRowsHost* lobby = nullptr;  // none in level mode
    bool destroyOnDisable = false;

    template <class V>
    void VisitFields(V& v) {
        v("dynamicColors", dynamicColors);
        v("expansionTitle", expansionTitle);
        v("closeButton", closeButton);
        v("playButton", playButton);
        v("infoButton", infoButton);
        v("scoresPanel", scoresPanel);
        v("overallBestText", overallBestText);
        v("overallBestAvatar", overallBestAvatar);
        v("overallBestUsername", overallBestUsername);
        v("personalAvatar", personalAvatar);
        v("personalRank", personalRank);
        v("challengeGoals", challengeGoals);
        v("boardPreview", boardPreview);
        v("specialRulesSlots", specialRulesSlots);
        v("specialRulesParent", specialRulesParent);
        v("customBaseDicesTexts", customBaseDicesTexts);
        v("customBaseDicesParent", customBaseDicesParent);
        v("customSpecialDicesTexts", customSpecialDicesTexts);
        v("customSpecialDicesParent", customSpecialDicesParent);
        v("destroyOnDisable", destroyOnDisable);
    }

    // A fresh popup from its template under `parent`; none when the template is missing.
    static DailyDetailsPopup* Create(platform::GameObject& parent);

    // Fills the popup and makes its match the data manager's current game. todayDailyIndex is the day index
    // of the challenge shown; personalScore that day's own score or -1; personalRank is not shown. In level
    // mode (isDebug) levelIndexes = {world, level} names the level and the game is an adventure level.
    void Init(const ZEV::Rules::GameConfigSO& gameConfig, DailyRowsHost* lobby, bool isToday,
              int32_t leadersScore, const std::string& leaderName, int32_t leaderAvatar,
              int32_t todayDailyIndex, int32_t personalScore, int32_t personalRank, bool isDebug,
              const std::vector<int32_t>& levelIndexes);
    // The level-test lobby's popup: its close button destroys it and its markers are kept on disable.
    void DestroyOnDisable();
    // Starts the match; a second press does nothing.
    void ResumeGame(const DataManager::GameInstance& game);
    void AdditionalDynamicColors(ZEV::Rules::Expansion expansion);

protected:
    void OnDisable() override;

private:
    ZEV::Rules::GameConfigSO shown_;  // what the info button explains
};
