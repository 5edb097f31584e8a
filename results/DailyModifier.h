#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

// One special-rule marker (templates "LayoutElements/Proto/DailyModifiers/<rule>"): a turn count, custom
// dice, or a score multiplier's mark. The match's score popup, the rules popup and the daily rows place them.
class DailyModifier : public platform::Component {
public:
    platform::Ref<platform::GameObject> negativeGo;
    platform::Ref<platform::GameObject> positiveGo;
    platform::Ref<platform::GameObject> zeroGo;
    platform::Ref<platform::Text> diceText;

    template <class V>
    void VisitFields(V& v) {
        v("negativeGo", negativeGo);
        v("positiveGo", positiveGo);
        v("zeroGo", zeroGo);
        v("diceText", diceText);
    }

    void Init(const std::string& s);
    // The custom-dice marker needs nothing.
    void Init() {}
    // The mark of a multiplier: zero for 0, positive from 2, negative below 0, none for 1. It only ever shows
    // a mark, never hides one.
    void Init(int32_t value);
};
