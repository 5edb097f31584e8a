/*
 * Turns anchors, pivots, offsets, rotation and scale into rectangles and affine maps, and converts
 * between node, parent and screen space. Place is the core: it resolves a node against its
 * parent's rectangle, which is itself resolved the same way up to the screen. Nothing is cached,
 * so each query sees the current transforms but walks the ancestors again, and LocalToWorld does
 * so once per level.
 */
#include "platform/ui/RectLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Screen.h"

namespace platform {

Affine Affine::operator*(const Affine& o) const {
    return Affine{a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                  b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The shift is undone after the linear part. For scale 2 and shift 10 the inverse is scale 0.5
    // and shift -5, taking 30 back to 10.
    return Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

namespace rect {

Rect ParentRect(const GameObject& node) {
    if (const GameObject* parent = node.parent()) return LocalRect(*parent);
    return Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

namespace {

struct Placement {
    Vector2 size;
    Vector2 pivotPosition;  // in the parent's space
};

// The parent's rectangle has its origin at the parent's pivot, so the anchor points are relative
// to that too. Anchors at 0 and 1 in a parent 200 wide with sizeDelta -20 give a width of 180.
Placement Place(const GameObject& node) {
    const RectTransform& t = node.transform;
    const Rect parent = ParentRect(node);
    const Vector2 lo{parent.x + t.anchorMin.x * parent.width, parent.y + t.anchorMin.y * parent.height};
    const Vector2 hi{parent.x + t.anchorMax.x * parent.width, parent.y + t.anchorMax.y * parent.height};
    Placement p;
    p.size = {hi.x - lo.x + t.sizeDelta.x, hi.y - lo.y + t.sizeDelta.y};
    // The reference point lies between the anchors in proportion to the node's own pivot; the
    // offsets are added to it.
    p.pivotPosition = {lo.x + (hi.x - lo.x) * t.pivot.x + t.anchoredPosition.x + t.localPosition.x,
                       lo.y + (hi.y - lo.y) * t.pivot.y + t.anchoredPosition.y + t.localPosition.y};
    return p;
}

}  // namespace

Rect LocalRect(const GameObject& node) {
    const Placement p = Place(node);
    const Vector2 pivot = node.transform.pivot;
    // With width 100 and pivot 0.25 the rectangle runs from -25 to 75.
    return Rect{-pivot.x * p.size.x, -pivot.y * p.size.y, p.size.x, p.size.y};
}

Vector2 Size(const GameObject& node) {
    return Place(node).size;
}

// Scales first, then turns counterclockwise by the z angle in degrees, then moves the pivot to its
// place. Rotation about x and y is ignored.
Affine LocalToParent(const GameObject& node) {
    const Placement p = Place(node);
    const Vector3 scale = node.transform.localScale;
    const float radians = node.transform.localEulerAngles.z * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    return Affine{cs * scale.x, sn * scale.x,      -sn * scale.y,
                  cs * scale.y, p.pivotPosition.x, p.pivotPosition.y};
}

Affine LocalToWorld(const GameObject& node) {
    Affine m = LocalToParent(node);
    // Each ancestor goes on the left, so its map is applied after those of the nodes below it.
    for (const GameObject* up = node.parent(); up; up = up->parent()) m = LocalToParent(*up) * m;
    return m;
}

std::array<Vector2, 4> WorldCorners(const GameObject& node) {
    const Rect r = LocalRect(node);
    const Affine m = LocalToWorld(node);
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

namespace {

Rect Bounds(const std::array<Vector2, 4>& corners) {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

Rect WorldBounds(const GameObject& node) {
    return Bounds(WorldCorners(node));
}

Vector2 WorldPosition(const GameObject& node) {
    return LocalToWorld(node).Apply({0, 0});
}

bool ScreenPointToLocalPoint(const GameObject& node, Vector2 screen, Vector2& local) {
    const Affine m = LocalToWorld(node);
    // Inverse would return the identity here and produce a plausible but meaningless point. On
    // failure local is left unchanged.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

// Tests in the node's own space, so a turned node is hit by its real outline and not its bounding
// box.
bool ContainsScreenPoint(const GameObject& node, Vector2 screen) {
    Vector2 local;
    return ScreenPointToLocalPoint(node, screen, local) && LocalRect(node).Contains(local);
}

Rect RectIn(const GameObject& from, const GameObject& to) {
    const Rect r = LocalRect(from);
    const Affine m = LocalToWorld(to).Inverse() * LocalToWorld(from);
    return Bounds({m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                   m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})});
}

// Solves Place's size formula for sizeDelta: a size of 120 with anchors spanning a 300 wide parent
// needs -180. The pivot stays put, so the node grows or shrinks around it.
void SetSizeWithCurrentAnchors(GameObject& node, int axis, float size) {
    const Rect parent = ParentRect(node);
    RectTransform& t = node.transform;
    if (axis == 0) {
        t.sizeDelta.x = size - (t.anchorMax.x - t.anchorMin.x) * parent.width;
    } else {
        t.sizeDelta.y = size - (t.anchorMax.y - t.anchorMin.y) * parent.height;
    }
}

}  // namespace rect

}  // namespace platform
