/*
 * Opens a news item, either at once or after its picture has been downloaded. OpenNewsPopup packs
 * its arguments into a NewsRequest, which FetchNewsPicture takes over when there is a picture
 * address. Both ways end in ShowNewsPopup, unless the download or the decoding fails, and the
 * outcome is reported through shown.
 */
#include <memory>
#include <optional>

#include "app/AppLog.h"
#include "app/menu/MenuLogic.h"
#include "app/news/NewsPopup.h"
#include "app/web/WebServices.h"
#include "platform/sdl/SpriteRegistry.h"

using platform::GameObject;

void MenuLogic::OpenNewsPopup(const GameObject* popupTemplate, const NewsPopupSetup& setup,
                              Action confirmEvent, Action cancelEvent, bool velinaEqualsCancel,
                              bool hideConfirm, bool alreadyLocalized,
                              std::function<void(bool shown)> shown) {
    NewsRequest request{popupTemplate,      setup,       std::move(confirmEvent), std::move(cancelEvent),
                        velinaEqualsCancel, hideConfirm, alreadyLocalized,        std::move(shown)};
    if (!setup.imgurl) {
        const bool opened = ShowNewsPopup(request, "", 0, 0);
        if (request.shown) request.shown(opened);
        return;
    }
    // The request moves into the coroutine because this call returns before the download ends. Its
    // popupTemplate is still a plain pointer, so the template must stay loaded until then.
    StartCoroutine(FetchNewsPicture(std::move(request)));
}

platform::Routine MenuLogic::FetchNewsPicture(NewsRequest request) {
    const std::string address = *request.setup.imgurl;
    // The client takes only http(s) addresses and answers only with a PNG or JPEG within its size cap.
    auto answer = std::make_shared<std::optional<platform::WebResponse>>();
    // The callback shares ownership of the holder, so a late answer has somewhere to go even if
    // the coroutine has ended.
    WebServices::Client().GetImage(address,
                                   [answer](const platform::WebResponse& response) { *answer = response; });
    // Polled: a wait object holding a capture is not safe across this compiler's coroutine frames.
    while (!answer->has_value()) co_await platform::NextFrame{};

    const platform::WebResponse& response = **answer;
    bool opened = false;
    if (!response.ok()) {
        AppLog::Warning("MenuLogic: news picture '" + address +
                        "' not shown: " + platform::WebErrorName(response.error) + " " + response.errorText);
    } else {
        const std::string sprite = WebPictures::SpriteName(address);
        std::string error;
        if (!WebPictures::RegisterSprite(sprite, response.body, error)) {
            AppLog::Warning("MenuLogic: news picture '" + address + "' does not decode: " + error);
        } else {
            // Looked up only after registering succeeded; the popup gets the decoded picture's own
            // size.
            const auto drawn = platform::SpriteRegistry::Find(sprite);
            opened = ShowNewsPopup(request, sprite, drawn->picture.width, drawn->picture.height);
        }
    }
    // Reached after success and failure alike, so a waiting caller also hears of a failed
    // download.
    if (request.shown) request.shown(opened);
}

bool MenuLogic::ShowNewsPopup(const NewsRequest& request, const std::string& sprite, int width, int height) {
    if (!request.popupTemplate) {
        AppLog::Error("MenuLogic: no news popup template to open");
        return false;
    }
    // Already on the popup stack before Init receives the actions, so one that calls ClosePopup
    // closes this popup.
    NewsPopup* popup = OpenTypedPopup<NewsPopup>(*request.popupTemplate, true);
    if (!popup) return false;
    if (!sprite.empty()) popup->ShowPicture(sprite, width, height);
    popup->Init(request.confirmEvent, request.cancelEvent, request.setup, request.velinaEqualsCancel,
                request.hideConfirm, request.alreadyLocalized);
    return true;
}
