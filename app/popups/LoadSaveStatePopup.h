/*
 * Extends the generic popup with a text field and its own Init, so that confirm follows the text
 * passed to SetInteractable.
 */
#pragma once

#include <string>

#include "app/popups/GenericPopup.h"
#include "platform/ui/InputField.h"

// The tester lobby's text-entry popup: confirm only once something is typed.
class LoadSaveStatePopup : public GenericPopup {
public:
    platform::Ref<platform::InputField> inputField;
    platform::Ref<platform::Text> feedback;
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::GameObject> warning;

    template <class V>
    void VisitFields(V& v) {
        // Without this call the inherited controls would not be visited.
        GenericPopup::VisitFields(v);
        v("inputField", inputField);
        v("feedback", feedback);
        v("loading", loading);
        v("warning", warning);
    }

    // Reads only the confirm and cancel keys of setup; hideConfirm and alreadyLocalized have no
    // effect here.
    void Init(Action confirmAction, Action cancelAction, const PopupSetup& setup, bool velinaEqualsCancel,
              bool hideConfirm, bool alreadyLocalized) override;
    void SetInteractable(std::string value);
};
