/*
 * Draws one page of a daily board and moves between its pages. A move changes the page index in
 * the leaderboard state the board was given, then Query loads that page and RefreshGraphic redraws
 * rows, paging buttons and the player's own score from the same state. Init has to supply that
 * state first; until then redraws and moves return without doing anything. The own-score button
 * and text belong to the owning page, so a redraw of this board writes outside its own objects.
 */
#include "lobbies/DailyLeaderboard.h"

#include "app/LocalizationManager.h"
#include "app/options/OptionsPlan.h"
#include "backend/LeaderboardManager.h"
#include "lobbies/LeaderboardPaging.h"

using LeaderboardPaging::Move;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

namespace {

void SetActive(const platform::Ref<platform::GameObject>& node, bool active) {
    if (platform::GameObject* g = node.Get()) g->SetActive(active);
}

void SetButton(const platform::Ref<platform::Button>& button, bool on) {
    if (platform::Button* b = button.Get()) b->SetInteractable(on);
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->SetText(text);
}

// Null for other board types, which makes Init leave the title as it was.
const char* TitleKey(LeaderboardType t) {
    switch (t) {
        case LeaderboardType::DailyChallenge:
            return "LABEL_TODAY_CHALLENGE";
        case LeaderboardType::DailyChallengeYesterday:
            return "LABEL_YESTERDAY_CHALLENGE";
        case LeaderboardType::DailyChallengeAlltime:
            return "DAILYLEADERBOARD_ALLTIME";
        default:
            return nullptr;
    }
}

// Only sets the index; callers follow it with Query to load the page.
void Go(LeaderboardManager& logic, Move move) {
    logic.pageIndex = LeaderboardPaging::NewPageIndex(move, logic.pageIndex, logic.currentLeaderboardSize,
                                                      logic.pageSize, logic.Me.rank);
}

}  // namespace

void DailyLeaderboard::Init(DailyChallengeLeaderboardsBase& page, Expansion e, LeaderboardType t,
                            LeaderboardManager* logic) {
    leaderboardsPage = &page;
    leaderboardLogic = logic;
    BindPaging();
    currentType = t;
    currentExpansion = e;
    // The all-time board is coloured with None, though currentExpansion still keeps the value
    // passed in.
    const Expansion colours = t == LeaderboardType::DailyChallengeAlltime ? Expansion::None : e;
    if (DynamicColorsHelper* own = dynamicColorsHelper.Get()) own->InitColors(colours, false);
    if (DynamicColorsHelper* owner = page.dynamicColorsHelper.Get()) owner->InitColors(colours, false);
    if (const char* key = TitleKey(t))
        SetText(leaderboardTypeLabel, LocalizationManager::LocalizedString(key));
}

// Switching the warning off enables all four buttons whatever the page, so they match the position
// again only after RefreshGraphic, which does not touch the veil.
void DailyLeaderboard::RedeemWarning(bool on) {
    SetActive(redeemVelina, on);
    for (const auto* button : {&goToNextPage, &goToPreviousPage, &goToFirstPage, &goToLastPage})
        SetButton(*button, !on);
}

void DailyLeaderboard::RefreshGraphic() {
    if (!leaderboardLogic) return;
    const LeaderboardManager& logic = *leaderboardLogic;
    const auto view = LeaderboardPaging::Plan(logic.pageIndex, logic.currentLeaderboardSize, logic.pageSize);
    isEmpty = view.isEmpty;
    pageCount = view.pageCount;
    // An index left past the start of an empty board must not light the way back.
    SetButton(goToNextPage, view.next && !isEmpty);
    SetButton(goToLastPage, view.last && !isEmpty);
    SetButton(goToPreviousPage, view.previous && !isEmpty);
    SetButton(goToFirstPage, view.first && !isEmpty);
    SetText(pageCounter, view.counter);
    // All rows are hidden first, so a short page leaves nothing of the previous one: with 10 slots
    // and 3 entries, slots 3 to 9 stay hidden.
    for (const auto& slot : pageSlots)
        if (slot) slot->gameObject().SetActive(false);

    DailyChallengeLeaderboardsBase* owner = leaderboardsPage.Get();
    if (!isEmpty) {
        static const std::vector<std::string> kNoFriends;
        const std::vector<std::string>& friends = owner ? owner->friendListIds : kNoFriends;
        // The rows take this board's type, not the owner's board in view: a page redrawn after a swipe
        // must still show the reward points of its own ranks, and only on today's and yesterday's.
        const LeaderboardManager::Entries page = logic.CurrentPageList();
        for (size_t i = 0; i < page.size() && i < pageSlots.size(); ++i) {
            FriendGraphicSlot* row = pageSlots[i].Get();
            if (!row) continue;
            row->Init(page[i], currentType, &friends, nullptr);
            row->gameObject().SetActive(true);
        }
        // Reached only with entries, so an empty board keeps the star and expansion name it last
        // showed.
        const bool allTime = currentType == LeaderboardType::DailyChallengeAlltime;
        SetActive(iconStar, allTime);
        if (platform::Text* label = expansionNameLabel.Get()) {
            label->gameObject().SetActive(!allTime);
            label->SetText(
                LocalizationManager::LocalizedString(OptionsPlan::ExpansionNameKey(currentExpansion)));
        }
    }
    SetActive(noContent, isEmpty);
    ShowLoading(false);

    if (owner) {
        const auto own =
            LeaderboardPaging::PlanDailyOwnScore(!logic.Me.id.empty(), logic.Me.rank, logic.Me.score);
        // The owner's button is bound afresh at a redraw that allows it, so a press moves the
        // board that bound it last.
        if (platform::Button* button = owner->myButton.Get(); button && own.interactable) {
            // The button may outlive this board, so the callback holds a reference that it checks
            // first.
            platform::Ref<DailyLeaderboard> self(this);
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(*this, [self] {
                if (self) self->GoToPlayerPage();
            });
        }
        SetButton(owner->myButton, own.interactable);
        SetText(owner->myScore, own.text);
    }
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
}

// Shows the loading state until the answer comes and RefreshGraphic hides it. The callback ignores
// the entries it gets, because the redraw reads them from the leaderboard state, and it checks
// that the board still exists.
void DailyLeaderboard::Query() {
    if (!leaderboardLogic) return;
    ShowLoading(true);
    platform::Ref<DailyLeaderboard> self(this);
    leaderboardLogic->QueryPage(currentType, Expansion::None, [self](const LeaderboardManager::Entries&) {
        if (self) self->RefreshGraphic();
    });
}

void DailyLeaderboard::GoToNextPage() {
    if (!leaderboardLogic) return;
    Go(*leaderboardLogic, Move::Next);
    Query();
}

void DailyLeaderboard::GoToPreviousPage() {
    if (!leaderboardLogic) return;
    Go(*leaderboardLogic, Move::Previous);
    Query();
}

void DailyLeaderboard::GoToPlayerPage() {
    if (!leaderboardLogic) return;
    Go(*leaderboardLogic, Move::Player);
    Query();
}

// First and last are one step of previous and next: from page 1 back, or from the page before the last
// forward (which keeps an empty board on page 0).
void DailyLeaderboard::GoToFirstPage() {
    if (!leaderboardLogic) return;
    leaderboardLogic->pageIndex = 1;
    GoToPreviousPage();
}

void DailyLeaderboard::GoToLastPage() {
    if (!leaderboardLogic) return;
    LeaderboardManager& logic = *leaderboardLogic;
    // Uses the board size known before the move. With three pages the index becomes 3 - 2 = 1, and
    // the step forward lands on 2, the last page when counting from 0.
    logic.pageIndex = LeaderboardPaging::PageCount(logic.currentLeaderboardSize, logic.pageSize) - 2;
    GoToNextPage();
}
