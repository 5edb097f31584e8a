/*
 * Runs the end of an online game: Init builds the ranking and acknowledges the result,
 * GetOnlinePlayerInfo fills postPlayerInfos, and Show grants the reward and starts the recap. Show
 * pays only when postPlayerInfos has an entry for each expected seat, so the fetch has to finish
 * first. Expected players, snapshots, scores and both info lists share the seat index; only the
 * rows are re-sorted. Init and the fetch may repeat on one popup, and seenBefore_, shown_ and
 * fetchRound_ keep repeats from paying twice or mixing replies.
 */
#include "social/AcknowledgeResults.h"

#include <algorithm>
#include <memory>

#include "app/AppLog.h"
#include "app/DataManager.h"
#include "app/ZEVAchievementManager.h"
#include "app/expansion/ExpansionExpSlot.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "platform/Debug.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"
#include "social/FriendGraphicSlot.h"
#include "social/ResultRewards.h"
#include "social/RewardWrite.h"

using platform::GameObject;
using platform::Object;

namespace {

// Bots and open seats have no profile to fetch.
bool HasProfile(const AsyncGamePlayer& seat) {
    return !seat.id.empty() && seat.id != AsyncGamePlayer::kBotId &&
           seat.state != AsyncGamePlayer::State::BOT;
}

ZEV::Rules::Expansion ExpansionOf(const GameInstance& game) {
    return game.config.availableExpansion;
}

}  // namespace

std::optional<int32_t> AcknowledgeResults::LocalIndex(const std::vector<AsyncGamePlayer>& expected) {
    const auto own = OnlineManager::AuthenticatedPlayFabID();
    // A seat can have an empty id, and an empty own id would match it. With seats A, B, C and B
    // signed in the result is 1.
    if (!own || own->empty()) return std::nullopt;
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i].id == *own) return static_cast<int32_t>(i);
    return std::nullopt;
}

void AcknowledgeResults::ShowLoadingCover() {
    if (leaderboardLoadingPatch) leaderboardLoadingPatch->SetActive(true);
}

void AcknowledgeResults::ClearRows() {
    // Destroyed immediately because Init fills the same parents in the same call and sets sibling
    // indices there; rows still waiting to be destroyed would be counted among them.
    for (const auto& row : instantiatedLeaderboardSlots)
        if (row) Object::DestroyImmediate(&row->gameObject());
    instantiatedLeaderboardSlots.clear();
    if (expansionExpSlot) Object::DestroyImmediate(&expansionExpSlot->gameObject());
    expansionExpSlot = nullptr;
}

void AcknowledgeResults::Init(const AsynchGame& onlineGame, const GameInstance& gameInstance,
                              PelkorCallback callback, bool seenBefore) {
    // Kept from here on, so Acknowledge can clear the game away even if Show never runs.
    game_ = onlineGame;
    gameInstance_ = gameInstance;
    // A repeated acknowledgement keeps what the first one was told.
    if (!seenBefore_) seenBefore_ = seenBefore;
    // Stays hidden until ExperienceRecap::Sync has filled the widgets and sets it to 1.
    if (rewardCanvasGroup) rewardCanvasGroup->alpha = 0;
    if (skipRewardButton) {
        // Init can run twice on one popup; without the removal a click would be handled twice.
        skipRewardButton->onClick.RemoveListeners(*this);
        skipRewardButton->onClick.AddListener(this, &AcknowledgeResults::Skip);
    }

    ResultsLobby* lobby = Object::FindObjectOfType<ResultsLobby>();
    // ResultsLobby is no Component, so the lobby is held through its component side and cast back
    // in Acknowledge; by then the Ref may be empty.
    lobby_ = platform::Ref<platform::Component>(dynamic_cast<platform::Component*>(lobby));

    ClearRows();
    const GameObject* rowTemplate = platform::Resources::Load<GameObject>(kRowTemplate);
    if (!rowTemplate) AppLog::Error(std::string("AcknowledgeResults: no ") + kRowTemplate);
    const std::vector<AsyncGamePlayer> expected = onlineGame.ExpectedPlayers();
    std::vector<FriendGraphicSlot*> rows;
    for (size_t i = 0; i < expected.size() && rowTemplate; ++i) {
        GameObject* node = Object::Instantiate(*rowTemplate, leaderboardSlotsParent.Get());
        auto* row = node->GetComponent<FriendGraphicSlot>();
        if (!row) {
            Object::DestroyImmediate(node);
            continue;
        }
        // Snapshots are matched by seat index and may be fewer than the seats, in which case the
        // later seats get none. Rows are therefore made in seat order and sorted afterwards.
        std::optional<std::string> snapshot;
        if (i < onlineGame.Snapshots.size()) snapshot = onlineGame.Snapshots[i];
        row->Init(expected[i], snapshot, true, lobby ? &lobby->FriendListIds() : nullptr,
                  ZEV::Rules::Expansion::None);
        rows.push_back(row);
    }
    // Greater rows come first and equal ones keep their seat order, yet each place gets its own
    // number: two rows tied at the top read #1 and #2.
    std::stable_sort(rows.begin(), rows.end(), [](const FriendGraphicSlot* a, const FriendGraphicSlot* b) {
        return a->CompareTo(b) > 0;
    });
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k]->gameObject().SetSiblingIndex(static_cast<int>(k));
        if (rows[k]->rankText) rows[k]->rankText->SetText("#" + std::to_string(k + 1));
        instantiatedLeaderboardSlots.emplace_back(rows[k]);
    }

    // This name completes the resource path and also goes to the backend with the acknowledgement,
    // so a change to it affects both.
    const std::string expansionName(ZEV::Rules::EnumName(ExpansionOf(gameInstance)));
    const std::string deckTemplatePath = kDeckTemplatePrefix + expansionName;
    if (const GameObject* deckTemplate = platform::Resources::Load<GameObject>(deckTemplatePath)) {
        GameObject* deck = Object::Instantiate(*deckTemplate, expansionParent.Get());
        deck->SetSiblingIndex(1);
        expansionExpSlot = platform::Ref<ExpansionExpSlot>(deck->GetComponent<ExpansionExpSlot>());
    } else {
        AppLog::Error("AcknowledgeResults: no " + deckTemplatePath);
    }

    if (acknowledgeButton) {
        acknowledgeButton->onClick.RemoveListeners(*this);
        acknowledgeButton->onClick.AddListener(this, &AcknowledgeResults::Acknowledge);
    }
    // Sent once rows and buttons are in place, so a callback that runs at once finds a finished
    // popup. The leave below does not wait for the answer.
    OnlineManager::ACKResult(onlineGame.Id, std::move(callback), expansionName);
    if (Verdax::PlayFabManager* store = Verdax::PlayFabManager::Current())
        store->LeaveGame(onlineGame.Id, [] { platform::Debug::Log("Left Match"); });
    else
        AppLog::Error("AcknowledgeResults: no games manager to leave the game");
}

void AcknowledgeResults::ShowFetchError(PelkorError error) {
    // The acknowledge button stays usable under the error, so the popup can still be closed.
    if (MenuLogic* menu = MenuLogic::Instance())
        menu->OpenNetworkingErrorPopup(error, [] {
            if (MenuLogic* m = MenuLogic::Instance()) m->ClosePopup();
        });
    else
        AppLog::Error("AcknowledgeResults: profile fetch failed: " + ZEV::Rules::EnumName(error));
}

// Requests the profiles side by side without waiting for one before asking for the next; the
// replies finish the work. The game is taken by value because the routine and a retry may outlive
// the caller's copy.
platform::Routine AcknowledgeResults::GetOnlinePlayerInfo(AsynchGame game, std::function<void()> callback) {
    const std::vector<AsyncGamePlayer> expected = game.ExpectedPlayers();
    // Each start gets its own number. If round 1 is throttled the counter goes to 2, so late
    // replies of round 1 no longer match, and the retry runs as round 3.
    const int32_t round = ++fetchRound_;
    struct Fetch {
        std::vector<PlayerInfo> infos;
        size_t arrived = 0;
    };
    auto fetch = std::make_shared<Fetch>();
    fetch->infos.resize(expected.size());
    platform::Ref<AcknowledgeResults> self(this);
    auto arrivedOne = [self, fetch, callback, count = expected.size()] {
        if (++fetch->arrived != count || !self) return;
        self->postPlayerInfos = fetch->infos;
        if (callback) callback();
    };
    if (expected.empty()) arrivedOne();
    for (size_t i = 0; i < expected.size(); ++i) {
        if (!HasProfile(expected[i])) {
            // Counts as arrived with a default PlayerInfo, which keeps the indices equal to the
            // seats. With four seats and one bot, three replies complete the four.
            arrivedOne();
            continue;
        }
        OnlineManager::GetPlayerInfo(expected[i].id, [self, round, fetch, i, arrivedOne, game, callback](
                                                         PelkorResult error, const PlayerInfo& info) {
            // Replies of a round that has been started over are dropped.
            if (!self || self->fetchRound_ != round) return;
            if (!error) {
                fetch->infos[i] = info;
                arrivedOne();
                return;
            }
            // Raised before the error is handled, so other failures of the same round cannot start
            // a second retry or a second error popup.
            ++self->fetchRound_;
            if (error->type == PelkorError::GS_THROTTLE) {
                self->StartCoroutine(OnlineManager::WaitForResend([self, game, callback] {
                    if (self) self->StartCoroutine(self->GetOnlinePlayerInfo(game, callback));
                }));
                return;
            }
            self->ShowFetchError(error->type);
        });
    }
    co_await platform::NextFrame{};
}

void AcknowledgeResults::Show(const AsynchGame& onlineGame, const GameInstance& g) {
    if (leaderboardLoadingPatch) leaderboardLoadingPatch->SetActive(false);
    // The reward and its recap belong to the popup once, however often the acknowledgement is repeated.
    if (shown_) return;
    shown_ = true;
    game_ = onlineGame;
    gameInstance_ = g;

    const std::vector<AsyncGamePlayer> expected = onlineGame.ExpectedPlayers();
    std::vector<int32_t> scores;
    for (const auto& seat : expected) scores.push_back(seat.score);
    const std::optional<int32_t> local = LocalIndex(expected);
    const bool isWin = local && ResultRewards::IsOnlineWin(scores, expected[*local].score);
    // A reward needs a seat, unseen results and one profile per seat. With four seats and no
    // finished fetch the sizes are 0 and 4, so nothing is granted. An unset seenBefore_ counts as
    // unseen.
    const bool due = local && !seenBefore_.value_or(false) && postPlayerInfos.size() == expected.size();
    if (!local) AppLog::Warning("AcknowledgeResults: the signed-in player has no seat in " + onlineGame.Id);

    if (due) {
        ResultRewards::OnlineGame facts;
        facts.expansion = ExpansionOf(g);
        facts.win = isWin;
        facts.playerCount = static_cast<int32_t>(expected.size());
        facts.ownScore = expected[*local].score;
        facts.ownedByAnother = onlineGame.Owner && onlineGame.Owner->id != expected[*local].id;
        if (ZEVAchievementManager* achievements = ZEVAchievementManager::Instance())
            for (AchievementNames name : ResultRewards::OnlineAchievements(facts))
                achievements->AchieveProgress(name, 1);
        // Granted here, not in the recap: closing the popup at once must not lose the reward.
        CalculatePreviousInfos(isWin, *local);
        rewardGranted_ = true;
    } else {
        // baseExp and mainDeckExp are still 0 here, so the recap shows the current standing and
        // counts nothing up. The experience comes from the session instead of the fetched profile.
        previousPlayerInfos.assign(postPlayerInfos.size(), PlayerInfo{});
        if (local && *local < static_cast<int32_t>(postPlayerInfos.size()))
            previousPlayerInfos[*local] = postPlayerInfos[*local];
        if (local && *local < static_cast<int32_t>(previousPlayerInfos.size()))
            previousPlayerInfos[*local].exp = OnlineManager::AuthenticatedPlayFabExp();
    }
    StartCoroutine(ShowOnlineRecap(isWin));
}

// Takes the fetched deck experience as the standing before the reward, works out the gains and has
// them written. It must run once per popup: mainDeckExp is added to, so a gain of 10 taken twice
// would be shown and written as 20.
void AcknowledgeResults::CalculatePreviousInfos(bool isWin, int32_t localIndex) {
    if (!gameInstance_ || localIndex < 0 || localIndex >= static_cast<int32_t>(postPlayerInfos.size()))
        return;
    const ResultRewards::Gains gains = ResultRewards::OnlineGains(isWin);
    const ZEV::Rules::Expansion expansion = ExpansionOf(*gameInstance_);
    previousPlayerInfos.assign(postPlayerInfos.size(), PlayerInfo{});
    const PlayerInfo& post = postPlayerInfos[static_cast<size_t>(localIndex)];
    PlayerInfo& previous = previousPlayerInfos[static_cast<size_t>(localIndex)];
    previous.deckExp = post.deckExp;
    const auto deck = post.deckExp.find(expansion);
    mainDeckExp += ResultRewards::CappedDeckGain(
        deck != post.deckExp.end() ? std::optional<int32_t>(deck->second) : std::nullopt, gains.deck);
    baseExp = gains.base;
    // Both amounts must be set before this, since UpdateExp writes the fields as they stand.
    UpdateExp([] { platform::Debug::Log("Online data updated"); });
    previous.exp = OnlineManager::AuthenticatedPlayFabExp();
}

// Without a stored game nothing is written and the callback does not run.
void AcknowledgeResults::UpdateExp(std::function<void()> callback) {
    if (gameInstance_) WriteReward(ExpansionOf(*gameInstance_), mainDeckExp, baseExp, std::move(callback));
}

// An index outside the list, such as the -1 for a player without a seat, is allowed: the recap
// then starts from the session's experience with no deck experience. Init has to come first,
// because the deck widget it makes is handed over here.
void AcknowledgeResults::SyncWithpreviousInfos(int32_t localIndex) {
    recap_ = ExperienceRecap(
        RecapWidgets{playerExperienceSlider, avatarImage, playerLevelLabel, playerExperienceLabel, medalImage,
                     expansionExpSlot, skipRewardButton, rewardCanvasGroup},
        [self = platform::Ref<AcknowledgeResults>(this)] { return self && self->hasSkipped; });
    RecapValues values;
    values.baseExp = baseExp;
    values.mainDeckExp = mainDeckExp;
    values.generalWait = generalWait;
    values.previousExp = OnlineManager::AuthenticatedPlayFabExp();
    if (gameInstance_) values.expansion = ExpansionOf(*gameInstance_);
    if (localIndex >= 0 && localIndex < static_cast<int32_t>(previousPlayerInfos.size())) {
        const PlayerInfo& previous = previousPlayerInfos[static_cast<size_t>(localIndex)];
        values.previousExp = previous.exp;
        if (auto deck = previous.deckExp.find(values.expansion); deck != previous.deckExp.end())
            values.previousDeckExp = deck->second;
    }
    recapValues_ = values;
    recap_.Sync(values);
}

platform::Routine AcknowledgeResults::ShowOnlineRecap(bool) {
    co_await platform::NextFrame{};
    const auto local = game_ ? LocalIndex(game_->ExpectedPlayers()) : std::nullopt;
    // Has to come before Run: it builds recap_ and fills recapValues_, which Run counts from.
    SyncWithpreviousInfos(local.value_or(-1));
    co_await recap_.Run(recapValues_);
}

// Only raises a flag that the recap polls to cut its count short. The reward is not touched, as
// Show deals with it before the recap starts.
void AcknowledgeResults::Skip() {
    hasSkipped = true;
    if (skipRewardButton) skipRewardButton->gameObject().SetActive(false);
}

void AcknowledgeResults::Acknowledge() {
    MenuLogic* menu = MenuLogic::Instance();
    // The menu is asked only while this is its current popup; otherwise the call could close a
    // different one.
    if (menu && menu->currentPopupInstance() == &gameObject())
        menu->ClosePopup();
    else
        Object::Destroy(&gameObject());
    // game_ and lobby_ are still read from here on, so the object has to outlive the closing
    // above.
    if (game_) {
        DataManager::Instance().ChallengeAcknowledged(*game_);
        DataManager::Instance().DeleteGame(game_->Id, true);
    }
    if (auto* lobby = dynamic_cast<ResultsLobby*>(lobby_.Get())) {
        lobby->ClearGraphic();
        lobby->OnlineReturn();
        lobby->UpdateGameListGraphic();
    }
}

// Gives null when the menu opens no popup, so callers have to check.
AcknowledgeResults* OpenAcknowledgeResults(MenuLogic& menu, const GameObject& popupTemplate) {
    AcknowledgeResults* popup = menu.OpenTypedPopup<AcknowledgeResults>(popupTemplate, true);
    if (popup) popup->ShowLoadingCover();
    return popup;
}
