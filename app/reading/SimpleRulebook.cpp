/*
 * Shows one page of one chapter at a time by switching page objects on and off. The current
 * chapter and page index are the shared state: Awake sets them to the first page of Base, and
 * GoToChapter, NextPage and PreviousPage change them. Each of these ends in ShowPaging, which
 * brings the counter and buttons in line. Init turns the view into a single-expansion one and must
 * come after Awake, which would return it to Base.
 */
#include "app/reading/SimpleRulebook.h"

#include "app/AppLog.h"
#include "app/ShellHooks.h"
#include "app/reading/ReadingPlan.h"
#include "platform/ui/ScrollRect.h"
#include "rules/EnumNames.h"

using platform::GameObject;
using ZEV::Rules::RulebookChapter;

const char* SimpleRulebook::TemplateForScreen() {
    return Shell::IsLandscape() ? kLandscapeTemplate : kTemplate;
}

// Empty references are left out, so currentPageIndex counts only the pages that exist, not
// positions in the stored list. A chapter without an entry gives an empty list.
std::vector<GameObject*> SimpleRulebook::Pages(RulebookChapter chapter) const {
    std::vector<GameObject*> pages;
    const auto it = rulebooks.find(ZEV::Rules::EnumName(chapter));
    if (it == rulebooks.end()) return pages;
    for (const auto& page : it->second) {
        if (page) pages.push_back(page.Get());
    }
    return pages;
}

void SimpleRulebook::Awake() {
    if (nextPageButton) nextPageButton->onClick.AddListener(this, &SimpleRulebook::NextPage);
    if (previousPageButton) {
        previousPageButton->onClick.AddListener(this, &SimpleRulebook::PreviousPage);
        previousPageButton->SetInteractable(false);
    }
    if (closeButton) closeButton->onClick.AddListener(*this, [this] { Object::Destroy(&gameObject()); });
    currentChapter = RulebookChapter::Base;

    chapters.clear();
    std::vector<std::string> options;
    // Options are added in the enum's order. GoToChapter casts a number straight to a chapter, so
    // the enum has to count from 0 without gaps for the two to agree.
    for (RulebookChapter chapter : ZEV::Rules::EnumValues<RulebookChapter>()) {
        chapters.push_back(chapter);
        options.push_back(Shell::Localized(ReadingPlan::ChapterOptionKey(chapter)));
        const auto pages = Pages(chapter);
        if (pages.empty())
            AppLog::Error("SimpleRulebook: chapter " + ZEV::Rules::EnumName(chapter) + " has no page");
        // Pages may be active in the template, so they are all switched off before the first one
        // is shown.
        for (GameObject* page : pages) page->SetActive(false);
    }
    if (chapterDropdown) {
        chapterDropdown->ClearOptions();
        chapterDropdown->AddOptions(options);
        chapterDropdown->SetValueWithoutNotify(0);
        chapterDropdown->RefreshShownValue();
    }
    currentPageIndex = 0;
    const auto pages = Pages(currentChapter);
    if (!pages.empty()) pages.front()->SetActive(true);
    ShowPaging();
}

void SimpleRulebook::ShowPaging() {
    const auto paging =
        ReadingPlan::PagingAt(currentPageIndex, static_cast<int>(Pages(currentChapter).size()));
    if (currentPageText) currentPageText->SetText(paging.counter);
    if (previousPageButton) previousPageButton->SetInteractable(paging.previous);
    if (nextPageButton) nextPageButton->SetInteractable(paging.next);
}

void SimpleRulebook::Init(ZEV::Rules::Expansion expansion) {
    if (chapterDropdown) chapterDropdown->gameObject().SetActive(false);
    if (expansionTitle) {
        expansionTitle->gameObject().SetActive(true);
        expansionTitle->SetText(Shell::Localized(ReadingPlan::ExpansionTitleKey(expansion)));
    }
    // The expansion's number is used as the chapter's number, so both enums must keep the same
    // order.
    GoToChapter(static_cast<int>(expansion));
}

void SimpleRulebook::GoToChapter(int chapter) {
    if (chapter < 0 || chapter >= static_cast<int>(ZEV::Rules::EnumValues<RulebookChapter>().size())) {
        AppLog::Warning("SimpleRulebook: no chapter " + std::to_string(chapter));
        return;
    }
    // Must come before currentChapter changes, because it resets the pages of the chapter being
    // left; they are then at their top when it is opened again.
    ResetScrollviews();
    for (GameObject* page : Pages(currentChapter)) page->SetActive(false);
    currentChapter = static_cast<RulebookChapter>(chapter);
    const auto pages = Pages(currentChapter);
    if (!pages.empty()) pages.front()->SetActive(true);
    currentPageIndex = 0;
    ShowPaging();
}

void SimpleRulebook::NextPage() {
    const auto pages = Pages(currentChapter);
    // Stops at the last page without wrapping: with 5 pages and index 4, 5 is not below 5, so
    // nothing changes.
    if (currentPageIndex + 1 >= static_cast<int>(pages.size())) return;
    pages[currentPageIndex]->SetActive(false);
    ++currentPageIndex;
    pages[currentPageIndex]->SetActive(true);
    ShowPaging();
}

void SimpleRulebook::PreviousPage() {
    const auto pages = Pages(currentChapter);
    // The upper check keeps the indexing below in range should the chapter have fewer pages than
    // when the index was set.
    if (currentPageIndex <= 0 || currentPageIndex >= static_cast<int>(pages.size())) return;
    pages[currentPageIndex]->SetActive(false);
    --currentPageIndex;
    pages[currentPageIndex]->SetActive(true);
    ShowPaging();
}

void SimpleRulebook::ResetScrollviews() {
    for (GameObject* page : Pages(currentChapter)) {
        if (auto* scroll = page->GetComponentInChildren<platform::ScrollRect>(true))
            scroll->SetVerticalNormalizedPosition(1);
    }
}
