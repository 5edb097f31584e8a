/*
 * Shows an error popup under the popup parent of a ZEVGraphicManager display, with both of its
 * callbacks quitting the match; without the template or that parent the error is logged and
 * nothing opens, so no quit follows.
 */
#include "app/popups/GenericPopup.h"
#include "app/popups/PopupSetup.h"
#include "match/ZEVBridge.h"
#include "match/ZEVGraphicManager.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

void ZEVBridge::OpenErrorPopup(PelkorError error) {
    const platform::GameObject* popupTemplate =
        platform::Resources::Load<platform::GameObject>("Popups/GenericPopup");
    auto* display = dynamic_cast<ZEVGraphicManager*>(graphic.Get());
    platform::GameObject* parent = display ? display->popupParent.Get() : nullptr;
    if (!popupTemplate || !parent) {
        platform::Debug::LogError("Error popup without its template or parent: " +
                                  ZEV::Rules::EnumName(error));
        return;
    }
    platform::GameObject* popup = platform::Object::Instantiate(*popupTemplate, parent);
    popupRef = platform::Ref<platform::GameObject>(popup);
    PopupSetup setup;
    setup.title = "POPUP_ERROR_TITLE";
    setup.description = ZEV::Rules::EnumName(error);
    setup.confirm = "POPUP_BTN_OK";
    // Held as a Ref because the popup may call back after the bridge is gone; the callback then
    // does nothing.
    platform::Ref<ZEVBridge> self(this);
    auto quit = [self] {
        if (self) self->Quit();
    };
    if (auto* generic = popup->GetComponent<GenericPopup>())
        generic->Init(quit, quit, setup, true, false, false);
}
