#include "lobbies/DailyLeaderboard.h"

#include "app/LocalizationManager.h"
#include "app/options/OptionsPlan.h"
#include "backend/LeaderboardManager.h"
#include "results/ResultButtonsView.h"

using ResultButtonsView::Rebind;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

namespace {

void SetActive(const platform::Ref<platform::GameObject>& node, bool active) {
    if (platform::GameObject* g = node.Get()) g->SetActive(active);
}

void SetInteractable(const platform::Ref<platform::Button>& button, bool on) {
    if (platform::Button* b = button.Get()) b->SetInteractable(on);
}

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->SetText(text);
}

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

int32_t PagesOf(int32_t size, int32_t pageSize) {
    return size <= 0 ? 0 : (size + pageSize - 1) / pageSize;
}

}  // namespace

void DailyLeaderboardRow::Init(const LeaderboardManager::NewPlayerEntry& entry, LeaderboardType,
                               const std::vector<std::string>& friendIds) {
    SetText(rankText, std::to_string(entry.rank));
    SetText(nameText, entry.displayName);
    SetText(scoreText, std::to_string(entry.score));
    bool isFriend = false;
    for (const auto& id : friendIds) isFriend = isFriend || id == entry.id;
    SetActive(friendMark, isFriend);
}

void DailyLeaderboard::Init(DailyChallengeLeaderboardsBase& page, Expansion e, LeaderboardType t,
                            LeaderboardManager* logic) {
    leaderboardsPage = &page;
    leaderboardLogic = logic;
    platform::Ref<DailyLeaderboard> self(this);
    Rebind(nextButton, *this, [self] {
        if (self) self->GoToNextPage();
    });
    Rebind(previousButton, *this, [self] {
        if (self) self->GoToPreviousPage();
    });
    Rebind(lastButton, *this, [self] {
        if (self) self->GoToLastPage();
    });
    Rebind(firstButton, *this, [self] {
        if (self) self->GoToFirstPage();
    });
    currentType = t;
    currentExpansion = e;
    const Expansion colours = t == LeaderboardType::DailyChallengeAlltime ? Expansion::None : e;
    if (DynamicColorsHelper* own = GetComponent<DynamicColorsHelper>()) own->InitColors(colours, false);
    if (DynamicColorsHelper* owner = page.dynamicColorsHelper.Get()) owner->InitColors(colours, false);
    if (const char* key = TitleKey(t))
        SetText(leaderboardTypeLabel, LocalizationManager::LocalizedString(key));
}

void DailyLeaderboard::RedeemWarning(bool on) {
    SetActive(redeemVelina, on);
    for (const auto* button : {&nextButton, &previousButton, &firstButton, &lastButton})
        SetInteractable(*button, !on);
}

void DailyLeaderboard::RefreshGraphic() {
    if (!leaderboardLogic) return;
    const LeaderboardManager& logic = *leaderboardLogic;
    const int32_t pageSize = logic.pageSize > 0 ? logic.pageSize : kPageSize;
    isEmpty = logic.currentLeaderboardSize <= 0;
    pageCount = PagesOf(logic.currentLeaderboardSize, pageSize);
    const bool forward = logic.pageIndex < pageCount - 1 && !isEmpty;
    const bool back = logic.pageIndex > 0 && !isEmpty;
    SetInteractable(nextButton, forward);
    SetInteractable(lastButton, forward);
    SetInteractable(previousButton, back);
    SetInteractable(firstButton, back);
    SetText(pageCounter, isEmpty ? std::string("-/-")
                                 : std::to_string(logic.pageIndex + 1) + " / " + std::to_string(pageCount));
    for (const auto& slot : pageSlots)
        if (slot) slot->gameObject().SetActive(false);
    if (!isEmpty) {
        static const std::vector<std::string> kNoFriends;
        const std::vector<std::string>& friends =
            leaderboardsPage ? leaderboardsPage->friendListIds : kNoFriends;
        const LeaderboardType ownerType = leaderboardsPage ? leaderboardsPage->currentType : currentType;
        const auto page = logic.CurrentPageList();
        for (size_t i = 0; i < page.size() && i < pageSlots.size(); ++i) {
            if (DailyLeaderboardRow* row = pageSlots[i].Get()) {
                row->Init(page[i], ownerType, friends);
                row->gameObject().SetActive(true);
            }
        }
        SetActive(iconStar, currentType == LeaderboardType::DailyChallengeAlltime);
        if (platform::Text* label = expansionNameLabel.Get()) {
            label->gameObject().SetActive(currentType != LeaderboardType::DailyChallengeAlltime);
            label->SetText(
                LocalizationManager::LocalizedString(OptionsPlan::ExpansionNameKey(currentExpansion)));
        }
    }
    SetActive(noContent, isEmpty);
    SetActive(loading, false);
    if (leaderboardsPage) {
        if (logic.Me.rank != -1 && !logic.Me.id.empty()) {
            platform::Ref<DailyLeaderboard> self(this);
            Rebind(leaderboardsPage->myButton, *this, [self] {
                if (self) self->GoToPlayerPage();
            });
            SetInteractable(leaderboardsPage->myButton, true);
            SetText(leaderboardsPage->myScore, std::to_string(logic.Me.score));
        } else {
            SetInteractable(leaderboardsPage->myButton, false);
            SetText(leaderboardsPage->myScore, "--");
        }
    }
    if (platform::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
}

void DailyLeaderboard::Query() {
    if (!leaderboardLogic) return;
    SetActive(loading, true);
    platform::Ref<DailyLeaderboard> self(this);
    leaderboardLogic->QueryPage(currentType, Expansion::None, [self](const LeaderboardManager::Entries&) {
        if (self) self->RefreshGraphic();
    });
}

void DailyLeaderboard::GoToNextPage() {
    if (!leaderboardLogic) return;
    ++leaderboardLogic->pageIndex;
    Query();
}

void DailyLeaderboard::GoToPreviousPage() {
    if (!leaderboardLogic) return;
    --leaderboardLogic->pageIndex;
    Query();
}

void DailyLeaderboard::GoToPlayerPage() {
    if (!leaderboardLogic) return;
    const int32_t pageSize = leaderboardLogic->pageSize > 0 ? leaderboardLogic->pageSize : kPageSize;
    if (leaderboardLogic->Me.rank != -1)
        leaderboardLogic->pageIndex = (leaderboardLogic->Me.rank - 1) / pageSize;
    Query();
}

void DailyLeaderboard::GoToFirstPage() {
    if (!leaderboardLogic) return;
    leaderboardLogic->pageIndex = 1;
    GoToPreviousPage();
}

void DailyLeaderboard::GoToLastPage() {
    if (!leaderboardLogic) return;
    const int32_t pageSize = leaderboardLogic->pageSize > 0 ? leaderboardLogic->pageSize : kPageSize;
    leaderboardLogic->pageIndex = PagesOf(leaderboardLogic->currentLeaderboardSize, pageSize) - 2;
    GoToNextPage();
}
