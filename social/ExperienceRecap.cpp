/*
 * Counts a reward up on the popup's bars and labels. Sync draws the standing before the reward and
 * sets the current levels; Run then adds baseExp to the player's bar, and afterwards mainDeckExp
 * to the player's and the deck's bars together. The steps share these levels and raise them as the
 * count passes each one, so Sync has to come before Run. The skip predicate is polled along the
 * way: once it is true, the counting loops stop waiting for frames and later pauses are left out.
 */
#include "social/ExperienceRecap.h"

#include <algorithm>
#include <cmath>

#include "app/ExpHelpers.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "backend/OnlineManager.h"
#include "platform/Time.h"
#include "platform/anim/Animator.h"
#include "social/PlayerRowPlan.h"

namespace RecapRules {

namespace {

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Starting from the floor keeps this
// right below zero, where -2.5 gives -2.
float RoundHalfToEven(float value) {
    const float lower = std::floor(value);
    const float rest = value - lower;
    if (rest > 0.5f) return lower + 1;
    if (rest < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0 ? lower : lower + 1;
}

}  // namespace

// The timer's share is held between 0 and 1, so a late frame cannot pass the target. From 100 to
// 125 at half time gives 112.5, rounded to 112. duration must not be 0, and float holds all whole
// numbers exactly only up to 16777216.
int32_t Lerp(int32_t from, int32_t to, float timer, float duration) {
    const float f = std::clamp(timer / duration, 0.0f, 1.0f);
    const float a = static_cast<float>(from);
    const float b = static_cast<float>(to);
    return static_cast<int32_t>(RoundHalfToEven(a + (b - a) * f));
}

// The result of CalculateMissingExp is used as the part of the level already gained: 30 with a
// size of 120 gives the numbers 30/120 and a fill of 0.25. A size of 0 gives an empty bar unless
// fullAtTop fills it at the top level.
PlayerBar PlanPlayerBar(int32_t level, int32_t experience, bool fullAtTop) {
    PlayerBar bar;
    const int32_t gained = ExpHelpers::CalculateMissingExp(level, experience);
    const int32_t size = ExpHelpers::CalculateCurrentLevelSize(level);
    bar.maxLevel = level >= ExpHelpers::kMaxLevel;
    bar.numbers = std::to_string(gained) + "/" + std::to_string(size) + " ";
    if (bar.maxLevel && fullAtTop)
        bar.fill = 1;
    else
        bar.fill = size != 0 ? static_cast<float>(gained) / static_cast<float>(size) : 0.0f;
    return bar;
}

// A session without an avatar code is drawn with code 1.
std::string SessionAvatarSprite() {
    const std::string code = OnlineManager::AuthenticatedPlayerAvatarCode().value_or("1");
    return ZEVGraphicHelper::GetPlayerAvatar(AvatarIndexOfCode(code), OnlineManager::AuthenticatedAsGuest());
}

}  // namespace RecapRules

namespace {

platform::Image* FillOf(platform::Slider* slider) {
    if (!slider || !slider->fillRect) return nullptr;
    return slider->fillRect->GetComponent<platform::Image>();
}

}  // namespace

ExperienceRecap::ExperienceRecap(RecapWidgets widgets, std::function<bool()> skipped)
    : widgets_(std::move(widgets)), skipped_(std::move(skipped)) {}

void ExperienceRecap::Sync(const RecapValues& values) {
    if (widgets_.avatarImage) widgets_.avatarImage->sprite = RecapRules::SessionAvatarSprite();
    currentLevel_ = ExpHelpers::CalculateLevel(values.previousExp);
    if (widgets_.playerLevelLabel) widgets_.playerLevelLabel->SetText(std::to_string(currentLevel_));
    if (widgets_.medalImage) widgets_.medalImage->sprite = MedalSprite(currentLevel_);
    SetExperienceText(values.previousExp, false);
    const int32_t deckExp = values.previousDeckExp.value_or(0);
    // No deck entry is drawn as level 0, while an entry of 0 goes through CalculateDeckLevel.
    currentDeckLevel_ = values.previousDeckExp ? ExpHelpers::CalculateDeckLevel(deckExp) : 0;
    if (widgets_.expansionExpSlot)
        widgets_.expansionExpSlot->InitGraphic({currentDeckLevel_, deckExp, values.expansion});
    if (widgets_.rewardCanvasGroup) widgets_.rewardCanvasGroup->alpha = 1;
}

// Touches the label and medal only when the level rises, so the animation is triggered once per
// change and not on each frame. A jump of two levels in one frame triggers it once.
void ExperienceRecap::ShowExperience(int32_t experience, bool fullAtTop) {
    const int32_t level = ExpHelpers::CalculateLevel(experience);
    if (level > currentLevel_) {
        currentLevel_ = level;
        if (widgets_.playerLevelLabel) widgets_.playerLevelLabel->SetText(std::to_string(currentLevel_));
        if (platform::Image* medal = widgets_.medalImage.Get()) {
            medal->sprite = MedalSprite(currentLevel_);
            if (platform::GameObject* parent = medal->gameObject().parent())
                if (auto* animator = parent->GetComponent<platform::Animator>())
                    animator->SetTrigger("update");
        }
    }
    SetExperienceText(experience, fullAtTop);
}

// Works from currentLevel_ and not from the level of the experience passed in, so callers bring
// the level up to date first.
void ExperienceRecap::SetExperienceText(int32_t experience, bool fullAtTop) {
    const RecapRules::PlayerBar bar = RecapRules::PlanPlayerBar(currentLevel_, experience, fullAtTop);
    if (widgets_.playerExperienceLabel) {
        widgets_.playerExperienceLabel->SetText(
            bar.maxLevel ? LocalizationManager::LocalizedString("PROFILE_MAX_LEVEL")
                         : bar.numbers + LocalizationManager::LocalizedString("PROFILE_EXPERIENCE"));
    }
    if (widgets_.playerExperienceSlider) widgets_.playerExperienceSlider->SetValue(bar.fill);
}

void ExperienceRecap::SetPlayerFill(const platform::Color& colour) {
    if (platform::Image* fill = FillOf(widgets_.playerExperienceSlider.Get())) fill->color = colour;
}

void ExperienceRecap::SetDeckFill(const platform::Color& colour) {
    ExpansionExpSlot* slot = widgets_.expansionExpSlot.Get();
    if (platform::Image* fill = FillOf(slot ? slot->currentLevelImage.Get() : nullptr)) fill->color = colour;
}

void ExperienceRecap::ShowDeck(ZEV::Rules::Expansion expansion, int32_t experience, int32_t level) {
    if (widgets_.expansionExpSlot) widgets_.expansionExpSlot->UpdateGraphic({level, experience, expansion});
}

platform::Routine ExperienceRecap::PlayerPhase(int32_t from, int32_t gain) {
    if (!Skipped()) SetPlayerFill(RecapRules::kRunningFill);
    for (float timer = 0; timer < RecapRules::kPhaseDuration;) {
        // The jump to 1 draws the end value and leaves the loop as long as the phase duration is
        // not above 1.
        if (Skipped()) timer = 1;
        ShowExperience(RecapRules::Lerp(from, from + gain, timer));
        timer += platform::Time::deltaTime();
        if (!Skipped()) co_await platform::NextFrame{};
    }
}

// The values are taken by copy so that they stay valid across the waits. The recap object itself
// must stay alive until the run ends, as each wait resumes into its members.
platform::Routine ExperienceRecap::Run(RecapValues values) {
    using namespace RecapRules;
    co_await platform::WaitForSeconds(kFirstWait);

    const int32_t afterBase = values.previousExp + values.baseExp;
    co_await PlayerPhase(values.previousExp, values.baseExp);
    if (!Skipped()) {
        SetPlayerFill(kSettledFill);
        // The last frame of a count-up stops short of its end: the end value is shown in full.
        ShowExperience(afterBase);
        co_await platform::WaitForSeconds(values.generalWait);
    }

    // The deck gain counts for the player too: with 500 before, a base of 20 and a deck gain of
    // 10, the player's bar runs to 520 and then to 530 while the deck's rises by 10.
    if (values.mainDeckExp >= 1) {
        const int32_t fromDeck = values.previousDeckExp.value_or(0);
        const int32_t toDeck = fromDeck + values.mainDeckExp;
        currentLevel_ = std::max(currentLevel_, ExpHelpers::CalculateLevel(afterBase));
        currentDeckLevel_ = ExpHelpers::CalculateDeckLevel(fromDeck);
        if (!Skipped()) {
            SetDeckFill(kRunningFill);
            SetPlayerFill(kRunningFill);
        }
        // Raises the deck level before drawing, so the slot is drawn with the level its experience
        // has reached and the level-up is triggered once per change.
        auto showDeck = [&](int32_t deck) {
            const int32_t level = ExpHelpers::CalculateDeckLevel(deck);
            if (level > currentDeckLevel_) {
                currentDeckLevel_ = level;
                if (widgets_.expansionExpSlot) widgets_.expansionExpSlot->LevelUpTrigger();
            }
            ShowDeck(values.expansion, deck, currentDeckLevel_);
        };
        for (float timer = 0; timer < kPhaseDuration;) {
            if (Skipped()) timer = 1;
            ShowExperience(Lerp(afterBase, afterBase + values.mainDeckExp, timer));
            showDeck(Lerp(fromDeck, toDeck, timer));
            timer += platform::Time::deltaTime();
            if (!Skipped()) co_await platform::NextFrame{};
        }
        if (!Skipped()) {
            SetDeckFill(kSettledFill);
            SetPlayerFill(kSettledFill);
            ShowExperience(afterBase + values.mainDeckExp);
            showDeck(toDeck);
        }
    }

    if (!Skipped()) co_await platform::WaitForSeconds(values.generalWait);
    // Hidden here for a recap that ran to its end; a click on the button has already hidden it in
    // the popup's Skip.
    if (widgets_.skipRewardButton) widgets_.skipRewardButton->gameObject().SetActive(false);
}
