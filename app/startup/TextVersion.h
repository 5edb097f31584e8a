/*
 * Declares a label component that writes the application's version into a text component of its
 * own object.
 */
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/ui/Text.h"

// The version label: "v" and the application's version.
class TextVersion : public platform::Component {
public:
    bool alwaysUpdate = false;
    platform::Ref<platform::Text> text;
    std::string versionStr;

    // Only alwaysUpdate is visited; text is looked up again at each enabling.
    template <class V>
    void VisitFields(V& v) {
        v("alwaysUpdate", alwaysUpdate);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Write();
};
