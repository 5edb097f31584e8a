#pragma once

#include <cstdint>
#include <functional>

#include "backend/PlayerInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "social/ExperienceRecap.h"

// The daily lobby's reward recap: yesterday's rank and its worth, the all-time total counting up by the
// redeemed points, then the experience bar filling by the same amount.
class RedeemPopup : public platform::Component {
public:
    static constexpr float kFirstWait = 1.5f;
    static constexpr float kPointsDuration = 1.5f;
    static constexpr float kExperienceDuration = 0.5f;

    float generalWait = 0.2f;
    platform::Ref<platform::GameObject> leaderboardLoadingPatch;
    platform::Ref<platform::Button> acknowledgeButton;
    platform::Ref<platform::Button> skipRewardButton;
    platform::Ref<platform::Slider> playerExperienceSlider;
    platform::Ref<platform::Image> avatarImage;
    platform::Ref<platform::Text> playerLevelLabel;
    platform::Ref<platform::Text> playerExperienceLabel;
    platform::Ref<platform::Image> medalImage;
    PlayerInfo postPlayerInfos;
    PlayerInfo previousPlayerInfos;
    platform::Ref<platform::Slider> playerRedeemSlider;
    platform::Ref<platform::Image> avatarImage2;
    platform::Ref<platform::Text> playerTotalRedeemedText;
    platform::Ref<platform::Text> playerYesterdayRankText;
    platform::Ref<platform::Text> playerTotalRedeemingText;
    platform::Ref<platform::Text> playerYesterdayGainLabel;
    platform::Ref<platform::GameObject> oldReedemWarningGo;
    platform::Ref<platform::GameObject> yesterdayHeaderGo;
    platform::Ref<platform::ParticleSystem> redeemParticles;
    bool hasSkipped = false;
    int32_t redeemablePoints = 0;
    int32_t totalRedemedPoints = 0;
    int32_t yesterdayRank = -1;
    int32_t baseExp = 0;

    template <class V>
    void VisitFields(V& v) {
        v("generalWait", generalWait);
        v("leaderboardLoadingPatch", leaderboardLoadingPatch);
        v("acknowledgeButton", acknowledgeButton);
        v("skipRewardButton", skipRewardButton);
        v("playerExperienceSlider", playerExperienceSlider);
        v("avatarImage", avatarImage);
        v("playerLevelLabel", playerLevelLabel);
        v("playerExperienceLabel", playerExperienceLabel);
        v("medalImage", medalImage);
        v("playerRedeemSlider", playerRedeemSlider);
        v("avatarImage2", avatarImage2);
        v("playerTotalRedeemedText", playerTotalRedeemedText);
        v("playerYesterdayRankText", playerYesterdayRankText);
        v("playerTotalRedeemingText", playerTotalRedeemingText);
        v("playerYesterdayGainLabel", playerYesterdayGainLabel);
        v("oldReedemWarningGo", oldReedemWarningGo);
        v("yesterdayHeaderGo", yesterdayHeaderGo);
        v("redeemParticles", redeemParticles);
    }

    // Binds skip and acknowledge (which runs ackCallback and hides the popup at any moment) and shows the
    // popup under its loading cover.
    void Init(std::function<void()> ackCallback);
    // Fetches the player's profile after the redeem, then shows the recap of these values.
    void GetOnlinePlayerInfo(int32_t redeemablePoints, int32_t totalRedemedPoints, int32_t yesterdayRank);
    // Lifts the cover and plays the recap once.
    void Show(int32_t redeemablePoints, int32_t totalRedemedPoints, int32_t yesterdayRank);

private:
    platform::Routine GetOnlinePlayerInfo_CR(std::function<void()> callback);
    void CalculatePreviousInfos();
    void SyncWithpreviousInfos();
    platform::Routine ShowOnlineRecap();
    void SetExperienceFill(const platform::Color& colour);

    ExperienceRecap recap_;
};

void RegisterRedeemPopup();
