#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"

// The paged rulebook: whole, with a chapter selector, or one expansion's chapter. Its pages are objects of
// its template, listed per chapter; it lives until its close button destroys it.
class SimpleRulebook : public platform::Component {
public:
    using RulebookChapter = ZEV::Rules::RulebookChapter;
    static constexpr const char* kTemplate = "Pages/Final/Rulebook";
    static constexpr const char* kLandscapeTemplate = "Pages/Final/Rulebook_landscape";

    platform::Ref<platform::Text> currentPageText;
    platform::Ref<platform::Text> expansionTitle;
    platform::Ref<platform::Dropdown> chapterDropdown;
    platform::Ref<platform::Button> nextPageButton;
    platform::Ref<platform::Button> previousPageButton;
    platform::Ref<platform::Button> closeButton;
    // By chapter name ("Base", "Dice", "Forest", "Desert"), in order.
    std::map<std::string, std::vector<platform::Ref<platform::GameObject>>> rulebooks;
    std::vector<RulebookChapter> chapters;
    RulebookChapter currentChapter = RulebookChapter::Base;
    int32_t currentPageIndex = 0;

    template <class V>
    void VisitFields(V& v) {
        v("currentPageText", currentPageText);
        v("expansionTitle", expansionTitle);
        v("chapterDropdown", chapterDropdown);
        v("nextPageButton", nextPageButton);
        v("previousPageButton", previousPageButton);
        v("closeButton", closeButton);
        v("rulebooks", rulebooks);
    }

    // The one-expansion form: its title instead of the selector, its chapter shown.
    void Init(ZEV::Rules::Expansion expansion);
    void GoToChapter(int chapter);
    void NextPage();
    void PreviousPage();
    // The first scroll view of every page of the current chapter back at its top.
    void ResetScrollviews();

    // The resource for the current screen's layout.
    static const char* TemplateForScreen();

protected:
    void Awake() override;

private:
    std::vector<platform::GameObject*> Pages(RulebookChapter chapter) const;
    void ShowPaging();
};
