/*
 * Hands the news popup's controls and texts to the shared popup wiring and fits its picture into
 * the surrounding frame.
 */
#include "app/news/NewsPopup.h"

#include <algorithm>

#include "app/popups/PopupWiring.h"
#include "platform/GameObject.h"

void NewsPopup::Init(Action confirmAction, Action cancelAction, const NewsPopupSetup& setup,
                     bool velinaEqualsCancel, bool hideConfirm, bool alreadyLocalized) {
    const PopupControls controls{confirmButton,    cancelButton, quitButton,
                                 backgroundButton, title,        description,
                                 playerName,       confirm,      cancel};
    WirePopup(*this, result, controls, setup.Texts(),
              {std::move(confirmAction), std::move(cancelAction), velinaEqualsCancel, hideConfirm,
               alreadyLocalized, false});
}

void NewsPopup::ShowPicture(const std::string& sprite, int width, int height) {
    if (!img) return;
    img->sprite = sprite;
    // Without a usable picture or frame size the sprite is still set, but the image keeps its
    // size.
    if (width <= 0 || height <= 0) return;
    auto& rect = img->gameObject().transform;
    const platform::GameObject* frame = img->gameObject().parent();
    if (!frame) return;
    const float boxWidth = frame->transform.sizeDelta.x, boxHeight = frame->transform.sizeDelta.y;
    if (boxWidth <= 0 || boxHeight <= 0) return;
    // The smaller ratio makes both sides fit: 800 by 400 in a 400 by 300 box gives 0.5, so 400 by
    // 200. Small pictures are enlarged the same way.
    const float scale =
        std::min(boxWidth / static_cast<float>(width), boxHeight / static_cast<float>(height));
    rect.sizeDelta = {static_cast<float>(width) * scale, static_cast<float>(height) * scale};
}
