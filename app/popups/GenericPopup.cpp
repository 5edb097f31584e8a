/*
 * Packs the popup's own controls and answers into two bundles and leaves the listener and text
 * work to WirePopup.
 */
#include "app/popups/GenericPopup.h"

#include "app/popups/PopupWiring.h"

void GenericPopup::Init(Action confirmAction, Action cancelAction, const PopupSetup& setup,
                        bool velinaEqualsCancel, bool hideConfirm, bool alreadyLocalized) {
    // Filled by position, so the order must match PopupControls; two swapped texts would still
    // compile.
    const PopupControls controls{confirmButton,    cancelButton, quitButton,
                                 backgroundButton, title,        description,
                                 playerName,       confirm,      cancel};
    WirePopup(*this, result, controls, setup,
              {std::move(confirmAction), std::move(cancelAction), velinaEqualsCancel, hideConfirm,
               alreadyLocalized, KeepsPlayerNameFrame()});
}
