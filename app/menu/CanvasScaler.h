#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

// Scales a root canvas so that a layout made for the reference resolution fits any screen: the scale
// follows the width (match 0), the height (1) or a mix of both.
class CanvasScaler : public platform::Component {
public:
    platform::Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;

    template <class V>
    void VisitFields(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
    }

    static float ScaleFor(platform::Vector2 screen, platform::Vector2 reference, float match);
    void Apply();

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }
};
