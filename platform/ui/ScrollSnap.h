#pragma once

#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

// A horizontal carousel: its content holds one page per child (laid out by the content's own layout
// group). A release snaps to the nearest page, or to the next one in the direction of a short swipe.
// CurrentIndex changes as soon as a snap starts; onSnapFinished runs when the content has arrived, also when
// it was already there.
class ScrollSnap : public ScrollRect {
public:
    ScrollSnap();

    float snapSpeed = 10;      // share of the remaining way covered per second (times the frame time)
    float swipeDistance = 50;  // pixels of a swipe that leaves the page in view and still turns it
    UiEvent<> onSnapFinished;

    int CurrentIndex() const { return currentIndex_; }
    int ElementCount() const;
    void AddElement(LayoutElement& element);  // moves the element's node to the end of the content
    void SnapToIndex(int index);
    bool isSnapping() const { return snapping_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        ScrollRect::VisitFields(v);
        v("snapSpeed", snapSpeed);
        v("swipeDistance", swipeDistance);
        v("onSnapFinished", onSnapFinished);
    }

protected:
    void Update() override;

private:
    float PagePosition(int index) const;  // the content x that centres the page in the view
    int NearestIndex() const;

    int currentIndex_ = 0;
    bool snapping_ = false;
};

}  // namespace platform
