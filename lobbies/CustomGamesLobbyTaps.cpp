/*
 * Decides what a tapped row opens and carries a finished game through its acknowledgement. OpenRow
 * publishes the game as the current one, gathers the facts for CustomGamesPlan and opens either
 * the details or the results popup. The results path is a chain of answers: report the game, fill
 * the popup, fetch the player info, then show the result, retry or report an error. The popup is
 * kept in acknowledge_, and each step tests it again because it may be closed in between.
 */
#include <algorithm>

#include "app/DataManager.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/CustomGamesPlan.h"
#include "platform/Resources.h"
#include "social/AcknowledgeResults.h"

// The follow-ups of a row's tap. The page runs the acknowledgement of a finished game: the rebuild that
// follows every fetch destroys the row long before the chain has ended.

platform::Ref<AcknowledgeResults> CustomGamesLobby::OpenRow(const DataManager::GameInstance& game,
                                                            const std::shared_ptr<AsynchGame>& onlineGame) {
    DataManager& data = DataManager::Instance();
    // Set before anything opens, because the page's refresh handler finds the game to update in an
    // open details popup through CurrentGame.
    data.CurrentGame = game;
    data.CurrentOnlineGame = onlineGame;
    // For a local game only the online flag is set and the other facts keep their defaults.
    CustomGamesPlan::TapFacts facts;
    facts.online = onlineGame != nullptr;
    if (onlineGame) {
        const auto me = OnlineManager::AuthenticatedPlayerId();
        facts.state = onlineGame->State;
        facts.hasSentScore = onlineGame->HasSentScore();
        facts.started = data.ChallengeStarted(*onlineGame);
        facts.ownerIsMe = me && onlineGame->Owner && onlineGame->Owner->id == *me;
    }
    const CustomGamesPlan::TapOpens opens = CustomGamesPlan::ForTap(facts);
    if (opens != CustomGamesPlan::TapOpens::Results) {
        OpenDetails(game, onlineGame, opens);
        return {};
    }
    MenuLogic* menu = MenuLogic::Instance();
    const platform::GameObject* popupTemplate =
        platform::Resources::Load<platform::GameObject>(AcknowledgeResults::kTemplate);
    if (!menu || !popupTemplate) return {};
    acknowledge_ = dynamic_cast<AcknowledgeResults*>(menu->OpenAcknowledgeResultsPopup(*popupTemplate));
    if (!acknowledge_) return {};
    // Read before the chain marks it: a seat that had seen its results earns no second reward.
    const bool alreadySeen = onlineGame->ResultsAcknowledged();
    AcknowledgeInit(onlineGame, game, alreadySeen);
    return acknowledge_;
}

// Marks the local seat and the game's id as seen before the report is sent, so a list rebuilt
// while the answer is pending already counts this game as seen.
void CustomGamesLobby::AcknowledgeInit(std::shared_ptr<AsynchGame> a, DataManager::GameInstance g,
                                       bool alreadySeen) {
    if (!a) return;
    std::string snapshot;
    int32_t score = 0;
    if (AsyncGamePlayer* me = a->Me()) {
        me->hasSeenResults = true;
        score = me->score;
        // A seat whose index lies outside the list, such as 2 with two snapshots, sends an empty
        // snapshot and still reports its score.
        if (me->localId >= 0 && static_cast<size_t>(me->localId) < a->Snapshots.size())
            snapshot = a->Snapshots[static_cast<size_t>(me->localId)];
    }
    auto& seen = Verdax::PlayFabManager::seenScoresThisRound;
    // A throttled attempt comes through here again, so the id is added only if it is not there
    // yet.
    if (std::find(seen.begin(), seen.end(), a->Id) == seen.end()) seen.push_back(a->Id);

    platform::Ref<CustomGamesLobby> self(this);
    OnlineManager::Gameplay::SendGameEvent(
        a->Id, snapshot, "COMPLETED", score,
        [self, a, g, alreadySeen](const OnlineManager::LegacyResponse&, PelkorResult) {
            // The report's answer is not looked at: the acknowledgement goes on either way.
            if (!self || !self->acknowledge_) return;
            self->acknowledge_->Init(
                *a, g,
                [self, a, g, alreadySeen](PelkorResult p) {
                    if (!self || !self->acknowledge_) return;
                    AcknowledgeResults& popup = *self->acknowledge_;
                    // The popup runs this coroutine itself, and the outcome p is carried along
                    // unread until AcknowledgeInitCallback judges it.
                    popup.StartCoroutine(popup.GetOnlinePlayerInfo(*a, [self, p, a, g, alreadySeen] {
                        if (self) self->AcknowledgeInitCallback(p, a, g, alreadySeen);
                    }));
                },
                alreadySeen);
        });
}

// No error shows the result and throttling repeats the whole chain.
void CustomGamesLobby::AcknowledgeInitCallback(PelkorResult p, std::shared_ptr<AsynchGame> a,
                                               DataManager::GameInstance g, bool alreadySeen) {
    if (!p) {
        if (acknowledge_) acknowledge_->Show(*a, g);
        return;
    }
    if (p->type == PelkorError::GS_THROTTLE) {
        platform::Ref<CustomGamesLobby> self(this);
        // The first alreadySeen is passed on and not read again: by now the seat is marked as
        // seen, and a fresh read would take this first viewing for a repeat.
        StartCoroutine(OnlineManager::WaitForResend([self, a, g, alreadySeen] {
            if (self) self->AcknowledgeInit(a, g, alreadySeen);
        }));
        return;
    }
    if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(p->type);
}

void CustomGamesLobby::OpenDetails(const DataManager::GameInstance& game,
                                   const std::shared_ptr<AsynchGame>& onlineGame,
                                   CustomGamesPlan::TapOpens opens) {
    CustomGameDetails* details = CustomGameDetails::OpenCustomGameDetailsPopup();
    if (!details) return;
    // Any choice other than waiting or invited opens as unfinished.
    GameDetailsMode mode = GameDetailsMode::UNFINISHED;
    if (opens == CustomGamesPlan::TapOpens::DetailsWaiting) mode = GameDetailsMode::WAITING;
    if (opens == CustomGamesPlan::TapOpens::DetailsInvited) mode = GameDetailsMode::INVITED;
    details->Init(game, onlineGame, mode);
}

// Does nothing unless a details popup is open. The new game object is put in before Refresh, so
// the popup redraws from the fetched state.
void CustomGamesLobby::RefreshOpenDetails(std::shared_ptr<AsynchGame> game) {
    CustomGameDetails* details = platform::Object::FindObjectOfType<CustomGameDetails>();
    if (!details) return;
    details->onlineGame = std::move(game);
    details->Refresh(false);
}
