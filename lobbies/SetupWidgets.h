#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"

// The novelty badge of the classic variant: shown until the creation page has shown that variant once; it
// decides when it first becomes active, so it keeps its state for the rest of its page's life.
class NewNotificationGraphic : public platform::Component {
public:
    static constexpr const char* kSawClassic = "SawClassic";

    platform::Ref<platform::GameObject> notification;

    template <class V>
    void VisitFields(V& v) {
        v("notification", notification);
    }

    static bool ShowBadge();  // "SawClassic" still 0

protected:
    void OnEnable() override;

private:
    bool decided_ = false;
};

// A selectable tile of the set-up screens; the template wires it.
class ConfigurationAsset : public platform::Component {
public:
    platform::Ref<platform::GameObject> selection;
    platform::Ref<platform::Button> selectMe;

    template <class V>
    void VisitFields(V& v) {
        v("selection", selection);
        v("selectMe", selectMe);
    }
};
