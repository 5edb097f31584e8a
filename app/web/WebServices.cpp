/*
 * Creates the shared web client and picture cache on first use, and turns downloaded picture bytes
 * into registered sprites. Both accessors run Ensure before dereferencing, so they work even when
 * Awake has not built the pair yet.
 */
#include "app/web/WebServices.h"

#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/SpriteRegistry.h"

void WebServices::Awake() {
    if (!ClaimInstance()) return;
    Ensure();
}

void WebServices::Ensure() {
    if (client_) return;
    client_ = std::make_unique<platform::WebClient>();
    // The cache is built on the client, so the client has to exist first.
    images_ = std::make_unique<platform::ImageCache>(*client_);
}

platform::WebClient& WebServices::Client() {
    WebServices* services = Instance();
    services->Ensure();
    return *services->client_;
}

platform::ImageCache& WebServices::Images() {
    WebServices* services = Instance();
    services->Ensure();
    return *services->images_;
}

namespace WebPictures {

std::string SpriteName(std::string_view address) {
    return "Web/" + platform::Sha256Hex(address);
}

bool RegisterSprite(const std::string& name, std::string_view bytes, std::string& error) {
    std::optional<platform::Picture> picture = platform::DecodePicture(bytes, error);
    if (!picture) return false;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->picture = picture->format == platform::PixelFormat::RGBA32
                          ? std::move(*picture)
                          : platform::ConvertPicture(*picture, platform::PixelFormat::RGBA32);
    // The lambda shares ownership of the decoded sprite and returns a copy on each call, so the
    // bytes are decoded once.
    platform::SpriteRegistry::Register(name, [sprite] { return *sprite; });
    return true;
}

}  // namespace WebPictures
