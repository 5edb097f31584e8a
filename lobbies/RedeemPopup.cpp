/*
 * Plays the reward recap as one coroutine, after Init has bound the buttons and
 * GetOnlinePlayerInfo has fetched the profile as it stands after the redeem. From that profile it
 * works back to the values before the redeem, puts those on the widgets, then counts the points
 * and the experience up to the fetched values. hasSkipped links the skip button to the running
 * coroutine, which checks it between steps rather than being stopped. A throttled fetch is
 * repeated; other errors open the networking popup and the recap does not start.
 */
#include "lobbies/RedeemPopup.h"

#include <algorithm>

#include "app/LocalizationManager.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "lobbies/DailyChallengePlan.h"
#include "lobbies/art/DailyArt.h"
#include "platform/ComponentRegistry.h"
#include "platform/Time.h"

namespace Redeem = DailyChallengePlan::Redeem;

namespace {

void SetText(platform::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void ShowNetworkingError(PelkorError error) {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error);
}

}  // namespace

// Old listeners go first, so a second Init replaces the acknowledge callback instead of running
// both.
void RedeemPopup::Init(std::function<void()> ackCallback) {
    DailyArt::Register();
    // recap_ gets hasSkipped through a lambda, so it reads the current value rather than a copy
    // taken now. The empty braces leave two widgets unset.
    recap_ = ExperienceRecap(RecapWidgets{playerExperienceSlider,
                                          avatarImage,
                                          playerLevelLabel,
                                          playerExperienceLabel,
                                          medalImage,
                                          {},
                                          skipRewardButton,
                                          {}},
                             [this] { return hasSkipped; });
    if (platform::Button* skip = skipRewardButton.Get()) {
        skip->onClick.RemoveAllListeners();
        skip->onClick.AddListener(*this, [this] {
            if (skipRewardButton) skipRewardButton->gameObject().SetActive(false);
            hasSkipped = true;
        });
    }
    if (platform::Button* acknowledge = acknowledgeButton.Get()) {
        acknowledge->onClick.RemoveAllListeners();
        acknowledge->onClick.AddListener(*this, [this, ackCallback] {
            if (ackCallback) ackCallback();
            if (leaderboardLoadingPatch) leaderboardLoadingPatch->SetActive(false);
            gameObject().SetActive(false);
        });
    }
    if (leaderboardLoadingPatch) leaderboardLoadingPatch->SetActive(true);
    gameObject().SetActive(true);
    // Starts full, as ShowOnlineRecap drains it from 1 to 0.
    if (playerRedeemSlider) playerRedeemSlider->SetValue(1);
}

void RedeemPopup::GetOnlinePlayerInfo(int32_t redeemable, int32_t totalRedeemed, int32_t rank) {
    // Set before the request, because the answer handler reads it before Show runs.
    totalRedemedPoints = totalRedeemed;
    // The plain this is reached only after GetOnlinePlayerInfo_CR has found its own Ref still set.
    StartCoroutine(GetOnlinePlayerInfo_CR(
        [this, redeemable, totalRedeemed, rank] { Show(redeemable, totalRedeemed, rank); }));
}

platform::Routine RedeemPopup::GetOnlinePlayerInfo_CR(std::function<void()> callback) {
    const auto id = OnlineManager::AuthenticatedPlayFabID();
    if (!id) {
        ShowNetworkingError(PelkorError::NOTAUTHENTICATED);
        co_return;
    }
    platform::Ref<RedeemPopup> self(this);
    OnlineManager::GetPlayerInfo(*id, [self, callback](PelkorResult error, const PlayerInfo& info) {
        if (!self) return;
        if (!error) {
            self->postPlayerInfos = info;
            // The caller's total replaces the one in the fetched profile, so the recap ends on the
            // total passed in.
            self->postPlayerInfos.redeemedPoints = self->totalRedemedPoints;
            if (callback) callback();
            return;
        }
        if (error->type == PelkorError::GS_THROTTLE) {
            self->StartCoroutine(OnlineManager::WaitForResend([self, callback] {
                // Each retry carries the same callback, so the recap still starts once, on the
                // first success.
                if (self) self->StartCoroutine(self->GetOnlinePlayerInfo_CR(callback));
            }));
            return;
        }
        // The cover stays; acknowledging still closes the popup.
        ShowNetworkingError(error->type);
    });
}

void RedeemPopup::Show(int32_t redeemable, int32_t totalRedeemed, int32_t rank) {
    redeemablePoints = redeemable;
    totalRedemedPoints = totalRedeemed;
    yesterdayRank = rank;
    if (leaderboardLoadingPatch) leaderboardLoadingPatch->SetActive(false);
    StartCoroutine(ShowOnlineRecap());
}

// Must run before SyncWithpreviousInfos, which reads baseExp and previousPlayerInfos. Only exp and
// redeemedPoints are filled in; the other fields are reset to their defaults.
void RedeemPopup::CalculatePreviousInfos() {
    baseExp = redeemablePoints;
    const auto previous = Redeem::PreviousValues(postPlayerInfos.exp, totalRedemedPoints, redeemablePoints);
    previousPlayerInfos = PlayerInfo{};
    previousPlayerInfos.exp = previous.experience;
    previousPlayerInfos.redeemedPoints = previous.redeemedPoints;
}

void RedeemPopup::SyncWithpreviousInfos() {
    RecapValues values;
    values.previousExp = previousPlayerInfos.exp;
    values.baseExp = baseExp;
    values.generalWait = generalWait;
    recap_.Sync(values);
    if (avatarImage2) avatarImage2->sprite = RecapRules::SessionAvatarSprite();
    SetText(playerYesterdayGainLabel.Get(),
            Redeem::GainText(LocalizationManager::LocalizedString("REDEEM_YESTERDAY_GAIN"), yesterdayRank));
    SetText(playerYesterdayRankText.Get(),
            Redeem::RankText(LocalizationManager::LocalizedString("REDEEM_YESTERDAY_RANK"), yesterdayRank));
    // The total before the redeem: the count-up then runs from it rather than jumping back to it.
    SetText(playerTotalRedeemedText.Get(), Redeem::TotalText(previousPlayerInfos.redeemedPoints));
    SetText(playerTotalRedeemingText.Get(), Redeem::ToGoText(redeemablePoints));
    if (oldReedemWarningGo)
        oldReedemWarningGo->SetActive(Redeem::WarningShown(totalRedemedPoints, yesterdayRank));
    // A rank of -1, the field's default, hides the header.
    if (yesterdayHeaderGo) yesterdayHeaderGo->SetActive(yesterdayRank != -1);
}

void RedeemPopup::SetExperienceFill(const platform::Color& colour) {
    platform::Slider* slider = playerExperienceSlider.Get();
    if (!slider || !slider->fillRect) return;
    if (auto* fill = slider->fillRect->GetComponent<platform::Image>()) fill->color = colour;
}

platform::Routine RedeemPopup::ShowOnlineRecap() {
    CalculatePreviousInfos();
    SyncWithpreviousInfos();
    co_await platform::WaitForSeconds(kFirstWait);

    // Both count-ups end on the values the backend holds, also where the clamp at 0 shortened them.
    const int32_t fromTotal = previousPlayerInfos.redeemedPoints;
    const int32_t fromExp = previousPlayerInfos.exp;
    // Keeps the gain passed to PlayerPhase at 0 or more when the fetched exp is below the start.
    const int32_t toExp = std::max(postPlayerInfos.exp, fromExp);
    if (!hasSkipped && redeemParticles) redeemParticles->Play();
    // Halfway, at t = 0.75, the slider stands at 1 - 0.75 / 1.5 = 0.5. A skip moves t to the end,
    // so that pass writes the end values and the loop ends without waiting for another frame.
    for (float t = 0; t < kPointsDuration;) {
        if (hasSkipped) t = kPointsDuration;
        SetText(
            playerTotalRedeemedText.Get(),
            Redeem::TotalText(RecapRules::Lerp(fromTotal, fromTotal + redeemablePoints, t, kPointsDuration)));
        SetText(playerTotalRedeemingText.Get(),
                Redeem::ToGoText(RecapRules::Lerp(redeemablePoints, 0, t, kPointsDuration)));
        if (playerRedeemSlider) playerRedeemSlider->SetValue(std::clamp(1 - t / kPointsDuration, 0.0f, 1.0f));
        t += platform::Time::deltaTime();
        if (!hasSkipped) co_await platform::NextFrame{};
    }
    // The loop's last frame can fall short of the end, so the final values are written here. This
    // also settles a clamped start: from 0 with 50 points the loop heads for 50, while a total of
    // 30 is what must stay.
    SetText(playerTotalRedeemedText.Get(), Redeem::TotalText(totalRedemedPoints));
    SetText(playerTotalRedeemingText.Get(), Redeem::ToGoText(0));
    // Not tied to hasSkipped, so a skip during the count stops the particles too.
    if (redeemParticles) redeemParticles->Stop();
    if (!hasSkipped) co_await platform::WaitForSeconds(generalWait);

    co_await recap_.PlayerPhase(fromExp, toExp - fromExp);
    if (!hasSkipped) {
        SetExperienceFill(RecapRules::kSettledFill);
        recap_.ShowExperience(toExp);
        co_await platform::WaitForSeconds(generalWait);
    }
    if (skipRewardButton) skipRewardButton->gameObject().SetActive(false);
}

void RegisterRedeemPopup() {
    // The static's initialiser runs once, so repeated calls register the component a single time.
    static const bool registered = [] {
        platform::ComponentRegistry::Register<RedeemPopup>("RedeemPopup");
        return true;
    }();
    (void)registered;
}
