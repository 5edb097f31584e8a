#include "backend/BackendPopups.h"

#include "platform/Debug.h"

// Until the menu's popups exist on this branch the popups are only logged.
namespace BackendPopups {

void ShowMessage(const std::string& title, const std::string& text) {
    platform::Debug::Log("popup " + title + ": " + text);
}

void ShowNetworkingError() {
    platform::Debug::Log("popup POPUP_ERROR_TITLE: NO_ERROR");
}

}  // namespace BackendPopups
