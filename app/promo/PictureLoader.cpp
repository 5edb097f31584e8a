/*
 * Fetches a picture through the image service, registers its bytes as a named sprite and points
 * the target image at that name. Load reports through its callbacks once the response is in, and
 * Clear drops a cached copy, which Load also does for data that cannot be registered.
 */
#include "app/promo/PictureLoader.h"

#include "app/web/WebServices.h"
#include "platform/web/WebRequest.h"

namespace PictureLoader {

void Load(const std::string& address, platform::Ref<platform::Image> target, float, bool useCache,
          Callbacks callbacks) {
    // Everything is captured by value, since the response may come after the caller has returned.
    WebServices::Images().Load(address, useCache,
                               [address, target, useCache, callbacks](const platform::WebResponse& r) {
                                   std::string error;
                                   if (!r.ok()) {
                                       error = std::string(platform::WebErrorName(r.error)) +
                                               (r.errorText.empty() ? "" : ": " + r.errorText);
                                   } else {
                                       const std::string sprite = WebPictures::SpriteName(address);
                                       // RegisterSprite receives error as well, so a decoding
                                       // failure can be reported the same way as a failed request.
                                       if (WebPictures::RegisterSprite(sprite, r.body, error)) {
                                           if (target) target->sprite = sprite;
                                           // Runs only for a picture that was registered and did
                                           // not come from the cache, so a caller can record a
                                           // fresh download here.
                                           if (!r.fromCache && callbacks.downloaded) callbacks.downloaded();
                                       } else if (useCache) {
                                           // A cached copy that does not decode would fail again next time.
                                           Clear(address);
                                       }
                                   }
                                   if (!error.empty() && callbacks.error) callbacks.error(error);
                                   if (callbacks.ended) callbacks.ended();
                               });
}

void Clear(const std::string& address) {
    WebServices::Images().Clear(address);
}

}  // namespace PictureLoader
