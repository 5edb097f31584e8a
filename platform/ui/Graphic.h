#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Something drawn in a node's rectangle. Graphics are what the pointer hits: a raycast target catches the
// pointer whatever its alpha.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;
    Color tint;  // set by the selectable that targets this graphic (its colour block); drawn as color × tint

    Color drawColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }

    template <class V>
    void VisitFields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
};

class Image : public Graphic {
public:
    std::string sprite;    // resource name of the sprite; empty draws a plain rectangle of the colour
    std::string material;  // empty: the default material
    void SetFillAmount(float amount);
    float fillAmount() const { return fillAmount_; }

    template <class V>
    void VisitFields(V& v) {
        Graphic::VisitFields(v);
        v("sprite", sprite);
        v("material", material);
        v("fillAmount", fillAmount_);
    }

private:
    float fillAmount_ = 1;  // 0..1, the filled share from the left
};

}  // namespace platform
