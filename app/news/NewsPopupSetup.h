#pragma once

#include <optional>
#include <string>

#include "app/popups/PopupSetup.h"

// One news item as the news popup shows it. Every field may be empty; imgurl names the picture to download
// before the popup opens.
struct NewsPopupSetup {
    std::string title;
    std::string description;
    std::string playerName;
    std::optional<std::string> imgurl;
    std::string confirm;
    std::string cancel;

    PopupSetup Texts() const { return {title, description, playerName, confirm, cancel}; }
};
