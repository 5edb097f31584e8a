/*
 * Moves a node under another parent without a visible jump, by first measuring its place and scale
 * in the new parent's space and then rewriting its anchored position and size delta.
 */
#include <cmath>

#include "platform/ui/RectLayout.h"
#include "view/dice/ZEVGraphicDiceManager.h"

using platform::GameObject;
using platform::Vector2;

void ReparentKeepingWorldRect(GameObject& node, GameObject& parent) {
    namespace rect = platform::rect;
    // Where the node stands and how large it is, in the new parent's space.
    const platform::Affine toParent = rect::LocalToWorld(parent).Inverse() * rect::LocalToWorld(node);
    const Vector2 pivot = toParent.Apply({0, 0});
    const Vector2 size = rect::Size(node);
    const auto& scale = node.transform.localScale;
    // The node keeps its localScale, so that factor is divided out here; a zero scale divides by 1
    // instead.
    const float sx = std::hypot(toParent.a, toParent.b) / (scale.x != 0 ? std::fabs(scale.x) : 1.0f);
    const float sy = std::hypot(toParent.c, toParent.d) / (scale.y != 0 ? std::fabs(scale.y) : 1.0f);

    node.SetParent(&parent);
    auto& t = node.transform;
    const platform::Rect area = rect::LocalRect(parent);
    const Vector2 lo{area.x + t.anchorMin.x * area.width, area.y + t.anchorMin.y * area.height};
    const Vector2 hi{area.x + t.anchorMax.x * area.width, area.y + t.anchorMax.y * area.height};
    // The size delta is relative to the anchor span: a width of 80 over a span of 100 gives −20.
    t.sizeDelta = {size.x * sx - (hi.x - lo.x), size.y * sy - (hi.y - lo.y)};
    t.anchoredPosition = {pivot.x - (lo.x + (hi.x - lo.x) * t.pivot.x) - t.localPosition.x,
                          pivot.y - (lo.y + (hi.y - lo.y) * t.pivot.y) - t.localPosition.y};
}
