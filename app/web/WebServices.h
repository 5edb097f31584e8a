#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Singleton.h"
#include "platform/web/ImageCache.h"
#include "platform/web/WebClient.h"

// The game's one web client and picture cache, shared by every screen that downloads or uploads. It lives
// as long as the engine that made it; its pending answers die with it.
class WebServices : public platform::Singleton<WebServices> {
public:
    static platform::WebClient& Client();
    static platform::ImageCache& Images();

protected:
    void Awake() override;

private:
    void Ensure();

    std::unique_ptr<platform::WebClient> client_;
    std::unique_ptr<platform::ImageCache> images_;
};

// Downloaded pictures become sprites named after their address, so one picture shows wherever it is used.
namespace WebPictures {

// "Web/" and the SHA-256 of the address.
std::string SpriteName(std::string_view address);

// Decodes a PNG or JPEG and registers it under name. Sets error and registers nothing when it does not
// decode.
bool RegisterSprite(const std::string& name, std::string_view bytes, std::string& error);

}  // namespace WebPictures
