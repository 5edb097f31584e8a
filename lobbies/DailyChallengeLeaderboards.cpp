/*
 * Runs the leaderboard page of the daily challenge in two layouts. Landscape has one board that
 * toggles refill; the other layout has three boards as snapping pages. Init takes over the lobby's
 * models and builds the boards when the page was not yet active. After that OnToggle or
 * OnPageChanged sets the current type and expansion, FetchLeaderboard makes a fresh model for that
 * pair, and RefreshGraphic redraws the current board when the data is in. OnDisable drops the
 * boards, so the next opening builds them again.
 */
#include "lobbies/DailyChallengeLeaderboards.h"

#include <algorithm>
#include <cctype>

#include "app/DataManager.h"
#include "app/DeviceInfo.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "backend/BackendConnection.h"
#include "backend/GenericFriendsServices.h"
#include "backend/LeaderboardManager.h"
#include "backend/OnlineManager.h"
#include "backend/api/DirectCalls.h"
#include "lobbies/DailyChallengeLobby.h"
#include "lobbies/OwnPlayerInfo.h"
#include "platform/ComponentRegistry.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

using platform::GameObject;
using platform::Object;
using StudioBrisvane::Utils::DeviceInfo;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

namespace {

void Show(const platform::Ref<GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// The phone boards' order in the scroll view.
int IndexOf(LeaderboardType t) {
    // These numbers must match the order of the SetupLeaderboard calls in InstantiateLeaderboards,
    // because Init uses them to choose the page to snap to.
    switch (t) {
        case LeaderboardType::DailyChallengeYesterday:
            return 0;
        case LeaderboardType::DailyChallenge:
            return 1;
        default:
            return 2;
    }
}

// Gives null after logging when the template can't be loaded; the callers test for it and go on
// without that board or toggle.
GameObject* Make(const char* path, GameObject* parent) {
    const GameObject* original = platform::Resources::Load<GameObject>(path);
    if (!original) {
        platform::Debug::LogError(std::string("The template ") + path + " is missing");
        return nullptr;
    }
    return Object::Instantiate(*original, parent);
}

// The board goes into the scroll view's content as one snapping page.
void AddPage(platform::ScrollSnap* scroll, GameObject& page) {
    // Without a scroll view the board stays under the parent it was created with.
    if (!scroll) return;
    if (GameObject* content = scroll->content.Get()) page.SetParent(content);
    if (auto* element = page.GetComponent<platform::LayoutElement>()) scroll->AddElement(*element);
}

std::string ExpansionLabel(LeaderboardType t, Expansion e) {
    // The all-time board spans expansions and so gets a placeholder. Otherwise the enum name is
    // put in capitals to form the text key: "Abc" would look up EXPANSION_NAME_ABC. The lambda
    // takes an unsigned char because std::toupper is undefined for negative values.
    if (t == LeaderboardType::DailyChallengeAlltime) return "--";
    std::string name = ZEV::Rules::EnumName(e);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return LocalizationManager::LocalizedString("EXPANSION_NAME_" + name);
}

}  // namespace

bool DailyChallengeLeaderboards::Landscape() {
    return DeviceInfo::ScreenRatioCategory() == DeviceInfo::RatioCategory::landscape;
}

void DailyChallengeLeaderboards::Awake() {
    if (!closeButton) return;
    platform::Ref<DailyChallengeLeaderboards> self(this);
    // Earlier listeners go first, so that a click runs this handler alone.
    closeButton->onClick.RemoveAllListeners();
    closeButton->onClick.AddListener(*this, [self] {
        if (!self) return;
        if (DailyChallengeLobby* owner = self->lobby.Get()) {
            owner->SetInfoButtonCallback(false);
            self->ShowLobbyButton(true);
            owner->SetRedeemButtonState(owner->redeemablePoints > 0, true);
        }
        // Hiding the page comes last, after the lobby's buttons have been set for the return.
        self->gameObject().SetActive(false);
    });
}

void DailyChallengeLeaderboards::Init(DailyChallengeLobby& owner, LeaderboardType t, Expansion e,
                                      bool justInit) {
    // Without justInit the call can refresh an open page but not open a hidden one.
    if (!justInit && !gameObject().activeInHierarchy()) return;
    lobby = &owner;
    // Must be read before SetActive below; afterwards it could no longer tell an opening from a
    // refresh, and the boards would not be built.
    const bool wasActive = gameObject().activeInHierarchy();
    // The page holds its own shared pointers. FetchLeaderboard later replaces these and leaves the
    // lobby's untouched.
    todayLeaderboardLogic = owner.todayLeaderboardLogic;
    yesterdayLeaderboardLogic = owner.yesterdayLeaderboardLogic;
    allTimeleaderboardLogic = owner.alltimeLeaderboardLogic;
    currentType = t;
    currentExpansion = e;

    const std::string avatar =
        ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
    if (myAvatar) myAvatar->sprite = avatar;
    if (lobbyAvatar) lobbyAvatar->sprite = avatar;
    if (loggedName) loggedName->SetText(OnlineManager::AuthenticatedDisplayedName().value_or(""));

    // Today's board always shows the button, the all-time board only while points wait to be
    // redeemed, and yesterday's never.
    if (t == LeaderboardType::DailyChallenge)
        ShowLobbyButton(true);
    else if (t == LeaderboardType::DailyChallengeAlltime)
        ShowLobbyButton(owner.redeemablePoints > 0);
    else
        ShowLobbyButton(false);

    if (!friendLogic) friendLogic = std::make_shared<GenericFriendsServices>(false);

    gameObject().SetActive(true);
    // A refresh of an open page keeps its boards and toggles; only a real opening builds them.
    if (!wasActive) InstantiateLeaderboards();
    Show(owner.lobbyPanel, false);

    if (Landscape()) {
        // The fetch for this layout happens in ForceSelectToggle one frame later, so this branch
        // doesn't start one itself.
        StartCoroutine(SelectToggleOnEnable_CR());
    } else {
        if (platform::ScrollSnap* scroll = leaderboardsScroll.Get()) {
            scroll->SnapToIndex(IndexOf(t));
            // The index is read back from the scroll view. If the snap then reports this same
            // page, OnPageChanged finds no change and doesn't fetch a second time.
            cachedLeaderboardIndex = scroll->CurrentIndex();
        }
        // A reopening on another board leaves the one seen before behind.
        for (size_t i = 0; i < leaderboards.size(); ++i)
            if (leaderboards[i] && static_cast<int>(i) != cachedLeaderboardIndex)
                leaderboards[i]->SetInteractable(false, false);
        if (DailyLeaderboard* board = CurrentLeaderboard()) board->SetInteractable(true, false);
        ShowDot(cachedLeaderboardIndex);
        FetchLeaderboard();
    }
    StartCoroutine(FetchFriends_CR());
}

// Returns the address of the page's pointer rather than the model, so FetchLeaderboard can put a
// new model in its place. Other types have no slot and give null.
std::shared_ptr<LeaderboardManager>* DailyChallengeLeaderboards::ModelOf(LeaderboardType t) {
    switch (t) {
        case LeaderboardType::DailyChallenge:
            return &todayLeaderboardLogic;
        case LeaderboardType::DailyChallengeYesterday:
            return &yesterdayLeaderboardLogic;
        case LeaderboardType::DailyChallengeAlltime:
            return &allTimeleaderboardLogic;
        default:
            return nullptr;
    }
}

// Boards are handed a plain pointer, while FetchLeaderboard may replace the page's shared one at
// any time. The copy in shownModels_ keeps such a model alive until the next build. The search
// keeps a model from being held twice when the player returns to a board.
LeaderboardManager* DailyChallengeLeaderboards::KeepShown(LeaderboardType t) {
    std::shared_ptr<LeaderboardManager>* model = ModelOf(t);
    if (!model || !*model) return nullptr;
    if (std::find(shownModels_.begin(), shownModels_.end(), *model) == shownModels_.end())
        shownModels_.push_back(*model);
    return model->get();
}

void DailyChallengeLeaderboards::InstantiateLeaderboards() {
    for (const auto& parent : togglesParents) {
        // The old toggles must go at once: the loop waits for childCount to fall, and a removal
        // put off to the end of the frame would leave it running forever.
        if (!parent) continue;
        while (parent->childCount() > 0) Object::DestroyImmediate(parent->GetChild(0));
    }
    leaderboards.clear();
    // Kept until now: the boards of the last closing go only at the end of its frame, and an answer may
    // still reach them before.
    shownModels_.clear();
    // Both expansions are needed by the setup calls below, so they are taken from the lobby first.
    if (DailyChallengeLobby* owner = lobby.Get()) {
        todaysExpansion = owner->todayGameConfigSO.activeExpansion;
        yesterdaysExpansion = owner->yesterdayGameConfigSO.activeExpansion;
    }
    platform::ScrollSnap* scroll = leaderboardsScroll.Get();
    if (Landscape()) {
        toggles.clear();
        GameObject* node =
            Make(kBoardTemplate, scroll && scroll->content ? scroll->content.Get() : &gameObject());
        if (auto* board = node ? node->GetComponent<DailyLeaderboard>() : nullptr) {
            landscapeLeaderboard = board;
            AddPage(scroll, *node);
            if (scroll) scroll->movementType = platform::ScrollRect::MovementType::Clamped;
            leaderboards.emplace_back(board);
        }
        // The last argument picks an entry of togglesParents, not a page: today is 0 and yesterday
        // 1 here, the reverse of the phone pages.
        SetupToggle(LeaderboardType::DailyChallengeYesterday, yesterdaysExpansion, 1);
        SetupToggle(LeaderboardType::DailyChallenge, todaysExpansion, 0);
        SetupToggle(LeaderboardType::DailyChallengeAlltime, Expansion::None, 2);
        Show(counterDotsParent, false);
        Show(toggleGroupParent, true);
    } else {
        SetupLeaderboard(LeaderboardType::DailyChallengeYesterday, yesterdaysExpansion, 0);
        SetupLeaderboard(LeaderboardType::DailyChallenge, todaysExpansion, 1);
        SetupLeaderboard(LeaderboardType::DailyChallengeAlltime, Expansion::None, 2);
        Show(counterDotsParent, true);
        Show(toggleGroupParent, false);
        if (scroll) {
            platform::Ref<DailyChallengeLeaderboards> self(this);
            // This runs at each opening on the same scroll view, so the listener of the last
            // opening is removed first; otherwise they would pile up.
            scroll->onSnapFinished.RemoveListeners(*this);
            scroll->onSnapFinished.AddListener(*this, [self] {
                if (self) self->OnPageChanged();
            });
        }
    }
    if (DynamicColorsHelper* colours = dynamicColorsHelper.Get())
        colours->InitColors(currentExpansion, false);
}

// A board's position comes from the order of the calls. It is appended both to leaderboards and to
// the scroll view, and CurrentLeaderboard depends on the two indexes agreeing.
void DailyChallengeLeaderboards::SetupLeaderboard(LeaderboardType t, Expansion e, int) {
    GameObject* node = Make(kBoardTemplate, leaderboardParent ? leaderboardParent.Get() : &gameObject());
    auto* board = node ? node->GetComponent<DailyLeaderboard>() : nullptr;
    if (!board) return;
    board->Init(*this, e, t, KeepShown(t));
    leaderboards.emplace_back(board);
    AddPage(leaderboardsScroll.Get(), *node);
    if (board->expansionNameLabel) board->expansionNameLabel->SetText(ExpansionLabel(t, e));
    if (DynamicColorsHelper* colours = board->dynamicColorsHelper.Get()) colours->InitColors(e, false);
    // Boards start without input; Init then enables the one in view.
    board->SetInteractable(false, false);
}

// An index outside togglesParents, or an empty entry there, puts the toggle under the page itself.
void DailyChallengeLeaderboards::SetupToggle(LeaderboardType t, Expansion e, int index) {
    GameObject* parent = index >= 0 && index < static_cast<int>(togglesParents.size())
                             ? togglesParents[static_cast<size_t>(index)].Get()
                             : nullptr;
    GameObject* node = Make(kToggleTemplate, parent ? parent : &gameObject());
    ExpansionToggle* toggle = node ? node->GetComponent<ExpansionToggle>() : nullptr;
    if (!toggle) return;
    toggle->Init(t);
    toggle->expansion = e;
    if (platform::Toggle* widget = toggle->toggle.Get()) {
        if (toggleGroup) widget->SetGroup(toggleGroup.Get());
        // Set silently and before the listener is added, so building the toggles doesn't start
        // OnToggle. ForceSelectToggle fills the first board instead.
        widget->SetIsOnWithoutNotify(t == currentType);
        platform::Ref<DailyChallengeLeaderboards> self(this);
        platform::Ref<ExpansionToggle> toggleRef(toggle);
        widget->onValueChanged.AddListener(*this, [self, toggleRef](bool on) {
            if (self && toggleRef) self->OnToggle(*toggleRef, on);
        });
    }
    toggles.emplace_back(toggle);
}

// Called for the toggle going off as well as the one going on. It relies on the one going off
// being reported first: that call still matches currentType and stops, and the second call
// switches the board.
void DailyChallengeLeaderboards::OnToggle(ExpansionToggle& toggle, bool on) {
    toggle.Toggle(on);
    const LeaderboardType t = toggle.leaderboardType;
    if (t == currentType) return;  // the toggle that was on, switched off
    currentType = t;
    currentExpansion = toggle.expansion;
    DailyChallengeLobby* owner = lobby.Get();
    const bool waiting = owner && owner->redeemablePoints > 0;
    ShowLobbyButton(t == LeaderboardType::DailyChallengeAlltime && waiting);
    DailyLeaderboard* board = landscapeLeaderboard.Get();
    if (!board) return;
    // Landscape reuses its single board, so a switch gives it the new type, expansion and model in
    // place of creating another.
    board->Init(*this, toggle.expansion, t, KeepShown(t));
    board->ShowLoading(true);
    // While points wait, the all-time board shows the redeem warning and the lobby's redeem
    // button, and nothing is fetched.
    if (t == LeaderboardType::DailyChallengeAlltime && waiting) {
        board->RedeemWarning(true);
        owner->SetRedeemButtonState(true, true);
        return;
    }
    board->RedeemWarning(false);
    ShowLobbyButton(false);
    FetchLeaderboard();
}

// Fills the landscape board for the type chosen in Init. OnToggle would stop at once for that
// type, since it equals currentType, so the board is set up and fetched directly here. The
// expansion follows the type: none for all-time, today's or yesterday's otherwise.
void DailyChallengeLeaderboards::ForceSelectToggle() {
    for (const auto& toggle : toggles)
        if (toggle && toggle->leaderboardType == currentType) toggle->Toggle(true);
    DailyLeaderboard* board = landscapeLeaderboard.Get();
    if (!board) return;
    switch (currentType) {
        case LeaderboardType::DailyChallengeAlltime:
            board->Init(*this, Expansion::None, currentType, KeepShown(currentType));
            break;
        case LeaderboardType::DailyChallenge:
            board->Init(*this, todaysExpansion, currentType, KeepShown(currentType));
            break;
        default:
            board->Init(*this, yesterdaysExpansion, currentType, KeepShown(currentType));
            break;
    }
    FetchLeaderboard();
}

platform::Routine DailyChallengeLeaderboards::SelectToggleOnEnable_CR() {
    // One frame passes between building the toggles in Init and selecting one.
    co_await platform::NextFrame{};
    ForceSelectToggle();
}

// The result may be null, and callers test for it: a missing landscape board, or an index with no
// entry, such as 2 when only two boards could be created. Without a scroll view the remembered
// index is used.
DailyLeaderboard* DailyChallengeLeaderboards::CurrentLeaderboard() const {
    if (Landscape()) return landscapeLeaderboard.Get();
    const int index = leaderboardsScroll ? leaderboardsScroll->CurrentIndex() : cachedLeaderboardIndex;
    if (index < 0 || index >= static_cast<int>(leaderboards.size())) return nullptr;
    return leaderboards[static_cast<size_t>(index)].Get();
}

void DailyChallengeLeaderboards::FetchLeaderboard() {
    // Leaving before ShowLoading keeps the loading sign from being raised for a request that is
    // never made.
    if (!OnlineManager::HasAuthenticatedPlayer()) return;
    if (DailyLeaderboard* board = CurrentLeaderboard()) board->ShowLoading(true);
    std::shared_ptr<LeaderboardManager>* slot = ModelOf(currentType);
    if (!slot) return;
    // Each fetch gets its own model, so an answer to an earlier one can't write into the data of
    // this one.
    auto model = std::make_shared<LeaderboardManager>();
    model->Setup(currentType, currentExpansion);
    *slot = model;
    platform::Ref<DailyChallengeLeaderboards> self(this);
    // Two steps hang on this model: the page of entries triggers the lookup of the player's own
    // info, and the end of FetchData triggers the redraw. Both check that the page still exists.
    model->QueryPage(currentType, currentExpansion, [self](const LeaderboardManager::Entries&) {
        if (self) self->GetPlayerInfo({});
    });
    // The routine holds the model: a later fetch may replace the page's copy while this one runs.
    StartCoroutine(model->FetchData([self, model] {
        if (self) self->RefreshGraphic();
    }));
}

void DailyChallengeLeaderboards::RefreshGraphic() {
    // Draws the board that is current when the call comes, which need not be the one in view when
    // the fetch began.
    if (DailyLeaderboard* board = CurrentLeaderboard()) board->RefreshGraphic();
    if (!Landscape())
        ShowDot(leaderboardsScroll ? leaderboardsScroll->CurrentIndex() : cachedLeaderboardIndex);
}

void DailyChallengeLeaderboards::OnPageChanged() {
    platform::ScrollSnap* scroll = leaderboardsScroll.Get();
    if (!scroll) return;
    const int index = scroll->CurrentIndex();
    // A drag that snaps back to the same page ends here, without a new fetch.
    if (index == cachedLeaderboardIndex) return;
    const auto at = [this](int i) -> DailyLeaderboard* {
        return i >= 0 && i < static_cast<int>(leaderboards.size())
                   ? leaderboards[static_cast<size_t>(i)].Get()
                   : nullptr;
    };
    if (DailyLeaderboard* old = at(cachedLeaderboardIndex)) old->SetInteractable(false, false);
    DailyLeaderboard* board = at(index);
    if (board) {
        board->SetInteractable(true, false);
        // Type and expansion must be taken from the new board before FetchLeaderboard runs,
        // because it picks the slot and sets up the model from them.
        currentType = board->currentType;
        currentExpansion = board->currentExpansion;
    }
    cachedLeaderboardIndex = index;
    if (DynamicColorsHelper* colours = dynamicColorsHelper.Get())
        colours->InitColors(index == 0 || !board ? Expansion::None : board->currentExpansion, false);
    ShowDot(index);
    DailyChallengeLobby* owner = lobby.Get();
    // The same rule as in OnToggle: with 5 points waiting the all-time page shows the warning and
    // leaves without a fetch, with 0 it goes on to fetch.
    if (board && currentType == LeaderboardType::DailyChallengeAlltime && owner &&
        owner->redeemablePoints > 0) {
        board->RedeemWarning(true);
        ShowLobbyButton(true);
        owner->SetRedeemButtonState(true, true);
        return;
    }
    if (board) board->RedeemWarning(false);
    ShowLobbyButton(false);
    FetchLeaderboard();
}

// Lights one dot at most; an index such as -1 matches none and turns them all off.
void DailyChallengeLeaderboards::ShowDot(int index) {
    for (size_t i = 0; i < counterDots.size(); ++i) Show(counterDots[i], static_cast<int>(i) == index);
}

void DailyChallengeLeaderboards::ShowLobbyButton(bool shown) {
    DailyChallengeLobby* owner = lobby.Get();
    if (!owner || !owner->leaderboardButton) return;
    // The parent of the button is switched, not the button itself, so whatever else sits in that
    // container appears and disappears with it.
    if (GameObject* container = owner->leaderboardButton->gameObject().parent()) container->SetActive(shown);
}

void DailyChallengeLeaderboards::GetPlayerInfo(std::function<void()> callback) {
    FetchOwnPlayerInfo(*this, std::move(callback));
}

// The request is started but not awaited: the routine ends a frame later whether or not an answer
// has come. The ids arrive through the callback, and until then, or after an error, the list stays
// empty.
platform::Routine DailyChallengeLeaderboards::FetchFriends_CR() {
    friendListIds.clear();
    platform::Ref<DailyChallengeLeaderboards> self(this);
    backend::api::GetFriendsList(
        BackendConnection::Client(), {},
        [self](const backend::api::GetFriendsListResult& result) {
            if (!self) return;
            for (const auto& entry : result.Friends) self->friendListIds.push_back(entry.FriendPlayFabId);
        },
        // No friend marks then.
        [](const backend::api::CallError& error) {
            platform::Debug::Log("DailyChallengeLeaderboards: no friend list: " + error.message);
        });
    co_await platform::NextFrame{};
}

// Undoes an opening. The references are cleared along with the boards, so nothing here points at a
// destroyed object, and the lobby panel hidden by Init returns. The toggle objects stay until
// InstantiateLeaderboards empties their parents, and shownModels_ is left filled for answers still
// under way.
void DailyChallengeLeaderboards::OnDisable() {
    for (const auto& board : leaderboards)
        if (board) Object::Destroy(&board->gameObject());
    leaderboards.clear();
    landscapeLeaderboard = nullptr;
    toggles.clear();
    if (DailyChallengeLobby* owner = lobby.Get()) Show(owner->lobbyPanel, true);
}

namespace LobbyLeaderboardComponents {

// The registered names are plain strings, so renaming a class doesn't change the name it is found
// under.
void Register() {
    platform::ComponentRegistry::Register<DailyChallengeLeaderboards>("DailyChallengeLeaderboards");
    platform::ComponentRegistry::Register<DailyLeaderboard>("DailyLeaderboard");
}

}  // namespace LobbyLeaderboardComponents
