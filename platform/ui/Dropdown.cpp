/*
 * Keeps a chosen index within the options, mirrors it in the caption, and builds the popup list on
 * demand. Show creates two objects, a blocker and a list, whose buttons call back into Hide and
 * SetValue. list_ doubles as the open flag, so Show and Hide must keep it in step with the
 * objects.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace platform {

namespace {

constexpr int kListSortingOrder = 30000;

void Stretch(GameObject& node) {
    node.transform.anchorMin = {0, 0};
    node.transform.anchorMax = {1, 1};
    node.transform.sizeDelta = {0, 0};
    node.transform.anchoredPosition = {0, 0};
}

}  // namespace

void Dropdown::Awake() {
    Selectable::Awake();
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is separate because
    // std::clamp needs an upper bound no lower than the lower one.
    const int v = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    const bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    // Runs last, so listeners see the new value and caption already in place.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}

void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& text : texts) options.push_back(OptionData{text, {}});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Back to the first index without raising onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The range is checked again because options is public and can shrink without value_ being
    // adjusted.
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                  ? &options[static_cast<size_t>(value_)]
                                  : nullptr;
    if (Text* caption = captionText.Get()) caption->SetText(shown ? shown->text : std::string());
    if (Image* image = captionImage.Get()) {
        image->sprite = shown ? shown->image : std::string();
        // An image with an empty sprite would draw as a plain rectangle, so it is switched off
        // instead.
        image->SetEnabled(shown && !shown->image.empty());
    }
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (isExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    if (isExpanded() || !IsInteractable()) return;

    GameObject* blocker = GameObject::Create("Blocker", &gameObject().root());
    // Detached to become a root of its own, so it is not removed along with the dropdown's node;
    // Hide has to destroy it.
    blocker->SetParent(nullptr);
    Stretch(*blocker);
    auto* blockerCanvas = blocker->AddComponent<Canvas>();
    blockerCanvas->overrideSorting = true;
    // One below the list, so the list's items take the pointer before the blocker does.
    blockerCanvas->sortingOrder = kListSortingOrder - 1;
    // Alpha 0 keeps it out of the draw list, yet raycasts ignore alpha, so it still catches
    // presses.
    blocker->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    blocker->AddComponent<Button>()->onClick.AddListener(*this, [this] { Hide(); });
    blocker_ = Ref<GameObject>(blocker);

    GameObject* list = GameObject::Create("Dropdown List", &gameObject());
    list->transform.anchorMin = {0, 0};
    list->transform.anchorMax = {1, 0};
    // Anchored to the control's bottom edge with its pivot at the top, the list hangs downwards.
    // Three options of height 60 make it 180 tall.
    list->transform.pivot = {0.5f, 1};
    list->transform.anchoredPosition = {0, 0};
    list->transform.sizeDelta = {0, itemHeight * static_cast<float>(options.size())};
    auto* canvas = list->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kListSortingOrder;
    list->AddComponent<Image>();
    // Items are a snapshot of the options; later changes appear the next time the list is opened.
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create("Item " + std::to_string(i), list);
        item->transform.anchorMin = {0, 1};
        item->transform.anchorMax = {1, 1};
        item->transform.pivot = {0.5f, 1};
        item->transform.sizeDelta = {0, itemHeight};
        // Offsets run down from the list's top edge: with height 60, item 2 sits at -120.
        item->transform.anchoredPosition = {0, -itemHeight * static_cast<float>(i)};
        item->AddComponent<Image>();
        const int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener(*this, [this, index] {
            // Closing first means onValueChanged listeners find isExpanded() false and may call
            // Show again.
            Hide();
            SetValue(index);
        });
        GameObject* label = GameObject::Create("Item Label", item);
        Stretch(*label);
        auto* text = label->AddComponent<Text>();
        text->raycastTarget = false;
        text->SetText(options[i].text);
        if (Text* caption = captionText.Get()) {
            text->fontSize = caption->fontSize;
            text->color = caption->color;
        }
    }
    list_ = Ref<GameObject>(list);
}

void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) Object::Destroy(list);
    if (GameObject* blocker = blocker_.Get()) Object::Destroy(blocker);
    // Clearing the references makes isExpanded() false at once, whenever the destruction itself
    // takes effect.
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

}  // namespace platform
