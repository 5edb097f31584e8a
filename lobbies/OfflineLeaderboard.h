#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"

class DynamicColorsHelper;

// The score-attack lobby's page of the local best score; the lobby writes the score.
class OfflineLeaderboard : public platform::Component {
public:
    platform::Ref<DynamicColorsHelper> dynamicColorsHelper;
    platform::Ref<platform::Text> score;

    template <class V>
    void VisitFields(V& v) {
        v("dynamicColorsHelper", dynamicColorsHelper);
        v("score", score);
    }

    // Recolours the page for the expansion at once, without a blend.
    void Init(ZEV::Rules::Expansion e);
};
