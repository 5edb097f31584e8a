/*
 * Builds the handbook's pages once from localization keys and shows one at a time. The chapter
 * entries, the previous and next buttons and the links in the text lead to ShowPage, which updates
 * the title, hint, picture, description and buttons together. Pointer events on the description
 * arrive through an event trigger: a press recolours the link under the pointer, a release
 * restores the colour and a click follows the link. The colours live as tags inside the displayed
 * text, so the pointer handlers work by rewriting that text.
 */
#include "app/reading/MenuRulebook.h"

#include <algorithm>

#include "app/AppLog.h"
#include "app/LocalizationManager.h"
#include "app/ShellHooks.h"
#include "app/reading/ReadingPlan.h"
#include "platform/sdl/SpriteRegistry.h"

using platform::EventTrigger;
using platform::EventTriggerType;
using platform::GameObject;

MenuRulebook::MenuRulebook() : imgStretchValues(ReadingPlan::HandbookPictureSizes()) {}

std::string MenuRulebook::ColorToHex(platform::Color color) {
    return ReadingPlan::ColorToHex(color);
}

// OnEnable and OnDisable do nothing without a trigger, so one is found or added on the description
// here. A trigger assigned beforehand is kept.
void MenuRulebook::Awake() {
    if (!trigger && pageDescription) {
        trigger = pageDescription->GetComponent<EventTrigger>();
        if (!trigger) trigger = pageDescription->gameObject().AddComponent<EventTrigger>();
    }
    BuildPages();
}

void MenuRulebook::OnEnable() {
    if (!trigger) return;
    auto add = [this](EventTriggerType type,
                      void (MenuRulebook::*handler)(const platform::PointerEventData&)) {
        EventTrigger::Entry entry;
        entry.eventID = type;
        entry.callback.AddListener(this, handler);
        trigger->triggers.push_back(std::move(entry));
    };
    add(EventTriggerType::PointerClick, &MenuRulebook::OnPointerClickDelegate);
    add(EventTriggerType::PointerUp, &MenuRulebook::OnPointerUpDelegate);
    add(EventTriggerType::PointerDown, &MenuRulebook::OnPointerDownDelegate);
}

// OnEnable adds three new entries each time, so without this clearing a second enable would make a
// press run its handler twice. The clearing also drops entries that others put on the same
// trigger.
void MenuRulebook::OnDisable() {
    if (trigger) trigger->triggers.clear();
}

// Runs its work once; a second run would duplicate the pages, chapter entries and button
// listeners.
void MenuRulebook::BuildPages() {
    if (built_) return;
    built_ = true;
    const auto pages = ReadingPlan::HandbookPages(
        LocalizationManager::GetKeysWithRoot("HANDBOOK_TITLE"),
        LocalizationManager::GetKeysWithRoot("HANDBOOK_DESCRIPTION"),
        LocalizationManager::GetKeysWithRoot("HANDBOOK_DRAGON"),
        [](const std::string& problem) { AppLog::Warning("MenuRulebook: " + problem); });
    for (size_t i = 0; i < pages.size(); ++i) {
        const int index = static_cast<int>(i);
        RulebookPage page;
        page.index = index;
        page.title = Shell::Localized(pages[i].title);
        page.description = Shell::Localized(pages[i].description);
        // A missing hint stays an empty string without a lookup, because ShowPage hides the hint
        // box on exactly that.
        page.dragonHint = pages[i].hint.empty() ? std::string() : Shell::Localized(pages[i].hint);
        if (chapterEntry && chapterParent) {
            GameObject* entry = Object::Instantiate(*chapterEntry, chapterParent.Get());
            page.myChapter = entry->GetComponentInChildren<platform::Text>(true);
            if (page.myChapter) page.myChapter->SetText(page.title);
            // The index is captured by value, so the button keeps its own page number after the
            // loop moves on.
            if (auto* button = entry->GetComponentInChildren<platform::Button>(true))
                button->onClick.AddListener(*this, [this, index] { ShowPage(index); });
        }
        pageList.push_back(std::move(page));
    }
    currentPage = 0;
    ShowPage(0);
    if (previousPageButton)
        previousPageButton->onClick.AddListener(*this, [this] { ShowPage(currentPage - 1); });
    if (nextPageButton) nextPageButton->onClick.AddListener(*this, [this] { ShowPage(currentPage + 1); });
}

void MenuRulebook::SetChapterBold(int index, bool bold) {
    if (index < 0 || index >= static_cast<int>(pageList.size())) return;
    const RulebookPage& page = pageList[static_cast<size_t>(index)];
    if (page.myChapter) page.myChapter->SetText(bold ? "<b>" + page.title + "</b>" : page.title);
}

// An index outside the list changes nothing: previous on page 0 asks for -1 and is ignored, and so
// is a link to a page that does not exist.
void MenuRulebook::ShowPage(int index) {
    if (index < 0 || index >= static_cast<int>(pageList.size())) return;
    // The old chapter must lose its bold before currentPage changes, since that is the only record
    // of which one was bold.
    SetChapterBold(currentPage, false);
    currentPage = index;
    SetChapterBold(currentPage, true);

    const RulebookPage& page = pageList[static_cast<size_t>(index)];
    if (pageTitle) pageTitle->SetText(page.title);
    if (pageDragonHint) {
        if (!page.dragonHint.empty()) pageDragonHint->SetText(page.dragonHint);
        if (GameObject* box = pageDragonHint->gameObject().parent()) box->SetActive(!page.dragonHint.empty());
    }
    ShowPicture(index);
    // The stored description stays without link colours; they are added afresh on each showing,
    // which also drops a pressed colour left in the displayed text.
    if (pageDescription)
        pageDescription->SetText(ReadingPlan::ColorLinks(page.description, ColorToHex(linkColor)));
    if (previousPageButton) previousPageButton->SetInteractable(index > 0);
    if (nextPageButton) nextPageButton->SetInteractable(index < static_cast<int>(pageList.size()) - 1);
}

// Looks the sprite up by page index, so page 3 uses the prefix followed by 3. Without such a
// sprite the frame is hidden and the image is left as it was.
void MenuRulebook::ShowPicture(int index) {
    if (!pageImage) return;
    const std::string sprite = kPicturePrefix + std::to_string(index);
    const bool exists = platform::SpriteRegistry::Contains(sprite);
    GameObject* frame = pageImage->gameObject().parent();
    if (frame) frame->SetActive(exists);
    if (!exists) return;
    pageImage->sprite = sprite;
    auto& rect = pageImage->gameObject().transform;
    const auto size = imgStretchValues.find(index);
    if (size == imgStretchValues.end()) {
        AppLog::Warning("MenuRulebook: picture " + sprite + " has no size; it keeps its own");
    } else {
        rect.sizeDelta = size->second;
    }
    // Drawn at its size, scaled down as a whole to fit its frame.
    if (frame && rect.sizeDelta.x > 0 && rect.sizeDelta.y > 0) {
        const auto& box = frame->transform.sizeDelta;
        // A 1024 by 702 picture in a 512 by 512 frame gives the smallest of 1, 0.5 and about 0.73,
        // so it is drawn at 512 by 351. The 1 keeps small pictures from being enlarged.
        const float scale = std::min({1.0f, box.x / rect.sizeDelta.x, box.y / rect.sizeDelta.y});
        rect.localScale = {scale, scale, 1};
    }
}

// The link number is an index into the links of the text as displayed now, so that same text is
// parsed to get the id and text. Both outputs are left untouched when the result is false.
bool MenuRulebook::LinkAt(const platform::PointerEventData& data, std::string& id, std::string& text) const {
    if (!pageDescription) return false;
    const int link = platform::FindIntersectingLink(*pageDescription, data.position);
    if (link < 0) return false;
    const platform::ParsedText parsed = pageDescription->Parse();
    if (link >= static_cast<int>(parsed.links.size())) return false;
    id = parsed.links[static_cast<size_t>(link)].GetLinkID();
    text = parsed.links[static_cast<size_t>(link)].GetLinkText();
    return true;
}

void MenuRulebook::OnPointerDownDelegate(const platform::PointerEventData& data) {
    std::string id, text;
    if (!LinkAt(data, id, text)) return;
    // Starts from the displayed text, not the stored description, because PressLink looks for the
    // link already wrapped in its colour.
    pageDescription->SetText(ReadingPlan::PressLink(pageDescription->text(), ColorToHex(linkColor),
                                                    ColorToHex(linkPressedColor), id, text));
}

// The pointer's position is ignored, so a release away from the link still restores its colour.
void MenuRulebook::OnPointerUpDelegate(const platform::PointerEventData&) {
    if (!pageDescription) return;
    pageDescription->SetText(ReadingPlan::ReleaseLinks(pageDescription->text(), ColorToHex(linkColor),
                                                       ColorToHex(linkPressedColor)));
}

void MenuRulebook::OnPointerClickDelegate(const platform::PointerEventData& data) {
    std::string id, text;
    if (!LinkAt(data, id, text)) return;
    // Link ids count pages from 0: id 4 opens the fifth page. An id that is not a whole number
    // does nothing.
    if (auto page = ReadingPlan::LinkPage(id)) ShowPage(*page);
}
