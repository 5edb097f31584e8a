#pragma once

#include "match/ZEVBridge.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// What the match screen shows before the match starts: the start button over the board. It leaves once the
// controller's start gate is open, whoever opened it (the button, an online game that is over, the
// tutorial).
class MatchStartPanel : public platform::Component {
public:
    platform::Ref<ZEVBridge> bridge;

    template <class V>
    void VisitFields(V& v) {
        v("bridge", bridge);
    }

protected:
    void Update() override;
};
