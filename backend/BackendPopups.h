#pragma once

#include <string>

#include "app/PelkorError.h"

// The popups the backend client opens itself, through the menu.
namespace BackendPopups {

// The standard popup: title and text are keys, one button "POPUP_BTN_OK"; it closes on the button or a
// tap beside it.
void ShowMessage(const std::string& title, const std::string& text);
// The networking error popup (with NO_ERROR unless told), whose confirmation goes back to a fresh menu.
void ShowNetworkingError(PelkorError error = PelkorError::NO_ERROR);

}  // namespace BackendPopups
