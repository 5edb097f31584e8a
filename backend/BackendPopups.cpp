/*
 * Opens popups on whichever menu is live at the moment of the call; with no menu the request ends
 * as a warning in the log and is not kept for later.
 */
#include "backend/BackendPopups.h"

#include "app/AppLog.h"
#include "app/menu/MenuLogic.h"
#include "platform/Resources.h"

namespace BackendPopups {

void ShowMessage(const std::string& title, const std::string& text) {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) {
        AppLog::Warning("No menu to show the popup " + title + ": " + text);
        return;
    }
    PopupSetup setup;
    setup.title = title;
    setup.description = text;
    setup.confirm = "POPUP_BTN_OK";
    // The menu is looked up again when the popup closes, so the callback holds no pointer to a
    // menu that may be gone by then.
    auto close = [] {
        if (MenuLogic* current = MenuLogic::Instance()) current->ClosePopup();
    };
    menu->OpenPopup(platform::Resources::Load<platform::GameObject>(MenuLogic::kGenericPopup), setup, close,
                    close, true, false, false);
}

void ShowNetworkingError(PelkorError error) {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) {
        AppLog::Warning("No menu to show the networking error");
        return;
    }
    menu->OpenNetworkingErrorPopup(error);
}

}  // namespace BackendPopups
