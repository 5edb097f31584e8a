#pragma once

#include "app/promo/CrossPromoTable.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

class CrossPromoManager;

// One entry of the cross-promotion list: the game's pictures, its title in its colours, its store link.
class CrossPromoGraphicSlot : public platform::Component {
public:
    static constexpr const char* kMissingPicture = "404";

    platform::Ref<platform::Button> button;
    platform::Ref<platform::Image> bgImage;
    platform::Ref<platform::Image> iconImage;
    platform::Ref<platform::Image> bgToColorImage;
    platform::Ref<platform::Image> pressedColorImage;
    platform::Ref<platform::Text> titleText;

    template <class V>
    void VisitFields(V& v) {
        v("button", button);
        v("bgImage", bgImage);
        v("iconImage", iconImage);
        v("bgToColorImage", bgToColorImage);
        v("pressedColorImage", pressedColorImage);
        v("titleText", titleText);
    }

    // Each finished picture, downloaded or failed, counts once towards the manager's counter.
    void InitGraphic(const CrossPromoSlotStrings& strings, CrossPromoManager& crossPromoManager);

private:
    void ShowMissingPicture();
};
