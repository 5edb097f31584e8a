#pragma once

#include <array>

#include "platform/GameObject.h"
#include "platform/Math.h"

namespace platform {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: the lower left corner
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// A 2-D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
    Affine Inverse() const;                   // identity when singular
};

// Interface nodes are laid out in screen pixels, origin at the bottom left, y up. A root node's parent
// rectangle is the screen. A node sits at its anchors inside the parent's rectangle, moved by
// anchoredPosition (and the x, y of localPosition), turned about z and scaled about its pivot.
namespace rect {

Rect ParentRect(const GameObject& node);
Rect LocalRect(const GameObject& node);  // in the node's own space: the pivot is the origin
Vector2 Size(const GameObject& node);
Affine LocalToParent(const GameObject& node);
Affine LocalToWorld(const GameObject& node);
std::array<Vector2, 4> WorldCorners(
    const GameObject& node);                    // lower left, upper left, upper right, lower right
Rect WorldBounds(const GameObject& node);       // axis-aligned box around the corners
Vector2 WorldPosition(const GameObject& node);  // the pivot in screen pixels

bool ScreenPointToLocalPoint(const GameObject& node, Vector2 screen, Vector2& local);
bool ContainsScreenPoint(const GameObject& node, Vector2 screen);
// A rectangle of `from`'s space expressed in `to`'s space (bounding box when turned).
Rect RectIn(const GameObject& from, const GameObject& to);

// Keeps the anchors and changes sizeDelta so the rectangle has this size along x (axis 0) or y (1).
void SetSizeWithCurrentAnchors(GameObject& node, int axis, float size);

}  // namespace rect

}  // namespace platform
