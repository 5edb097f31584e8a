#pragma once

#include <string>
#include <vector>

#include "app/promo/CrossPromoTable.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

// The page of the maker's other games: one entry per row of the built-in table but this game's own, a
// button to the maker's site below them, and a loading indicator until every picture has finished.
class CrossPromoManager : public platform::Component {
public:
    using CrossPromoSlotStrings = ::CrossPromoSlotStrings;
    static constexpr const char* kEntryTemplate = "Prefabs/Entries/_GameEntry";

    std::string thisGameTitle = "Trenwick Challenge";
    std::string stringToParse;
    platform::Ref<platform::GameObject> scrollParent;
    std::vector<CrossPromoSlotStrings> config;
    platform::Ref<platform::GameObject> discoveryTransform;
    platform::Ref<platform::Button> discoverButton;
    platform::Ref<platform::Button> backButton;
    platform::Ref<platform::GameObject> loadingGo;
    int32_t counter = 0;  // pictures finished
    int32_t target = 0;   // pictures expected

    template <class V>
    void VisitFields(V& v) {
        v("thisGameTitle", thisGameTitle);
        v("scrollParent", scrollParent);
        v("discoveryTransform", discoveryTransform);
        v("discoverButton", discoverButton);
        v("backButton", backButton);
        v("loadingGo", loadingGo);
    }

    void ParseString();
    void InitGraphic();

protected:
    void Start() override;

private:
    platform::Routine WaitLoading();
};
