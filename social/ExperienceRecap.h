#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/expansion/ExpansionExpSlot.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"

// The counted-up reward of the result screens and of the daily reward: the player's level, medal and
// experience bar, and a deck's widget, moving from the values before a reward to the values after it.
namespace RecapRules {

inline constexpr float kFirstWait = 2.0f;      // before anything moves
inline constexpr float kPhaseDuration = 0.5f;  // each count-up
inline constexpr float kGeneralWait = 0.2f;    // between the count-ups
inline constexpr platform::Color kRunningFill{1, 0.69f, 0, 1};
inline constexpr platform::Color kSettledFill{1, 0.83f, 0, 1};

// The value shown `timer` seconds into a count-up: computed in single precision as the screens always
// have, then rounded to the nearest integer, halves to the even one.
int32_t Lerp(int32_t from, int32_t to, float timer, float duration = kPhaseDuration);

// The player's bar at a level: "12/25 " (followed by the experience word) and its fill, or the top-level
// text. fullAtTop fills the bar at level 100 (the count-up does; the starting state shows the formula).
struct PlayerBar {
    bool maxLevel = false;
    std::string numbers;
    float fill = 0;
};
PlayerBar PlanPlayerBar(int32_t level, int32_t experience, bool fullAtTop);

// The signed-in player's avatar sprite: the session's avatar code ("1" without one), the guest avatar for a
// guest account.
std::string SessionAvatarSprite();

}  // namespace RecapRules

// What a recap shows: where it starts and what the reward adds.
struct RecapValues {
    int32_t previousExp = 0;                 // the player's experience before the reward
    int32_t baseExp = 0;                     // added to the player
    int32_t mainDeckExp = 0;                 // added to the player and to the deck
    std::optional<int32_t> previousDeckExp;  // none: the player has no such deck (widget at level 0)
    ZEV::Rules::Expansion expansion = ZEV::Rules::Expansion::None;
    float generalWait = RecapRules::kGeneralWait;
};

// The widgets a recap drives; any of them may be missing. The medal's parent carries the animator that gets
// "update" on every new level.
struct RecapWidgets {
    platform::Ref<platform::Slider> playerExperienceSlider;
    platform::Ref<platform::Image> avatarImage;
    platform::Ref<platform::Text> playerLevelLabel;
    platform::Ref<platform::Text> playerExperienceLabel;
    platform::Ref<platform::Image> medalImage;
    platform::Ref<ExpansionExpSlot> expansionExpSlot;
    platform::Ref<platform::Button> skipRewardButton;
    platform::Ref<platform::CanvasGroup> rewardCanvasGroup;
};

// One recap. The owner keeps it as a member and starts its routines on itself, so they end with it; skipped
// is read once per frame.
class ExperienceRecap {
public:
    ExperienceRecap() = default;
    ExperienceRecap(RecapWidgets widgets, std::function<bool()> skipped);

    // The starting state: avatar, level, medal, experience text and bar, the deck widget; the reward area
    // shown.
    void Sync(const RecapValues& values);
    // Shows one experience value; a higher level than the one shown updates the label and the medal and
    // plays the medal's "update" once.
    void ShowExperience(int32_t experience, bool fullAtTop = true);

    // After Sync: the first wait, the base count-up, the deck count-up when the reward holds deck
    // experience, and the end, which hides the skip button. Skipping makes a running count-up jump to its
    // end at its next frame and drops the waits that have not begun; a wait under way runs out.
    platform::Routine Run(RecapValues values);
    // One count-up of the player's experience from `from` by `gain` (the redeem popup's own phase).
    platform::Routine PlayerPhase(int32_t from, int32_t gain);

    int32_t currentLevel() const { return currentLevel_; }
    int32_t currentDeckLevel() const { return currentDeckLevel_; }
    const RecapWidgets& widgets() const { return widgets_; }

private:
    bool Skipped() const { return skipped_ && skipped_(); }
    void SetPlayerFill(const platform::Color& colour);
    void SetDeckFill(const platform::Color& colour);
    void ShowDeck(ZEV::Rules::Expansion expansion, int32_t experience, int32_t level);
    void SetExperienceText(int32_t experience, bool fullAtTop);

    RecapWidgets widgets_;
    std::function<bool()> skipped_;
    int32_t currentLevel_ = 1;
    int32_t currentDeckLevel_ = 0;
};
