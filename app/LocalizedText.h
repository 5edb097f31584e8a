#pragma once

#include <string>

#include "platform/ui/Text.h"

// A text that shows the text of its key and follows language changes. From its start it listens to the
// language change; once destroyed it stops.
class LocalizedLabel : public platform::Text {
public:
    std::string localizationKey;

    void UpdateLocalizedValue();  // shows the text of localizationKey
    // Nothing when the key is unchanged; else stores it and shows its text.
    void UpdateLocalizationKey(std::string nLocKey);

    template <class V>
    void VisitFields(V& v) {
        Text::VisitFields(v);
        v("localizationKey", localizationKey);
    }

protected:
    void Start() override;
    void OnDestroy() override;
};

// The world-space and the interface variant; this engine draws both as the same label.
class LocalizedTextMesh final : public LocalizedLabel {};
class LocalizedTextMeshUI final : public LocalizedLabel {};
