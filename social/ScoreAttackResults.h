#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/ColorComponents.h"
#include "app/online/ScoreAttackResultsBase.h"
#include "backend/PlayerInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "social/ExperienceRecap.h"

class ExpansionExpSlot;

// The result screen of a signed-in score attack: the final score, the player and deck experience it earns,
// written to the backend and counted up, and the acknowledge button that hands the match's end on. The
// reward is granted once per screen, when it is shown.
class ScoreAttackResults : public platform::Component, public ScoreAttackResultsBase {
public:
    static constexpr const char* kTemplate = "Prefabs/Gameplay/ScoreAttackResults";
    static constexpr const char* kDeckTemplatePrefix = "Slots/Final/StatsExpSlot";

    float generalWait = RecapRules::kGeneralWait;
    platform::Ref<platform::Text> scoreLabel;
    platform::Ref<DynamicColorsHelper> dynamicColors;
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

    PlayerInfo postPlayerInfos;
    PlayerInfo previousPlayerInfos;
    bool hasSkipped = false;
    int32_t score = 0;
    int32_t mainDeckExp = 0;
    int32_t baseExp = 0;

    template <class V>
    void VisitFields(V& v) {
        v("generalWait", generalWait);
        v("scoreLabel", scoreLabel);
        v("dynamicColors", dynamicColors);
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

    void Init(const GameInstance& gameInstance, std::function<void()> gameOverInit, ErrorCallback callback,
              int32_t finalScore) override;
    platform::Routine GetOnlinePlayerInfo(std::function<void()> callback) override;
    void Show() override;

    // The reward of the score on the fetched profile, written to the backend.
    void CalculatePreviousInfos();
    void SyncWithpreviousInfos();
    void UpdateExp(std::function<void()> callback);
    void Skip();
    void Acknowledge();

    bool rewardGranted() const { return rewardGranted_; }

private:
    platform::Routine ShowOnlineRecap();

    std::function<void()> gameOverInit_;
    std::optional<GameInstance> gameInstance_;
    ExperienceRecap recap_;
    RecapValues recapValues_;
    bool rewardGranted_ = false;
};

void RegisterScoreAttackResults();
