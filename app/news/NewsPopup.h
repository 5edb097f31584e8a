#pragma once

#include <functional>

#include "app/news/NewsPopupSetup.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

// The news popup, on the root of its template: a generic popup's texts and answers with a picture.
class NewsPopup : public platform::Component {
public:
    using Action = std::function<void()>;

    bool result = false;
    platform::Ref<platform::Button> confirmButton;
    platform::Ref<platform::Button> cancelButton;
    platform::Ref<platform::Button> quitButton;
    platform::Ref<platform::Button> backgroundButton;
    platform::Ref<platform::Text> title;
    platform::Ref<platform::Text> description;
    platform::Ref<platform::Image> img;
    platform::Ref<platform::Text> playerName;
    platform::Ref<platform::Text> confirm;
    platform::Ref<platform::Text> cancel;

    template <class V>
    void VisitFields(V& v) {
        v("confirmButton", confirmButton);
        v("cancelButton", cancelButton);
        v("quitButton", quitButton);
        v("backgroundButton", backgroundButton);
        v("title", title);
        v("description", description);
        v("img", img);
        v("playerName", playerName);
        v("confirm", confirm);
        v("cancel", cancel);
    }

    virtual void Init(Action confirmAction, Action cancelAction, const NewsPopupSetup& setup,
                      bool velinaEqualsCancel, bool hideConfirm, bool alreadyLocalized);
    bool GetResult() const { return result; }

    // Shows a downloaded picture of that size, as large as the box around it (its parent) allows without
    // distorting it.
    void ShowPicture(const std::string& sprite, int width, int height);
};
