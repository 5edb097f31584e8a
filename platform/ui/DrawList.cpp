/*
 * Gathers the enabled graphics of the live hierarchies into one back-to-front order and serves
 * both drawing and pointer hits from it. BuildDrawList reads that order forwards and RaycastAll
 * backwards, so what is drawn last is hit first. Both apply the same mask clipping, but they use
 * groups differently: drawing takes their alpha, hits take blocksRaycasts.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <optional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"

namespace platform {

namespace {

struct Collected {
    Graphic* graphic;
    int sortingOrder;
    size_t sequence;
};

void Collect(GameObject& node, std::vector<Collected>& out) {
    if (!node.activeInHierarchy()) return;
    for (Graphic* graphic : node.GetComponents<Graphic>()) {
        // A parent is added before its children, so it lies beneath them at equal sorting order.
        if (graphic->isActiveAndEnabled()) out.push_back({graphic, SortingOrderOf(node), out.size()});
    }
    for (int i = 0; i < node.childCount(); ++i) Collect(*node.GetChild(i), out);
}

std::vector<Collected> Ordered() {
    std::vector<Collected> all;
    for (GameObject* root : AllLiveRoots()) Collect(*root, all);
    // The sort must be stable: graphics with equal orders keep the hierarchy order Collect gave
    // them.
    std::stable_sort(all.begin(), all.end(),
                     [](const Collected& a, const Collected& b) { return a.sortingOrder < b.sortingOrder; });
    return all;
}

// The intersection of the RectMask2D rectangles above the node, if any.
std::optional<Rect> ClipOf(const GameObject& node) {
    std::optional<Rect> clip;
    // The climb starts at the node itself, so a mask also clips graphics on its own node.
    for (const GameObject* up = &node; up; up = up->parent()) {
        RectMask2D* mask = up->GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        const Rect r = rect::WorldBounds(*up);
        if (!clip) {
            clip = r;
            continue;
        }
        const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
        const float x1 = std::min(clip->x + clip->width, r.x + r.width);
        const float y1 = std::min(clip->y + clip->height, r.y + r.height);
        // Masks spanning x 0 to 100 and 60 to 200 leave x 60, width 40. Masks that do not overlap
        // give a zero size, not a negative one.
        clip = Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return clip;
}

}  // namespace

std::vector<DrawItem> BuildDrawList() {
    // Must come first, because the clip rectangles below are read from the laid-out nodes.
    LayoutRebuilder::RebuildAll();
    std::vector<DrawItem> items;
    for (const Collected& c : Ordered()) {
        const GameObject& node = c.graphic->gameObject();
        const float alpha = GroupEffectOn(node).alpha * c.graphic->drawColor().a;
        if (alpha <= 0) continue;
        DrawItem item;
        item.graphic = c.graphic;
        item.sortingOrder = c.sortingOrder;
        item.alpha = alpha;
        if (auto clip = ClipOf(node)) {
            item.clipped = true;
            item.clip = *clip;
        }
        items.push_back(item);
    }
    return items;
}

std::vector<Graphic*> RaycastAll(Vector2 screen) {
    std::vector<Graphic*> hits;
    // No layout pass runs here, so rectangles are tested as the last rebuild left them.
    const auto ordered = Ordered();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        Graphic* graphic = it->graphic;
        if (!graphic->raycastTarget) continue;
        const GameObject& node = graphic->gameObject();
        if (!rect::ContainsScreenPoint(node, screen)) continue;
        if (auto clip = ClipOf(node); clip && !clip->Contains(screen)) continue;
        if (!GroupEffectOn(node).blocksRaycasts) continue;
        hits.push_back(graphic);
    }
    return hits;
}

GameObject* RaycastTop(Vector2 screen) {
    const auto hits = RaycastAll(screen);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

}  // namespace platform
