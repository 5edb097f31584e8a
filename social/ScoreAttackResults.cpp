/*
 * Runs the score attack result screen from setup to acknowledgement. Init builds the deck slot and
 * wires the buttons, GetOnlinePlayerInfo stores the fetched profile in postPlayerInfos, and Show
 * works out the gains from it, sends them to WriteReward and starts the recap. The profile must
 * therefore be stored before Show. The recap only displays values: skipping it or leaving early
 * doesn't change what is written.
 */
#include "social/ScoreAttackResults.h"

#include "app/expansion/ExpansionExpSlot.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "match/ZEVBridge.h"
#include "platform/ComponentRegistry.h"
#include "platform/Debug.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"
#include "social/ResultRewards.h"
#include "social/RewardWrite.h"

namespace {

// The menu's networking error when the menu is open; in a match, the match's error popup, which also leads
// back to the menu.
void ShowNetworkingError(PelkorError error) {
    if (MenuLogic* menu = MenuLogic::Instance()) return menu->OpenNetworkingErrorPopup(error);
    if (auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>(true))
        return bridge->OpenErrorPopup(error);
    platform::Debug::LogError("No screen to show the networking error " + ZEV::Rules::EnumName(error));
}

// Falls back to None as long as Init has not stored a game.
ZEV::Rules::Expansion ExpansionOf(const std::optional<GameInstance>& game) {
    return game ? game->config.availableExpansion : ZEV::Rules::Expansion::None;
}

}  // namespace

void ScoreAttackResults::Init(const GameInstance& gameInstance, std::function<void()> gameOverInit,
                              ErrorCallback callback, int32_t finalScore) {
    score = finalScore;
    gameInstance_ = gameInstance;
    gameOverInit_ = std::move(gameOverInit);
    if (rewardCanvasGroup) rewardCanvasGroup->alpha = 0;
    // Old listeners are removed first, so a repeated Init doesn't make one tap act twice.
    if (skipRewardButton) {
        skipRewardButton->onClick.RemoveListeners(*this);
        skipRewardButton->onClick.AddListener(this, &ScoreAttackResults::Skip);
    }
    if (acknowledgeButton) {
        acknowledgeButton->onClick.RemoveListeners(*this);
        acknowledgeButton->onClick.AddListener(this, &ScoreAttackResults::Acknowledge);
    }
    // A slot from an earlier Init goes before the new one is made. The reference is cleared as
    // well, since it stays empty when the template fails to load.
    if (expansionExpSlot) platform::Object::DestroyImmediate(&expansionExpSlot->gameObject());
    expansionExpSlot = nullptr;
    const std::string deckTemplatePath =
        kDeckTemplatePrefix + std::string(ZEV::Rules::EnumName(ExpansionOf(gameInstance_)));
    if (const auto* deckTemplate = platform::Resources::Load<platform::GameObject>(deckTemplatePath)) {
        platform::GameObject* deck = platform::Object::Instantiate(*deckTemplate, expansionParent.Get());
        deck->SetSiblingIndex(1);
        expansionExpSlot = platform::Ref<ExpansionExpSlot>(deck->GetComponent<ExpansionExpSlot>());
    } else {
        platform::Debug::LogError("ScoreAttackResults: no " + deckTemplatePath);
    }
    if (scoreLabel) scoreLabel->SetText(": " + std::to_string(score));
    // A null error reports success, even when the deck template was not found and only a log entry
    // was made.
    if (callback) callback(nullptr);
    if (dynamicColors) dynamicColors->InitColors(ExpansionOf(gameInstance_), false);
}

// The routine ends once the request is sent; the answer arrives in the lambda. callback runs only
// after a profile has been stored, so a caller waiting for it hears nothing after a final error.
platform::Routine ScoreAttackResults::GetOnlinePlayerInfo(std::function<void()> callback) {
    const auto id = OnlineManager::AuthenticatedPlayFabID();
    if (!id) {
        ShowNetworkingError(PelkorError::NOTAUTHENTICATED);
        co_return;
    }
    // The screen may be destroyed while the request is under way, so the callbacks hold a checked
    // reference and not a bare this.
    platform::Ref<ScoreAttackResults> self(this);
    OnlineManager::GetPlayerInfo(*id, [self, callback](PelkorResult error, const PlayerInfo& info) {
        if (!self) return;
        if (!error) {
            self->postPlayerInfos = info;
            if (callback) callback();
            return;
        }
        // Throttling is not shown to the player: after the resend wait the same request starts
        // again with the same callback, as often as it is throttled.
        if (error->type == PelkorError::GS_THROTTLE) {
            self->StartCoroutine(OnlineManager::WaitForResend([self, callback] {
                if (self) self->StartCoroutine(self->GetOnlinePlayerInfo(callback));
            }));
            return;
        }
        ShowNetworkingError(error->type);
    });
}

void ScoreAttackResults::Show() {
    if (leaderboardLoadingPatch) leaderboardLoadingPatch->SetActive(false);
    gameObject().SetActive(true);
    // Showing the screen again only makes it visible; it neither pays the reward nor plays the
    // recap a second time.
    if (rewardGranted_) return;
    // Granted here, not in the recap: acknowledging at once must not lose the reward.
    CalculatePreviousInfos();
    rewardGranted_ = true;
    StartCoroutine(ShowOnlineRecap());
}

// Example: a score of 40 gives 15 deck and 25 base experience. With the deck at 1120 the deck gain
// is cut to 5, so the player's total rises by 30. previousPlayerInfos keeps the values from before
// the reward, from which the recap counts up.
void ScoreAttackResults::CalculatePreviousInfos() {
    const ResultRewards::Gains gains = ResultRewards::ScoreAttackGains(score);
    previousPlayerInfos = PlayerInfo{};
    previousPlayerInfos.deckExp = postPlayerInfos.deckExp;
    const auto deck = postPlayerInfos.deckExp.find(ExpansionOf(gameInstance_));
    // This adds to mainDeckExp, which starts at 0, so a second run would stack the gain. The
    // rewardGranted_ check in Show prevents that.
    mainDeckExp += ResultRewards::CappedDeckGain(
        deck != postPlayerInfos.deckExp.end() ? std::optional<int32_t>(deck->second) : std::nullopt,
        gains.deck);
    baseExp = gains.base;
    UpdateExp([] { platform::Debug::Log("Online data updated"); });
    previousPlayerInfos.exp = postPlayerInfos.exp;
}

void ScoreAttackResults::UpdateExp(std::function<void()> callback) {
    // mainDeckExp must already be capped here, because WriteReward adds it to the stored deck
    // value as it is.
    WriteReward(ExpansionOf(gameInstance_), mainDeckExp, baseExp, std::move(callback));
}

void ScoreAttackResults::SyncWithpreviousInfos() {
    recap_ = ExperienceRecap(
        RecapWidgets{playerExperienceSlider, avatarImage, playerLevelLabel, playerExperienceLabel, medalImage,
                     expansionExpSlot, skipRewardButton, rewardCanvasGroup},
        [self = platform::Ref<ScoreAttackResults>(this)] { return self && self->hasSkipped; });
    RecapValues values;
    values.previousExp = previousPlayerInfos.exp;
    values.baseExp = baseExp;
    values.mainDeckExp = mainDeckExp;
    values.expansion = ExpansionOf(gameInstance_);
    values.generalWait = generalWait;
    if (auto deck = previousPlayerInfos.deckExp.find(values.expansion);
        deck != previousPlayerInfos.deckExp.end())
        values.previousDeckExp = deck->second;
    recapValues_ = values;
    recap_.Sync(values);
}

platform::Routine ScoreAttackResults::ShowOnlineRecap() {
    co_await platform::NextFrame{};
    // This must come before Run, since it builds both recap_ and recapValues_.
    SyncWithpreviousInfos();
    co_await recap_.Run(recapValues_);
}

void ScoreAttackResults::Skip() {
    hasSkipped = true;
    if (skipRewardButton) skipRewardButton->gameObject().SetActive(false);
}

void ScoreAttackResults::Acknowledge() {
    // The match's end is handed on before the screen hides. The backend write needs neither and
    // carries on by itself.
    if (gameOverInit_) gameOverInit_();
    gameObject().SetActive(false);
}

void RegisterScoreAttackResults() {
    static const bool registered = [] {
        platform::ComponentRegistry::Register<ScoreAttackResults>("ScoreAttackResults");
        return true;
    }();
    (void)registered;
}
