#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

// The handbook: pages made from the text table's HANDBOOK_ keys, a chapter list to jump between them and
// in-text links that lead from page to page.
class MenuRulebook : public platform::Component {
public:
    static constexpr const char* kPicturePrefix = "RulebookImages/HANDBOOK_IMG";

    struct RulebookPage {
        std::string title;
        std::string description;
        std::string dragonHint;  // empty: no hint
        int32_t index = 0;
        platform::Ref<platform::Text> myChapter;  // the page's label in the chapter list
    };

    std::vector<RulebookPage> pageList;
    int32_t currentPage = 0;
    platform::Ref<platform::Text> pageTitle;
    platform::Ref<platform::Text> pageDescription;
    platform::Ref<platform::Text> pageDragonHint;
    platform::Ref<platform::Image> pageImage;
    platform::Ref<platform::GameObject> chapterParent;
    platform::Ref<platform::GameObject> chapterEntry;  // a template: a label and a button
    platform::Color linkColor{1, 0.5f, 0, 1};
    platform::Color linkPressedColor{0.6f, 0.3f, 0, 1};
    platform::Color linkHoverColor{1, 0.7f, 0.3f, 1};  // not used: nothing raises hovering
    platform::Ref<platform::EventTrigger> trigger;     // on the description
    platform::Ref<platform::Button> previousPageButton;
    platform::Ref<platform::Button> nextPageButton;
    std::map<int, platform::Vector2> imgStretchValues;

    template <class V>
    void VisitFields(V& v) {
        v("pageTitle", pageTitle);
        v("pageDescription", pageDescription);
        v("pageDragonHint", pageDragonHint);
        v("pageImage", pageImage);
        v("chapterParent", chapterParent);
        v("chapterEntry", chapterEntry);
        v("linkColor", linkColor);
        v("linkPressedColor", linkPressedColor);
        v("linkHoverColor", linkHoverColor);
        v("trigger", trigger);
        v("previousPageButton", previousPageButton);
        v("nextPageButton", nextPageButton);
    }

    MenuRulebook();

    void ShowPage(int index);
    static std::string ColorToHex(platform::Color color);

    void OnPointerDownDelegate(const platform::PointerEventData& data);
    void OnPointerUpDelegate(const platform::PointerEventData& data);
    void OnPointerClickDelegate(const platform::PointerEventData& data);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildPages();
    void ShowPicture(int index);
    void SetChapterBold(int index, bool bold);
    // The link under the pointer: its id and text; false when there is none.
    bool LinkAt(const platform::PointerEventData& data, std::string& id, std::string& text) const;

    bool built_ = false;
};
