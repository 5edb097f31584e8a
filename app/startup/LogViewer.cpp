/*
 * Console lines arrive through a debug subscriber, and Add stores them under the mutex and marks a
 * change. Update turns the stored lines into text only when that mark is set, so the text
 * component is touched from Update alone and not from the thread that logged.
 */
#include "app/startup/LogViewer.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

LogViewer* LogViewer::Activate() {
    return Instance();
}

void LogViewer::Awake() {
    // A copy that fails the claim builds nothing and keeps subscriber_ at -1, so its OnDestroy has
    // nothing to remove.
    if (!ClaimInstance()) return;
    auto& node = gameObject();
    node.AddComponent<platform::Canvas>()->sortingOrder = 1000;
    node.transform.anchorMin = {0, 0};
    node.transform.anchorMax = {1, 0.35f};
    node.transform.sizeDelta = {0, 0};
    auto* group = node.AddComponent<platform::CanvasGroup>();
    group->blocksRaycasts = false;  // it only shows
    group->interactable = false;
    auto* back = node.AddComponent<platform::Image>();
    back->color = {0, 0, 0, 0.7f};
    back->raycastTarget = false;
    platform::GameObject* label = platform::GameObject::Create("Lines", &node);
    label->transform.anchorMin = {0, 0};
    label->transform.anchorMax = {1, 1};
    label->transform.sizeDelta = {-16, -16};
    text_ = label->AddComponent<platform::Text>();
    text_->fontSize = 16;
    // Markup inside a log line is shown as it is written.
    text_->richText = false;
    text_->raycastTarget = false;
    text_->verticalAlignment = platform::VerticalAlignment::Bottom;
    subscriber_ =
        platform::Debug::AddSubscriber([this](platform::LogType, std::string_view line) { Add(line); });
    Add("log viewer on");
}

void LogViewer::OnDestroy() {
    // The subscriber captures this, so it must not outlive the object.
    if (subscriber_ >= 0) platform::Debug::RemoveSubscriber(subscriber_);
    subscriber_ = -1;
}

void LogViewer::Add(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
    while (lines_.size() > kLines) lines_.pop_front();
    changed_ = true;
}

std::string LogViewer::Shown() const {
    std::lock_guard lock(mutex_);
    std::string shown;
    for (const auto& line : lines_) shown += (shown.empty() ? "" : "\n") + line;
    return shown;
}

void LogViewer::Update() {
    {
        // The lock ends with this block because Shown takes the same non-recursive mutex. A line
        // added in between sets the mark again and is drawn by the next Update.
        std::lock_guard lock(mutex_);
        if (!changed_) return;
        changed_ = false;
    }
    if (text_) text_->SetText(Shown());
}
