#pragma once

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"

// The board's scroll view in the portrait layouts: drag to pan, pinch or wheel to zoom between 1 and 1.4
// about the fingers or the pointer, and a return to scale 1 and the centre a second after the player let go
// of a moved board at zoom 1.1 or less. Off in the landscape ratio category.
class ScrollZoom : public platform::ScrollRect {
public:
    float _minZoom = 1;
    float _maxZoom = 1.4f;
    float _zoomLerpSpeed = 5;
    float _currentZoom = 1;
    bool _isPinching = false;
    float _startPinchDist = 0;
    float _startPinchZoom = 1;
    platform::Vector2 _startPinchCenterPosition;
    platform::Vector2 _startPinchScreenPosition;
    float _mouseWheelSensitivity = 2;
    bool blockPan = false;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    bool canMoveAndZoom = false;
    float resetTimer = 0;
    float resetDelay = 1;
    platform::Coroutine resetPositionCO;
    platform::Coroutine resetZoomCO;
    bool hasMoved = false;

    template <class V>
    void VisitFields(V& v) {
        ScrollRect::VisitFields(v);
        v("_minZoom", _minZoom);
        v("_maxZoom", _maxZoom);
        v("_zoomLerpSpeed", _zoomLerpSpeed);
        v("_currentZoom", _currentZoom);
        v("_mouseWheelSensitivity", _mouseWheelSensitivity);
        v("blockPan", blockPan);
        v("canMoveAndZoom", canMoveAndZoom);
        v("resetDelay", resetDelay);
    }

    platform::Routine ResetZoom();
    platform::Routine ResetPosition();
    // Starts both resets, keeping their handles.
    void StartReset();
    void CancelReset();

    void OnPinchStart();
    void OnPinch();
    // Moves a rectangle's pivot without moving it on screen.
    static void SetPivot(platform::GameObject* rectangle, platform::Vector2 pivot);
    // The distance of two screen points in the content's local units.
    float Distance(platform::Vector2 a, platform::Vector2 b) const;

    float ContentScale() const;

protected:
    void Start() override;
    void Update() override;
    void SetContentAnchoredPosition(platform::Vector2 position) override;

private:
    void PivotUnder(platform::Vector2 screen);
    void SetContentScale(float scale);
};

// Sets the scroll view's wheel sensitivity to the mobile constant when its object wakes.
class ScrollRectSetup : public platform::Component {
public:
    platform::Ref<platform::ScrollRect> rect;

protected:
    void Awake() override;
};

// Spins its object about the vertical axis at 100 degrees a second.
class Rotate : public platform::Component {
public:
    platform::Vector3 angle;

    template <class V>
    void VisitFields(V& v) {
        v("angle", angle);
    }

protected:
    void Start() override;
    void Update() override;
};

// Keeps its object at the screen position the scene's "BGSlot" had when it woke, while its parents scroll
// or zoom.
class FixedWorldPosition : public platform::Component {
public:
    platform::Vector3 fixedPosition;

protected:
    void Awake() override;
    void Update() override;

private:
    bool found_ = false;
};

// No behaviour.
class TakeScreen : public platform::Component {
public:
    int32_t screenCount = 0;
    int32_t screenScale = 0;

    template <class V>
    void VisitFields(V& v) {
        v("screenCount", screenCount);
        v("screenScale", screenScale);
    }
};
