/*
 * Fills the daily-challenge page in two passes and runs the opening of its boards. Start leads to
 * Init, directly or after a login, and Init starts FetchLeaderboard. That routine launches an
 * early FetchData, reads today's and yesterday's boards in turn, then asks for the all-time page,
 * whose answer launches the FetchData that reveals the lobby. Both passes write the same rank,
 * score and level fields, which the slots, details popup and achievements read. The countdown, or
 * an answer from another server day, sends everything through FetchNewDay. Callbacks hold a Ref to
 * the page and stop if it has gone.
 */
#include "lobbies/DailyChallengeLobby.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "app/ColorComponents.h"
#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "app/popups/PopupSetup.h"
#include "app/startup/InitHelper.h"
#include "backend/OnlineManager.h"
#include "lobbies/DailyAchievements.h"
#include "lobbies/DailyChallengeLeaderboards.h"
#include "lobbies/DailyDetailsPopup.h"
#include "lobbies/DailySlot.h"
#include "lobbies/OnlineLobbyAvatar.h"
#include "lobbies/OwnPlayerInfo.h"
#include "lobbies/RedeemPopup.h"
#include "lobbies/YesterdaySlot.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/services/RemoteConfig.h"
#include "rules/EnumNames.h"
#include "rules/assets/JsonAssetSource.h"
#include "social/FriendList.h"
#include "social/LoginPopup.h"

using platform::GameObject;
using platform::Object;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

namespace {

// Accepts an unset reference, so callers can switch optional parts of the page without testing
// each one.
void Show(const platform::Ref<GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Earlier listeners are dropped first because FetchData runs twice in a normal fetch; otherwise
// one click would run the handler once for each fill.
void Rebind(const platform::Ref<platform::Button>& button, const Object& owner,
            std::function<void()> handler) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(handler));
}

void SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Gives a copy of the level, or nothing after logging when the asset is missing or unreadable.
// FetchData then leaves its previous configuration in place instead of overwriting it.
std::optional<ZEV::Rules::GameConfigSO> LoadLevel(int32_t dayIndex) {
    // One asset source is kept per resource root for the life of the process, so repeated loads
    // share it and a changed root gets its own.
    static std::map<std::filesystem::path, std::unique_ptr<ZEV::Rules::IAssetSource>> sources;
    auto& source = sources[platform::Resources::Root()];
    if (!source) source = std::make_unique<ZEV::Rules::FileAssetSource>(platform::Resources::Root());
    const std::string path = DailyChallengePlan::LevelAssetPath(dayIndex);
    try {
        if (auto config = source->LoadGameConfig(path)) return *config;
    } catch (const std::exception& error) {
        platform::Debug::LogError("The daily level " + path + " cannot be read: " + error.what());
        return std::nullopt;
    }
    platform::Debug::LogError("The daily level " + path + " is missing");
    return std::nullopt;
}

// An empty id marks a board on which the player has no entry; rank and score are read only after
// this test.
bool HasOwnEntry(const LeaderboardManager& logic) {
    return !logic.Me.id.empty();
}

struct Leader {
    int32_t score = -1, avatar = 0;
    std::string name;
};
// An empty board gives the defaults of Leader: score -1, avatar 0 and no name.
Leader FirstOf(const LeaderboardManager::Entries& page) {
    if (page.empty()) return {};
    return {page.front().score, page.front().avatarCode, page.front().displayName};
}

// The server day of the last daily answer in this process: the boards' versions the run has learnt
// belong to it.
int64_t lastServerDay = -1;

// Held by shared_ptr between FetchData and its request, so an answer that comes after the routine
// was stopped still writes into living memory. On a failed request arrived stays false and the
// routine goes no further.
struct DailyAnswer {
    bool arrived = false;
    std::array<int32_t, 2> indexes{0, 0};
    std::string date;
    int32_t redeem = 0;
};

}  // namespace

// Starts with the boards panel hidden and its button disabled; the second fill enables the button
// once the leaders are known. An outdated build gets the old-version popup in place of login and
// Init, so no fetch is started on that path.
void DailyChallengeLobby::Start() {
    Show(panel, false);
    Show(loading, true);
    if (leaderboardButton) leaderboardButton->SetInteractable(false);
    // The remote value must be greater than the built version: 42 against a build of 41 opens the
    // popup, while 41 against 41 goes on to the lobby.
    if (platform::RemoteConfig::GetInt(kLatestVersion, 0) > InitHelper::builtVersion) {
        OpenOldVersionPopup();
    } else {
        Show(lobbyPanel, false);
        Show(lobbyLoading, true);
        if (lobbyCanvasGroup) lobbyCanvasGroup->interactable = false;
        if (OnlineManager::HasAuthenticatedPlayer()) {
            Init(true);
            OnlineManager::NewsPopup();
        } else if (const GameObject* popup = platform::Resources::Load<GameObject>(kLoginPopup);
                   popup && loginPopupSlot) {
            GameObject* node = Object::Instantiate(*popup, loginPopupSlot.Get());
            loginPopup = node->GetComponent<LoginPopup>();
            if (loginPopup) {
                loginPopup->Init(true);
                // The login may finish after the page is gone, so the callback tests a Ref instead
                // of using a plain this.
                platform::Ref<DailyChallengeLobby> self(this);
                loginPopup->Show([self] {
                    if (self) self->LoginCallback();
                });
            }
        }
    }
    SetInfoButtonCallback(false);
    OnlineManager::StartCheckingRequests();
}

void DailyChallengeLobby::ShowDailyInfoPopup() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    PopupSetup setup;
    setup.title = "POPUP_INFO_TITLE";
    setup.description = "POPUP_INFO_DAILYCHALLENGE";
    setup.cancel = "POPUP_BTN_OK";
    auto close = [menu] { menu->ClosePopup(); };
    menu->OpenPopup(platform::Resources::Load<GameObject>(kGenericPopup), setup, close, close, true, true);
}

// Also serves as the restart after a login, through LoginCallback. The handle in fetch_ is what
// allows FetchNewDay and a second Init to stop the running fetch before starting another.
void DailyChallengeLobby::Init(bool online) {
    CustomGamesLobby::Init(online);
    GoOnlineLobby();
    if (lobbyCanvasGroup) lobbyCanvasGroup->interactable = online;
    // A login while a fetch runs starts over rather than running two.
    if (fetch_) StopCoroutine(fetch_);
    fetch_ = StartCoroutine(FetchLeaderboard());
}

void DailyChallengeLobby::LoginCallback() {
    Init(true);
}

void DailyChallengeLobby::OnShown() {
    // The service and its error listener are created once; showing the page again must not add a
    // second listener, or one error would be handled twice.
    if (friendLogic) return;
    friends_ = std::make_unique<GenericFriendsServices>(false);
    // friends_ owns the service and friendLogic is a plain pointer to it, so the two must be
    // changed together.
    friendLogic = friends_.get();
    platform::Ref<DailyChallengeLobby> self(this);
    friendLogic->FetchErrorOccurred.AddListener(*this, [self](const PelkorErrorOccurence& error) {
        if (!self) return;
        // Throttling is not shown to the player: the friend list, if there is one, is fetched
        // again after the resend wait. Other errors open the networking popup.
        if (error.type != PelkorError::GS_THROTTLE) {
            if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error.type);
            return;
        }
        platform::Ref<FriendList> list(Object::FindObjectOfType<FriendList>());
        if (!list) return;
        self->StartCoroutine(OnlineManager::WaitForResend([list] {
            // The list is tested again here because it can be destroyed during the wait.
            if (list) list->StartCoroutine(list->FetchFriend(FriendListMode::ProfileMode));
        }));
    });
}

void DailyChallengeLobby::GetPlayerInfo(std::function<void()> callback) {
    FetchOwnPlayerInfo(*this, std::move(callback));
}

// Reads the boards one after another. For the first two, FetchData brings the player's own entry
// and its callback then queries the page that holds the leader. That query is not awaited, so
// pendingReads_ tracks it: the count goes up before each board is read and down when its leader
// arrives.
platform::Routine DailyChallengeLobby::FetchLeaderboard() {
    // Clearing the outer optional means yesterday's board has not been read in this run, so a
    // placing from the previous run cannot be counted.
    yesterdayPlacing_.reset();
    // The models of a stopped run are replaced below; their pages never answer.
    pendingReads_ = 0;
    // The early fill runs beside the board requests and leaves the loading cover up. Ranks and
    // leaders may still be missing then; the second fill draws them again.
    StartCoroutine(FetchData(false));
    platform::Ref<DailyChallengeLobby> self(this);

    todayLeaderboardLogic = std::make_shared<LeaderboardManager>();
    todayLeaderboardLogic->Setup(LeaderboardType::DailyChallenge, Expansion::None);
    ++pendingReads_;
    co_await todayLeaderboardLogic->FetchData([this] {
        // The own entry is read at once, so the second fill never waits on the profile request.
        const auto& me = todayLeaderboardLogic->Me;
        // Without an entry both rank and score become -1, which FetchData draws as an empty rank
        // and "--".
        todayRank = HasOwnEntry(*todayLeaderboardLogic) ? me.rank : -1;
        todayScore = todayRank == -1 ? -1 : me.score;
        GetPlayerInfo({});
        platform::Ref<DailyChallengeLobby> page(this);
        todayLeaderboardLogic->QueryPage(LeaderboardType::DailyChallenge, Expansion::None,
                                         [page](const LeaderboardManager::Entries& entries) {
                                             if (!page) return;
                                             const Leader leader = FirstOf(entries);
                                             page->todayLeaderScore = leader.score;
                                             page->todayLeaderAvatar = leader.avatar;
                                             page->todayLeaderName = leader.name;
                                             // The test keeps the count from going below zero,
                                             // since a restarted fetch sets it back to zero.
                                             if (page->pendingReads_ > 0) --page->pendingReads_;
                                         });
    });

    yesterdayLeaderboardLogic = std::make_shared<LeaderboardManager>();
    yesterdayLeaderboardLogic->Setup(LeaderboardType::DailyChallengeYesterday, Expansion::None);
    ++pendingReads_;
    co_await yesterdayLeaderboardLogic->FetchData([this] {
        const auto& me = yesterdayLeaderboardLogic->Me;
        const bool own = HasOwnEntry(*yesterdayLeaderboardLogic);
        yesterdayRank = own ? me.rank : -1;
        yesterdayScore = yesterdayRank == -1 ? -1 : me.score;
        // The outer optional is set even when the player has no entry. An empty inner value then
        // means the board was read and holds no placing, which CountYesterdayOnce must tell apart
        // from a board not read yet.
        yesterdayPlacing_ = own ? std::optional<int32_t>(me.rank) : std::nullopt;
        CountYesterdayOnce();
        platform::Ref<DailyChallengeLobby> page(this);
        yesterdayLeaderboardLogic->QueryPage(LeaderboardType::DailyChallengeYesterday, Expansion::None,
                                             [page](const LeaderboardManager::Entries& entries) {
                                                 if (!page) return;
                                                 const Leader leader = FirstOf(entries);
                                                 page->yesterdayLeaderScore = leader.score;
                                                 page->yesterdayLeaderAvatar = leader.avatar;
                                                 page->yesterdayLeaderName = leader.name;
                                                 if (page->pendingReads_ > 0) --page->pendingReads_;
                                             });
    });

    alltimeLeaderboardLogic = std::make_shared<LeaderboardManager>();
    alltimeLeaderboardLogic->Setup(LeaderboardType::DailyChallengeAlltime, Expansion::None);
    // Only the page is queried here. The player's own all-time entry is loaded when the boards are
    // opened, by OnLeaderboardButton or OpenDailyBoard.
    alltimeLeaderboardLogic->QueryPage(LeaderboardType::DailyChallengeAlltime, Expansion::None,
                                       [self](const LeaderboardManager::Entries&) {
                                           if (self) self->StartCoroutine(self->FetchData(true));
                                       });
}

// Called when yesterday's board is read and again when its level is loaded, because either can
// come last. It does nothing until placing, level, server day and player id are all there.
void DailyChallengeLobby::CountYesterdayOnce() {
    const auto id = OnlineManager::AuthenticatedPlayerId();
    if (!yesterdayPlacing_ || !yesterdayLoaded_ || serverDay_ < 0 || !id) return;
    // The placing belongs to the day before the server's day: with serverDay_ at 20000 it is
    // counted under day 19999. Both fills can reach this call, so it may run more than once in a
    // visit.
    DailyAchievements::CountOnce(*id, serverDay_ - 1, *yesterdayPlacing_,
                                 yesterdayGameConfigSO.activeExpansion);
}

// Asks the backend for the day's indexes, date and points, then redraws the page from them and
// from the fields FetchLeaderboard has filled. With disableLoadingPanel true it also waits for
// both leaders and reveals the lobby.
platform::Routine DailyChallengeLobby::FetchData(bool disableLoadingPanel) {
    auto answer = std::make_shared<DailyAnswer>();
    OnlineManager::GetDailyChallenges([answer](PelkorResult error,
                                               std::optional<std::array<int32_t, 2>> indexes,
                                               const std::string& date, int32_t redeem) {
        if (error || !indexes) {
            // The page stays as it is; the player leaves through the menu.
            if (MenuLogic* menu = MenuLogic::Instance())
                menu->OpenNetworkingErrorPopup(error ? error->type : PelkorError::TIMEOUT);
            return;
        }
        answer->indexes = *indexes;
        answer->date = date;
        answer->redeem = redeem;
        answer->arrived = true;
    });
    while (!answer->arrived) co_await platform::NextFrame{};
    // The final fill waits for the leaders of both boards.
    while (disableLoadingPanel && pendingReads_ > 0) co_await platform::NextFrame{};
    todayDailyIndex = answer->indexes[0];
    yesterdayDailyIndex = answer->indexes[1];
    dateAsString = answer->date;
    redeemablePoints = answer->redeem;

    // A date that cannot be parsed is logged and leaves the countdown and serverDay_ as they were;
    // the rest of the page is still filled.
    if (const auto time = DailyChallengePlan::ParseServerTime(dateAsString)) {
        // -1 means no day is known yet, so the first answer is accepted. If the last answer was
        // from day 20000 and this one is from 20001, the fill is abandoned and everything is read
        // again.
        const bool dayMovedOn = lastServerDay >= 0 && time->day != lastServerDay;
        lastServerDay = time->day;
        if (dayMovedOn) {
            // Left on an earlier server day (a game kept open overnight): yesterday's board would be read
            // with the versions of that day.
            FetchNewDay();
            co_return;
        }
        serverDay_ = time->day;
        // Both fills get here, and without stopping the first countdown two routines would write
        // timerText in turn.
        if (countdown_) StopCoroutine(countdown_);
        countdown_ = StartCoroutine(UpdateRemainingTime(*time));
    } else {
        platform::Debug::LogError("The server's date cannot be read: " + dateAsString);
    }

    SetText(todayRankText, todayRank == -1 ? "" : "#" + std::to_string(todayRank));
    SetText(todayScoreText, todayRank == -1 ? "--" : std::to_string(todayScore));
    Show(todayScoreParent, true);

    platform::Ref<DailyChallengeLobby> self(this);
    if (auto config = LoadLevel(todayDailyIndex)) todayGameConfigSO = *config;
    if (todayDailySlot)
        todayDailySlot->Init(
            todayGameConfigSO, true,
            [self] {
                // The configuration is read at the click, not copied now, so the popup shows the
                // level of the latest fill.
                if (self) self->ActivateDetails(self->todayGameConfigSO, true);
            },
            this, todayLeaderboardLogic.get());
    const Expansion expansion = todayGameConfigSO.activeExpansion;
    if (dynamicColors) dynamicColors->InitColors(expansion, false);
    std::string name = ZEV::Rules::EnumName(expansion);
    // The localization keys are in capitals, so a name such as Wood becomes EXPANSION_NAME_WOOD.
    // The unsigned char parameter matters because toupper is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    SetText(expansionText, LocalizationManager::LocalizedString("EXPANSION_NAME_" + name));

    if (auto config = LoadLevel(yesterdayDailyIndex)) {
        yesterdayGameConfigSO = *config;
        // Set only after a successful load, so the expansion of a default configuration does not
        // count towards achievements.
        yesterdayLoaded_ = true;
        CountYesterdayOnce();
    }
    // This slot gets leader, score and rank as values, so later changes to the fields show only
    // when Init is called again. That is why the final fill has to wait for the leaders.
    if (yesterdayDailySlot)
        yesterdayDailySlot->Init(
            yesterdayGameConfigSO,
            [self] {
                if (self) self->ActivateDetails(self->yesterdayGameConfigSO, false);
            },
            yesterdayLeaderScore, yesterdayLeaderAvatar, yesterdayLeaderName, yesterdayScore, yesterdayRank,
            this, yesterdayLeaderboardLogic.get());

    Show(noResultsText, false);
    // Only the final fill uncovers the page and enables the boards button, when the three models
    // exist and both leaders have arrived.
    if (disableLoadingPanel) {
        Show(lobbyPanel, true);
        Show(lobbyLoading, false);
        if (lobbyCanvasGroup) lobbyCanvasGroup->interactable = true;
        if (leaderboardButton) {
            leaderboardButton->SetInteractable(true);
            // The button lies over the boards page as well, so it is not part of the page's content.
            if (GameObject* container = leaderboardButton->gameObject().parent()) container->SetActive(true);
        }
    }
    const std::string sprite =
        ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
    if (lobbyAvatar) lobbyAvatar->sprite = sprite;
    if (avatar && avatar->playerAvatar) avatar->playerAvatar->sprite = sprite;
    // The marker shows while the player has no entry on today's board.
    Show(newGo, todayRank == -1);
    Rebind(leaderboardButton, *this, [self] {
        if (self) self->OnLeaderboardButton();
    });
    SetRedeemButtonState(redeemablePoints > 0, false);
}

// Counts one-second waits from the server's time and does not consult the device clock. Started at
// 23:59:58 it shows two seconds left, then one, and on the third pass CountdownAfter gives nothing
// and the new day is fetched.
platform::Routine DailyChallengeLobby::UpdateRemainingTime(DailyChallengePlan::ServerTime start) {
    for (int64_t elapsed = 0;; ++elapsed) {
        const auto text = DailyChallengePlan::CountdownAfter(start, elapsed);
        if (!text) {
            // A new server day: a new challenge, not the old one counted from 24:00:00.
            countdown_ = {};
            FetchNewDay();
            co_return;
        }
        SetText(timerText, *text);
        co_await platform::WaitForSeconds(1);
    }
}

// Reached from the countdown and from FetchData. Coming from the countdown, lastServerDay is still
// the day that ended; without the reset to -1 the next answer would look like one more change of
// day and start a further fetch.
void DailyChallengeLobby::FetchNewDay() {
    // The boards' versions learnt so far belong to the day that ended.
    LeaderboardManager::ResetRun();
    lastServerDay = -1;  // the next answer's day is the one of the versions learnt from now on
    if (fetch_) StopCoroutine(fetch_);
    fetch_ = StartCoroutine(FetchLeaderboard());
}

// Asks the backend again how many points are waiting, as the number from the last fill may be out
// of date. With points it redeems them, reloads the all-time board and fills the recap popup; with
// none it opens the all-time board at once and refreshes it after loading. redeeming_ ignores
// further presses while the requests run.
void DailyChallengeLobby::OnLeaderboardButton() {
    if (redeeming_) return;
    Show(panel, true);
    Show(loading, false);
    SetInfoButtonCallback(true);
    platform::Ref<DailyChallengeLobby> self(this);
    // Decided from the points known before the request, so the popup can cover the page while the
    // answer is awaited.
    const bool recapShown = redeemablePoints > 0 && redeemPopup;
    if (recapShown)
        redeemPopup->Init([self] {
            if (self) self->AcknowledgeRedeem();
        });
    redeeming_ = true;
    OnlineManager::GetDailyChallenges([self, recapShown](PelkorResult error,
                                                         std::optional<std::array<int32_t, 2>>,
                                                         const std::string&, int32_t points) {
        if (!self) return;
        if (error) {
            self->redeeming_ = false;
            if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error->type);
            return;
        }
        if (points > 0) {
            OnlineManager::RedeemPoints(
                [self, points](PelkorResult redeemError, int32_t) {
                    if (!self) return;
                    if (redeemError) {
                        self->redeeming_ = false;
                        if (MenuLogic* menu = MenuLogic::Instance())
                            menu->OpenNetworkingErrorPopup(redeemError->type);
                        return;
                    }
                    // The routine keeps the model it runs on, whatever a new fetch puts in its place.
                    std::shared_ptr<LeaderboardManager> alltime = self->alltimeLeaderboardLogic;
                    if (!alltime) return;
                    self->StartCoroutine(alltime->FetchData([self, points, alltime] {
                        if (!self) return;
                        self->redeeming_ = false;
                        // With justInit false this only refreshes a page that is already open.
                        // After a redeem the page is opened by AcknowledgeRedeem, when the player
                        // dismisses the recap.
                        if (self->leaderboards)
                            self->leaderboards->Init(*self, LeaderboardType::DailyChallengeAlltime,
                                                     Expansion::None, false);
                        const auto& me = alltime->Me;
                        if (self->redeemPopup)
                            self->redeemPopup->GetOnlinePlayerInfo(points, me.id.empty() ? 0 : me.score,
                                                                   self->yesterdayRank);
                    }));
                },
                points);
            return;
        }
        self->redeeming_ = false;
        // The page opens before its data is there; the second Init below, with false, redraws it
        // once the model is loaded.
        if (self->leaderboards)
            self->leaderboards->Init(*self, LeaderboardType::DailyChallengeAlltime, Expansion::None, true);
        std::shared_ptr<LeaderboardManager> alltime = self->alltimeLeaderboardLogic;
        if (!alltime) return;
        self->StartCoroutine(alltime->FetchData([self, recapShown, alltime] {
            if (!self) return;
            if (self->leaderboards)
                self->leaderboards->Init(*self, LeaderboardType::DailyChallengeAlltime, Expansion::None,
                                         false);
            // Redeemed elsewhere meanwhile: the recap shows what there is instead of keeping its cover.
            if (recapShown && self->redeemPopup) {
                const auto& me = alltime->Me;
                self->redeemPopup->GetOnlinePlayerInfo(0, me.id.empty() ? 0 : me.score, self->yesterdayRank);
            }
        }));
    });
}

// Ends the recap: opens the all-time board, hides the popup and the button's container, and sets
// the points to zero so that the next press does not show the recap again. The container comes
// back with the next final fill.
void DailyChallengeLobby::AcknowledgeRedeem() {
    if (leaderboards)
        leaderboards->Init(*this, LeaderboardType::DailyChallengeAlltime, Expansion::None, true);
    if (redeemPopup) redeemPopup->gameObject().SetActive(false);
    if (leaderboardButton)
        if (GameObject* container = leaderboardButton->gameObject().parent()) container->SetActive(false);
    redeemablePoints = 0;
    SetRedeemButtonState(false, false);
    if (leaderboards)
        if (DailyLeaderboard* board = leaderboards->CurrentLeaderboard()) board->RedeemWarning(false);
}

// Opens the board at once and refreshes it when the row's model has loaded.
void DailyChallengeLobby::OpenDailyBoard(LeaderboardType type, Expansion expansion,
                                         LeaderboardManager* logic) {
    if (!leaderboards) return;
    leaderboards->Init(*this, type, expansion, true);
    // The row's model is one of the page's three; holding it keeps it alive while it loads.
    std::shared_ptr<LeaderboardManager> model;
    // The raw pointer is matched against the shared ones to obtain ownership. A pointer to a model
    // that a newer fetch has replaced matches none, and the page then stays open without this
    // reload.
    for (const auto* own : {&todayLeaderboardLogic, &yesterdayLeaderboardLogic, &alltimeLeaderboardLogic})
        if (own->get() == logic) model = *own;
    if (!model) return;
    platform::Ref<DailyChallengeLobby> self(this);
    StartCoroutine(model->FetchData([self, type, expansion, model] {
        if (!self) return;
        if (self->leaderboards) self->leaderboards->Init(*self, type, expansion, false);
        self->SetInfoButtonCallback(true);
    }));
}

// Creates a popup at each call and passes it the leader and own values as they are now; a rank or
// score of -1 stands for no entry.
void DailyChallengeLobby::ActivateDetails(const ZEV::Rules::GameConfigSO& gameConfig, bool isToday) {
    if (!dailyDetailsSlot) return;
    DailyDetailsPopup* popup = DailyDetailsPopup::Create(*dailyDetailsSlot);
    if (!popup) return;
    lastDetails = popup;
    if (isToday)
        popup->Init(gameConfig, this, true, todayLeaderScore, todayLeaderName, todayLeaderAvatar,
                    todayDailyIndex, todayScore, todayRank, false, {});
    else
        popup->Init(gameConfig, this, false, yesterdayLeaderScore, yesterdayLeaderName, yesterdayLeaderAvatar,
                    yesterdayDailyIndex, yesterdayScore, yesterdayRank, false, {});
}

// The arrow depends on shine as well, so passing arrow true without shine still hides it.
void DailyChallengeLobby::SetRedeemButtonState(bool shine, bool arrow) {
    SetText(redeemButtonLabel,
            LocalizationManager::LocalizedString(shine ? "LEADERBOARD_REDEEM" : "LEADERBOARD_TEXT_TITLE"));
    Show(redeemableAnimatorGo, shine);
    if (redeemableAnimator) redeemableAnimator->SetBool("Shine", shine);
    Show(redeemableArrow, shine && arrow);
}

// Start selects the general daily text and opening a board selects the boards' own info popup.
// Rebind replaces the previous handler, so one of the two is active at a time.
void DailyChallengeLobby::SetInfoButtonCallback(bool openCustomPopup) {
    platform::Ref<DailyChallengeLobby> self(this);
    Rebind(infoButton, *this, [self, openCustomPopup] {
        if (!self) return;
        if (openCustomPopup)
            Show(self->leaderboardsInfoPopup, true);
        else
            self->ShowDailyInfoPopup();
    });
}
