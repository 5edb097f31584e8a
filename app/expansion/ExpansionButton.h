#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "rules/Enums.h"

// An expansion's button of game creation, with its thumbnail.
class ExpansionButton : public platform::Component {
public:
    platform::Ref<platform::GameObject> expansionSlot;  // where the thumbnail goes
    platform::Ref<platform::Button> button;
    platform::Ref<platform::GameObject> expansionLabelParent;
    ZEV::Rules::Expansion expansion = ZEV::Rules::Expansion::None;

    template <class V>
    void VisitFields(V& v) {
        v("expansionSlot", expansionSlot);
        v("button", button);
        v("expansionLabelParent", expansionLabelParent);
        v("expansion", expansion);
    }

    static std::string ThumbnailPath(const std::string& expansionName);

    // An unknown name keeps the expansion as it was; the thumbnail of that name is placed either way.
    void Init(const std::string& expansionName);
};
