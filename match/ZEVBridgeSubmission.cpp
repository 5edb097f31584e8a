// What leaves the match: the score submissions by match type, the game events of custom games, the retry
// of throttled submissions, the corrupted save, the error popup and the ways out of the scene.
#include <cmath>
#include <exception>

#include "app/DataManager.h"
#include "app/DeviceInfo.h"
#include "app/GameText.h"
#include "app/LocalizationManager.h"
#include "app/ZEVAchievementManager.h"
#include "app/popups/GenericPopup.h"
#include "app/popups/ModifiersInfoPopupBase.h"
#include "app/reading/SimpleRulebook.h"
#include "backend/OnlineManager.h"
#include "engine/ZEVCauseManager.h"
#include "match/PendingSubmission.h"
#include "match/ZEVBridge.h"
#include "match/ZEVGraphicManager.h"
#include "platform/Debug.h"
#include "platform/Object.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ui/RectLayout.h"
#include "rules/EnumNames.h"

using ZEV::CauseManagement::ConsequenceId;
using ZEV::Rules::Expansion;

namespace {

constexpr const char* kErrorPopup = "Popups/GenericPopup";
constexpr const char* kModifiersPopup = "Popups/Proto/Modifiers_InfoPopup";
constexpr const char* kLastTurnMark = "1%";

// The enum's number, not its name, goes into the preference keys, so renumbering Expansion would
// detach the scores already stored on a device.
std::string Suffix(Expansion expansion) {
    return std::to_string(static_cast<int32_t>(expansion));
}

bool LastTurn(const ZEV::Rules::ZEVMatchState& matchState) {
    return matchState.TurnIndex() == matchState.MaxTurnIndex();
}

// The save text, marked when the board is on its last turn.
std::string MarkedText(const ZEV::Rules::ZEVMatchState& matchState) {
    // The text comes from the current game's save while the mark depends on the board passed in,
    // so the two must belong to the same match.
    const std::string text = DataManager::Instance().GetSaveString();
    return LastTurn(matchState) ? kLastTurnMark + text : text;
}

// An empty result means success, so it is tested before the type is read.
bool Throttled(const PelkorResult& error) {
    return error && error->type == PelkorError::GS_THROTTLE;
}

// The rows are independent and one answer can earn several: a daily rank of 1 gives DAILY_LEADER
// and both daily climbers, a daily rank of 15 gives DAILY_CLIMBER_2 alone.
void AwardRanks(const OnlineManager::RankGroup& ranks) {
    ZEVAchievementManager* achievements = ZEVAchievementManager::Instance();
    // A rank of -1 stands for no rank; without the first test it would pass as being within any
    // limit.
    auto within = [](int32_t rank, int32_t limit) { return rank != -1 && rank <= limit; };
    const std::pair<bool, AchievementNames> rows[] = {
        {ranks.allTimeRank == 1, AchievementNames::ALL_TIME_LEADER},
        {ranks.dailyRank == 1, AchievementNames::DAILY_LEADER},
        {within(ranks.dailyRank, 10), AchievementNames::DAILY_CLIMBER_1},
        {within(ranks.dailyRank, 29), AchievementNames::DAILY_CLIMBER_2},
        {within(ranks.monthlyRank, 10), AchievementNames::MONTHLY_CLIMBER_1},
        {within(ranks.monthlyRank, 29), AchievementNames::MONTHLY_CLIMBER_2},
    };
    for (const auto& [earned, name] : rows)
        if (earned) achievements->AchieveProgress(name, 1);
}

// The match a pending record's text describes, played to its end on the rules alone; none when the text or
// its configuration cannot be read.
std::unique_ptr<ZEV::Rules::ZEVRules> Replayed(const std::string& text,
                                               const std::shared_ptr<ZEV::Rules::IAssetSource>& assets) {
    // The configuration is read first because its random seed is needed to read the causes from
    // the same text.
    GameInstance game;
    if (!GameText::StringToConfig(text, game)) return nullptr;
    GameText::CausesRead read = GameText::StringToCauses(text, game.config.randomSeed);
    if (!read) return nullptr;
    // Building the rules, preparing them and replaying causes can all throw. Turning that into an
    // empty result lets the caller drop this one record and go on with the others.
    try {
        auto rules = std::make_unique<ZEV::Rules::ZEVRules>(game.config, nullptr, assets);
        rules->Prepare();
        for (const auto& cause : read.causes) rules->CauseManager().CauseValidator(*cause, true);
        return rules;
    } catch (const std::exception& error) {
        platform::Debug::LogError(std::string("A pending score could not be replayed: ") + error.what());
        return nullptr;
    }
}

// Type and expansion come from the arguments, but the daily index and the save text are taken from
// DataManager at the moment of the call. The answers rebuild the record this way to name the one
// to remove. Without a current game the index is -1.
PendingSubmission RecordOf(MatchType type, const ZEV::Rules::ZEVMatchState& matchState) {
    PendingSubmission record;
    record.type = type;
    record.expansion = matchState.MatchStateConfig().availableExpansion;
    const auto& game = DataManager::Instance().CurrentGame;
    record.dailyChallengeIndex = game ? game->dailyChallengeIndex : -1;
    record.gameText = DataManager::Instance().GetSaveString();
    return record;
}

}  // namespace

int32_t ZEVBridge::ScoreOf(const ZEV::Rules::ZEVMatchState& matchState) {
    // The error score is added, not subtracted, so any penalty has to carry its own sign: a total
    // of 40 with an error score of -5 gives 35.
    const auto& score = matchState.Player().PlayerScoreRef();
    return score.TotalScore() + score.ErrorScore();
}

platform::GameObject* ZEVBridge::InstantiateMenuTemplate(const platform::GameObject& menuTemplate,
                                                         platform::GameObject& parent) {
    platform::GameObject* node = platform::Object::Instantiate(menuTemplate, &parent);
    // With the anchors stretched over the parent, sizeDelta is added to the parent's size, so the
    // node becomes twice as large and the scale of one half brings it back. In a parent of 800 by
    // 600 it is laid out at 1600 by 1200 and drawn at 800 by 600.
    const platform::Rect area = platform::rect::LocalRect(parent);
    node->transform.anchorMin = {0, 0};
    node->transform.anchorMax = {1, 1};
    node->transform.anchoredPosition = {0, 0};
    node->transform.sizeDelta = {area.width, area.height};
    node->transform.localScale = {0.5f, 0.5f, 1};
    return node;
}

// Hooks.

void ZEVBridge::RunConsequenceHooks(const ConsequencePtr& consequence) {
    DataManager& data = DataManager::Instance();
    // The submissions below read the current game and the snapshot without checking them again, so
    // this guard covers them too.
    if (!data.CurrentGame || !consequence->linkedSnapshot) return;
    const MatchType type = data.CurrentGame->type;
    const MatchSnapshot& snapshot = consequence->linkedSnapshot;
    // Before the end, custom games alone report their progress; the other types send nothing until
    // GameEnded.
    if (consequence->consequenceId != ConsequenceId::GameEnded) {
        if (type == MatchType::CustomGame) SendGameEvent(snapshot);
        return;
    }
    // Set before any return below, so that an error popup waits for the count-up even when this
    // end submits nothing.
    gameEndedQueued_ = true;
    // A throttled submission is still waiting for its next attempt, and sending the end again
    // beside it would submit twice.
    if (resending) return;
    switch (type) {
        case MatchType::ScoreAttack:
            SendScoreAttack(snapshot);
            break;
        case MatchType::DailyChallenge:
            CheckDailyIndex(snapshot);
            break;
        case MatchType::CustomGame:
            SendScore(snapshot);
            break;
        case MatchType::Adventure:
        case MatchType::Inspect:
            break;
    }
}

// Sent without a follow-up: the answer is logged, and neither a retry nor a popup comes from it.
// The caller has already made sure that there is a current game.
void ZEVBridge::SendGameEvent(const MatchSnapshot& snapshot) {
    OnlineManager::Gameplay::SendGameEvent(
        DataManager::Instance().CurrentGame->savePath, MarkedText(*snapshot), "RUNNING", ScoreOf(*snapshot),
        [](const OnlineManager::LegacyResponse&, PelkorResult) { platform::Debug::Log("Turn sent"); });
}

// Submissions.

void ZEVBridge::SendScoreAttack(MatchSnapshot snapshot) {
    // The score is recorded on the device before anything goes online, so a failed or impossible
    // submission doesn't lose the best score. An online attempt then ends in one of three ways:
    // throttled and retried, refused with a popup, or accepted and its pending record removed.
    const int32_t score = ScoreOf(*snapshot);
    const Expansion expansion = snapshot->MatchStateConfig().availableExpansion;
    const std::string e = Suffix(expansion);
    using platform::SecurePlayerPrefs;
    // The default of -1 lets a first score of 0 count as a best. An equal score leaves the stored
    // one alone.
    if (SecurePlayerPrefs::GetInt("BestScoreAttack_" + e, -1) < score)
        SecurePlayerPrefs::SetInt("BestScoreAttack_" + e, score);
    const bool signedIn = OnlineManager::HasAuthenticatedPlayer();
    // The offline best is kept apart from the general best and together with its save text, so the
    // match behind the score stays available.
    if (!signedIn && SecurePlayerPrefs::GetInt("OfflineScoreAttack_" + e, -1) < score) {
        SecurePlayerPrefs::SetInt("OfflineScoreAttack_" + e, score);
        SecurePlayerPrefs::SetString("OfflineScoreAttackSnapshot_" + e,
                                     DataManager::Instance().GetSaveString());
    }
    SecurePlayerPrefs::Save();
    if (!signedIn) {
        // The offline best waits on the device for a signed-in player; nothing can take it now.
        platform::Debug::Log("Score attack kept on this device: no player is signed in");
        return;
    }
    // The record is added on the first attempt. Retry sets resending before it calls back here, so
    // a later attempt doesn't add it again.
    if (!resending)
        PendingSubmissions::Add(DataManager::Instance().Folder(),
                                RecordOf(MatchType::ScoreAttack, *snapshot));
    // The answer can arrive after the scene is gone. The callback then returns early and the
    // pending record stays in the folder, to be picked up by ResendPendingSubmissions.
    platform::Ref<ZEVBridge> self(this);
    OnlineManager::SendScoreAttack(
        *snapshot,
        [self, snapshot, expansion](PelkorResult error, std::optional<OnlineManager::RankGroup> ranks) {
            if (!self) return;
            // Throttling is an error as well, so it has to be tested before the general case,
            // which would open the popup and delete the save.
            if (Throttled(error))
                return self->Retry([self, snapshot] {
                    if (self) self->SendScoreAttack(snapshot);
                });
            // The pending record is not removed here. It carries its own copy of the save text, so
            // the score can still be replayed after the save is deleted.
            if (error) return self->SubmissionFailed(error->type, true);
            // Rank achievements come from matches without an expansion; ranks on the other
            // leaderboards are ignored.
            if (ranks && expansion == Expansion::None) AwardRanks(*ranks);
            PendingSubmissions::Remove(DataManager::Instance().Folder(),
                                       RecordOf(MatchType::ScoreAttack, *snapshot));
            self->SubmissionAccepted();
        });
}

// Checks that the match still belongs to the current challenge before its score is sent. The index
// is asked from the backend at the end of the match because the challenge may have changed while
// it was being played.
void ZEVBridge::CheckDailyIndex(MatchSnapshot snapshot) {
    const int32_t index = DataManager::Instance().CurrentGame->dailyChallengeIndex;
    if (index == -1) {
        // A game on a new seed: it was never the day's challenge.
        platform::Debug::Log("A daily game on a new seed is not sent as the day's score");
        return;
    }
    if (!OnlineManager::HasAuthenticatedPlayer()) {
        platform::Debug::Log("Daily score not sent: no player is signed in");
        return;
    }
    // Added before the first request, so that closing the scene or losing the connection between
    // the two requests leaves something to send later.
    PendingSubmissions::Add(DataManager::Instance().Folder(), RecordOf(MatchType::DailyChallenge, *snapshot));
    platform::Ref<ZEVBridge> self(this);
    OnlineManager::GetDailyChallenges([self, snapshot, index](PelkorResult error,
                                                              std::optional<std::array<int32_t, 2>> indexes,
                                                              const std::string&, int32_t) {
        if (!self) return;
        // An answer without indexes and without an error is shown as TIMEOUT. The pending record
        // stays in both cases.
        if (error || !indexes) return self->OpenErrorPopup(error ? error->type : PelkorError::TIMEOUT);
        // The first index is the one compared: a match started on index 12 is dropped when the
        // answer holds 13. Its record goes too, since it could no longer be accepted at a later
        // start.
        if ((*indexes)[0] != index) {
            platform::Debug::LogError("WRONG DAILY INDEX, DAILY STARTED HAS EXPIRED");
            PendingSubmissions::Remove(DataManager::Instance().Folder(),
                                       RecordOf(MatchType::DailyChallenge, *snapshot));
            return;
        }
        self->SendDailyChallengeScore(snapshot);
    });
}

// A retry comes back here and not to CheckDailyIndex, so the index isn't asked for again and no
// second pending record is added.
void ZEVBridge::SendDailyChallengeScore(MatchSnapshot snapshot) {
    platform::Ref<ZEVBridge> self(this);
    OnlineManager::SendDailyChallenge(*snapshot, [self, snapshot](PelkorResult error) {
        if (!self) return;
        if (Throttled(error))
            return self->Retry([self, snapshot] {
                if (self) self->SendDailyChallengeScore(snapshot);
            });
        if (error) return self->SubmissionFailed(error->type, true);
        PendingSubmissions::Remove(DataManager::Instance().Folder(),
                                   RecordOf(MatchType::DailyChallenge, *snapshot));
        self->SubmissionAccepted();
    });
}

// Unlike the score attack and the daily challenge, this leaves no pending record; a retry lasts as
// long as the scene does.
void ZEVBridge::SendScore(MatchSnapshot snapshot) {
    DataManager& data = DataManager::Instance();
    // Needed for retries too: the current game may have been cleared while the submission was
    // waiting.
    if (!data.CurrentGame) return;
    const GameInstance& game = *data.CurrentGame;
    // The last human in the list is taken, so with humans at 0 and 2 the id is 2. It stays -1 when
    // the list has none.
    int32_t localId = -1;
    for (size_t i = 0; i < game.playerInstanceList.size(); ++i)
        if (game.playerInstanceList[i].playerType == PlayerType::Human) localId = static_cast<int32_t>(i);
    platform::Ref<ZEVBridge> self(this);
    OnlineManager::SendScore(game.savePath, localId, ScoreOf(*snapshot),
                             static_cast<int32_t>(game.playerInstanceList.size()), MarkedText(*snapshot),
                             [self, snapshot](const OnlineManager::LegacyResponse&, PelkorResult error) {
                                 if (!self) return;
                                 if (Throttled(error))
                                     return self->Retry([self, snapshot] {
                                         if (self) self->SendScore(snapshot);
                                     });
                                 // The save of a custom game is kept after a refusal, where the
                                 // other two types ask for its deletion.
                                 if (error) return self->SubmissionFailed(error->type, false);
                                 self->SubmissionAccepted();
                             });
}

void ZEVBridge::Retry(std::function<void()> submission) {
    // The routine reads the exponent before the count goes up: 1 s, 2 s, 4 s...
    StartCoroutine(ResendAfter(std::move(submission)));
    resending = true;
    ++exponentialTimer;
}

// The submission is taken by value so that the routine owns it across the wait. With an exponent
// of 3 the wait is 2^3 = 8 seconds of real time, whatever the game's time scale.
platform::Routine ZEVBridge::ResendAfter(std::function<void()> submission) {
    const float seconds = std::ldexp(1.0f, exponentialTimer);
    platform::Debug::LogWarning("Score sent again in " + std::to_string(static_cast<int64_t>(seconds)) +
                                " s");
    co_await platform::WaitForSecondsRealtime(seconds);
    submission();
}

// Clearing the exponent makes the next throttled submission start again from a wait of 1 second.
void ZEVBridge::SubmissionAccepted() {
    resending = false;
    exponentialTimer = 0;
}

// Ends the chain of retries as an acceptance does, then tells the player. The save is deleted just
// for an offline game outside the tutorial, and the false passed to DeleteGame says that it isn't
// an online one.
void ZEVBridge::SubmissionFailed(PelkorError error, bool deleteSave) {
    resending = false;
    exponentialTimer = 0;
    OpenErrorPopup(error);
    DataManager& data = DataManager::Instance();
    if (deleteSave && data.CurrentGame && !data.CurrentGame->isOnline && !data.isTutorialMode)
        data.DeleteGame(data.CurrentGame->savePath, false);
}

void ZEVBridge::ResendPendingSubmissions() {
    IDataFolder& folder = DataManager::Instance().Folder();
    // This is a copy of the stored records, so removing one from the folder inside the loop
    // doesn't disturb the iteration.
    const auto records = PendingSubmissions::Read(folder);
    // A record waits for a signed-in player; only a start that tried counts.
    if (records.empty() || !OnlineManager::HasAuthenticatedPlayer()) return;
    for (const PendingSubmission& record : records) {
        // The score is worked out again by replaying the match, since the record holds the save
        // text and not the result.
        auto rules = Replayed(record.gameText, assets);
        if (!rules) {
            platform::Debug::LogError("A pending score could not be read; it is dropped");
            PendingSubmissions::Remove(folder, record);
            continue;
        }
        // Shared because the callbacks of the daily challenge still need the board after the loop
        // has moved on to the next record.
        auto state = std::shared_ptr<const ZEV::Rules::ZEVMatchState>(rules->CreateSnapshot());
        // Neither callback captures the bridge, so the record is updated even when the answer
        // comes after the scene is gone. There is no timed retry here: a throttled answer counts
        // as a failed start like any other error.
        auto failed = [record](PelkorResult) {
            PendingSubmissions::CountFailedStart(DataManager::Instance().Folder(), record);
        };
        auto accepted = [record, score = ScoreOf(*state)] {
            platform::Debug::Log("A pending " + ZEV::Rules::EnumName(record.type) + " score of " +
                                 std::to_string(score) + " was sent");
            PendingSubmissions::Remove(DataManager::Instance().Folder(), record);
        };
        if (record.type == MatchType::ScoreAttack) {
            OnlineManager::SendScoreAttack(*state, [failed, accepted](PelkorResult error, auto) {
                if (error) return failed(error);
                accepted();
            });
            continue;
        }
        // Records of any type but ScoreAttack take this path, where the index is checked again
        // because days may have passed since the match. A missing answer counts as a failed start,
        // while an expired challenge removes the record at once.
        OnlineManager::GetDailyChallenges(
            [record, state, failed, accepted](PelkorResult error,
                                              std::optional<std::array<int32_t, 2>> indexes,
                                              const std::string&, int32_t) {
                if (error || !indexes) return failed(error);
                if ((*indexes)[0] != record.dailyChallengeIndex) {
                    platform::Debug::LogError("A pending daily score was dropped: its challenge has expired");
                    PendingSubmissions::Remove(DataManager::Instance().Folder(), record);
                    return;
                }
                OnlineManager::SendDailyChallenge(*state, [failed, accepted](PelkorResult sent) {
                    if (sent) return failed(sent);
                    accepted();
                });
            });
    }
}

// The corrupted save.

void ZEVBridge::OnCorruptedSave() {
    platform::Debug::LogWarning("The stored causes do not match their check value");
    DataManager& data = DataManager::Instance();
    if (data.CurrentGame) data.DeleteGame(data.CurrentGame->savePath, data.CurrentGame->isOnline);
    OpenErrorPopup(PelkorError::WARNING_CORRUPTED_SAVE);
    if (OnlineManager::HasAuthenticatedPlayer()) OnlineManager::SignalCheater([](PelkorResult) {});
}

// Popups.

platform::GameObject* ZEVBridge::PopupParent() const {
    // Null when the display is gone or is another kind of IMatchDisplay. The callers then log and
    // open nothing.
    auto* display = dynamic_cast<ZEVGraphicManager*>(graphic.Get());
    return display ? display->popupParent.Get() : nullptr;
}

// From the queued end until its count-up has played: an answer often comes before the count-up starts.
bool ZEVBridge::CountUpRunning() const {
    auto* display = dynamic_cast<ZEVGraphicManager*>(graphic.Get());
    // The second half covers the gap between the queued end and the first frame of the count-up.
    // As gameEndedQueued_ stays set, it is countUpEnded that releases a waiting popup. Without
    // this kind of display there is nothing to wait for.
    return display && (display->countUpRunning || (gameEndedQueued_ && !display->countUpEnded));
}

void ZEVBridge::OpenErrorPopup(PelkorError error) {
    const std::string name = ZEV::Rules::EnumName(error);
    // The flag alone isn't enough: if the popup object was destroyed elsewhere, popupRef is empty
    // and a new error may open.
    if ((errorPopupOpen_ && popupRef) || errorPopupWaiting_) {
        platform::Debug::LogWarning("An error popup shows already; " + name + " is not shown");
        return;
    }
    if (CountUpRunning()) {
        // Makes further errors during the count-up return above, so a single routine waits and the
        // first error is the one shown.
        errorPopupWaiting_ = true;
        StartCoroutine(OpenErrorPopupAfterCountUp(error));
        return;
    }
    platform::GameObject* parent = PopupParent();
    const auto* popupTemplate = platform::Resources::Load<platform::GameObject>(kErrorPopup);
    if (!parent || !popupTemplate) {
        // Leaving here could pull the game away from a start still under way; the match goes on.
        platform::Debug::LogError("No place to show the error " + name);
        return;
    }
    // The error replaces whatever smaller popup is open.
    if (popupRef) platform::Object::Destroy(popupRef.Get());
    platform::GameObject* popup = InstantiateMenuTemplate(*popupTemplate, *parent);
    popupRef = popup;
    errorPopupOpen_ = true;
    PopupSetup setup;
    setup.title = "POPUP_ERROR_TITLE";
    setup.description = name;
    setup.confirm = "POPUP_BTN_OK";
    platform::Ref<ZEVBridge> self(this);
    // Both callbacks of the popup leave the match, so closing it is no way back into play.
    auto quit = [self] {
        if (self) self->Quit();
    };
    if (auto* generic = popup->GetComponent<GenericPopup>())
        generic->Init(quit, quit, setup, true, false, false);
}

platform::Routine ZEVBridge::OpenErrorPopupAfterCountUp(PelkorError error) {
    while (CountUpRunning()) co_await platform::NextFrame{};
    // Cleared before the call, because OpenErrorPopup would otherwise take this very error for a
    // second one and refuse it.
    errorPopupWaiting_ = false;
    OpenErrorPopup(error);
}

void ZEVBridge::OpenModifiersInfoPopup(bool isDaily) {
    // An open error keeps its place; any other popup held in popupRef is replaced below.
    if (errorPopupOpen_ && popupRef) return;
    platform::GameObject* parent = PopupParent();
    const auto* popupTemplate = platform::Resources::Load<platform::GameObject>(kModifiersPopup);
    if (!parent || !popupTemplate || !rulebook) {
        platform::Debug::LogError("The rules popup cannot open here");
        return;
    }
    if (popupRef) platform::Object::Destroy(popupRef.Get());
    platform::GameObject* popup = InstantiateMenuTemplate(*popupTemplate, *parent);
    popupRef = popup;
    // popupRef now points to a popup that isn't an error. A flag left over from an earlier error
    // would make this one block the next error popup.
    errorPopupOpen_ = false;
    auto* modifiers = popup->GetComponent<ModifiersInfoPopupBase>();
    if (!modifiers) {
        platform::Debug::LogError("The rules popup template has no rules popup");
        // Removes the instance just made, which without its component would stay on screen with
        // nothing to close it.
        ClosePopup();
        return;
    }
    platform::Ref<ZEVBridge> self(this);
    modifiers->Init(
        *this,
        [self] {
            if (self) self->ClosePopup();
        },
        isDaily);
}

// Clearing both the reference and the flag lets the next popup of either kind open. Calling it
// with no popup open is harmless.
void ZEVBridge::ClosePopup() {
    if (popupRef) platform::Object::Destroy(popupRef.Get());
    popupRef = nullptr;
    errorPopupOpen_ = false;
}

// The page isn't stored in popupRef, so ClosePopup doesn't remove it and opening it leaves the
// current popup in place.
void ZEVBridge::OpenRulebook() {
    platform::GameObject* parent = PopupParent();
    const auto* rulebookTemplate = platform::Resources::Load<platform::GameObject>(
        IsLandscape() ? SimpleRulebook::kLandscapeTemplate : SimpleRulebook::kTemplate);
    if (!parent || !rulebookTemplate) {
        platform::Debug::LogError("The rulebook cannot open here");
        return;
    }
    platform::GameObject* page = InstantiateMenuTemplate(*rulebookTemplate, *parent);
    const auto& game = DataManager::Instance().CurrentGame;
    // Without a current game the book opens on the rules with no expansion.
    if (auto* book = page->GetComponent<SimpleRulebook>())
        book->Init(game ? game->config.availableExpansion : Expansion::None);
}

// Ways out.

void ZEVBridge::ResetScene() {
    // The tutorial mode and the current game live in DataManager, which outlasts the scene, so
    // they are cleared before the load is requested; the start scene would otherwise find them
    // still set.
    DataManager& data = DataManager::Instance();
    data.isTutorialMode = false;
    data.CurrentGame.reset();
    platform::SceneManager::LoadSceneAsync(0);
}

// Turns the loading screen into a failure screen: the animation is hidden, then the message and
// the way back to the menu appear. Each part is optional, so a display lacking one still shows the
// rest.
void ZEVBridge::OnAddressableFailure() {
    auto* display = dynamic_cast<ZEVGraphicManager*>(graphic.Get());
    LoadingGraphic* loading = display ? display->loadingGraphic.Get() : nullptr;
    if (!loading) return;
    if (loading->animator) loading->animator->gameObject().SetActive(false);
    if (loading->errorText)
        loading->errorText->SetText(LocalizationManager::LocalizedString("ADDRESSABLE_FAILURE"));
    if (loading->failure) loading->failure->SetActive(true);
    if (loading->backToMenu) loading->backToMenu->SetActive(true);
}

// Waits a single frame and ends; the co_await is also what makes this function a routine.
platform::Routine ZEVBridge::OnAddressableLongWait() {
    co_await platform::NextFrame{};
}
