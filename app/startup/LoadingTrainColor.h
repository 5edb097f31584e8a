#pragma once

#include "app/expansion/ExpansionBGComponent.h"
#include "platform/Component.h"

// The loading page's background, in the colours of the expansion being loaded: with the battery saver the
// still page "Pages/LoadingScreen", else the expansion's animated background.
class LoadingTrainColor : public platform::Component {
public:
    static constexpr const char* kStillPage = "Pages/LoadingScreen";

    platform::Ref<ExpansionBGComponent> expansionBackground;

    template <class V>
    void VisitFields(V& v) {
        v("expansionBackground", expansionBackground);
    }

protected:
    void Awake() override;
};
