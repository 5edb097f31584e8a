#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A viewport over a larger content rectangle that the pointer drags. After a release the content keeps its
// velocity (inertia, slowing by decelerationRate per second) and an elastic view springs back inside its
// bounds. The content moves in the viewport's units (the content's parent is the viewport, unscaled).
class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<GameObject> content;
    Ref<GameObject> viewport;  // none: this node
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float scrollSensitivity = 1;      // pixels per wheel notch
    Vector2 velocity;                 // pixels per second
    UiEvent<Vector2> onValueChanged;  // the normalized position, after each move

    // 0 is left / bottom, 1 right / top. With content no larger than the view, the position reads 0 (or 1
    // once it is past the far edge).
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    void StopMovement() { velocity = {}; }
    bool isDragging() const { return dragging_; }

    unsigned pointerEvents() const override { return kDrag | kScroll; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("elasticity", elasticity);
        v("inertia", inertia);
        v("decelerationRate", decelerationRate);
        v("scrollSensitivity", scrollSensitivity);
        v("onValueChanged", onValueChanged);
    }

protected:
    // Every move of the content by dragging or by the view's own movement passes here.
    virtual void SetContentAnchoredPosition(Vector2 position);

    void Update() override;
    void OnDisable() override;

    GameObject& viewNode() const;
    Rect ViewRect() const;       // the viewport in its own space
    Rect ContentBounds() const;  // the content in the viewport's space
    // How far the content must move, after moving it by delta, to lie inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void NotifyIfMoved();

private:
    // A Clamped view moves a proposed content position back inside; other movement types keep it.
    Vector2 ClampedIfAsked(Vector2 position) const;

    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 previousPosition_;  // at the last change notification
    bool hasPrevious_ = false;
    Vector2 framePosition_;  // at the end of the last Update, for the drag speed
    bool hasFramePosition_ = false;
};

}  // namespace platform
