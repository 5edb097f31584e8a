/*
 * Runs the daily leaderboard page from opening to filled board. Init wires the buttons, puts the
 * board in its loading state and starts FetchData_CR, which fetches the leaderboard, then asks for
 * the player's info, and then has ShowToday query the page and hand it to the board. The steps are
 * chained by callbacks that may arrive late, so each holds a reference to the page and stops when
 * the page is gone.
 */
#include "results/IngameDailyLeaderboard.h"

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "backend/GenericFriendsServices.h"
#include "backend/LeaderboardManager.h"
#include "match/IMatchController.h"
#include "platform/Debug.h"
#include "results/ResultButtonsView.h"

using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;

using ResultButtonsView::Rebind;

// Returns a reference to one function shared by all pages, so assigning to the result replaces the
// request for each later call, not just for one page.
IngameDailyLeaderboard::PlayerInfoFetch& IngameDailyLeaderboard::FetchPlayerInfo() {
    static PlayerInfoFetch fetch = [](const std::string& id, OnlineManager::PlayerInfoCallback callback) {
        OnlineManager::GetPlayerInfo(id, std::move(callback));
    };
    return fetch;
}

void IngameDailyLeaderboard::Init(std::function<void()> quitEvent, IMatchController* matchController) {
    bridge = matchController;
    Rebind(quitButton, *this, [quitEvent = std::move(quitEvent)] {
        if (quitEvent) quitEvent();
    });
    platform::Ref<IngameDailyLeaderboard> self(this);
    Rebind(backButton, *this, [self] {
        if (self) platform::Object::Destroy(&self->gameObject());
    });

    currentType = LeaderboardType::DailyChallenge;
    // Without a current game the backgrounds and the board fall back to Expansion::None.
    const auto& game = DataManager::Instance().CurrentGame;
    todayExpansion = game ? game->config.availableExpansion : ZEV::Rules::Expansion::None;
    if (DailyLeaderboardBase* board = DailyBoard()) board->ShowLoading(true);

    if (OnlineManager::HasAuthenticatedPlayer()) {
        // An existing friendLogic is kept, so one set beforehand is not replaced.
        if (!friendLogic) friendLogic = std::make_shared<GenericFriendsServices>();
        if (platform::Image* avatar = myAvatar.Get())
            avatar->sprite =
                ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
    }

    todayLeaderboardLogic = std::make_shared<LeaderboardManager>();
    todayLeaderboardLogic->Setup(LeaderboardType::DailyChallenge, ZEV::Rules::Expansion::None);
    for (const auto& background : expansionBgComp)
        if (ExpansionBGComponent* bg = background.Get()) bg->InstantiateBg(todayExpansion);

    gameObject().SetActive(true);
    StartCoroutine(FetchData_CR());
}

platform::Routine IngameDailyLeaderboard::FetchData_CR() {
    platform::Ref<IngameDailyLeaderboard> self(this);
    // This local copy shares ownership of the manager, so it lives until the fetch has finished
    // even if the page drops its own pointer meanwhile.
    std::shared_ptr<LeaderboardManager> logic = todayLeaderboardLogic;
    if (!logic) co_return;
    platform::Routine fetch = logic->FetchData([self] {
        if (!self) return;
        self->GetPlayerInfo([self] {
            if (self) self->ShowToday();
        });
    });
    co_await std::move(fetch);
}

void IngameDailyLeaderboard::ShowToday() {
    LeaderboardManager* logic = todayLeaderboardLogic.get();
    if (!logic) return;
    // Either an empty id or a rank of -1 means the player is not ranked, and the score is then -1
    // whatever the entry holds.
    todayScore = logic->Me.id.empty() || logic->Me.rank == -1 ? -1 : logic->Me.score;
    platform::Ref<IngameDailyLeaderboard> self(this);
    logic->QueryPage(LeaderboardType::DailyChallenge, ZEV::Rules::Expansion::None,
                     [self](const LeaderboardManager::Entries&) {
                         // The board is looked up again only when the page arrives, and it reads
                         // the entries from the manager, not from the callback's argument. Init
                         // must come before RefreshGraphic, as it gives the board its data source.
                         if (!self || !self->todayLeaderboardLogic) return;
                         if (DailyLeaderboardBase* board = self->DailyBoard()) {
                             board->Init(*self, self->todayExpansion, self->currentType,
                                         self->todayLeaderboardLogic.get());
                             board->RefreshGraphic();
                         }
                     });
}

// The callback runs only after a successful answer, with myInfo already stored. Without a
// signed-in player it is not called, and neither is it after an error other than throttling, which
// goes to the controller's error popup instead.
void IngameDailyLeaderboard::GetPlayerInfo(std::function<void()> callback) {
    const std::optional<std::string> id = OnlineManager::AuthenticatedPlayerId();
    if (!id) {
        platform::Debug::LogWarning("Daily leaderboard: no signed-in player to ask about");
        return;
    }
    platform::Ref<IngameDailyLeaderboard> self(this);
    FetchPlayerInfo()(*id, [self, callback](PelkorResult error, const PlayerInfo& info) {
        if (!self) return;
        if (!error) {
            self->myInfo = info;
            if (callback) callback();
            return;
        }
        // Throttling is the one error that is retried: after the resend wait the same request is
        // made again with the same callback, as often as the answer stays throttled.
        if (error->type == PelkorError::GS_THROTTLE) {
            self->StartCoroutine(OnlineManager::WaitForResend([self, callback] {
                if (self) self->GetPlayerInfo(callback);
            }));
            return;
        }
        if (self->bridge) self->bridge->OpenErrorPopup(error->type);
    });
}
