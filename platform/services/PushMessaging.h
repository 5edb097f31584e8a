#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

// A message of the push service: an optional notification part and an optional data map.
struct PushMessage {
    struct Notification {
        std::string title;
        std::string body;
    };
    std::optional<Notification> notification;
    std::optional<std::map<std::string, std::string>> data;
};

// The push-message service: it gives the device a token that the backend addresses it by, reports the
// token when it has one and delivers the messages sent to it. Reports and answers come on the main loop.
class IPushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    // The current token (possibly empty), or none with the reason the fetch failed.
    using FetchAnswer = std::function<void(std::optional<std::string> token, const std::string& failure)>;

    virtual ~IPushMessaging() = default;
    virtual void SetAutoInitEnabled(bool enabled) = 0;
    // Every subscription hears every later report; nothing unsubscribes.
    virtual void SubscribeTokenReceived(TokenHandler handler) = 0;
    virtual void SubscribeMessageReceived(MessageHandler handler) = 0;
    virtual void FetchToken(FetchAnswer answer) = 0;
};

// The push service of the run, provided by the layer that can reach the backend.
namespace PushMessaging {

using Provider = std::function<IPushMessaging*()>;

void Install(Provider provider);
// None until a provider is installed.
IPushMessaging* Current();

}  // namespace PushMessaging

}  // namespace platform
