/*
 * Zooms, pans and recentres the scrolled board, and holds three small components that set the
 * wheel sensitivity, spin an object and pin one in place. Pinch and wheel input just set the
 * target _currentZoom and move the pivot under the fingers or pointer; Update then draws the
 * content's scale towards that target frame by frame. Two coroutines bring scale and position back
 * once the board is left alone, and their handles tell Update whether a reset is running.
 */
#include "view/board/ScrollZoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/DataManager.h"
#include "app/DeviceInfo.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectLayout.h"

using platform::GameObject;
using platform::Input;
using platform::Vector2;

void ScrollZoom::Start() {
    canvasGroup = GetComponent<platform::CanvasGroup>();
    using StudioBrisvane::Utils::DeviceInfo;
    // Update is what normally sets blocksRaycasts, so with the component switched off the group is
    // opened to input here.
    if (DeviceInfo::ScreenRatioCategory() == DeviceInfo::RatioCategory::landscape) {
        SetEnabled(false);
        if (canvasGroup) {
            canvasGroup->interactable = true;
            canvasGroup->blocksRaycasts = true;
        }
    }
    Input::SetMultiTouchEnabled(true);
    gameObject().transform.anchorMin = gameObject().transform.anchorMax = {0.5f, 0.5f};
    if (gameObject().childCount() > 0) {
        auto& first = gameObject().GetChild(0)->transform;
        first.anchorMin = first.anchorMax = {0.5f, 0.5f};
    }
}

float ScrollZoom::ContentScale() const {
    return content ? content->transform.localScale.x : 1.0f;
}

void ScrollZoom::SetContentScale(float scale) {
    if (content) content->transform.localScale = {scale, scale, scale};
}

void ScrollZoom::Update() {
    ScrollRect::Update();
    const float dt = platform::Time::deltaTime();
    if (canMoveAndZoom) {
        if (canvasGroup) canvasGroup->blocksRaycasts = true;
        if (Input::touchCount() == 2) {
            if (!_isPinching) {
                _isPinching = true;
                OnPinchStart();
            }
            OnPinch();
        } else {
            _isPinching = false;
            // Cleared only when no finger is left: after a pinch the remaining finger must not
            // start dragging the board.
            if (Input::touchCount() == 0) blockPan = false;
        }
        const float wheel = Input::GetAxis("Mouse ScrollWheel");
        if (std::fabs(wheel) > std::numeric_limits<float>::min()) {
            // A running reset would go on writing the position and set the zoom target back to 1.
            CancelReset();
            // With the default fields a wheel step of 0.1 takes the zoom from 1 to 1.2; the next
            // would give 1.44 and is held at 1.4.
            _currentZoom =
                std::clamp(_currentZoom * (1 + wheel * _mouseWheelSensitivity), _minZoom, _maxZoom);
            PivotUnder(Input::mousePosition());
        }
        const float scale = ContentScale();
        if (std::fabs(scale - _currentZoom) > 0.001f) {
            // A running reset has set the target to 1 itself and pulls the same way; only a new target
            // stops it.
            if (!(resetZoomCO && _currentZoom == 1)) CancelReset();
            // At 0.02 seconds a frame and speed 5 a tenth of the gap is closed each time: from 1
            // towards 1.4 the scale goes to 1.04, then 1.076. The clamp keeps a long frame from
            // overshooting.
            SetContentScale(scale + (_currentZoom - scale) * std::clamp(_zoomLerpSpeed * dt, 0.0f, 1.0f));
        }
    } else if (canvasGroup) {
        canvasGroup->blocksRaycasts = false;
    }

    const bool held = Input::GetMouseButton(0) || Input::touchCount() > 0;
    if (!held && _currentZoom <= 1.1f && hasMoved) {
        resetTimer += dt;
        if (resetTimer >= resetDelay && !resetPositionCO) StartReset();
    } else if (!resetPositionCO) {
        resetTimer = 0;
    }
}

// Both routines wait for at least one frame before clearing their handles, so storing the handles
// here cannot overwrite that clearing.
void ScrollZoom::StartReset() {
    resetZoomCO = StartCoroutine(ResetZoom());
    resetPositionCO = StartCoroutine(ResetPosition());
}

void ScrollZoom::CancelReset() {
    if (resetPositionCO) StopCoroutine(resetPositionCO);
    if (resetZoomCO) StopCoroutine(resetZoomCO);
    resetPositionCO = {};
    resetZoomCO = {};
}

platform::Routine ScrollZoom::ResetZoom() {
    blockPan = true;
    _currentZoom = 1;  // the target first, so the per-frame zoom pulls with the reset, not against it
    for (float elapsed = 0; elapsed < 0.5f;) {
        const float scale = ContentScale();
        const float k = std::clamp(_zoomLerpSpeed * 2 * platform::Time::deltaTime(), 0.0f, 1.0f);
        SetContentScale(scale + (1 - scale) * k);
        elapsed += platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
    // The loop only approaches 1, so the rest of the gap is closed here.
    SetContentScale(1);
    _currentZoom = 1;
    resetZoomCO = {};
    blockPan = false;
}

// Moves the content to its anchor in a straight line over half a second: from {40, -20} it stands
// at {20, -10} after 0.25 seconds. It writes the transform directly, because
// SetContentAnchoredPosition refuses moves under blockPan and would set hasMoved again.
platform::Routine ScrollZoom::ResetPosition() {
    // Comes before the start is read, since changing the pivot also shifts the anchored position.
    SetPivot(content.Get(), {0.5f, 0.5f});
    const Vector2 start = content ? content->transform.anchoredPosition : Vector2{};
    for (float elapsed = 0; elapsed <= 0.5f;) {
        const float k = 1 - std::clamp(2 * elapsed, 0.0f, 1.0f);
        if (content) content->transform.anchoredPosition = {start.x * k, start.y * k};
        elapsed += platform::Time::deltaTime();
        co_await platform::NextFrame{};
    }
    resetPositionCO = {};
    resetTimer = 0;
    hasMoved = false;
}

// Refuses moves during a pinch or while blockPan is set; an accepted one arms the return timer in
// Update through hasMoved.
void ScrollZoom::SetContentAnchoredPosition(Vector2 position) {
    if (_isPinching || blockPan) return;
    hasMoved = true;
    ScrollRect::SetContentAnchoredPosition(position);
}

void ScrollZoom::OnPinchStart() {
    const Vector2 p1 = Input::GetTouch(0).position, p2 = Input::GetTouch(1).position;
    // Local distances shrink as the content grows, so multiplying by the scale makes the finger
    // distance independent of the zoom.
    _startPinchDist = Distance(p1, p2) * ContentScale();
    _startPinchZoom = _currentZoom;
    PivotUnder({(p1.x + p2.x) / 2, (p1.y + p2.y) / 2});
    blockPan = true;
}

// The zoom follows the ratio of finger distances: from 200 to 260 at a starting zoom of 1 gives
// 1.3, while 300 would give 1.5 and is held at 1.4. A zero starting distance is left out, as it
// would be divided by.
void ScrollZoom::OnPinch() {
    if (_startPinchDist <= 0) return;
    const Vector2 p1 = Input::GetTouch(0).position, p2 = Input::GetTouch(1).position;
    _currentZoom = std::clamp(_startPinchZoom * (Distance(p1, p2) * ContentScale() / _startPinchDist),
                              _minZoom, _maxZoom);
}

float ScrollZoom::Distance(Vector2 a, Vector2 b) const {
    if (!content) return 0;
    Vector2 la, lb;
    platform::rect::ScreenPointToLocalPoint(*content, a, la);
    platform::rect::ScreenPointToLocalPoint(*content, b, lb);
    return std::hypot(la.x - lb.x, la.y - lb.y);
}

// Puts the pivot on the content point under the given screen point, so that scaling keeps that
// point still. With pivot 0.5, width 1000 and a local x of 200 the new pivot is (500 + 200) / 1000
// = 0.7.
void ScrollZoom::PivotUnder(Vector2 screen) {
    if (!content) return;
    _startPinchScreenPosition = screen;
    Vector2 local;
    platform::rect::ScreenPointToLocalPoint(*content, screen, local);
    _startPinchCenterPosition = local;
    const Vector2 size = platform::rect::Size(*content);
    if (size.x <= 0 || size.y <= 0) return;
    const Vector2 p = content->transform.pivot;
    SetPivot(content.Get(), {(p.x * size.x + local.x) / size.x, (p.y * size.y + local.y) / size.y});
}

// Makes up for the pivot's shift in the anchored position: at scale 1.2 and width 1000, going from
// 0.5 to 0.7 adds 1.2 * 1000 * 0.2 = 240 to x. The x scale serves both axes, so the scale has to
// be uniform.
void ScrollZoom::SetPivot(GameObject* rectangle, Vector2 pivot) {
    if (!rectangle) return;
    const Vector2 size = platform::rect::Size(*rectangle);
    const Vector2 old = rectangle->transform.pivot;
    const float s = rectangle->transform.localScale.x;
    rectangle->transform.pivot = pivot;
    // Our rectangles place their pivot at the anchored position, so the move goes there.
    rectangle->transform.anchoredPosition.x += s * size.x * (pivot.x - old.x);
    rectangle->transform.anchoredPosition.y += s * size.y * (pivot.y - old.y);
}

void ScrollRectSetup::Awake() {
    rect = GetComponent<platform::ScrollRect>();
    if (rect) rect->scrollSensitivity = DataManager::mobileSensitivity;
}

void Rotate::Start() {
    angle = gameObject().transform.localEulerAngles;
}

// The angle is kept in the field and written back whole, so a rotation set from elsewhere after
// Start is overwritten.
void Rotate::Update() {
    angle.y += 100 * platform::Time::deltaTime();
    gameObject().transform.localEulerAngles = angle;
}

void FixedWorldPosition::Awake() {
    if (GameObject* slot = GameObject::Find("BGSlot")) {
        const Vector2 at = platform::rect::WorldPosition(*slot);
        fixedPosition = {at.x, at.y, 0};
        found_ = true;
    }
}

void FixedWorldPosition::Update() {
    if (!found_) return;
    GameObject& self = gameObject();
    const Vector2 now = platform::rect::WorldPosition(self);
    const Vector2 shift{fixedPosition.x - now.x, fixedPosition.y - now.y};
    if (shift.x == 0 && shift.y == 0) return;
    // The screen shift in the parent's units.
    platform::Affine toScreen =
        self.parent() ? platform::rect::LocalToWorld(*self.parent()) : platform::Affine{};
    // The shift is a direction, not a point, so the parent's offset must not enter; under a parent
    // scale of 1.4 a shift of 14 becomes 10.
    toScreen.tx = toScreen.ty = 0;
    const Vector2 local = toScreen.Inverse().Apply(shift);
    self.transform.anchoredPosition.x += local.x;
    self.transform.anchoredPosition.y += local.y;
}
