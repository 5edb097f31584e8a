#pragma once

#include <string>

// The texts of one popup: title, confirm and cancel are text keys; description is a key, an error name or
// final text; playerName is shown as it stands (and only when it is not empty).
struct PopupSetup {
    std::string title;
    std::string description;
    std::string playerName;
    std::string confirm;
    std::string cancel;

    template <class V>
    void VisitFields(V& v) {
        v("title", title);
        v("description", description);
        v("playerName", playerName);
        v("confirm", confirm);
        v("cancel", cancel);
    }

    bool operator==(const PopupSetup&) const = default;
};
