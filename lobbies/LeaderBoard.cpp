/*
 * Draws one page of a leaderboard and moves between its pages. A paging button changes the page
 * index in the lobby's leaderboard state, then a query loads that page and its callback redraws
 * everything from the same state. The redraw sets the counter and buttons at once, but the rows
 * wait for a second request, the friend list. Init has to come first, because without a lobby the
 * query and the redraw return without doing anything.
 */
#include "lobbies/LeaderBoard.h"

#include "backend/BackendConnection.h"
#include "backend/LeaderboardManager.h"
#include "backend/api/DirectCalls.h"
#include "lobbies/LeaderboardPaging.h"
#include "lobbies/ScoreAttackLobby.h"
#include "platform/Debug.h"

using LeaderboardPaging::Move;
using Verdax::LeaderboardManager;
using ZEV::Rules::Expansion;

namespace {

// This helper and the ones below skip an empty reference, so a page that lacks one of these parts
// still works with the rest.
void SetActive(const platform::Ref<platform::GameObject>& node, bool active) {
    if (platform::GameObject* g = node.Get()) g->SetActive(active);
}

void SetInteractable(const platform::Ref<platform::Button>& button, bool on) {
    if (platform::Button* b = button.Get()) b->SetInteractable(on);
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->SetText(text);
}

void Rebind(const platform::Ref<platform::Button>& button, const platform::Object& owner,
            std::function<void()> action) {
    if (platform::Button* b = button.Get()) {
        // Old listeners go first because binding happens repeatedly, on each Init and on redraws;
        // otherwise one click would run the action several times. This also drops listeners that
        // other code put on the button.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(owner, std::move(action));
    }
}

}  // namespace

// The pointer is borrowed from the lobby, so callers fetch it again for each operation and do not
// store it.
LeaderboardManager* LeaderBoard::Logic() const {
    ScoreAttackLobby* lobby = scoreAttackLobby.Get();
    return lobby ? lobby->leaderboardLogic.get() : nullptr;
}

void LeaderBoard::Init(ScoreAttackLobby& lobby, Expansion e) {
    // Init starts no load itself. The loading sign stays up until RefreshGraphic or
    // SetInteractable takes it down.
    ShowLoading(true);
    scoreAttackLobby = &lobby;
    BindPaging();
    if (DynamicColorsHelper* colours = dynamicColorsHelper.Get()) colours->InitColors(e, false);
}

void LeaderBoard::BindPaging() {
    // The handlers hold a reference and test it at click time, so a click that arrives after the
    // page is gone does nothing.
    platform::Ref<LeaderBoard> self(this);
    Rebind(goToNextPage, *this, [self] {
        if (self) self->GoToNextPage();
    });
    Rebind(goToPreviousPage, *this, [self] {
        if (self) self->GoToPreviousPage();
    });
    Rebind(goToLastPage, *this, [self] {
        if (self) self->GoToLastPage();
    });
    Rebind(goToFirstPage, *this, [self] {
        if (self) self->GoToFirstPage();
    });
}

void LeaderBoard::ShowLoading(bool shown) {
    SetActive(loading, shown);
}

void LeaderBoard::SetInteractable(bool interactable, bool noData) {
    // The group is hidden by making it transparent and stays active; RefreshGraphic sets the alpha
    // back to 1.
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->alpha = interactable ? 1.0f : 0.0f;
    // The leading :: is needed because the member of the same name hides the free helper. All four
    // buttons get the same state here; the next RefreshGraphic sets them by page position again.
    for (const auto* button : {&goToNextPage, &goToPreviousPage, &goToFirstPage, &goToLastPage})
        ::SetInteractable(*button, interactable);
    ShowLoading(false);
    for (const auto& slot : pageSlots) {
        FriendGraphicSlot* row = slot.Get();
        if (!row) continue;
        ::SetInteractable(row->myButton, interactable);
        if (row->gameObject().activeSelf() && noData) row->gameObject().SetActive(false);
    }
    // isEmpty starts as true, so before the first redraw the empty sign shows even when noData is
    // false.
    SetActive(noContent, noData || isEmpty);
}

void LeaderBoard::RefreshGraphic() {
    LeaderboardManager* logic = Logic();
    ScoreAttackLobby* lobby = scoreAttackLobby.Get();
    if (!logic || !lobby) return;
    // With index 1, 25 entries and 10 per page, the plan gives 3 pages, the counter "2 / 3" and
    // all four buttons on.
    const auto view =
        LeaderboardPaging::Plan(logic->pageIndex, logic->currentLeaderboardSize, logic->pageSize);
    isEmpty = view.isEmpty;
    pageCount = view.pageCount;
    ::SetInteractable(goToNextPage, view.next);
    ::SetInteractable(goToLastPage, view.last);
    ::SetInteractable(goToPreviousPage, view.previous);
    ::SetInteractable(goToFirstPage, view.first);
    SetText(pageCounter, view.counter);
    // Every row is hidden before filling, so a short last page doesn't keep rows from a fuller
    // page before it.
    for (const auto& slot : pageSlots)
        if (slot) slot->gameObject().SetActive(false);

    if (!isEmpty) {
        // The entries and the period are copied into the callback, so they stay valid and belong
        // together however late the friend list arrives.
        LeaderboardManager::Entries page = logic->CurrentPageList();
        const Verdax::LeaderboardType type = lobby->currentType;
        platform::Ref<LeaderBoard> self(this);
        backend::api::GetFriendsList(
            BackendConnection::Client(), {},
            [self, page, type](const backend::api::GetFriendsListResult& result) {
                LeaderBoard* board = self.Get();
                if (!board) return;
                std::vector<std::string> friendIds;
                for (const auto& entry : result.Friends) friendIds.push_back(entry.FriendPlayFabId);
                // Stops at the shorter of the two lists: surplus entries are not drawn, and
                // surplus rows stay hidden.
                for (size_t i = 0; i < page.size() && i < board->pageSlots.size(); ++i) {
                    FriendGraphicSlot* row = board->pageSlots[i].Get();
                    if (!row) continue;
                    platform::Ref<FriendGraphicSlot> rowRef(row);
                    // The friend ids are a local of this callback, so the pointer is valid only
                    // until the callback returns. The row becomes visible through its own
                    // completion call, not here.
                    row->Init(page[i], type, &friendIds, [rowRef] {
                        if (FriendGraphicSlot* shown = rowRef.Get()) shown->gameObject().SetActive(true);
                    });
                }
            },
            // The rows stay hidden; the counter and the buttons already tell where the page is.
            [](const backend::api::CallError& error) {
                platform::Debug::Log("LeaderBoard: no friend list: " + error.message);
            });
    }
    SetActive(noContent, isEmpty);
    ShowLoading(false);

    // The own-score button belongs to the lobby but is driven from here. A rank of 0 turns it off
    // with "--". A rank of -1 leaves it on, and a press then reloads the page already shown, since
    // the index doesn't move.
    const auto own = LeaderboardPaging::PlanOwnScore(logic->Me.rank, logic->Me.score);
    if (own.interactable) {
        platform::Ref<LeaderBoard> self(this);
        Rebind(lobby->myButton, *this, [self] {
            if (self) self->GoToPlayerPage();
        });
    }
    ::SetInteractable(lobby->myButton, own.interactable);
    SetText(lobby->myScore, own.text);
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
}

// Loads the page at the manager's current index, so the index has to be set before this is called.
void LeaderBoard::Query() {
    LeaderboardManager* logic = Logic();
    ScoreAttackLobby* lobby = scoreAttackLobby.Get();
    if (!logic || !lobby) return;
    ShowLoading(true);
    platform::Ref<LeaderBoard> self(this);
    // The delivered entries are ignored because RefreshGraphic reads them from the manager. That
    // call is virtual, so a subclass draws its own way.
    logic->QueryPage(lobby->currentType, lobby->currentExpansion, [self](const LeaderboardManager::Entries&) {
        if (self) self->RefreshGraphic();
    });
}

namespace {

// Only moves the index and loads nothing. The size used is the one the manager holds now, so
// "last" is worked out from what is known before the new query.
void Go(LeaderboardManager* logic, Move move) {
    if (!logic) return;
    logic->pageIndex = LeaderboardPaging::NewPageIndex(move, logic->pageIndex, logic->currentLeaderboardSize,
                                                       logic->pageSize, logic->Me.rank);
}

}  // namespace

void LeaderBoard::GoToFirstPage() {
    Go(Logic(), Move::First);
    Query();
}

void LeaderBoard::GoToPreviousPage() {
    Go(Logic(), Move::Previous);
    Query();
}

void LeaderBoard::GoToNextPage() {
    Go(Logic(), Move::Next);
    Query();
}

void LeaderBoard::GoToLastPage() {
    Go(Logic(), Move::Last);
    Query();
}

// With rank 25 and 10 entries per page this goes to index 2, the third page.
void LeaderBoard::GoToPlayerPage() {
    Go(Logic(), Move::Player);
    Query();
}
