/*
 * Makes the scroll view settle on pages. A release or SnapToIndex picks an index, and Update then
 * glides the content until that page is centred, in place of the base movement. A new drag cancels
 * the glide and hands control back to ScrollRect. Indices count active children only.
 */
#include "platform/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/Time.h"

namespace platform {

ScrollSnap::ScrollSnap() {
    horizontal = true;
    vertical = false;
    // Without inertia the base builds up no drag velocity that could compete with the glide.
    inertia = false;
}

int ScrollSnap::ElementCount() const {
    GameObject* node = content.Get();
    if (!node) return 0;
    int count = 0;
    for (int i = 0; i < node->childCount(); ++i) count += node->GetChild(i)->activeSelf() ? 1 : 0;
    return count;
}

void ScrollSnap::AddElement(LayoutElement& element) {
    GameObject* node = content.Get();
    if (!node) return;
    element.gameObject().SetParent(node);
    element.gameObject().SetAsLastSibling();
    LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
}

float ScrollSnap::PagePosition(int index) const {
    GameObject* node = content.Get();
    int seen = 0;
    for (int i = 0; node && i < node->childCount(); ++i) {
        GameObject* page = node->GetChild(i);
        if (!page->activeSelf()) continue;
        if (seen++ != index) continue;
        const Rect pageRect = rect::RectIn(*page, viewNode());
        // With the view centred at 200, a page centred at 600 and the content at 0, the answer is
        // -400.
        return node->transform.anchoredPosition.x + (ViewRect().center().x - pageRect.center().x);
    }
    return node ? node->transform.anchoredPosition.x : 0;
}

int ScrollSnap::NearestIndex() const {
    const int count = ElementCount();
    if (count == 0 || !content) return 0;
    const float x = content->transform.anchoredPosition.x;
    int best = 0;
    for (int i = 1; i < count; ++i) {
        if (std::fabs(PagePosition(i) - x) < std::fabs(PagePosition(best) - x)) best = i;
    }
    return best;
}

void ScrollSnap::SnapToIndex(int index) {
    const int count = ElementCount();
    if (count == 0) return;
    currentIndex_ = std::clamp(index, 0, count - 1);
    snapping_ = true;
    velocity = {};
}

void ScrollSnap::OnBeginDrag(PointerEventData& data) {
    snapping_ = false;
    ScrollRect::OnBeginDrag(data);
}

void ScrollSnap::OnEndDrag(PointerEventData& data) {
    ScrollRect::OnEndDrag(data);
    int target = NearestIndex();
    const float swipe = data.position.x - data.pressPosition.x;
    // If page 2 is still nearest after a swipe of -60, the target becomes 3; SnapToIndex clamps it
    // at either end.
    if (target == currentIndex_ && std::fabs(swipe) >= swipeDistance) {
        target += swipe < 0 ? 1 : -1;  // a swipe to the left brings the next page
    }
    SnapToIndex(target);
}

void ScrollSnap::Update() {
    if (!snapping_ || isDragging()) {
        ScrollRect::Update();
        return;
    }
    GameObject* node = content.Get();
    if (!node) return;
    const float target = PagePosition(currentIndex_);
    Vector2 position = node->transform.anchoredPosition;
    // A frame of 0.02 s at speed 10 covers a fifth of the remaining way; the cap keeps a long
    // frame from overshooting.
    const float step = std::min(1.0f, Time::unscaledDeltaTime() * snapSpeed);
    position.x += (target - position.x) * step;
    const bool arrived = std::fabs(target - position.x) < 0.5f;
    if (arrived) position.x = target;
    SetContentAnchoredPosition(position);
    NotifyIfMoved();
    if (arrived) {
        // Cleared before the event, so a listener can start another snap.
        snapping_ = false;
        onSnapFinished.Invoke();
    }
}

}  // namespace platform
